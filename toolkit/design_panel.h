#pragma once
// The levels' sliding design panels: a board carrying a clipped window onto a
// row or column of items (a touch-down menu inside a container layer that the
// level moves to page), its paging arrows and its done or next button, each
// alone in its own button menu. One layout configures the whole panel; the
// build steps can also be used one by one for panels whose parts a level makes
// at different times. Plus the chosen item's breathing and the flying copy.
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/types.h"
#include "input/menu.h"

namespace tide {
class Layer;
class Node;
class ScrollView;
class Sprite;
}  // namespace tide

class MenuTouchDown;

namespace levelkit {

// One button of a panel: its picture (normal and selected alike), tag, place
// and scale. A null picture means the panel has no such button.
struct PanelButtonLayout {
  const char* picture = nullptr;
  int tag = 0;
  tide::Vec2 at;
  float scale = 1;
};

struct PanelLayout {
  // The items: numbered(itemPattern, k) for k = 1..items, tag k, in one row
  // (or one column, item 1 on top) `gap` units apart, the menu at `menuAt` in
  // the container.
  const char* itemPattern = nullptr;
  int items = 8;
  float itemScale = 1;  // each item's own scale, taken before the row is laid out
  bool column = false;
  float gap = 0;
  tide::Vec2 menuAt;
  // The clipping window on the board and where the container starts in it.
  tide::Size window;
  tide::Vec2 windowAt;
  tide::Vec2 containerFrom;
  // The buttons, on the board.
  PanelButtonLayout done, forward, back;
  // The container's place on each page, the paging move's seconds, the dimmed
  // arrow's opacity.
  std::vector<tide::Vec2> pages;
  float pageSeconds = 0.5f;
  uint8_t dimmed = 100;
  // Whether a paging move leaves one still running alone, so that the two add
  // up (a quick next then back stops between pages); by default it stops it.
  bool pageMovesAddUp = false;
};

struct PanelButton {
  tide::MenuItemImage* item = nullptr;
  tide::Menu* menu = nullptr;
};

// A button alone in its own button menu at the button's place, added to `parent`.
PanelButton addPanelButton(tide::Node* parent, const PanelButtonLayout& b,
                           const tide::MenuItem::Callback& onPress, int z = 0);

struct PanelWindow {
  tide::ScrollView* view = nullptr;
  tide::Layer* container = nullptr;
};
// A new container in a new scroll view of the layout's window size, added to `board`.
PanelWindow addPanelWindow(tide::Node* board, const PanelLayout& layout, int z = 0);
// The items of the layout in a touch-down menu in the container (`items` gets
// them by tag, element 0 unused); the container at its start, the window sized
// and placed, its own drag-scrolling off.
MenuTouchDown* fillPanelWindow(const PanelWindow& window, const PanelLayout& layout,
                               const tide::MenuItem::Callback& onItem,
                               std::vector<tide::MenuItemImage*>& items);

// A whole panel on `board`, built in this order: done, forward and back
// buttons, the window, the items.
struct DesignPanel {
  const PanelLayout* layout = nullptr;
  tide::Node* board = nullptr;
  PanelButton done, forward, back;
  PanelWindow window;
  MenuTouchDown* menu = nullptr;
  std::vector<tide::MenuItemImage*> items;  // by tag, element 0 unused
  int page = 0;

  int lastPage() const { return layout ? static_cast<int>(layout->pages.size()) - 1 : 0; }
  // The arrows' brightness for `p`: forward dimmed on the last page, back on the first.
  void markArrows(int p);
  // Moves the container to page `p` (clamped) and marks the arrows.
  void showPage(int p);
  // The next or previous page; false (nothing done) at the end of the pages.
  bool next();
  bool previous();
  bool forwardBright() const;
  bool backBright() const;
};
DesignPanel buildDesignPanel(tide::Node* board, const PanelLayout& layout,
                             const tide::MenuItem::Callback& onItem,
                             const tide::MenuItem::Callback& onButton);

// The chosen node breathes (0.9 and back, 0.7 s each, forever); the others
// stop where they are. Null entries and a chosen node outside the list are skipped.
void breatheChosen(const std::vector<tide::Node*>& nodes, tide::Node* chosen);
// The same over panel items by tag (element 0 unused).
void breatheChosen(tide::MenuItemImage* const* items, int count, int chosenTag);

// The flying copy: shows `picture` at `from`, then after `delay` flies to `to`
// in `seconds` while growing (from its current scale) to design scale in
// `growSeconds`. Earlier flights stop.
void flyCopy(tide::Sprite* copy, tide::Vec2 from, const std::string& picture, double seconds,
             tide::Vec2 to, double growSeconds, double delay = 0.5);
// The copies' flights stop and they shrink to scale 0: a later pick's flight
// still under way would otherwise grow a copy back over the scene.
void hideCopies(std::initializer_list<tide::Sprite*> copies);

}  // namespace levelkit
