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

struct ChooserLayout {
  Vec2 rightStart, leftStart, doneStart;
  int doneZ;
  float doneScale;  // times the design mean
  Vec2 scrollAt, menuAt;
  float itemScale, padding, containerExtra;
  const char* itemPattern;
};

const ChooserLayout kCoverLayout{kCoverRightStart, kCoverLeftStart, kCoverDoneStart, 40, 1,
                                 kCoverScroll,     kCoverMenu,      0.9f,            30, 12,
                                 "phase2_img_bed0%d.png"};
const ChooserLayout kGiftLayout{kGiftRightStart, kGiftLeftStart, kGiftDoneStart, 30, 0,
                                kGiftScroll,     kGiftMenu,      1,              20, 22,
                                "phase2_img_useing_gift0%d.png"};

}  // namespace

// Building list group 11: the gift panel and the two gift sprites.
void phase2_bad_room_view::buildGiftObjects() {
  gifts.panel = addDesignSprite(this, "phase2_panel.png", at(kChooserPanelStart), 25);
  gift = addDesignSprite(this, "phase2_img_useing_gift01.png", at(kGiftStart), 25);
  gift_preview = addDesignSprite(this, "phase2_img_useing_gift01.png", at(kGiftPreviewStart), 25);
}

// Groups 20 and 21: a chooser's buttons, window and items, into its panel.
void phase2_bad_room_view::buildChooser(Chooser& c, bool isGift) {
  const ChooserLayout& l = isGift ? kGiftLayout : kCoverLayout;
  MenuItem::Callback press = [this, isGift](Ref* s) {
    if (isGift)
      menu_Action_gift(s);
    else
      menu_Action(s);
  };
  auto button = [&](const char* file, int tag, Vec2 start, int z, MenuItemImage*& item,
                    Menu*& menu) {
    item = MenuItemImage::create(file, file, press);
    item->setTag(tag);
    menu = Menu::create({item});
    menu->setPosition(at(start));
    addChild(menu, z);
  };
  button("phase2_right.png", 100, l.rightStart, 30, c.rightButton, c.rightMenu);
  button("phase2_left.png", 101, l.leftStart, 30, c.leftButton, c.leftMenu);
  button("phase2_done-process.png", 103, l.doneStart, l.doneZ, c.doneButton, c.doneMenu);
  c.rightMenu->setOpacity(255);
  c.leftMenu->setOpacity(150);
  if (l.doneScale > 0) c.doneButton->setScale(l.doneScale * DesignMean());

  c.container = Layer::create();
  c.scroll = ScrollView::create(Size(590, 200), c.container);
  c.panel->addChild(c.scroll, 20);

  std::vector<MenuItem*> list;
  MenuItem::Callback choose = [this, isGift](Ref* s) {
    if (isGift)
      change_gift_Action(s);
    else
      change_bad_Action(s);
  };
  for (int i = 1; i <= 8; ++i) {
    const std::string file = numbered(l.itemPattern, i);
    c.items[i] = MenuItemImage::create(file, file, choose);
    c.items[i]->setScale(l.itemScale);
    c.items[i]->setTag(i);
    list.push_back(c.items[i]);
  }
  c.menu = MenuTouchDown::createWithArray(list);
  c.menu->alignItemsHorizontallyWithPadding(l.padding);
  c.menu->setPosition(l.menuAt);

  const Size item = c.items[1]->getContentSize();
  c.scroll->setContentSize(Size((item.width + 22) * 8, item.height));
  c.container->setPosition(-1000, 0);
  c.container->addChild(c.menu, 0);
  c.container->setContentSize(Size((item.width + l.containerExtra) * 8, item.height));
  c.scroll->setViewSize(Size(590, 200));
  c.scroll->setPosition(l.scrollAt);
  c.scroll->setTouchEnabled(false);
  c.container->runAction(MoveTo::create(1, Vec2(-1200, 0)));
}

void phase2_bad_room_view::chooserPage(Chooser& c, Vec2 to, uint8_t right, uint8_t left) {
  c.container->runAction(MoveTo::create(0.5, to));
  c.rightMenu->setOpacity(right);
  c.leftMenu->setOpacity(left);
}

// ---- bed covers ------------------------------------------------------------------------

void phase2_bad_room_view::bad_chang_scroll(float) {
  unscheduleAllCallbacks();
  for (Sprite* s : {bed_tool, bed_tool_middle, bed_tool_top, bed_pillow_left, bed_pillow_right,
                    loose_yellow, loose_blue})
    s->setScale(0);
  made_bed->setVisible(true);
  covers.rightButton->setScale(DesignMean());
  covers.leftButton->setScale(DesignMean());
  covers.rightMenu->runAction(MoveTo::create(0.7, at(kChooserRight)));
  covers.leftMenu->runAction(MoveTo::create(0.7, at(kChooserLeft)));
  covers.doneMenu->runAction(MoveTo::create(0.7, at(kChooserDone)));
  covers.panel->runAction(MoveTo::create(0.7, at(kChooserPanel)));
  covers.container->runAction(MoveTo::create(1, Vec2(0, 0)));
}

