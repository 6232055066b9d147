#pragma once
// The one way the game changes scene. The caller passes what builds the next
// scene; it is built only when the director will take it (no change pending, no
// transition running). Otherwise nothing is built, so no set-up of a scene that
// never runs (its voice, its marks, its input switches) happens, and a log line
// says so.
#include <functional>

namespace tide {
class Scene;
}

enum class SceneChange {
  Requested,  // built and requested
  Busy,       // another change is pending or running: nothing built
  NoScene,    // the builder gave no scene
};

// Builds the scene with `build` and requests it. `who` names the caller in the
// log line of a refused change.
SceneChange changeScene(const char* who, const std::function<tide::Scene*()>& build);
// The same through a round fade of `seconds`.
SceneChange changeSceneWithFade(const char* who, float seconds,
                                const std::function<tide::Scene*()>& build);
