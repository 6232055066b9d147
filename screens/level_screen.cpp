/*
 * Shows one of eight level pictures at a time and turns a tap on it into a scene change. init
 * builds all eight hidden, and showPage reveals the one chosen by the global Which_Page, which
 * lives outside the layer. The arrows go through menu_Action to page, which moves Which_Page. A
 * tap on a picture goes to ActionOnLevel, which puts the level in RunningPhase and schedules
 * Navigation to open it. touchManage is the lock between them: a pick sets it, and the arrows,
 * home and language buttons then ignore taps; init clears it, and so does Navigation when there is
 * no scene to open.
 */
#include "screens/level_screen.h"

#include <cstdio>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "screens/language_selection.h"
#include "screens/level_entries.h"
#include "screens/main_screen.h"
#include "screens/screen_util.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_change.h"
#include "toolkit/transition_round_fade.h"

namespace {

// Opacity doubles as the arrows' on/off state: menu_Action reads it back, so an arrow at this
// value does not turn the page.
constexpr uint8_t kDimmed = 150;
constexpr uint8_t kFull = 255;

}  // namespace

tide::Scene* LevelScreen::scene() {
  tide::Scene* scene = tide::Scene::create();
  if (LevelScreen* layer = create()) scene->addChild(layer);
  return scene;
}

LevelScreen* LevelScreen::create() { return tide::makeAutoreleased<LevelScreen>(); }

bool LevelScreen::init() {
  if (!Layer::init()) return false;
  auto* keys = tide::KeyboardListener::create();
  keys->onKeyReleased = [this](int code, tide::Event* e) { onKeyReleased(code, e); };
  tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  GoogleAnalytics::sendScreen("brightvilla_LevelScreen");

  // onKeyReleased checks this flag, so the back key does nothing until FullAd turns it on 0.9
  // seconds later.
  setKeypadEnabled(false);
  keyLevelValue = 1;
  phase_6complet = false;
  // These globals outlive the layer, so a new level screen has to reset what an earlier screen
  // left in them.
  isMainScreen = false;
  demoClass::WEXPromotion_HideMoreButton();
  scheduleOnce(TIDE_TIMER(LevelScreen::FullAd), 0.9f);
  touchManage = false;
  Phase3_enter = false;

  const float x = POSX(), y = POSY(), scale = DesignMean();
  const float i5 = float(I5_Width);
  tide::Sprite* bg = screens::picture(isIphone5 ? "Main_iphone-bg.png" : "Main_bg.png");
  // The wide layout shifts its own background by I5_Width and leaves it unscaled; the other one is
  // stretched by the two axis factors.
  if (isIphone5) {
    bg->setPosition(512 + i5, 384);
  } else {
    bg->setPosition(512 * x, 384 * y);
    bg->setScale(x, y);
  }
  addChild(bg);

  tide::AudioEngine& audio = tide::AudioEngine::get();
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  audio.playBackgroundMusic("LEVEL SCREEN.mp3", true);

  for (int k = 1; k <= kPages; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_%d.png", k);
    tide::MenuItemImage* item =
        screens::imageItem(name, [this](tide::Ref* sender) { ActionOnLevel(sender); });
    item->setScale(scale);
    // Level 1 gets tag 2000 and level 8 gets 2007. ActionOnLevel subtracts 1999 to get the level
    // back, so the two places must agree.
    item->setTag(1999 + k);
    tide::Menu* menu = screens::menuAtOrigin(item);
    menu->setPosition(512 * x, 384 * y);
    addChild(menu);
    menu->setVisible(false);
    item->setScale(0);
    pictures_[k - 1] = item;
    pictureMenus_[k - 1] = menu;
  }
  showPage(false);

  auto button = [this](tide::Ref* sender) { ActionOnButton(sender); };
  home_ = screens::imageItem("Setting_back.png", button);
  home_->setScale(scale);
  home_->setTag(kHomeTag);
  home_->setPosition((850 + 2 * i5) * x, 700 * y);
  home_->runAction(tide::RepeatForever::create(
      tide::Sequence::create({tide::ScaleTo::create(0.2, 0.9f * scale),
                              tide::ScaleTo::create(0.1, scale), tide::DelayTime::create(1)})));
  language_ = screens::imageItem("Main_multy.png", button);
  language_->setScale(scale);
  language_->setTag(kLanguageTag);
  language_->setPosition((1950 + 2 * i5) * x, 700 * y);
  homeMenu_ = tide::Menu::create({home_, language_});
  homeMenu_->setPosition(0, 0);
  // Drawn above the level pictures; the language popup goes in at 10000 and so covers these
  // buttons as well.
  addChild(homeMenu_, 1000);

  auto arrows = [this](tide::Ref* sender) { menu_Action(sender); };
  next_ = screens::imageItem("Setting_Next.png", arrows);
  next_->setScale(scale);
  next_->setTag(kNextTag);
  nextMenu_ = screens::menuAtOrigin(next_);
  nextMenu_->setPosition((953 + 2 * i5) * x, 397 * y);
  addChild(nextMenu_);
  back_ = screens::imageItem("Setting_back.png", arrows);
  back_->setScale(scale);
  back_->setTag(kBackTag);
  backMenu_ = screens::menuAtOrigin(back_);
  backMenu_->setPosition(70 * x, 397 * y);
  addChild(backMenu_);

  // showPage has already brought Which_Page into 1..8, so these two tests are enough to dim the
  // arrow that has nowhere to go.
  if (Which_Page == 1) back_->setOpacity(kDimmed);
  if (Which_Page > 7) next_->setOpacity(kDimmed);
  return true;
}

