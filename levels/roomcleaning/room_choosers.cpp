// The two design choosers, bed covers and gifts, built on one shape: a panel
// holding a clipping window around a container with a touch-down menu of eight
// items, and button menus for the right arrow (100), the left arrow (101) and
// done (103). Also the gift itself: dragged onto the bed's marker, it opens
// its chooser.
#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using levelkit::addDesignSprite;
using levelkit::numbered;

namespace {

// The two choosers' panels; their buttons stand on the scene layer, so their
// places there are the layouts' starting places (the phone offset added when built).
struct ChooserPlaces {
  const char* itemPattern;
  float itemScale, gap;
  Vec2 menuAt, windowAt, rightStart, leftStart, doneStart;
  std::vector<Vec2> pages;
};

levelkit::PanelLayout chooserLayout(const ChooserPlaces& c) {
  levelkit::PanelLayout l;
  l.itemPattern = c.itemPattern;
  l.itemScale = c.itemScale;
  l.gap = c.gap;
  l.menuAt = c.menuAt;
  l.window = Size(590, 200);
  l.windowAt = c.windowAt;
  l.containerFrom = Vec2(-1000, 0);
  l.forward = {"phase2_right.png", 100, c.rightStart};
  l.back = {"phase2_left.png", 101, c.leftStart};
  l.done = {"phase2_done-process.png", 103, c.doneStart};
  l.pages = c.pages;
  l.dimmed = 150;
  return l;
}

const levelkit::PanelLayout kCoverLayout = chooserLayout(
    {"phase2_img_bed0%d.png", 0.9f, 30, kCoverMenu, kCoverScroll, kCoverRightStart,
     kCoverLeftStart, kCoverDoneStart, {{kCoverPage[0], 0}, {kCoverPage[1], 0}, {kCoverPage[2], 0}}});
const levelkit::PanelLayout kGiftLayout =
    chooserLayout({"phase2_img_useing_gift0%d.png", 1, 20, kGiftMenu, kGiftScroll, kGiftRightStart,
                   kGiftLeftStart, kGiftDoneStart, {{-10, 0}, {-550, 0}}});

levelkit::PanelButtonLayout onTheLayer(levelkit::PanelButtonLayout b) {
  b.at = at(b.at);
  return b;
}

}  // namespace

// Building list group 11: the gift panel and the two gift sprites.
void phase2_bad_room_view::buildGiftObjects() {
  gifts.panel = addDesignSprite(this, "phase2_panel.png", at(kChooserPanelStart), 25);
  gift = addDesignSprite(this, "phase2_img_useing_gift01.png", at(kGiftStart), 25);
  gift_preview = addDesignSprite(this, "phase2_img_useing_gift01.png", at(kGiftPreviewStart), 25);
}

// Groups 20 and 21: a chooser's buttons on the layer (right, left, done), then
// its window and items on its panel.
void phase2_bad_room_view::buildChooser(Chooser& c, bool isGift) {
  const levelkit::PanelLayout& l = isGift ? kGiftLayout : kCoverLayout;
  levelkit::DesignPanel& ui = c.ui;
  ui.layout = &l;
  ui.board = c.panel;
  auto press = [this, isGift](Ref* s) { isGift ? menu_Action_gift(s) : menu_Action(s); };
  auto choose = [this, isGift](Ref* s) { isGift ? change_gift_Action(s) : change_bad_Action(s); };
  ui.forward = levelkit::addPanelButton(this, onTheLayer(l.forward), press, 30);
  ui.back = levelkit::addPanelButton(this, onTheLayer(l.back), press, 30);
  ui.done = levelkit::addPanelButton(this, onTheLayer(l.done), press, isGift ? 30 : 40);
  if (!isGift) ui.done.item->setScale(DesignMean());
  ui.markArrows(0);
  ui.window = levelkit::addPanelWindow(c.panel, l, 20);
  ui.menu = levelkit::fillPanelWindow(ui.window, l, choose, ui.items);
  const Size item = ui.items[1]->getContentSize();
  ui.window.view->setContentSize(Size((item.width + 22) * 8, item.height));
  ui.window.container->setContentSize(Size((item.width + (isGift ? 22 : 12)) * 8, item.height));
  ui.window.container->runAction(MoveTo::create(1, Vec2(-1200, 0)));
}

// The chooser's parts slide to their open places and the items into the window.
void phase2_bad_room_view::slideIn(Chooser& c) {
  c.ui.forward.menu->runAction(MoveTo::create(0.7, at(kChooserRight)));
  c.ui.back.menu->runAction(MoveTo::create(0.7, at(kChooserLeft)));
  c.ui.done.menu->runAction(MoveTo::create(0.7, at(kChooserDone)));
  c.panel->runAction(MoveTo::create(0.7, at(kChooserPanel)));
  c.ui.window.container->runAction(MoveTo::create(1, Vec2(0, 0)));
}

