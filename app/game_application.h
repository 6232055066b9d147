#pragma once
// The game's single application object: launch, background and foreground.
#include <string>

#include "core/application.h"

namespace tide {
class Scene;
}

class GameApplication : public tide::Application {
 public:
  GameApplication();
  ~GameApplication() override;

  // Red, green, blue and alpha 8 bits, depth 24, stencil 8.
  void initContextAttributes() override;
  // Language, cache markers, dictionary, screen class, banner keys, 60 fps, the
  // 1024 x 768 design space, then the first scene.
  bool applicationDidFinishLaunching() override;
  // Pauses the director and the effects and silences both volumes.
  void applicationDidEnterBackground() override;
  // Resumes them and restores the volumes the sound switches allow.
  void applicationWillEnterForeground() override;

  // The engine's language query answers with the game's own ids.
  int getCurrentLanguage() override;
  // The device language as an index of LanguageCodeTable (13 when unknown).
  virtual int getCurrentLanguageID();

  // The host's full-screen ad.
  virtual void ShowFullScreenAd();

  // The scene the launch runs first.
  static tide::Scene* createFirstScene();
};