void phase2_bad_room_view::menu_Action(Ref* item) {
  const int tag = roomparts::tagOf(item);
  if (tag == 103) {
    playClip("tap button.mp3");
    covers.container->runAction(MoveTo::create(1, Vec2(-10000, 0)));
    covers.rightMenu->runAction(MoveTo::create(1, kChooserRightGone));
    covers.leftMenu->runAction(MoveTo::create(1, kChooserLeftGone));
    covers.doneMenu->runAction(MoveTo::create(1, kChooserDoneGone));
    covers.panel->runAction(MoveTo::create(1, kChooserDoneGone));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::go_the_third_tools_used), 2.2f);
    return;
  }
  const int before = cover_page;
  if (tag == 100 && cover_page < 2) cover_page += 1;
  if (tag == 101 && cover_page > 0) cover_page -= 1;
  if (cover_page == before) return;  // no page that way: no sound, no move
  playClip("Other button.mp3");
  chooserPage(covers, Vec2(kCoverPage[cover_page], 0), cover_page == 2 ? 150 : 255,
              cover_page == 0 ? 150 : 255);
}

void phase2_bad_room_view::change_bad_Action(Ref* item) {
  chosen_cover = roomparts::tagOf(item);
  playClip("tap button.mp3");
  covers.items[chosen_cover]->runAction(
      Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1)}));
  cover_preview->setPosition(touch_point);
  cover_preview->setVisible(true);
  cover_preview->setTexture(numbered("phase2_img_bed-0%d.png", chosen_cover));
  cover_preview->stopAllActions();
  cover_preview->runAction(Spawn::create(
      {MoveTo::create(0.3, at(kMadeBed)), ScaleTo::create(0.5, POSX(), POSY())}));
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
  gifts.rightMenu->runAction(MoveTo::create(0.7, at(kChooserRight)));
  gifts.leftMenu->runAction(MoveTo::create(0.7, at(kChooserLeft)));
  gifts.doneMenu->runAction(MoveTo::create(0.7, at(kChooserDone)));
  gifts.panel->runAction(MoveTo::create(0.7, at(kChooserPanel)));
  gifts.container->runAction(MoveTo::create(1, Vec2(0, 0)));
}

void phase2_bad_room_view::menu_Action_gift(Ref* item) {
  switch (roomparts::tagOf(item)) {
    case 100:
      playClip("tap button.mp3");
      chooserPage(gifts, Vec2(-550, 0), 150, 255);
      break;
    case 101:
      playClip("tap button.mp3");
      chooserPage(gifts, Vec2(-10, 0), 255, 150);
      break;
    case 103:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::phase2_complet_particl), 2.0f);
      playClip("tap button.mp3");
      gifts.container->runAction(MoveTo::create(0.5, at(Vec2(-10000, 0))));
      gifts.rightMenu->runAction(MoveTo::create(0.5, at(kChooserRightGone)));
      gifts.leftMenu->runAction(MoveTo::create(0.5, at(kChooserLeftGone)));
      gifts.doneMenu->runAction(MoveTo::create(0.5, at(kChooserDoneGone)));
      gifts.panel->runAction(MoveTo::create(0.5, at(kChooserDoneGone)));
      break;
    default:
      break;
  }
}

void phase2_bad_room_view::change_gift_Action(Ref* item) {
  gift_choice = roomparts::tagOf(item);
  playClip("tap button.mp3");
  gifts.items[gift_choice]->runAction(
      Sequence::create({ScaleTo::create(0.2, 0.9f, 0.9f), ScaleTo::create(0.2, 1, 1)}));
  gift_preview->setPosition(touch_point);
  gift_preview->setVisible(true);
  gift_preview->setTexture(numbered("phase2_img_useing_gift0%d.png", gift_choice));
  gift_preview->stopAllActions();
  gift_preview->runAction(
      Spawn::create({MoveTo::create(0.3, at(kGiftPreviewTo)), ScaleTo::create(0.5, 1, 1)}));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::main_textuerchange_gift), 0.5f);
}

void phase2_bad_room_view::main_textuerchange_gift(float) {
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kGiftBurst));
  if (gift_choice % 2 == 0) tools_fist_sound4();
  gift_preview->setScale(0);
  gift->setTexture(numbered("phase2_img_useing_gift0%d.png", gift_choice));
}
