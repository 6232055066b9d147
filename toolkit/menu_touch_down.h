#pragma once
// The button menu of the levels' sliding panels. It lays out and draws its items
// like the engine's button menu but does not swallow touches, so the level's own
// listener sees every touch that starts on an item. On release it picks the item
// only after a still touch (within 10 points of the touch-down point on both
// axes) inside a horizontal band that leaves out the screen's top and bottom
// edges; while level 3 runs it picks the item at once on touch-down instead.
// Inside a clipping window (a panel's scroll view) only the items the window
// shows answer, as for every engine menu.
#include <cstdarg>
#include <vector>

#include "core/types.h"
#include "input/menu.h"

class MenuTouchDown : public tide::Menu {
 public:
  static MenuTouchDown* createWithArray(const std::vector<tide::MenuItem*>& items);
  // Items ended by a null item.
  static MenuTouchDown* create(tide::MenuItemImage* item, ...);
  static MenuTouchDown* create();
  // A null first item gives an empty menu.
  static MenuTouchDown* createWithItems(tide::MenuItemImage* firstItem, va_list args);

  MenuTouchDown();
  ~MenuTouchDown() override;

  // Registers the menu's own non-swallowing listener; the engine menu's default
  // (swallowing) listener is never made, whatever `defaultListener` says.
  bool initWithArray(const std::vector<tide::MenuItem*>& items,
                     bool defaultListener = true) override;
  const char* typeName() const override { return "MenuTouchDown"; }

  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;
  void onTouchCancelled(tide::Touch* touch, tide::Event* event) override;

  // Scene location of the latest touch offered to the touch-down handler, also
  // of one that was then declined (a second finger, for instance).
  tide::Vec2 touchDownPoint;
  // 1: the release band is the fixed 83 < y < 465; anything else: the band
  // proportional to the window height.
  int32_t useFixedBand = 0;
};