// Hides all the pages before revealing one, so callers need not know which was up. Which_Page is
// corrected in place: 0 becomes 1 and 9 becomes 8. With grow the picture swells from 0 to full
// size in 0.2 seconds, otherwise it has that size at once.
void LevelScreen::showPage(bool grow) {
  for (int k = 1; k <= kPages; ++k) {
    pictureMenus_[k - 1]->setVisible(false);
    pictures_[k - 1]->setScale(0);
  }
  // The page is kept within the pictures there are.
  if (Which_Page < 1 || Which_Page > kPages) Which_Page = Which_Page < 1 ? 1 : kPages;
  // Pages count from 1 and the arrays from 0, so page 3 is pictures_[2].
  tide::MenuItemImage* shown = pictures_[Which_Page - 1];
  pictureMenus_[Which_Page - 1]->setVisible(true);
  if (grow)
    shown->runAction(tide::ScaleTo::create(0.2, DesignMean()));
  else
    shown->setScale(DesignMean());
}

// delta is +1 or -1. Going from page 7 to 8 dims the next arrow and lights the back one. The
// opposite arrow is lit without a test, because a step in one direction leaves a page to return
// to.
void LevelScreen::page(int delta) {
  tide::MenuItemImage* arrow = delta > 0 ? next_ : back_;
  const float scale = DesignMean();
  // This delay changes nothing on screen. It keeps an action running on the arrow for half a
  // second, and menu_Action refuses an arrow with running actions, so fast tapping cannot skip
  // through pages.
  arrow->runAction(tide::DelayTime::create(0.5));
  arrow->runAction(tide::Sequence::create(
      {tide::ScaleTo::create(0.1, 0.9f * scale), tide::ScaleTo::create(0.1, scale)}));
  Which_Page += delta;
  showPage(true);
  if (delta > 0) {
    if (Which_Page > 7) next_->setOpacity(kDimmed);
    back_->setOpacity(kFull);
  } else {
    if (Which_Page < 2) back_->setOpacity(kDimmed);
    next_->setOpacity(kFull);
  }
}

void LevelScreen::menu_Action(tide::Ref* sender) {
  auto* item = dynamic_cast<tide::MenuItemImage*>(sender);
  if (!item || touchManage) return;
  // The limits differ, 250 for next and 255 for back, but the values set here are 150 and 255, so
  // both tests give the same answer.
  if (item->getTag() == kNextTag && next_->getOpacity() >= 250 &&
      next_->getNumberOfRunningActions() == 0)
    page(+1);
  else if (item->getTag() == kBackTag && back_->getOpacity() == kFull &&
           back_->getNumberOfRunningActions() == 0)
    page(-1);
}

