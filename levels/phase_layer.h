#pragma once
// The shape every level shares, called step by step from the level's own
// set-up in that level's own order. Callbacks and timers the trace names stay
// members of the level class (for example "Phase1::key_back_stop"); these
// functions only do what each step does the same way everywhere.
#include <functional>
#include <new>
#include <string>

#include "core/log.h"
#include "core/scene.h"
#include "core/types.h"
#include "toolkit/scene_change.h"

namespace tide {
class Event;
class KeyboardListener;
}  // namespace tide

class HintAnimation;
class ParticleSetup;
class SettingPanel;

namespace levels {

// A new level layer L: allocated without throwing, set up, autoreleased; null
// when the set-up fails.
template <class L>
L* createLevel() {
  return tide::makeAutoreleased<L>();
}

// A new scene holding a new L; an empty scene and a log line (tagged `name`)
// when the level cannot be made.
template <class L>
tide::Scene* levelScene(const char* name) {
  tide::Scene* s = tide::Scene::create();
  if (L* layer = createLevel<L>())
    s->addChild(layer);
  else
    tide::logLine(name, "the level could not be made; its scene stays empty");
  return s;
}

// The back-key listener: key releases reach `onRelease`. The keypad starts off;
// the level's own timer (key_back_stop, 2 s) switches it on.
tide::KeyboardListener* listenToBackKey(tide::Layer* level,
                                        std::function<void(int, tide::Event*)> onRelease);
template <class L>
tide::KeyboardListener* listenToBackKey(L* level) {
  return listenToBackKey(level, [level](int code, tide::Event* e) { level->onKeyReleased(code, e); });
}
// The keypad off until the level's timer.
void keypadOffUntilTimer(tide::Layer* level);

// Leave on the back key: with the keypad on, stops all effects and fades (1 s,
// round) to the level screen. True when it acted.
bool leaveOnBackKey(tide::Layer* level, int keyCode, const char* who);

// The analytics screen view under `name` (as given), then the more-apps button hidden.
void sendScreenView(const char* name);

// The overlay at z 1000, built with (previous, next, mode), moved by the
// phone-frame x offset on phone-class frames.
SettingPanel* addOverlay(tide::Node* level, int z = 1000, bool previous = true, bool next = true,
                         int mode = 1);
// The hint layer and the burst layer, at z 1000.
HintAnimation* addHintLayer(tide::Node* level, int z = 1000);
ParticleSetup* addBurstLayer(tide::Node* level, int z = 1000);

// The level's touch listener through the toolkit's touch layer: claims every
// touch without swallowing and hands it to the level's three handlers.
void listenToLevelTouches(tide::Layer* level);

// The overlay's next-level pulse, to 0.85 of the design mean and back. Levels
// 1 and 3 mirror both axes, the others x only.
enum class PulseMirror { BothAxes, XOnly };
void nextLevelPulse(SettingPanel* overlay, PulseMirror mirror);

}  // namespace levels
