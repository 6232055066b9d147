// Level 2: construction of the dress-up scene, the cleaner's moods, the tabs'
// attention pulse and lock, the touches, the back key and the completion.
#include "levels/level2/phase2.h"


#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "input/touch.h"
#include "levels/level2/phase2_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace phase2layout;
using levelkit::addDesignSprite;
using levelkit::addSprite;
using levelkit::phoneAt;
using levelkit::phoneX;
using levelkit::addBackground;
using levelkit::setDesignScale;

namespace {

// The idle expressions by the drawn row: voice (none for the look up) and
// one-shot animation.
const levelkit::Look kLooks[6][1] = {{{"EYE RIGHT.mp3", "Lookaround_Right_EB"}},
                                     {{"GIRL HAPPY.mp3", "Happy"}},
                                     {{"GIRL HAPPY.mp3", "Happy_EB"}},
                                     {{"EYE LEFT.mp3", "Lookaround_Left"}},
                                     {{"EYE RIGHT.mp3", "Lookaround_Right"}},
                                     {{nullptr, "Lookaround_Up"}}};

}  // namespace

phase_2* phase_2::create() { return levels::createLevel<phase_2>(); }

Scene* phase_2::scene() { return levels::levelScene<phase_2>("phase_2"); }

bool phase_2::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;
  const float mean = DesignMean();

  // 2.-4. The back key (off for 2 s), analytics, the host's more-apps button.
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_phase_2");
  // The back key stays dead until key_back_stop fires two seconds later and enables the keypad
  // again.
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(phase_2::key_back_stop), 2);

  // 5. The dress panel is the open one.
  dressPanelOpen = true;
  // openCategory tests the dress flag, then the apron flag, and otherwise answers shoes, so one
  // flag at a time should be true.
  capPanelOpen = shoesPanelOpen = false;

  // 6. Background, tab strip, item panel (closed) and the cleaner.
  background = addBackground(this, "phase2_dress_bg-ipad.png", "phase2_dress_bg-iphone.png");
  tabStrip = addDesignSprite(this, "phase2_panel_panel.png", kTabStrip);
  itemPanel = addSprite(this, "phase2_panel_panel.png", kItemPanel, 3);
  // Zero scale hides the panel along with everything added under it, so the three scroll windows
  // can be attached during construction without showing.
  itemPanel->setScale(0);
  cleaner = levelkit::loadSkeleton("cleaner");
  cleaner->setPosition(phoneAt(kCleaner.x, kCleaner.y));
  setDesignScale(cleaner);
  addChild(cleaner, 0);
  cleaner->setTimeScale(1);
  // "Ideal" loops on track 1 as the resting animation; the moods and the touch handler come back
  // to it.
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
  // The apron and shoes containers wait far outside their windows, in step with the dress flag set
  // in step 5. The dress container must exist before buildPanel is called for it.
  shoesContainer->setPosition(kContainerParked);
  capContainer->setPosition(kContainerParked);
  buildPanel(OutfitCategory::Dress);

  // 12. The previews.
  addPreviews();

  // 13. Timers: the tab pulse, the sad mood, the idle expressions.
  schedule(TIDE_TIMER(phase_2::idle_Effect), 1, kRepeatForever, 1.5f);
  // This measures idle time: a touch takes the timer off and lifting the finger starts the 35
  // seconds again.
  schedule(TIDE_TIMER(phase_2::ran_sed), 35);
  schedule(TIDE_TIMER(phase_2::rad_haappy), 4, kRepeatForever, 3);

  // 14. The hint layer (no hint is ever started here), the parked next sign.
  hintAnimation = levels::addHintLayer(this, 10000);
  nextSign = addSprite(this, "Dessup_next.png", phoneAt(kNextSign.x + phoneX(), kNextSign.y));
  nextSign->setScale(mean);
  // The computed position above is overridden at once, so the sign lies far outside the screen
  // from the start.
  nextSign->setPosition(kParked);

  // 15. The overlay.
  settingPanel = levels::addOverlay(this, 10000);

  // 16.-17. The intro voice, then the touches: every touch claimed, none swallowed.
  scheduleOnce(TIDE_TIMER(phase_2::welcome_Sound), 1.5f);
  // Registered last because the handlers use the cleaner and the next sign, which must already be
  // built.
  levels::listenToLevelTouches(this);
  return true;
}

