// Level 4: the class, its construction, the child rotation, the intro and hint
// timers, the butterflies' turns and the back key.
#include "levels/level4/phase4.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/log.h"
#include "gfx/sprite.h"
#include "levels/phase_layer.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/scene_change.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;

namespace {

// Shelf homes by tool number.
const Vec2 kHomes[12] = {{},         {77, 241},  {75, 492},  {816, 302}, {909, 406}, {64, 378},
                         {92, 103},  {938, 149}, {966, 512}, {948, 275}, {206, 247}, {167, 112}};
// Tool number -> slot of `toolState` (the order of the pick-up tests).
const int kStateSlot[12] = {0, 9, 1, 5, 6, 2, 11, 8, 4, 7, 3, 10};
// Tool number -> drag copy; the cap is carried as itself.
const int kCopy[12] = {0, 8, 0, 4, 5, 1, 9, 7, 3, 6, 2, 10};

bool allFirstCyclesDone() {
  for (int k = 1; k <= 6; ++k)
    if (!Phase4::firstCycleDone(k)) return false;
  return true;
}

}  // namespace

bool Phase4::firstCycleDone(int child) {
  const bool* flags[7] = {nullptr,           &is_FirstTime,      &is_Char2FirstTime,
                          &is_Char3FirstTime, &is_Char4FirstTime, &is_Char5FirstTime,
                          &is_Char6FirstTime};
  return child >= 1 && child <= 6 && *flags[child];
}

int Phase4::stateSlot(int tool) { return tool >= 1 && tool <= 11 ? kStateSlot[tool] : 0; }
int Phase4::copyIndex(int tool) { return tool >= 1 && tool <= 11 ? kCopy[tool] : 0; }
Vec2 Phase4::home(int tool) { return tool >= 1 && tool <= 11 ? kHomes[tool] : Vec2(); }

int Phase4::iconSlot(int i) const {
  if (requestShape == 5) return i + 4;
  if (requestShape == 6) return i + 8;
  return i;
}

bool Phase4::wants(int tool) const {
  for (int i = 1; i <= toolCount; ++i)
    if (rand_ValStore[i] == tool) return true;
  return false;
}

bool Phase4::isBoy() const { return character == 3 || character == 5; }

Phase4* Phase4::create() { return levels::createLevel<Phase4>(); }
Scene* Phase4::scene() { return levels::levelScene<Phase4>("Phase4"); }

bool Phase4::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;

  // 2.-3. The back key, the analytics screen view and the more-apps button.
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_Phase4");

  // 4.-5. Nothing wanted yet.
  for (int k = 1; k <= 11; ++k) toolState[k] = 1;
  toolCount = 0;
  creamOpacity = 0;

  // 6.-8. The child counter; the back key waits for key_back_stop.
  tide::log("Phase4", "character %d", character);
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(Phase4::key_back_stop), 2);
  if (character < 0 || character > 5) {
    // Unreachable through the screens; building no child would leave the play
    // without its nodes, so this starts again at child 1.
    tide::log("Phase4", "character %d is out of range; child 1 is built", character);
    character = 0;
  }
  character += 1;

  // 9. The child's scene.
  buildScenery();
  buildShelves();
  drawRequest();
  buildWornItems();
  buildArrows();
  buildDesignPanel(false);
  buildTapAndDrops();

  // 10.-12. The bubble, the cap hint of later children, the welcome voice.
  scheduleOnce(TIDE_TIMER(Phase4::hint_Action), 2);
  if (character > 1) scheduleOnce(TIDE_TIMER(Phase4::rand_Hint), 30);
  if (welcomeSound_Phase4 == 1) {
    welcomeSound_Phase4 = 2;
    scheduleOnce(TIDE_TIMER(Phase4::welcome_Sound), 1.5f);
  }

  // 13.-15. Hint and burst layers.
  hintAnimation = levels::addHintLayer(this);
  spraySoundOn = false;
  particleSetup = levels::addBurstLayer(this);

  // 16. The hand that points at the tap, unseen until the play shows it.
  ImgTapHand = levelkit::addSprite(this, "Indication_Hand_phase2.png", Vec2(295, 500), 15);
  ImgTapHand->setScale(0, 0);

  // 17.-18. The overlay, then the touch handlers (every touch claimed, none
  // swallowed; a cancelled touch gets no end).
  settingPanel = levels::addOverlay(this);
  levels::listenToLevelTouches(this);
  return true;
}

void Phase4::navigate(float) {
  if (character == 6) {
    character = 0;
    is_FirstTime = is_Char2FirstTime = is_Char3FirstTime = true;
    is_Char4FirstTime = is_Char5FirstTime = is_Char6FirstTime = true;
  }
  changeScene("Phase4", [] { return Phase4::scene(); });
}

// ---- intro, hints, back key ------------------------------------------------------

void Phase4::key_back_stop(float) { setKeypadEnabled(true); }

void Phase4::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "Phase4"); }

void Phase4::welcome_Sound(float) {
  if (!is_FirstTime) hintAnimation->OneWayHintAnimation(1, 120, 467, 504, 665, -1, 2);
  levelkit::playClip("TIME TO DRESS UP NOW.mp3");
}

void Phase4::rand_Hint(float) {
  if (allFirstCyclesDone() || applied[2]) return;
  hintAnimation->OneWayHintAnimation(1.5f, 120, 467, 504, 665, -1, 2);
}

void Phase4::hint_Action(float) {
  characterSkeleton->clearTracks();
  characterSkeleton->setAnimation(1, "Ideal_Up_Right_around_EB_Normal", false);
  ImgThoughtBubble->runAction(EaseBackOut::create(ScaleTo::create(0.3, DesignMean())));
  static const Vec2 kOne[1] = {{151, 76}};
  static const Vec2 kTwo[2] = {{110, 78}, {190, 79}};
  static const Vec2 kThree[3] = {{107, 91}, {180, 98}, {151, 55}};
  static const Vec2 kFour[4] = {{190, 110}, {125, 104}, {129, 60}, {193, 55}};
  const Vec2* at = requestShape == 1   ? kOne
                   : requestShape == 2 ? kTwo
                   : requestShape == 3 || requestShape == 6 ? kThree
                                                            : kFour;
  for (int i = 1; i <= toolCount; ++i)
    if (Sprite* icon = ImgHintTool[iconSlot(i)]) icon->setPosition(at[i - 1]);
}

void Phase4::FlipAnimationTrue() { butterflyOrange->setFlippedX(true); }
void Phase4::FlipAnimationFalse() { butterflyOrange->setFlippedX(false); }
void Phase4::FlipAnimationPinkTrue() { butterflyPink->setFlippedX(true); }
void Phase4::FlipAnimationPinkFalse() { butterflyPink->setFlippedX(false); }
void Phase4::FlipAnimationBlueTrue() { butterflyBlue->setFlippedX(true); }
void Phase4::FlipAnimationBlueFalse() { butterflyBlue->setFlippedX(false); }
