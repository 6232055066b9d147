#pragma once
// The levels' scene entries, by level 1..8: what the level screen's pick and the
// overlay's arrows open. A level whose code is not built yet has no entry; its
// pick logs "level N is not built yet" and changes nothing. The table itself is
// in levels/level_entries.cpp, so screens/ includes no level header.
#include <string>

namespace tide {
class Scene;
}

struct LevelEntry {
  int level;
  const char* layerClass;     // the level layer's class, also its `--scene` name
  tide::Scene* (*scene)();    // null while the level is not built
};

namespace levels {

// The entry of level p, or null for p outside 1..8.
const LevelEntry* entry(int p);
// A new scene of level p; null (logged) when it has none.
tide::Scene* makeScene(int p);
// Tests: replaces level p's scene entry (null takes it away again).
void setSceneEntry(int p, tide::Scene* (*scene)());
// What the level picker sets before a level is built: RunningPhase and
// Which_Page to p, character 0 (and level 5's sub-level counter to 1).
void enterLevel(int p);
// Registers the screens and every built level with the scene registry; a
// level's scene (`--scene NAME`) sets what enterLevel sets first.
void registerScenes();

}  // namespace levels