void LevelScreen::ActionOnLevel(tide::Ref* sender) {
  auto* item = dynamic_cast<tide::MenuItemImage*>(sender);
  if (!item) return;
  setKeypadEnabled(false);
  character = 0;
  // Every tap adds a burst, parked until a pick moves it over the picture.
  tide::ParticleSystem* burst = levelkit::addParticles(this, "Tool_Completion_Particle.plist",
                                                      tide::Vec2(100000, 100000), 10000);
  demoClass::WEXPromotion_ShowHomeScreenPopup(false);
  demoClass::WEXPromotion_HideMoreButton();

  int k = item->getTag() - 1999;
  if (k < 1 || k > kPages) return;
  // Level 5 ignores a repeated tap while a pick is pending. The other levels accept it and burst
  // again; the arrows are locked by then, so it lands on the same picture.
  if (k == 5 && touchManage) return;
  // A burst that could not be made leaves the pick without its sparkle.
  if (burst) {
    burst->resetSystem();
    burst->setPosition((503 + float(I5_Width)) * POSX(), 390 * POSY());
  }
  // Navigation reads this global when its timer fires, not when it is scheduled.
  RunningPhase = k;
  setKeypadEnabled(false);
  // A pending one-shot keeps its due time: a second pick opens the level once.
  if (!isScheduled("LevelScreen::Navigation"))
    scheduleOnce(TIDE_TIMER(LevelScreen::Navigation), 0.5f);
  screens::playEffect("PARTICLE.mp3");
  touchManage = true;
}

void LevelScreen::Navigation(float) {
  demoClass::WEXPromotion_ShowHomeScreenPopup(false);
  demoClass::WEXPromotion_HideMoreButton();
  // Any result but NoScene returns with touchManage still set, so the buttons of the outgoing
  // screen stay locked.
  if (changeSceneWithFade("LevelScreen", 1.0f, [] { return levels::makeScene(RunningPhase); }) !=
      SceneChange::NoScene)
    return;
  // A level not built yet opens nothing; the picker stays usable rather than
  // locked for good.
  touchManage = false;
  setKeypadEnabled(true);
}

void LevelScreen::ActionOnButton(tide::Ref* sender) {
  auto* item = dynamic_cast<tide::MenuItemImage*>(sender);
  if (!item || touchManage) return;
  const float scale = DesignMean();
  if (item->getTag() == kHomeTag) {
    item->runAction(tide::Sequence::create(
        {tide::ScaleTo::create(0.2, 0.9f * scale), tide::ScaleTo::create(0.1, scale)}));
    tide::AudioEngine::get().stopAllEffects();
    screens::playEffect("Other button.mp3");
    demoClass::WEXPromotion_HideMoreButton();
    // The press above lasts 0.2 + 0.1 seconds, so it is over when the fade begins.
    scheduleOnce(TIDE_TIMER(LevelScreen::NavigationToHome), 0.3f);
  } else if (item->getTag() == kLanguageTag) {
    item->runAction(tide::Sequence::create(
        {tide::ScaleTo::create(0.2, 0.9f * scale), tide::ScaleTo::create(0.1, scale)}));
    screens::playEffect("Other button.mp3");
    if (LanguageSelection* popup = LanguageSelection::create()) addChild(popup, 10000);
  }
}

void LevelScreen::FullAd(float) {
  demoClass::WEXPromotion_ShowMoreButton();
  setKeypadEnabled(true);
  demoClass::WEXPromotion_ShowHomeScreenPopup(false);
  demoClass::ShowFullScreenAd();
}

void LevelScreen::NavigationToHome(float) {
  changeSceneWithFade("LevelScreen", 1.0f, [] { return Main_Screen::scene(); });
}

void LevelScreen::onKeyReleased(int code, tide::Event*) {
  // The listener stays registered while the keypad is off, so the flag has to be tested here.
  if (code != tide::kKeyBack || !isKeypadEnabled()) return;
  tide::AudioEngine::get().stopAllEffects();
  changeSceneWithFade("LevelScreen", 1.0f, [] { return Main_Screen::scene(); });
}
