// Level 3: the room's set-up, its frame (back key, intro, hint, completion) and
// the way back from a popup.
#include "levels/level3/phase3.h"

#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "gfx/label.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/listener.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3_layout.h"
#include "levels/level3/phase3_paint_view.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace p3;

namespace {

const Color3B kGrey{128, 128, 128};

}  // namespace

Phase3* Phase3::create() { return levels::createLevel<Phase3>(); }

Scene* Phase3::scene() { return levels::levelScene<Phase3>("Phase3"); }

Phase3::~Phase3() = default;

// Returns a reference, so the same call reads a lock or sets it. A number outside 1..6 gets a
// shared dummy that is reset to false on each such call: it reads as unlocked, and a value written
// to it is gone by the next call.
bool& Phase3::lockOf(int tool) {
  static bool none = false;
  switch (tool) {
    case 1:
      return hammerLock;
    case 2:
      return bulbLock;
    case 3:
      return gasLock;
    case 4:
      return brushLock;
    case 5:
      return glassLock;
    case 6:
      return photoLock;
    default:
      return none = false;
  }
}

// Builds the room in numbered steps whose order matters: the overlay must exist before its menu is
// switched off, and the timers started here use the hint layer and the overlay made above them.
// False is returned only when the base layer fails; a missing paint popup does not stop the
// set-up.
bool Phase3::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;
  // 2. The back key; 3. analytics and the more-apps button.
  keyListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_Phase3");
  // 4. The paint popup, parked until the photo tool opens it.
  buildPaintPopup();
  // 5.-7. Level state.
  Phase3_enter = true;
  crackLeftOpacity = crackMiddleOpacity = 255;
  levels::keypadOffUntilTimer(this);
  // The back key stays off until this timer turns the keypad on, two seconds into the level.
  scheduleOnce(TIDE_TIMER(Phase3::key_back_stop), 2);
  // phase_complet ends the level as soon as all six flags are true, so a flag left set here would
  // count as a finished repair.
  for (int k = 1; k <= 6; ++k) phase3_work_done_pro[k] = false;
  // 8. The room, the tool panel, arrows, tools, markers and the gas gauge.
  buildRoom();
  buildToolPanel();
  buildArrowsAndTools();
  gasCount = 0;
  // 9. Burst and hint layers; 10. the overlay.
  particleSetup = levels::addBurstLayer(this);
  hintAnimation = levels::addHintLayer(this);
  buildOverlay();
  // 11. Intro and hint.
  brushSoundBusy = 0;
  scheduleOnce(TIDE_TIMER(Phase3::welcome_Sound), 1.5f);
  scheduleOnce(TIDE_TIMER(Phase3::idle_Hint), 1);
  // 12. The photo frame; 13. the overlay's menu waits.
  buildPhotoFrame();
  setOverlayMenuEnabled(false);
  // 14. Completion poll and the overlay's menu back on.
  schedule(TIDE_TIMER(Phase3::phase_complet), 1);
  // Scheduled to repeat, not once: the overlay's menu comes on after one second and is switched on
  // again each second after that.
  schedule(TIDE_TIMER(Phase3::phase_go_to_other_view), 1);
  // 15. The room's touches.
  levels::listenToLevelTouches(this);
  return true;
}

// One popup is made per room and then reused. The popup and its view_layer are both moved to the
// parking point, and view_layer is the popup's child, so showing it means bringing both back. Its
// touches stay off until then.
void Phase3::buildPaintPopup() {
  paint = phase3_paint_view::create();
  if (!paint) return;
  paint->setPosition(kParked);
  if (paint->view_layer) paint->view_layer->setPosition(kParked);
  addChild(paint, 10000);
  paint->setTouchEnabled(false);
}

