// Level 7: the category panel and the design panel, their paging, the category
// pick that fills the design panel, and the category buttons' idle prompt.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "levels/level7/phase7.h"
#include "levels/level7/phase7_layout.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace phase7layout;
using levelkit::phoneAt;
using levelkit::tagOf;

namespace {

// Builds two scrolling lists, one of categories and one of designs, and routes the taps on them.
// Both get their geometry from windowLayout and differ in pictures, gap, menu place and pages.
// buildPanels sets up both boards, with the design side at scale 0 until bed_Action receives a
// category tap and reveals it. That tap refills the design list through fillDesignPage, which also
// chooses the handler for design picks. menu_Action serves the arrows of both lists and tells them
// apart by tag.
levelkit::PanelLayout windowLayout(const char* pattern, int items, float gap, Vec2 menuAt,
                                   std::vector<Vec2> pages) {
  levelkit::PanelLayout l;
  l.itemPattern = pattern;
  l.items = items;
  l.column = true;
  l.gap = gap;
  l.menuAt = menuAt;
  l.window = Size(kWindowW, kWindowH);
  l.windowAt = kWindowCorner;
  l.containerFrom = kDropFrom;
  l.pages = std::move(pages);
  l.dimmed = 100;
  l.pageMovesAddUp = true;  // paging never stops a move still running
  return l;
}

// The static local is built on the first call and then lives on, which matters because buildPanels
// stores its address in categoryList.layout.
const levelkit::PanelLayout& categoryLayout() {
  static const levelkit::PanelLayout l =
      windowLayout("Phase7_button%d.png", kCategories, kCategoryGap, kCategoryMenuAt,
                   {kCategoryPages[0], kCategoryPages[1]});
  return l;
}

// Expects a category from 1 to kCategories, as the index is not checked. The table is built once
// and never resized, so the address kept in designList.layout stays valid.
const levelkit::PanelLayout& designLayout(int category) {
  static const std::vector<levelkit::PanelLayout> all = [] {
    // One extra slot lets category numbers index the table directly; slot 0 keeps a default
    // layout.
    std::vector<levelkit::PanelLayout> v(kCategories + 1);
    for (int c = 1; c <= kCategories; ++c) {
      const DesignPage& p = kDesignPages[c];
      v[c] = windowLayout(p.thumbnails, kDesigns, p.gap, p.menuAt,
                          {Vec2(0, p.firstY), Vec2(0, p.secondY)});
    }
    return v;
  }();
  return all[category];
}

}  // namespace

void Phase7::buildPanels() {
  const float mean = DesignMean();
  auto page = [this](Ref* s) { menu_Action(s); };
  categoryPanel = levelkit::addDesignSprite(this, "Phase7_panel.png",
                                            phoneAt(kCategoryBoard.x, kCategoryBoard.y));
  designPanel = levelkit::addSprite(this, "Phase7_panel.png", phoneAt(kDesignBoard.x, kDesignBoard.y));
  designPanel->setScale(0);

  // The category list slides down into view as the level opens.
  categoryList.layout = &categoryLayout();
  categoryList.board = categoryPanel;
  categoryList.window = levelkit::addPanelWindow(categoryPanel, categoryLayout());
  categoryList.menu = levelkit::fillPanelWindow(categoryList.window, categoryLayout(),
                                                [this](Ref* s) { bed_Action(s); }, categoryList.items);
  categoryList.window.container->runAction(MoveTo::create(1, kCategoryPages[0]));
  categoryList.forward = levelkit::addPanelButton(
      this, {"Phase7_next.png", kCategoryNextTag, phoneAt(kCategoryNext.x, kCategoryNext.y), mean},
      page);
  categoryList.back = levelkit::addPanelButton(
      this, {"Phase7_back.png", kCategoryBackTag, phoneAt(kCategoryBack.x, kCategoryBack.y), mean},
      page);

  // The bed's designs, behind the hidden design panel.
  designList.board = designPanel;
  // This runs before the design arrows exist, so fillDesignPage must not touch them; bed_Action
  // marks them itself after a refill.
  fillDesignPage(kBed);
  // The last value is 0 where the category arrows pass mean; bed_Action later scales these items
  // up to the mean.
  designList.forward = levelkit::addPanelButton(
      this, {"Phase7_next.png", kDesignNextTag, phoneAt(kDesignNext.x, kDesignNext.y), 0}, page);
  designList.back = levelkit::addPanelButton(
      this, {"Phase7_back.png", kDesignBackTag, phoneAt(kDesignBack.x, kDesignBack.y), 0}, page);
}

