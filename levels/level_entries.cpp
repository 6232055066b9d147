// The level table: each level's row names its layer class and its scene. A
// level adds its row here (and the include of its header); screens/ reaches the
// levels only through screens/level_entries.h.
#include "screens/level_entries.h"

#include "app/globals.h"
#include "core/log.h"
#include "core/scene.h"
#include "levels/level1/phase1.h"
#include "levels/level2/phase2.h"
#include "levels/level3/phase3.h"
#include "levels/level4/phase4.h"
#include "levels/level5/phase5.h"
#include "levels/level6/phase_6.h"
#include "levels/level7/phase7.h"
#include "levels/level8/phase8.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"

namespace {

// One row a level: a level not built yet has a null scene.
LevelEntry g_entries[8] = {
    {1, "Phase1", &Phase1::scene},
    {2, "phase_2", &phase_2::scene},
    {3, "Phase3", &Phase3::scene},
    {4, "Phase4", &Phase4::scene},
    {5, "phase5", &phase5::scene},
    {6, "Phase_6", &Phase_6::scene},
    {7, "Phase7", &Phase7::scene},
    {8, "Phase8", &Phase8::scene},
};

// Scenes of a level that have no row of their own (entered from inside the
// level), one line each: {level, layer class, scene}.
const LevelEntry kLevelScenes[] = {
    {0, nullptr, nullptr},  // keeps the list non-empty
    {2, "phase2_bad_room_view", &phase2_bad_room_view::scene},
};

void registerLevelScene(const LevelEntry& e) {
  const int level = e.level;
  auto* scene = e.scene;
  tide::SceneRegistry::get().add(e.layerClass, [level, scene] {
    levels::enterLevel(level);
    return scene();
  });
}

}  // namespace

namespace levels {

const LevelEntry* entry(int p) { return p >= 1 && p <= 8 ? &g_entries[p - 1] : nullptr; }

tide::Scene* makeScene(int p) {
  const LevelEntry* e = entry(p);
  if (!e) return nullptr;
  if (!e->scene) {
    tide::log("levels", "level %d is not built yet", p);
    return nullptr;
  }
  return e->scene();
}

void setSceneEntry(int p, tide::Scene* (*scene)()) {
  if (p >= 1 && p <= 8) g_entries[p - 1].scene = scene;
}

void enterLevel(int p) {
  RunningPhase = p;
  Which_Page = p;
  character = 0;
  if (p == 5) keyLevelValue = 1;
}

void registerScenes() {
  tide::SceneRegistry& reg = tide::SceneRegistry::get();
  reg.add("SplashScreen", [] { return SplashScreen::createScene(); });
  reg.add("Main_Screen", [] { return Main_Screen::scene(); });
  reg.add("LevelScreen", [] { return LevelScreen::scene(); });
  for (const LevelEntry& e : g_entries)
    if (e.scene) registerLevelScene(e);
  for (const LevelEntry& e : kLevelScenes)
    if (e.scene) registerLevelScene(e);
}

}  // namespace levels