void Phase3::buildRoom() {
  windowView = levelkit::addSprite(this, "Phase3_bg_bg-window.png", kWindowView);
  wallBackground = levelkit::addSprite(this, "Phase3_bg_bg01.png", kWall);
  // A second copy of the wall picture, at scale 0 and left of the room at x -300, so nothing of it
  // shows at the start.
  wallFlyer = levelkit::addSprite(this, "Phase3_bg_bg01.png", kWallFlyerHome);
  wallFlyer->setScale(0, 0);
  crackLeft = levelkit::addSprite(this, "Phase3_brk-wall-L.png", kCrackLeft);
  windowGlass = levelkit::addSprite(this, "Phase3_bg_window-break.png", kWindowGlass);
  crackMiddle = levelkit::addSprite(this, "Phase3_brk-wall-M.png", kCrackMiddle);
  bedBack = levelkit::addSprite(this, "Phase3_back-part.png", kBedBack);
  bedBackTarget = levelkit::addSprite(this, "Phase3_back-partDummy.png", kBedBackTarget);
  bedBackTarget->setVisible(false);
  rug = levelkit::addSprite(this, "Phase3_rug.png", kRug);
  bedShadow = levelkit::addSprite(this, "Phase3_sadow.png", kBedShadow);
  bedFront = levelkit::addSprite(this, "Phase3_front-part.png", kBedFront);
  brokenFrame = levelkit::addSprite(this, "Phase3_01photo-frame-broken.png", kBrokenFrame);
  bulb1 = levelkit::addSprite(this, "Phase3_bulb-off.png", kBulb1);
  bulb2 = levelkit::addSprite(this, "Phase3_bulb-off.png", kBulb2);
  airConditioner = levelkit::addSprite(this, "Phase3_ac01.png", kAirConditioner);
  toolPanel = levelkit::addSprite(this, "Phase7_panel.png", kToolPanel);
}

// Creates everything that waits unseen until a repair needs it: arrows and gauge at scale 0, tools
// parked at scale 0, nozzle and inlet marker invisible. Code that brings one of them out has to
// undo the same property that hides it here.
void Phase3::buildArrowsAndTools() {
  for (int k = 1; k <= 9; ++k) {
    Sprite* a = levelkit::addSprite(this, "Arrow.png", kArrowFirst[k]);
    a->setScale(0);
    a->setRotation(-45);
    // Each arrow bobs between its two points, 0.7 seconds each way; arrow 1 goes from (448, 457)
    // to (455, 450) and back. At 1.4 seconds a round, 500 million rounds last over twenty years,
    // so the motion never ends in practice. It keeps running while the arrow is hidden by scale.
    a->runAction(
        Sequence::create({DelayTime::create(1), FadeIn::create(0),
                          Repeat::create(Sequence::create({MoveTo::create(0.7, kArrowSecond[k]),
                                                           MoveTo::create(0.7, kArrowFirst[k])}),
                                         500000000u)}));
    targetArrow[k] = a;
  }
  // Entry 0 is a null filler so that the index equals the tool number; loops over this table must
  // start at 1.
  static const char* const kToolPicture[7] = {nullptr,
                                              "Phase3_Use_Tool1.png",
                                              "Phase3_Use_Tool2.png",
                                              "Phase3_Use_Tool3.png",
                                              "Phase3_Use_Tool4.png",
                                              "Phase3_Use_Tool5.png",
                                              "Phase3_Use_Tool6.png"};
  for (int k = 1; k <= 6; ++k) {
    useTool[k] = levelkit::addSprite(this, kToolPicture[k], kParked);
    useTool[k]->setScale(0, 0);
  }
  // Tool 1 is anchored at the middle of its bottom edge, so its position names that point, not the
  // centre of the picture.
  useTool[1]->setAnchorPoint(Vec2(0.5f, 0));
  gasNozzle = levelkit::addSprite(this, "intersect_img.png", kGasNozzleHome);
  gasNozzle->setVisible(false);
  acInlet = levelkit::addSprite(this, "Round_Indication.png", kAcInlet);
  acInlet->setVisible(false);
  // Both labels are children of the gauge: they are hidden and shown by its scale, and their
  // positions are in the gauge's own space.
  gasGauge = levelkit::addSprite(this, "Phase3_Ac_Popup1.png", kGasGauge, 50);
  gasGauge->setScale(0, 0);
  gasLabel = Label::create("GAS", "cars", 70);
  gasLabel->setPosition(kGasLabel);
  gasLabel->setColor(kGrey);
  gasGauge->addChild(gasLabel);
  gasCountLabel = Label::create("0", "cars", 50);
  gasCountLabel->setPosition(kGasCountLabel);
  gasCountLabel->setColor(kGrey);
  gasGauge->addChild(gasCountLabel);
}

void Phase3::buildOverlay() {
  settingPanel = levels::addOverlay(this, 2000);
  // The room's overlay keeps its fixed places on every frame.
  settingPanel->setPositionX(0);
  // An overlay that built nothing (a popup was left open) has no buttons to place.
  if (!settingPanel->nextButton) return;
  settingPanel->nextButton->setPosition(kOverlayNext);
  settingPanel->previousButton->setPosition(kOverlayPrevious);
  for (MenuItemImage* b : settingPanel->panelButtons)
    if (b) b->setScale(0.8f, 1);
  settingPanel->previousButton->setScale(0.8f, 1);
  // The negative x scale mirrors the button left to right while keeping the same 0.8 width as the
  // others.
  settingPanel->nextButton->setScale(-0.8f, 1);
}

