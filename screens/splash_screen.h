#pragma once
// The first scene: one full-screen picture for a second, then the main screen.
// It takes no input.
#include "core/scene.h"

namespace tide {
class Sprite;
}

class SplashScreen : public tide::Layer {
 public:
  static tide::Scene* createScene();
  static SplashScreen* create();
  bool init() override;

  // One-shot timer: the main screen replaces the splash, with no transition.
  void RunMyScene(float dt);

 private:
  tide::Sprite* splash_ = nullptr;
};
