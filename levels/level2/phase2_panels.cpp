// Level 2: the category tabs, the up and down arrows and the item panels they
// open. Each category has its own clipping window and container inside the
// item panel; a tab press rebuilds that category's six items and drops them in.

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level2/phase2.h"
#include "levels/level2/phase2_layout.h"
#include "toolkit/design_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/slide.h"

using namespace tide;
using levelkit::tagOf;
using namespace phase2layout;



// The two arrows and the three tabs share one callback, dress_up, which tells them apart by tag.
// The arrows are built at scale 0 and openCategory brings them to 1, so there is nothing to page
// until a panel is open.
void phase_2::Create_All_Scrollview() {
  const float mean = DesignMean();
  auto press = [this](Ref* s) { dress_up(s); };
  auto button = [&](const char* picture, int tag, Vec2 at, float scale, int z) {
    return levelkit::addPanelButton(this, {picture, tag, at, scale}, press, z);
  };
  levelkit::PanelButton up = button("phase_2_up.png", kUpTag, kUpArrow, 0, 20);
  levelkit::PanelButton down = button("phase_2_down.png", kDownTag, kDownArrow, 0, 20);
  upArrow = up.item;
  upMenu = up.menu;
  upMenu->setOpacity(150);
  downArrow = down.item;
  downMenu = down.menu;
  downMenu->setOpacity(255);
  MenuItemImage** tabs[3] = {&dressTab, &capTab, &shoesTab};
  for (int c = 0; c < 3; ++c) {
    levelkit::PanelButton tab = button(kTabPicture[c], kTabTag[c], kTab[c], mean, 10);
    *tabs[c] = tab.item;
    tabMenu[c] = tab.menu;
  }
}

// Arrows return early because they only move the open panel; a tab tag goes on to openCategory. A
// tag that matches neither does nothing beyond hiding the hint and the calls before the test.
void phase_2::dress_up(Ref* item) {
  const int tag = tagOf(item);
  hintAnimation->HideHint();
  scroll_mange();
  unschedule("phase_2::idle_Effect");
  if (tag == kDownTag || tag == kUpTag) {
    pageOpenPanel(tag == kDownTag);
    return;
  }
  for (int c = 0; c < 3; ++c)
    if (tag == kTabTag[c]) openCategory(static_cast<OutfitCategory>(c));
}

// Also runs when the open tab is pressed again: its panel is emptied, rebuilt and dropped in
// afresh, with the arrows back to their first-page look.
void phase_2::openCategory(OutfitCategory c) {
  upArrow->setScale(1);
  downArrow->setScale(1);
  itemPanel->setScale(1, 1);
  levelkit::breatheChosen({dressTab, capTab, shoesTab}, tabOf(c));
  levelkit::playClip("tap button.mp3");
  dressPanelOpen = c == OutfitCategory::Dress;
  capPanelOpen = c == OutfitCategory::Apron;
  shoesPanelOpen = c == OutfitCategory::Shoes;
  upMenu->setOpacity(150);
  downMenu->setOpacity(255);
  const Vec2 parked = c == OutfitCategory::Shoes ? kContainerParkedFromShoes : kContainerParked;
  for (int k = 0; k < 3; ++k)
    if (k != static_cast<int>(c)) containerOf(static_cast<OutfitCategory>(k))->setPosition(parked);
  // Empty the container before buildPanel adds to it, or a second press of the same tab would
  // stack a new menu on the old one.
  containerOf(c)->removeAllChildren();
  buildPanel(c);
}

// Turns the category's row of kPanel into a layout for fillPanelWindow, then keeps the returned
// menu in that category's own member. The container starts at kDropFrom and the slide at the end
// brings it to dropTo.
void phase_2::buildPanel(OutfitCategory c) {
  const int ci = static_cast<int>(c);
  levelkit::PanelLayout layout;
  layout.itemPattern = kPanel[ci].itemPattern;
  layout.items = kOutfitDesigns;
  layout.column = true;
  layout.gap = kItemGap;
  layout.menuAt = kPanel[ci].menuAt;
  layout.window = Size(kWindowW, kWindowH);
  layout.windowAt = kWindowCorner;
  layout.containerFrom = kDropFrom;
  MenuItem::Callback pick;
  if (c == OutfitCategory::Dress)
    pick = [this](Ref* s) { dress_Panel_Touch(s); };
  else if (c == OutfitCategory::Apron)
    pick = [this](Ref* s) { cap_Panel_Touch(s); };
  else
    pick = [this](Ref* s) { shose_Panel_Touch(s); };
  MenuTouchDown* menu = levelkit::fillPanelWindow({scrollOf(c), containerOf(c)}, layout, pick,
                                                  itemsOf(c));
  (c == OutfitCategory::Dress ? dressMenu : c == OutfitCategory::Apron ? capMenu : shoesMenu) =
      menu;
  containerOf(c)->runAction(levelkit::slideTo(kDropSeconds, kPanel[ci].dropTo));
}

// The slide targets are fixed points, not offsets, so pressing the same arrow twice does not push
// the panel further. Opacity is only a look here: it is not tested before the slide.
void phase_2::pageOpenPanel(bool down) {
  const PanelLayout& layout = kPanel[static_cast<int>(openCategory())];
  levelkit::playClip("Other button.mp3");
  containerOf(openCategory())
      ->runAction(levelkit::slideTo(kPageSeconds, down ? layout.downTo : layout.upTo));
  upMenu->setOpacity(down ? 255 : 150);
  downMenu->setOpacity(down ? 150 : 255);
}
