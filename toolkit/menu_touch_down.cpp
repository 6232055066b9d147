/*
 * A button menu whose items fire on release, and only for a touch that hardly moved and ended
 * inside a vertical band; while RunningPhase is 3 they fire at touch-down instead. An accepted
 * touch-down stores the start point, selects the item and enters the tracking state. Moves
 * reselect whatever lies under the finger, and the release judges the touch, fires the item and
 * goes back to waiting.
 */
#include "toolkit/menu_touch_down.h"

#include <new>

#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "input/touch.h"
#include "toolkit/touch_layer.h"

using namespace tide;

namespace {

// A still touch moved at most this far on each axis.
constexpr float kStillDistance = 10;

// Move, up and cancel expect a tracked touch; anything else is reported and the
// handler carries on.
void reportInvalidState(const char* handler, const char* function, int line) {
  assertFailed(std::string("[MenuTouchDown ") + handler + "] -- invalid state", "MenuTouchDown",
               function, line);
}

}  // namespace

MenuTouchDown::MenuTouchDown() = default;
MenuTouchDown::~MenuTouchDown() = default;

MenuTouchDown* MenuTouchDown::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new (std::nothrow) MenuTouchDown();
  if (!menu) return nullptr;
  if (menu->initWithArray(items)) return static_cast<MenuTouchDown*>(menu->autorelease());
  // A failed init leaves the menu outside the autorelease pool, so it is deleted here.
  delete menu;
  return nullptr;
}

MenuTouchDown* MenuTouchDown::create() { return create(nullptr); }

MenuTouchDown* MenuTouchDown::create(MenuItemImage* item, ...) {
  va_list args;
  va_start(args, item);
  MenuTouchDown* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

MenuTouchDown* MenuTouchDown::createWithItems(MenuItemImage* firstItem, va_list args) {
  std::vector<MenuItem*> items;
  // With a null first item the argument list is never read, which is what lets create() pass
  // nullptr with no terminator after it.
  if (firstItem) {
    items.push_back(firstItem);
    while (auto* next = va_arg(args, MenuItemImage*)) items.push_back(next);
  }
  return createWithArray(items);
}

bool MenuTouchDown::initWithArray(const std::vector<MenuItem*>& items, bool) {
  if (!Menu::initWithArray(items, false)) return false;
  listenToTouches(this, true);
  return true;
}

bool MenuTouchDown::onTouchBegan(Touch* touch, Event*) {
  touchDownPoint = touch->getLocation();
  if (!canTakeTouch()) return false;
  MenuItem* item = getItemForTouch(touch);
  setSelectedItem(item);
  if (!item) return false;
  state_ = State::TrackingTouch;
  item->selected();
  if (RunningPhase == 3) {
    // The callback may remove the item from the scene; the guard holds it until activate() has
    // returned.
    RefGuard keep(item);
    item->activate();
  }
  return true;
}

void MenuTouchDown::onTouchMoved(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) reportInvalidState("onTouchMoved", __func__, __LINE__);
  selectItemUnder(touch);
}

void MenuTouchDown::onTouchEnded(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) reportInvalidState("onTouchEnded", __func__, __LINE__);
  if (MenuItem* item = selectedItem_) {
    RefGuard keep(item);
    item->unselected();
    Vec2 end = touch->getLocation();
    float dx = end.x - touchDownPoint.x, dy = end.y - touchDownPoint.y;
    // Both limits are inclusive: from (100, 300) to (110, 295) is still, to (111, 300) is not.
    bool still = -kStillDistance <= dx && dx <= kStillDistance && -kStillDistance <= dy &&
                 dy <= kStillDistance;
    bool inBand;
    if (useFixedBand == 1) {
      inBand = 83 < end.y && end.y < 465;
    } else {
      float h = Director::get().getWinSize().height;
      // For a height of 768 this is 75 < y < 701.25; a release exactly on an edge does not count.
      inBand = h * 100 / 1024 < end.y && end.y < h * 935 / 1024;
    }
    setSelectedItem(nullptr);
    // During phase 3 the item already fired at touch-down, so firing here too would run it twice.
    if (still && inBand && RunningPhase != 3) item->activate();
  }
  state_ = State::Waiting;
}

void MenuTouchDown::onTouchCancelled(Touch*, Event*) {
  if (state_ != State::TrackingTouch) reportInvalidState("onTouchCancelled", __func__, __LINE__);
  dropTouch();
}
