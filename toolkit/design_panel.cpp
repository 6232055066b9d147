/*
 * Builds a design panel out of nodes on a board and pages its items by moving the container inside
 * the clipping window. buildDesignPanel() runs the button, window and item steps in turn and
 * gathers their nodes in one DesignPanel, whose next() and previous() go through showPage(), which
 * clamps the page, starts the move and marks the arrows. The arrows' opacity is also the state
 * that forwardBright() and backBright() read back. The free functions at the end animate a chosen
 * item or a copied picture by actions on the nodes.
 */
#include "toolkit/design_panel.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/scene_build.h"

namespace levelkit {

namespace {
// Marks the paging move among the container's actions, so that showPage() can stop that one and
// leave others running.
constexpr int kPageMoveTag = 0x9A6E;
}  // namespace

PanelButton addPanelButton(tide::Node* parent, const PanelButtonLayout& b,
                           const tide::MenuItem::Callback& onPress, int z) {
  PanelButton out;
  // Both pointers stay null here, and markArrows(), forwardBright() and backBright() test the menu
  // for it.
  if (!b.picture) return out;
  out.item = tide::MenuItemImage::create(b.picture, b.picture, onPress);
  out.item->setScale(b.scale);
  out.item->setTag(b.tag);
  out.menu = tide::Menu::create({out.item});
  out.menu->setPosition(b.at);
  parent->addChild(out.menu, z);
  return out;
}

PanelWindow addPanelWindow(tide::Node* board, const PanelLayout& layout, int z) {
  PanelWindow w;
  w.container = tide::Layer::create();
  w.view = tide::ScrollView::create(layout.window, w.container);
  board->addChild(w.view, z);
  return w;
}

MenuTouchDown* fillPanelWindow(const PanelWindow& window, const PanelLayout& layout,
                               const tide::MenuItem::Callback& onItem,
                               std::vector<tide::MenuItemImage*>& items) {
  // One element more than there are items, so that a tag indexes the vector directly: 8 items give
  // 9 elements, and tags 1 to 8 reach theirs.
  items.assign(static_cast<std::size_t>(layout.items) + 1, nullptr);
  std::vector<tide::MenuItem*> list;
  for (int k = 1; k <= layout.items; ++k) {
    const std::string file = numbered(layout.itemPattern, k);
    items[k] = tide::MenuItemImage::create(file, file, onItem);
    items[k]->setScale(layout.itemScale);
    items[k]->setTag(k);
    list.push_back(items[k]);
  }
  MenuTouchDown* menu = MenuTouchDown::createWithArray(list);
  if (layout.column)
    menu->alignItemsVerticallyWithPadding(layout.gap);
  else
    menu->alignItemsHorizontallyWithPadding(layout.gap);
  menu->setPosition(layout.menuAt);
  window.container->setPosition(layout.containerFrom);
  window.container->addChild(menu);
  window.view->setViewSize(layout.window);
  window.view->setPosition(layout.windowAt);
  window.view->setTouchEnabled(false);
  return menu;
}

DesignPanel buildDesignPanel(tide::Node* board, const PanelLayout& layout,
                             const tide::MenuItem::Callback& onItem,
                             const tide::MenuItem::Callback& onButton) {
  DesignPanel p;
  // Only the address is kept, so the layout must outlive the panel.
  p.layout = &layout;
  p.board = board;
  p.done = addPanelButton(board, layout.done, onButton);
  p.forward = addPanelButton(board, layout.forward, onButton);
  p.back = addPanelButton(board, layout.back, onButton);
  p.window = addPanelWindow(board, layout);
  p.menu = fillPanelWindow(p.window, layout, onItem, p.items);
  return p;
}

void DesignPanel::markArrows(int p) {
  if (!layout) return;
  if (forward.menu) forward.menu->setOpacity(p >= lastPage() ? layout->dimmed : 255);
  if (back.menu) back.menu->setOpacity(p <= 0 ? layout->dimmed : 255);
}

void DesignPanel::showPage(int p) {
  if (!layout || layout->pages.empty()) return;
  // With 3 pages a call for page 5 gives 2 and one for -1 gives 0.
  page = p < 0 ? 0 : (p > lastPage() ? lastPage() : p);
  // A press while the row still moves takes it on from where it is: two moves
  // at once would add up and carry the row past its last page.
  if (!layout->pageMovesAddUp) window.container->stopActionByTag(kPageMoveTag);
  tide::Action* move = tide::MoveTo::create(layout->pageSeconds, layout->pages[page]);
  move->setTag(kPageMoveTag);
  window.container->runAction(move);
  markArrows(page);
}

bool DesignPanel::next() {
  // Without pages lastPage() is -1, so this returns false before showPage() is reached.
  if (page >= lastPage()) return false;
  showPage(page + 1);
  return true;
}

bool DesignPanel::previous() {
  if (page <= 0) return false;
  showPage(page - 1);
  return true;
}

// Bright means exactly 255, so this tells the end pages apart only with a layout whose dimmed
// opacity is below 255.
bool DesignPanel::forwardBright() const { return forward.menu && forward.menu->getOpacity() == 255; }
bool DesignPanel::backBright() const { return back.menu && back.menu->getOpacity() == 255; }

void breatheChosen(const std::vector<tide::Node*>& nodes, tide::Node* chosen) {
  bool listed = false;
  for (tide::Node* n : nodes) {
    if (!n) continue;
    // The chosen node is stopped as well, so that choosing it again starts one fresh breath
    // instead of adding a second.
    n->stopAllActions();
    listed = listed || n == chosen;
  }
  if (chosen && listed)
    chosen->runAction(tide::RepeatForever::create(tide::Sequence::create(
        {tide::ScaleTo::create(0.7, 0.9f), tide::ScaleTo::create(0.7, 1.0f)})));
}

void breatheChosen(tide::MenuItemImage* const* items, int count, int chosenTag) {
  // The array must have count + 1 elements: for a count of 8 the range runs from element 1 up to
  // and including element 8.
  std::vector<tide::Node*> nodes(items + 1, items + count + 1);
  breatheChosen(nodes, chosenTag >= 1 && chosenTag <= count ? items[chosenTag] : nullptr);
}

void flyCopy(tide::Sprite* copy, tide::Vec2 from, const std::string& picture, double seconds,
             tide::Vec2 to, double growSeconds, double delay) {
  copy->setPosition(from);
  copy->setTexture(picture);
  copy->stopAllActions();
  tide::Action* flight = tide::Spawn::create(
      {tide::MoveTo::create(seconds, to), tide::ScaleTo::create(growSeconds, POSX(), POSY())});
  // The picture is already in place at `from` while the delay runs; only the flight waits.
  if (delay > 0) flight = tide::Sequence::create({tide::DelayTime::create(delay), flight});
  copy->runAction(flight);
}

void hideCopies(std::initializer_list<tide::Sprite*> copies) {
  for (tide::Sprite* c : copies) {
    // Stopping comes first, or a running ScaleTo would set the scale again.
    c->stopAllActions();
    c->setScale(0);
  }
}

}  // namespace levelkit
