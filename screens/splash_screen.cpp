/*
 * Shows one picture scaled to the window and, through a one-shot timer set in init, replaces its
 * own scene with the main screen.
 */
#include "screens/splash_screen.h"

#include "app/globals.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "gfx/sprite.h"
#include "toolkit/scene_change.h"
#include "screens/main_screen.h"
#include "screens/screen_util.h"

tide::Scene* SplashScreen::createScene() {
  tide::Scene* scene = tide::Scene::create();
  // If the layer cannot be created, the caller still gets a scene, only an empty one.
  if (SplashScreen* layer = create()) scene->addChild(layer);
  return scene;
}

SplashScreen* SplashScreen::create() { return tide::makeAutoreleased<SplashScreen>(); }

bool SplashScreen::init() {
  if (!Layer::init()) return false;
  demoClass::WEXPromotion_HideMoreButton();
  tide::Size win = tide::Director::get().getWinSize();
  splash_ = screens::picture("Splash.png");
  splash_->setPosition(win.width / 2, win.height / 2);
  splash_->setScale(POSX(), POSY());
  addChild(splash_);
  scheduleOnce(TIDE_TIMER(SplashScreen::RunMyScene), 1.0f);
  return true;
}

void SplashScreen::RunMyScene(float) {
  // The main screen is built inside the callback, so none of it is set up while init runs.
  changeScene("SplashScreen", [] { return Main_Screen::scene(); });
}
