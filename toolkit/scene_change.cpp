/*
 * Both public calls go through one helper that asks the director first, then builds the scene,
 * then requests it, reporting which step ended the attempt.
 */
#include "toolkit/scene_change.h"

#include <string>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "toolkit/transition_round_fade.h"

namespace {

SceneChange change(const char* who, const std::function<tide::Scene*()>& build, float fade) {
  tide::Director& director = tide::Director::get();
  if (director.isSceneChangeBusy()) {
    tide::logLine(who, "scene change refused: another change is pending or running");
    return SceneChange::Busy;
  }
  // An empty builder counts as one that gave no scene.
  tide::Scene* next = build ? build() : nullptr;
  if (!next) return SceneChange::NoScene;
  // Zero or negative seconds skip the transition, so a fade of 0 is a plain cut.
  director.replaceScene(fade > 0 ? TransitionRoundFade::create(fade, next) : next);
  return SceneChange::Requested;
}

}  // namespace

SceneChange changeScene(const char* who, const std::function<tide::Scene*()>& build) {
  return change(who, build, 0);
}

SceneChange changeSceneWithFade(const char* who, float seconds,
                                const std::function<tide::Scene*()>& build) {
  return change(who, build, seconds);
}
