// Level 2: the category tabs, the up and down arrows and the item panels they
// open. Each category has its own clipping window and container inside the
// item panel; a tab press rebuilds that category's six items and drops them in.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level2/phase2.h"
#include "levels/level2/phase2_layout.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/scene_build.h"
#include "toolkit/slide.h"

using namespace tide;
using namespace phase2layout;

int phase_2::tagOf(Ref* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  return item ? item->getTag() : 0;
}

Action* phase_2::breathing() {
  return levelkit::forever(
      {ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1)});
}

void phase_2::Create_All_Scrollview() {
  const float mean = DesignMean();
  auto button = [this](const char* file, int tag, Vec2 at, int z) {
    MenuItemImage* item = MenuItemImage::create(file, file, [this](Ref* s) { dress_up(s); });
    item->setTag(tag);
    Menu* menu = Menu::create({item});
    menu->setPosition(at);
    addChild(menu, z);
    return std::pair<MenuItemImage*, Menu*>(item, menu);
  };
  std::tie(upArrow, upMenu) = button("phase_2_up.png", kUpTag, kUpArrow, 20);
  upArrow->setScale(0);
  upMenu->setOpacity(150);
  std::tie(downArrow, downMenu) = button("phase_2_down.png", kDownTag, kDownArrow, 20);
  downArrow->setScale(0);
  downMenu->setOpacity(255);
  MenuItemImage** tabs[3] = {&dressTab, &capTab, &shoesTab};
  for (int c = 0; c < 3; ++c) {
    std::tie(*tabs[c], tabMenu[c]) = button(kTabPicture[c], kTabTag[c], kTab[c], 10);
    (*tabs[c])->setScale(mean);
  }
}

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

void phase_2::openCategory(OutfitCategory c) {
  upArrow->setScale(1);
  downArrow->setScale(1);
  itemPanel->setScale(1, 1);
  for (int k = 0; k < 3; ++k) tabOf(static_cast<OutfitCategory>(k))->stopAllActions();
  tabOf(c)->runAction(breathing());
  levelkit::playClip("tap button.mp3");
  dressPanelOpen = c == OutfitCategory::Dress;
  capPanelOpen = c == OutfitCategory::Apron;
  shoesPanelOpen = c == OutfitCategory::Shoes;
  upMenu->setOpacity(150);
  downMenu->setOpacity(255);
  const Vec2 parked = c == OutfitCategory::Shoes ? kContainerParkedFromShoes : kContainerParked;
  for (int k = 0; k < 3; ++k)
    if (k != static_cast<int>(c)) containerOf(static_cast<OutfitCategory>(k))->setPosition(parked);
  containerOf(c)->removeAllChildren();
  buildPanel(c);
}

void phase_2::buildPanel(OutfitCategory c) {
  const int ci = static_cast<int>(c);
  const PanelLayout& layout = kPanel[ci];
  MenuItemImage** items = itemsOf(c);
  std::vector<MenuItem*> list;
  for (int i = 1; i <= kOutfitDesigns; ++i) {
    const std::string file = levelkit::numbered(layout.itemPattern, i);
    MenuItem::Callback pick;
    if (c == OutfitCategory::Dress)
      pick = [this](Ref* s) { dress_Panel_Touch(s); };
    else if (c == OutfitCategory::Apron)
      pick = [this](Ref* s) { cap_Panel_Touch(s); };
    else
      pick = [this](Ref* s) { shose_Panel_Touch(s); };
    items[i] = MenuItemImage::create(file, file, pick);
    items[i]->setTag(i);
    list.push_back(items[i]);
  }
  MenuTouchDown* menu = MenuTouchDown::createWithArray(list);
  menu->alignItemsVerticallyWithPadding(kItemGap);
  menu->setPosition(layout.menuAt);
  (c == OutfitCategory::Dress ? dressMenu : c == OutfitCategory::Apron ? capMenu : shoesMenu) =
      menu;
  Layer* container = containerOf(c);
  container->addChild(menu);
  container->setPosition(kDropFrom);
  ScrollView* scroll = scrollOf(c);
  scroll->setViewSize(Size(kWindowW, kWindowH));
  scroll->setPosition(kWindowCorner);
  scroll->setTouchEnabled(false);
  container->runAction(levelkit::slideTo(kDropSeconds, layout.dropTo));
}

void phase_2::pageOpenPanel(bool down) {
  const PanelLayout& layout = kPanel[static_cast<int>(openCategory())];
  levelkit::playClip("Other button.mp3");
  containerOf(openCategory())
      ->runAction(levelkit::slideTo(kPageSeconds, down ? layout.downTo : layout.upTo));
  upMenu->setOpacity(down ? 255 : 150);
  downMenu->setOpacity(down ? 150 : 255);
}
