// Level 3: opening the three popups, the popups' reports back to the room, and
// the praise voice.
#include "app/globals.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_layout.h"
#include "levels/level3/phase3_paint_view.h"
#include "levels/level3/phase3_window_part.h"
#include "levels/level3/phase_3_wire_part.h"
#include "screens/setting_panel.h"
#include "store/files.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"

using namespace tide;
using namespace p3;

namespace {

// Three popups are opened over the room and their results are brought back into it. The openers
// run on a timer after a tool has been delivered: they switch the room's menus off, set
// isPopupopen, hide the settings panel and hint, and send the tool home. The reporting methods
// reverse that state, record the finished job in phase3_work_done_pro and swap in the repaired
// picture. Openers and reports must keep isPopupopen in step, since onTouchEnded shows the
// settings panel whenever it is false.
const char* const kPraise[] = {
    "GOOD 1 .mp3",    "AWESOME.mp3",      "GOOD JOB .mp3",      "LOVELY .mp3",
    "PERFECT .mp3",   "THAT'S NICE .mp3", "VERY BEAUTIFUL.mp3", "NICE CHOICE.mp3",
    "WELL DONE .mp3", "WONDERFUL.mp3",    "WOW .mp3",
};

// The whole picture shown in the box the frame's sprite covers now (its
// rectangle at its scale), whatever the picture's own size.
void hangInFrame(Sprite* frame, Texture2D* picture) {
  // The box is measured first, because the lines below replace both the content size and the scale
  // it is made from.
  const Size box(frame->getContentSize().width * frame->getScaleX(),
                 frame->getContentSize().height * frame->getScaleY());
  frame->setTexture(picture);
  if (!picture) return;
  const Size whole = picture->getContentSize();
  // An empty picture would cause a division by zero in the scale below.
  if (whole.width <= 0 || whole.height <= 0) return;
  frame->setTextureRect(Rect(0, 0, whole.width, whole.height));
  // The axes scale separately, so the picture fills the box even if its proportions change. A 200
  // x 100 frame at scale 0.5 covers 100 x 50; a 400 x 400 picture then gets scales 0.25 and 0.125.
  frame->setScale(box.width / whole.width, box.height / whole.height);
}

}  // namespace

void Phase3::bulb_ReadyAction(float) {
  levelkit::playClip("JOIN THE WIRES PROPERLY .mp3");
  setRoomMenus(false);
  wirePopup = phase_3_wire_part::create();
  if (wirePopup) addChild(wirePopup, 10000);
  showArrow(7, false);
  showArrow(8, false);
  recomputeLocks({1, 2, 3, 4, 5, 6});
  hintAnimation->HideHint();
  isPopupopen = true;
  settingPanel->HideSettingPanel();
  toolGoesHome(2);
}

void Phase3::windowJoin(float) {
  settingPanel->HideSettingPanel();
  levelkit::playClip("LET'S FIX THE WINDOW GLASS .mp3");
  setRoomMenus(false);
  isPopupopen = true;
  hintAnimation->HideHint();
  recomputeLocks({1, 2, 3, 4, 5, 6});
  windowPopup = phase3_window_part::create();
  if (windowPopup) addChild(windowPopup, 10000);
  toolGoesHome(5);
}

void Phase3::paintView(float) {
  close_work1_done = 1;
  isPopupopen = true;
  setRoomMenus(false);
  settingPanel->HideSettingPanel();
  hintAnimation->HideHint();
  recomputeLocks({1, 2, 3, 4, 5, 6});
  // Unlike the other two popups, this one is kept between visits, so it is moved back to the
  // origin and its touches are turned on.
  if (paint) {
    paint->setPosition(0, 0);
    paint->setTouchEnabled(true);
    paint->view_layer->setPosition(0, 0);
  }
  toolGoesHome(6);
  // The first visit finds the popup as it was built; later visits must clear the previous
  // picture's state through reuse.
  if (paintOpenedBefore) {
    if (paint) paint->reuse();
  } else {
    paintOpenedBefore = 1;
  }
}

void Phase3::bulb_OnReady() {
  settingPanel->ShowSettingPanel();
  for (int bulb : {2, 1}) {
    // A flag becomes 1 in bulbDelivered and stays 1 after its own visit, which is how the visit
    // for the second bulb finds both at 1 and finishes the job.
    if ((bulb == 1 ? bulb1Wired : bulb2Wired) != 1) continue;
    isPopupopen = false;
    setRoomMenus(true);
    praiseSoon();
    burstAt(kBurstBulb[bulb]);
    (bulb == 1 ? bulb1Lit : bulb2Lit) = true;
    (bulb == 1 ? bulb1 : bulb2)->setTexture("Phase3_bulb-on.png");
  }
  if (bulb1Wired == 1 && bulb2Wired == 1) {
    isPopupopen = false;
    setRoomMenus(true);
    phase3_work_done_pro[2] = true;
    praiseSoon();
    dimTool(2);
    // The value 10 matches neither test above, so a further call repeats no burst or praise.
    bulb1Wired = bulb2Wired = 10;
  }
}

void Phase3::Window_RepairAction() {
  settingPanel->ShowSettingPanel();
  isPopupopen = false;
  phase3_work_done_pro[5] = true;
  setRoomMenus(true);
  dimTool(5);
  // The room is usable at once; the burst, praise and new glass follow 0.2 s later.
  scheduleOnce(TIDE_TIMER(Phase3::window_Done), 0.2f);
}

void Phase3::window_Done(float) {
  settingPanel->ShowSettingPanel();
  isPopupopen = false;
  phase3_work_done_pro[5] = true;
  setRoomMenus(true);
  praiseSoon();
  burstAt(kBurstWindow);
  windowGlass->setTexture(isIphone5 ? "Phase3_I5bg_window-done.png" : "Phase3_bg_window-done.png");
}

void Phase3::photo_join(float) {
  settingPanel->ShowSettingPanel();
  burstAt(kBurstPhoto);
  isPopupopen = false;
  setRoomMenus(true);
  recomputeLocks({1, 2, 3, 4, 5});
  // The file name never changes: the cache must read the new picture.
  TextureCache& cache = TextureCache::get();
  cache.removeAllTextures();
  cache.removeUnusedTextures();
  cache.purge();
  // A missing or unreadable file gives no texture: the frame keeps its
  // rectangle and draws nothing.
  hangInFrame(photoPicture, cache.addImage(Files::get().writablePath() + "Image_Save.png"));
  photoPicture->setVisible(true);
  photoBorder->setVisible(true);
  brokenFrame->setVisible(false);
  phase3_work_done_pro[6] = true;
}

void Phase3::Appreciation(float) { levelkit::playOneOf(kPraise); }
