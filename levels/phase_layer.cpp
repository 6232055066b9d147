/*
 * Carries out the set-up and leaving steps that levels share, each on the layer it is handed, with
 * no state kept between calls. Key releases go through the listener to the level's handler, which
 * can pass the key code on to the leave step; that step acts only while the layer's keypad is on.
 * The overlay, hint and burst helpers create a node, add it to the level and return the pointer
 * for later calls.
 */
#include "levels/phase_layer.h"

#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "screens/level_screen.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/touch_layer.h"

namespace levels {

tide::KeyboardListener* listenToBackKey(tide::Layer* level,
                                        std::function<void(int, tide::Event*)> onRelease) {
  auto* listener = tide::KeyboardListener::create();
  listener->onKeyReleased = std::move(onRelease);
  tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(listener, level);
  return listener;
}

void keypadOffUntilTimer(tide::Layer* level) { level->setKeypadEnabled(false); }

bool leaveOnBackKey(tide::Layer* level, int keyCode, const char* who) {
  if (keyCode != tide::kKeyBack || !level->isKeypadEnabled()) return false;
  tide::AudioEngine::get().stopAllEffects();
  changeSceneWithFade(who, 1, [] { return LevelScreen::scene(); });
  return true;
}

void sendScreenView(const char* name) {
  GoogleAnalytics::sendScreen(name);
  demoClass::WEXPromotion_HideMoreButton();
}

SettingPanel* addOverlay(tide::Node* level, int z, bool previous, bool next, int mode) {
  SettingPanel* panel = SettingPanel::create();
  level->addChild(panel, z);
  panel->setSettingPanel(previous, next, mode);
  if (isIphone5) panel->setPositionX(static_cast<float>(I5_Width));
  return panel;
}

HintAnimation* addHintLayer(tide::Node* level, int z) {
  HintAnimation* hint = HintAnimation::create();
  level->addChild(hint, z);
  return hint;
}

ParticleSetup* addBurstLayer(tide::Node* level, int z) {
  ParticleSetup* bursts = ParticleSetup::create();
  level->addChild(bursts, z);
  return bursts;
}

void listenToLevelTouches(tide::Layer* level) { listenToTouches(level); }

// Both points are built from the design mean: with a mean of 2, XOnly passes (-1.7, 1.7) and (-2,
// 2), while BothAxes makes the y values negative as well. A null overlay is ignored.
void nextLevelPulse(SettingPanel* overlay, PulseMirror mirror) {
  if (!overlay) return;
  const float mean = DesignMean();
  const float y = mirror == PulseMirror::BothAxes ? -1.0f : 1.0f;
  overlay->NextButtonPulse(-0.85f * mean, y * 0.85f * mean, -1 * mean, y * mean);
}

}  // namespace levels