void Phase3::buildPhotoFrame() {
  photoPicture = levelkit::addSprite(this, "photo-frame.png", kPhotoPicture, 10);
  photoPicture->setVisible(false);
  photoPicture->setScale(1.4f, 1.5f);
  photoBorder = levelkit::addSprite(this, "photo-frame.png", kPhotoBorder, 10);
  photoBorder->setVisible(false);
}

void Phase3::setOverlayMenuEnabled(bool on) {
  if (settingPanel && settingPanel->panelMenu) settingPanel->panelMenu->setEnabled(on);
}

// ---- the frame -------------------------------------------------------------------------

void Phase3::key_back_stop(float) { setKeypadEnabled(true); }

void Phase3::welcome_Sound(float) { levelkit::playClip("LET'S FIX THE BED AND THE ROOM.mp3"); }

// Moves the hint 30 units straight down beside the tool panel, from (900, 590) to (900, 560). The
// hand is tested because it may not have been made.
void Phase3::idle_Hint(float) {
  hintAnimation->OneWayHintAnimation(1.5, kHintFrom.x, kHintFrom.y, kHintTo.x, kHintTo.y, -1, 1);
  if (hintAnimation->hand) hintAnimation->hand->setRotation(250);
}

// Polled once a second. The first unfinished repair ends the check, so the order in which the
// tools are finished does not matter.
void Phase3::phase_complet(float) {
  for (int k = 1; k <= 6; ++k)
    if (!phase3_work_done_pro[k]) return;
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::BothAxes);
  levelkit::LevelCompleteBurst(this, kLevelComplete);
  // Stops the poll by its timer name; otherwise the pulse and the burst would start again every
  // second.
  unschedule("Phase3::phase_complet");
}

void Phase3::phase_go_to_other_view(float) { setOverlayMenuEnabled(true); }

// The paint popup schedules this on the room one second after it closes, so the room's menus come
// back after the popup has gone.
void Phase3::phase3_TouchOn(float) {
  settingPanel->ShowSettingPanel();
  setRoomMenus(true);
}

// While the keypad is still off, the popup flag is left as it is; the key is passed on to the
// shared leave step in either case.
void Phase3::onKeyReleased(int keyCode, Event*) {
  // Each press leaves once, popup open or not; the flag goes first.
  if (keyCode == kKeyBack && isKeypadEnabled()) isPopupopen = false;
  levels::leaveOnBackKey(this, keyCode, "Phase3");
}

void Phase3::onExit() {
  leaveCleanly();
  Layer::onExit();
}

void Phase3::leaveCleanly() {
  // A popup opener due during the exit fade would set the flag again, and a
  // sticker held when the level was left would leave multi-touch on.
  isPopupopen = false;
  demoClass::setMultiTouchOn(false);
}

// ---- shared steps of the repairs --------------------------------------------------------

void Phase3::setRoomMenus(bool on) {
  toolMenu->setEnabled(on);
  toolNextMenu->setEnabled(on);
  toolBackMenu->setEnabled(on);
}

// Rebuilds locks from what the buttons show, which undoes lockOthers without reopening finished
// tools. After lockOthers(2), a tool 3 at opacity 255 is unlocked again, while a tool 1 dimmed to
// 150 stays locked. The 150 must match the value in dimTool.
void Phase3::recomputeLocks(std::initializer_list<int> tools) {
  for (int k : tools) lockOf(k) = toolButton[k]->getOpacity() == 150;
}

// The lock of the given tool is left as it was, not cleared.
void Phase3::lockOthers(int tool) {
  for (int k = 1; k <= 6; ++k)
    if (k != tool) lockOf(k) = true;
}

void Phase3::showArrow(int k, bool shown) { targetArrow[k]->setScale(shown ? 1 : 0); }

void Phase3::toolGoesHome(int tool) {
  toolButton[tool]->setScale(1);
  levelkit::park(useTool[tool]);
}

// Both steps are needed: the lock acts at once, and the opacity is what keeps the tool locked
// through a later recomputeLocks.
void Phase3::dimTool(int tool) {
  lockOf(tool) = true;
  toolButton[tool]->setOpacity(150);
}

void Phase3::burstAt(Vec2 at) { particleSetup->ResetParticle(false, at, 0.1f); }

void Phase3::praiseSoon() { scheduleOnce(TIDE_TIMER(Phase3::Appreciation), 0.1f); }
