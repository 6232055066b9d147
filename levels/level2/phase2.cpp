// Level 2: construction of the dress-up scene, the cleaner's moods, the tabs'
// attention pulse and lock, the touches, the back key and the completion.
#include "levels/level2/phase2.h"

#include <new>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "input/touch.h"
#include "levels/level2/phase2_layout.h"
#include "screens/level_screen.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/transition_round_fade.h"

using namespace tide;
using namespace phase2layout;
using levelkit::setDesignScale;

namespace {

Sprite* addSprite(Node* parent, const char* file, Vec2 at, int z = 0) {
  Sprite* s = Sprite::create(file);
  if (!s) s = Sprite::create();  // the engine has logged the missing picture
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

// The idle expressions: voice (none for the look up) and one-shot animation.
struct Look {
  const char* voice;
  const char* animation;
};
const Look kLooks[7] = {{},
                        {"EYE RIGHT.mp3", "Lookaround_Right_EB"},
                        {"GIRL HAPPY.mp3", "Happy"},
                        {"GIRL HAPPY.mp3", "Happy_EB"},
                        {"EYE LEFT.mp3", "Lookaround_Left"},
                        {"EYE RIGHT.mp3", "Lookaround_Right"},
                        {nullptr, "Lookaround_Up"}};

}  // namespace

phase_2* phase_2::create() {
  phase_2* p = new (std::nothrow) phase_2();
  if (!p) return nullptr;
  if (!p->init()) {
    delete p;
    return nullptr;
  }
  p->autorelease();
  return p;
}

Scene* phase_2::scene() {
  Scene* s = Scene::create();
  phase_2* layer = create();
  if (layer)
    s->addChild(layer);
  else
    logLine("phase_2", "the level could not be made; its scene stays empty");
  return s;
}

bool phase_2::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;
  const float I5 = static_cast<float>(I5_Width);
  const float mean = DesignMean();
  Director& director = Director::get();
  const Size win = director.getWinSize();

  // 2.-4. The back key (off for 2 s), analytics, the host's more-apps button.
  keyboardListener = KeyboardListener::create();
  keyboardListener->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
  director.dispatcher().addEventListenerWithSceneGraphPriority(keyboardListener, this);
  GoogleAnalytics::sendScreen("brightvilla_phase_2");
  demoClass::WEXPromotion_HideMoreButton();
  setKeypadEnabled(false);
  scheduleOnce(TIDE_TIMER(phase_2::key_back_stop), 2);

  // 5. The dress panel is the open one.
  dressPanelOpen = true;
  capPanelOpen = shoesPanelOpen = false;

  // 6. Background, tab strip, item panel (closed) and the cleaner.
  if (isIphone5) {
    background = addSprite(this, "phase2_dress_bg-iphone.png",
                           Vec2(kBackgroundPhone.x + I5, kBackgroundPhone.y));
  } else {
    background = addSprite(this, "phase2_dress_bg-ipad.png", Vec2(win.width / 2, win.height / 2));
    setDesignScale(background);
  }
  tabStrip = addSprite(this, "phase2_panel_panel.png", kTabStrip);
  setDesignScale(tabStrip);
  itemPanel = addSprite(this, "phase2_panel_panel.png", kItemPanel, 3);
  itemPanel->setScale(0);
  cleaner = AnimatedSkeleton::createWithFile("cleaner.json", "cleaner.atlas", 1);
  cleaner->setPosition(kCleaner.x + I5, kCleaner.y);
  setDesignScale(cleaner);
  addChild(cleaner, 0);
  cleaner->setTimeScale(1);
  cleaner->addAnimation(1, "Ideal", true);

  // 7. The scene's copies of the outfit globals.
  dressChoice = dress_check;
  capChoice = cap_check;
  shoesChoice = shose_check;

  // 8. The apron and shoes windows, left at the scroll view's defaults.
  capContainer = Layer::create();
  capScroll = ScrollView::create(Size(200, 200), capContainer);
  itemPanel->addChild(capScroll, 1);
  shoesContainer = Layer::create();
  shoesScroll = ScrollView::create(Size(200, 200), shoesContainer);
  itemPanel->addChild(shoesScroll, 1);

  // 9. Arrows and tabs.
  Create_All_Scrollview();

  // 10.-11. The dress window and its panel, dropping in behind the closed item panel.
  dressContainer = Layer::create();
  dressScroll = ScrollView::create(Size(kWindowW, kWindowH), dressContainer);
  itemPanel->addChild(dressScroll, 1);
  shoesContainer->setPosition(kContainerParked);
  capContainer->setPosition(kContainerParked);
  buildPanel(OutfitCategory::Dress);

  // 12. The previews.
  addPreviews();

  // 13. Timers: the tab pulse, the sad mood, the idle expressions.
  schedule(TIDE_TIMER(phase_2::idle_Effect), 1, kRepeatForever, 1.5f);
  schedule(TIDE_TIMER(phase_2::ran_sed), 35);
  schedule(TIDE_TIMER(phase_2::rad_haappy), 4, kRepeatForever, 3);

  // 14. The hint layer (no hint is ever started here), the parked next sign.
  hintAnimation = HintAnimation::create();
  addChild(hintAnimation, 10000);
  nextSign = addSprite(this, "Dessup_next.png", Vec2(kNextSign.x + 2 * I5, kNextSign.y));
  nextSign->setScale(mean);
  nextSign->setPosition(kParked);