// The chooser's parts leave far to the left (`phone` added to their x).
void phase2_bad_room_view::slideOut(Chooser& c, float seconds, Vec2 container, Vec2 phone) {
  c.ui.window.container->runAction(MoveTo::create(seconds, container));
  c.ui.forward.menu->runAction(MoveTo::create(seconds, kChooserRightGone + phone));
  c.ui.back.menu->runAction(MoveTo::create(seconds, kChooserLeftGone + phone));
  c.ui.done.menu->runAction(MoveTo::create(seconds, kChooserDoneGone + phone));
  c.panel->runAction(MoveTo::create(seconds, kChooserDoneGone + phone));
}

// ---- bed covers ------------------------------------------------------------------------

void phase2_bad_room_view::bad_chang_scroll(float) {
  unscheduleAllCallbacks();
  for (Sprite* s : {bed_tool, bed_tool_middle, bed_tool_top, bed_pillow_left, bed_pillow_right,
                    loose_yellow, loose_blue})
    s->setScale(0);
  made_bed->setVisible(true);
  covers.ui.forward.item->setScale(DesignMean());
  covers.ui.back.item->setScale(DesignMean());
  slideIn(covers);
}

void phase2_bad_room_view::menu_Action(Ref* item) {
  const int tag = levelkit::tagOf(item);
  if (tag == 103) {
    playClip("tap button.mp3");
    slideOut(covers, 1, Vec2(-10000, 0), Vec2());
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::go_the_third_tools_used), 2.2f);
    return;
  }
  // No page that way: no sound, no move.
  const bool moved = tag == 100 ? covers.ui.next() : tag == 101 && covers.ui.previous();
  if (moved) playClip("Other button.mp3");
}

void phase2_bad_room_view::change_bad_Action(Ref* item) {
  chosen_cover = levelkit::tagOf(item);
  playClip("tap button.mp3");
  covers.ui.items[chosen_cover]->runAction(
      Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1)}));
  cover_preview->setVisible(true);
  levelkit::flyCopy(cover_preview, touch_point, numbered("phase2_img_bed-0%d.png", chosen_cover),
                    0.3, at(kMadeBed), 0.5, 0);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::main_textuerchange), 0.5f);
}

void phase2_bad_room_view::main_textuerchange(float) {
  if (chosen_cover % 2 == 0) tools_fist_sound1();
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kCoverBurst));
  cover_preview->setScale(0);
  made_bed->setTexture(numbered("phase2_img_bed-0%d.png", chosen_cover));
}

// ---- the gift --------------------------------------------------------------------------

void phase2_bad_room_view::dragGift() {
  gift->setPosition(touch_point.x, touch_point.y + 40);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), 0.1f);
  settingPanel->HideSettingPanel();
  if (levelkit::boxesMeet(gift, bed_drop_marker)) placeGift();
}

void phase2_bad_room_view::placeGift() {
  settingPanel->ShowSettingPanel();
  gift_arrow->setVisible(false);
  gift_arrow->setLocalZOrder(-1);
  levelkit::react(cleaner, "Lookaround_Left", false);
  playClip("EYE LEFT.mp3");
  playClip("tap button.mp3");
  gift_open = false;
  gift->setPosition(at(kGiftPlaced));
  gift->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), 30, 1), MoveTo::create(0.2, at(kGiftPlaced))}));
  gift_held = false;
  bed_drop_marker->setScale(0);
  gift_chang_scroll();
  playClip("gift sparkle.mp3");
}

void phase2_bad_room_view::gift_chang_scroll() {
  basin_input_on = false;
  // A close just before the gift would otherwise make the basin live again
  // under the chooser.
  unschedule("phase2_bad_room_view::bath_touch_mange");
  slideIn(gifts);
}

void phase2_bad_room_view::menu_Action_gift(Ref* item) {
  switch (levelkit::tagOf(item)) {
    case 100:
      playClip("tap button.mp3");
      gifts.ui.showPage(1);  // on every press, also from the last page
      break;
    case 101:
      playClip("tap button.mp3");
      gifts.ui.showPage(0);
      break;
    case 103:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::phase2_complet_particl), 2.0f);
      playClip("tap button.mp3");
      slideOut(gifts, 0.5, at(Vec2(-10000, 0)), at(Vec2()));
      break;
    default:
      break;
  }
}

void phase2_bad_room_view::change_gift_Action(Ref* item) {
  gift_choice = levelkit::tagOf(item);
  playClip("tap button.mp3");
  gifts.ui.items[gift_choice]->runAction(
      Sequence::create({ScaleTo::create(0.2, 0.9f, 0.9f), ScaleTo::create(0.2, 1, 1)}));
  gift_preview->setVisible(true);
  levelkit::flyCopy(gift_preview, touch_point,
                    numbered("phase2_img_useing_gift0%d.png", gift_choice), 0.3,
                    at(kGiftPreviewTo), 0.5, 0);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::main_textuerchange_gift), 0.5f);
}

void phase2_bad_room_view::main_textuerchange_gift(float) {
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kGiftBurst));
  if (gift_choice % 2 == 0) tools_fist_sound4();
  gift_preview->setScale(0);
  gift->setTexture(numbered("phase2_img_useing_gift0%d.png", gift_choice));
}