// A new window on the design panel with the category's eight designs, sliding
// down to its first page. The old window goes with its items: nothing shows
// the difference, and a long play does not pile up empty windows.
void Phase7::fillDesignPage(int category) {
  const levelkit::PanelLayout& layout = designLayout(category);
  MenuItem::Callback pick;
  switch (category) {
    case kBed: pick = [this](Ref* s) { bed_MenuAction(s); }; break;
    case kFloor: pick = [this](Ref* s) { floor_MenuAction(s); }; break;
    case kWindow: pick = [this](Ref* s) { window_MenuAction(s); }; break;
    case kLamp: pick = [this](Ref* s) { lamp_MenuAction(s); }; break;
    case kWall: pick = [this](Ref* s) { wall_MenuAction(s); }; break;
    // Any category without its own case ends here too, so a new one needs a case above to get its
    // own handler.
    default: pick = [this](Ref* s) { bedBackPart_MenuAction(s); }; break;
  }
  // The view is null on the first fill. Later the old one must be detached here, before the handle
  // is overwritten below.
  if (designList.window.view) designList.window.view->removeFromParent();
  designList.layout = &layout;
  designList.page = 0;
  designList.window = levelkit::addPanelWindow(designPanel, layout);
  designList.menu = levelkit::fillPanelWindow(designList.window, layout, pick, designList.items);
  designList.window.container->runAction(MoveTo::create(1, layout.pages[0]));
}

void Phase7::menu_Action(Ref* sender) {
  const int tag = tagOf(sender);
  if (tag == kCategoryNextTag || tag == kCategoryBackTag) {
    // No gate: a dim button still hides the hint and moves the list where it is.
    const bool next = tag == kCategoryNextTag;
    hintAnimation->HideHint();
    if (next ? categoryList.forwardBright() : categoryList.backBright())
      levelkit::playClip("Other button.mp3");
    // The target is an absolute page, not a step: next asks for page 1 and back for page 0, so
    // repeated taps cannot run past the two pages.
    categoryList.showPage(next ? 1 : 0);
    return;
  }
  if (tag == kDesignNextTag || tag == kDesignBackTag) {
    // Gated by brightness: a dim button does nothing at all.
    const bool next = tag == kDesignNextTag;
    if (!(next ? designList.forwardBright() : designList.backBright())) return;
    hintAnimation->HideHint();
    levelkit::playClip("Other button.mp3");
    designList.showPage(next ? 1 : 0);
  }
}

// Handles every category button, not just the bed's; the sender's tag is the category number.
void Phase7::bed_Action(Ref* sender) {
  const int t = tagOf(sender);
  // The timer is cancelled by its text name, which the compiler cannot check against the method.
  unschedule("Phase7::idle_Effect");
  levelkit::giveAnimation(cleaner, "Lookaround_Left_EB", false);
  hintAnimation->HideHint();
  levelkit::playClip("tap button.mp3");
  if (t >= 1 && t <= kCategories) {
    scheduleOnce(TIDE_TIMER(Phase7::idle_Hint), 35);
    levelkit::breatheChosen(categoryList.items.data(), kCategories, t);
    // Leaves exactly one category active: with t = 3, entry 3 becomes true and the others false.
    for (int c = 1; c <= kCategories; ++c) categoryActive[c] = c == t;
    levelkit::setDesignScale(designPanel);
    fillDesignPage(t);
    const float mean = DesignMean();
    designList.forward.item->setScale(mean);
    designList.back.item->setScale(mean);
    designPanel->setPosition(phoneAt(kDesignBoard.x, kDesignBoard.y));
    designList.forward.menu->setPosition(phoneAt(kDesignNext.x, kDesignNext.y));
    designList.back.menu->setPosition(phoneAt(kDesignBack.x, kDesignBack.y));
  }
  designList.page = 0;
  // Runs after the refill, so the arrows match the first page whichever page the previous category
  // was left on.
  designList.markArrows(0);
}

void Phase7::idle_Effect(float) {
  Node* buttons[kCategories];
  // Items are numbered from 1 but the array passed on starts at 0, so item 1 goes to slot 0.
  for (int c = 1; c <= kCategories; ++c) buttons[c - 1] = categoryList.items[c];
  levelkit::pulseNext(buttons, kCategories, idleEffectIndex, 1);
}
