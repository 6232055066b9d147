/*
 * Builds a modal popup over the screen that opened it and turns a tap into either a close or a
 * language change. init lays down a cover that takes touches, then the box, then one menu holding
 * the close and language buttons. Those buttons all report to Button_TouchMethod, which tells them
 * apart by tag. It stores the choice and tells the host at once, but leaves the removal or the
 * scene change to a timer 0.3 seconds later, so the press has time to show.
 */
#include "screens/language_selection.h"

#include <cstdio>

#include "actions/actions.h"
#include "app/globals.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "toolkit/scene_change.h"
#include "screens/main_screen.h"
#include "screens/screen_util.h"
#include "store/key_value_store.h"

namespace {

// Button tag -> language id: zh fr de es ru ko ja nl ar hi en.
constexpr int kLanguageIds[LanguageSelection::kLanguageButtons] = {54, 19, 10, 15, 41, 29,
                                                                   26, 34, 2,  21, 13};

struct Cell {
  float x, y;
};
// Indexed by the same tag as kLanguageIds, so the two tables must keep the same order.
constexpr Cell kGrid[LanguageSelection::kLanguageButtons] = {
    {269, 594}, {440, 594}, {605, 594}, {765, 594}, {269, 393}, {440, 393},
    {605, 393}, {765, 393}, {269, 201}, {440, 201}, {605, 201}};

}  // namespace

// The range is checked before the table is read: tag 2 gives 10, while the close button's 1001
// gives -1.
int LanguageSelection::languageIdForTag(int tag) {
  return tag >= 0 && tag < kLanguageButtons ? kLanguageIds[tag] : -1;
}

LanguageSelection* LanguageSelection::create() {
  return tide::makeAutoreleased<LanguageSelection>();
}

bool LanguageSelection::init() {
  if (!Layer::init()) return false;
  demoClass::WEXPromotion_ShowHomeScreenPopup(false);
  demoClass::WEXPromotion_HideMoreButton();

  // An enabled item with no callback: its menu swallows every touch on the cover.
  tide::Menu* cover = tide::Menu::create();
  // Added before the box and the buttons, so that it lies beneath them.
  cover->setPosition(0, 0);
  addChild(cover);
  background_ = tide::MenuItemImage::create("PopUp_Bg.png", "PopUp_Bg.png", "PopUp_Bg.png");
  background_->setScale(isIphone5 ? 2.0f : 1.2f, 1.0f);
  background_->setTag(kBackgroundTag);
  background_->setEnabled(true);
  background_->setPosition(512, 384);
  cover->addChild(background_);
  background_->setOpacity(230);

  tide::Sprite* box = screens::picture("PopUp_Box.png");
  box->setPosition(512, 384);
  box->setRotation(90);
  addChild(box);

  buttons_ = tide::Menu::create();
  buttons_->setPosition(0, 0);
  addChild(buttons_);
  auto cb = [this](tide::Ref* sender) { Button_TouchMethod(sender); };
  close_ = screens::imageItem("PopUp_Close.png", cb);
  close_->setScale(1.0f);
  close_->setTag(kCloseTag);
  close_->setPosition(880, 691);
  buttons_->addChild(close_);
  for (int i = 0; i < kLanguageButtons; ++i) {
    char name[32];
    // i serves as picture number, tag and index into kGrid and languages_.
    std::snprintf(name, sizeof name, "Language_%d.png", i);
    tide::MenuItemImage* item = screens::imageItem(name, cb);
    item->setScale(0.6f);
    item->setTag(i);
    buttons_->addChild(item);
    item->setPosition(kGrid[i].x, kGrid[i].y);
    languages_[i] = item;
  }
  return true;
}

void LanguageSelection::Button_TouchMethod(tide::Ref* sender) {
  auto* item = dynamic_cast<tide::MenuItem*>(sender);
  if (!item) return;
  int tag = item->getTag();
  if (tag != kCloseTag && languageIdForTag(tag) < 0) return;
  screens::playEffect("Tap button.mp3");
  // The press: down by 0.1 and back up by 0.1 from the scale it has now (the
  // second step is taken from the scale at the time of the press too).
  float sx = item->getScaleX(), sy = item->getScaleY();
  item->runAction(tide::Sequence::create(
      {tide::ScaleTo::create(0.2, sx - 0.1f, sy - 0.1f), tide::ScaleTo::create(0.2, sx + 0.1f, sy + 0.1f)}));
  if (tag == kCloseTag) {
    // With the menu off, a second tap cannot start another close or pick before the timer fires.
    buttons_->setEnabled(false);
    scheduleOnce(TIDE_TIMER(LanguageSelection::removeFromParentTHIS), 0.3f);
    return;
  }
  LanguageID = languageIdForTag(tag);
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  // Both values are stored before navigate builds the new main screen, whose init looks for a
  // stored choice.
  store.setBool("IsLocalAppLanguage", true);
  store.flush();
  store.setInt("MyMultiLanguageID", LanguageID);
  store.flush();
  buttons_->setEnabled(false);
  demoClass::My_LanguageCodeIs(LanguageID);
  scheduleOnce(TIDE_TIMER(LanguageSelection::navigate), 0.3f);
}

void LanguageSelection::removeFromParentTHIS(float) {
  demoClass::WEXPromotion_ShowMoreButton();
  // The level screen sets isMainScreen to false, so a popup closed there leaves the home screen
  // popup hidden.
  if (isMainScreen) demoClass::WEXPromotion_ShowHomeScreenPopup(true);
  removeFromParent();
}

void LanguageSelection::navigate(float) {
  changeScene("LanguageSelection", [] { return Main_Screen::scene(); });
}