// Previews start at zero scale and stay unseen until flyPreview launches them with the tapped
// design's picture, so the numbers in these file names only serve creation. The apron needs two,
// front and back, because it fills two skeleton slots.
void phase_2::addPreviews() {
  auto preview = [&](const char* file, Vec2 at, int z) {
    Sprite* s = addSprite(this, file, phoneAt(at.x, at.y), z);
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
  // The order must match tabPulseStep: 0 dress, 1 apron, 2 shoes.
  Node* const tabs[3] = {dressTab, capTab, shoesTab};
  levelkit::pulseNext(tabs, 3, tabPulseStep, DesignMean());
}

void phase_2::rad_haappy(float) {
  const levelkit::Look& look = levelkit::drawLook(kLooks, 0);  // drawn even while sad
  // Leaving here keeps the sad animation from being replaced by an idle expression; the mood lasts
  // until the next touch begins.
  if (sadMode == 1) return;
  levelkit::playLook(cleaner, look, "Ideal");
}

// Sets the flag that silences rad_haappy, then queues the sad animations. Only onTouchBegan clears
// it.
void phase_2::ran_sed(float) {
  sadMode = 1;
  levelkit::queueSadLook(cleaner, "Sad_EB", "Sad");
}

// The 1.2 second lock is longer than the one second kDropSeconds, so a second tab cannot be
// pressed while a panel with that drop time is still moving.
void phase_2::scroll_mange() {
  for (int c = 0; c < 3; ++c) tabOf(static_cast<OutfitCategory>(c))->setEnabled(false);
  scheduleOnce(TIDE_TIMER(phase_2::scroll_mange1), kTabLock);
}

void phase_2::scroll_mange1(float) {
  for (int c = 0; c < 3; ++c) tabOf(static_cast<OutfitCategory>(c))->setEnabled(true);
}

// Scheduled half a second after each valid item tap, it does nothing until all three categories
// have a pick. After dress and apron it returns early; the shoes tap's call then passes. A dress
// picked last is swapped in at 1.0 second, so the completion burst comes first.
void phase_2::Phase_Complete(float) {
  if (!dressChosen || !capChosen || !shoesChosen || levelDone) return;
  // Latched for the life of the level, so later picks can set the flags again without a second
  // burst.
  levelDone = true;
  dressChosen = capChosen = shoesChosen = false;
  completionParticle = levelkit::LevelCompleteBurst(this, kCompletion);
  const float mean = DesignMean();
  // One pulse takes 0.6 seconds, shrinking to 85 percent of the design scale and growing back.
  nextSign->runAction(levelkit::forever({ScaleTo::create(0.3, 0.85f * mean), ScaleTo::create(0.3, mean)}));
}

// ---- touches and the back key -----------------------------------------------------------------

void phase_2::convertTouch(Touch* touch) {
  // View coordinates become GL coordinates and then this layer's own space, the one the preview
  // flights and the next sign's bounding box use. flyPreview starts its copies from this point.
  touchPoint = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

// Any touch counts as activity: it either ends the sad mood or stops the countdown towards it.
// Returning true claims the touch, so the moved and ended handlers follow.
bool phase_2::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  if (sadMode == 1) {
    sadMode = 0;
    // The queued sad animations have to go first, otherwise "Ideal" would be appended behind them
    // instead of starting now.
    cleaner->clearTracks();
    cleaner->addAnimation(1, "Ideal", true);
  } else {
    // The timer is named by text here, so renaming ran_sed means changing this string as well.
    unschedule("phase_2::ran_sed");
  }
  // The flag lets the sign's sound play at most once per level.
  if (!nextSignHeard && nextSign->getBoundingBox().containsPoint(touchPoint)) {
    nextSignHeard = true;
    levelkit::playClip("Other button.mp3");
  }
  return true;
}

// Keeps touchPoint under the finger, so a pick made after a drag launches its preview from the
// current place.
void phase_2::onTouchMoved(Touch* touch, Event*) { convertTouch(touch); }

void phase_2::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  // The full 35 seconds begin at release, however long the finger was held.
  schedule(TIDE_TIMER(phase_2::ran_sed), 35);
}

void phase_2::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "phase_2"); }

// ---- per category ----------------------------------------------------------------------------

int& phase_2::shownChoice(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressChoice
         : c == OutfitCategory::Apron ? capChoice
                                      : shoesChoice;
}

// itemTap raises this flag for a repeat tap too, so choosing the design already worn still counts
// towards completion.
bool& phase_2::chosenFlag(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressChosen
         : c == OutfitCategory::Apron ? capChosen
                                      : shoesChosen;
}

std::vector<MenuItemImage*>& phase_2::itemsOf(OutfitCategory c) {
  return c == OutfitCategory::Dress ? dressItems
         : c == OutfitCategory::Apron ? capItems
                                      : shoesItems;
}

// scroll_mange and scroll_mange1 walk the enum values 0 to 2 through this, so all three tabs must
// exist before either runs.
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

// Dress wins over apron if both flags are set, and shoes is the answer when neither is; the shoes
// flag itself is not read.
OutfitCategory phase_2::openCategory() const {
  return dressPanelOpen ? OutfitCategory::Dress
         : capPanelOpen ? OutfitCategory::Apron
                        : OutfitCategory::Shoes;
}