  // 15. The overlay.
  settingPanel = SettingPanel::create();
  addChild(settingPanel, 10000);
  settingPanel->setSettingPanel(true, true, 1);
  if (isIphone5) settingPanel->setPositionX(I5);

  // 16.-17. The intro voice, then the touches: every touch claimed, none swallowed.
  scheduleOnce(TIDE_TIMER(phase_2::welcome_Sound), 1.5f);
  auto* touches = TouchOneByOneListener::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  director.dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

void phase_2::addPreviews() {
  const float I5 = static_cast<float>(I5_Width);
  auto preview = [&](const char* file, Vec2 at, int z) {
    Sprite* s = addSprite(this, file, Vec2(at.x + I5, at.y), z);
    s->setScale(0);
    return s;
  };
  dressPreview = preview("phase2_character_dress-front04.png", kDressPreview, 0);
  apronFrontPreview = preview("phase2_character_aron-front04.png", kApronFrontPreview, 10);
  apronBackPreview = preview("phase2_character_aron-back04.png", kApronBackPreview, 10);
  shoesPreview = preview("phase2_character_shoes01.png", kShoesPreview, 0);
}

// ---- timers -----------------------------------------------------------------------------

void phase_2::key_back_stop(float) { setKeypadEnabled(true); }

void phase_2::welcome_Sound(float) { levelkit::playClip("TIME TO DRES UP NOW .mp3"); }

void phase_2::idle_Effect(float) {
  const float mean = DesignMean();
  MenuItemImage* tab = tabOf(static_cast<OutfitCategory>(tabPulseStep));
  tab->runAction(
      Sequence::create({ScaleTo::create(0.3, 0.85f * mean), ScaleTo::create(0.3, mean)}));
  tabPulseStep = (tabPulseStep + 1) % 3;
}

void phase_2::rad_haappy(float) {
  const int n = static_cast<int>(GameRandom::get().next() % 6) + 1;
  if (sadMode == 1) return;
  if (kLooks[n].voice) levelkit::playClip(kLooks[n].voice);
  levelkit::queueExpression(cleaner, kLooks[n].animation, "Ideal");
}

void phase_2::ran_sed(float) {
  sadMode = 1;
  if (GameRandom::get().next() == 0) cleaner->addAnimation(1, "Sad_EB", false);
  cleaner->addAnimation(1, "Sad", true);
}

void phase_2::scroll_mange() {
  for (int c = 0; c < 3; ++c) tabOf(static_cast<OutfitCategory>(c))->setEnabled(false);
  scheduleOnce(TIDE_TIMER(phase_2::scroll_mange1), kTabLock);
}

void phase_2::scroll_mange1(float) {
  for (int c = 0; c < 3; ++c) tabOf(static_cast<OutfitCategory>(c))->setEnabled(true);
}

void phase_2::Phase_Complete(float) {
  if (!dressChosen || !capChosen || !shoesChosen || levelDone) return;
  levelDone = true;
  dressChosen = capChosen = shoesChosen = false;
  completionParticle = levelkit::LevelCompleteBurst(this, kCompletion);
  const float mean = DesignMean();
  nextSign->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(0.3, 0.85f * mean), ScaleTo::create(0.3, mean)})));
}

// ---- touches and the back key -----------------------------------------------------------------

void phase_2::convertTouch(Touch* touch) {
  touchPoint = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

bool phase_2::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  if (sadMode == 1) {
    sadMode = 0;
    cleaner->clearTracks();
    cleaner->addAnimation(1, "Ideal", true);
  } else {
    unschedule("phase_2::ran_sed");
  }
  if (!nextSignHeard && nextSign->getBoundingBox().containsPoint(touchPoint)) {
    nextSignHeard = true;
    levelkit::playClip("Other button.mp3");
  }
  return true;
}

void phase_2::onTouchMoved(Touch* touch, Event*) { convertTouch(touch); }

void phase_2::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  schedule(TIDE_TIMER(phase_2::ran_sed), 35);
}

void phase_2::onKeyReleased(int keyCode, Event*) {
  if (keyCode != kKeyBack || !isKeypadEnabled()) return;
  AudioEngine::get().stopAllEffects();
  Director::get().replaceScene(TransitionRoundFade::create(1, LevelScreen::scene()));
}

// ---- per category ----------------------------------------------------------------------------

int& phase_2::shownChoice(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressChoice
         : c == OutfitCategory::Apron ? capChoice
                                      : shoesChoice;
}

bool& phase_2::chosenFlag(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressChosen
         : c == OutfitCategory::Apron ? capChosen
                                      : shoesChosen;
}

MenuItemImage** phase_2::itemsOf(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressItems
         : c == OutfitCategory::Apron ? capItems
                                      : shoesItems;
}

MenuItemImage* phase_2::tabOf(OutfitCategory c) const {
  return c == OutfitCategory::Dress ? dressTab : c == OutfitCategory::Apron ? capTab : shoesTab;
}

Layer* phase_2::containerOf(OutfitCategory c) const {
  return c == OutfitCategory::Dress ? dressContainer
         : c == OutfitCategory::Apron ? capContainer
                                      : shoesContainer;
}

ScrollView* phase_2::scrollOf(OutfitCategory c) const {
  return c == OutfitCategory::Dress ? dressScroll
         : c == OutfitCategory::Apron ? capScroll
                                      : shoesScroll;
}

OutfitCategory phase_2::openCategory() const {
  return dressPanelOpen ? OutfitCategory::Dress
         : capPanelOpen ? OutfitCategory::Apron
                        : OutfitCategory::Shoes;
}
