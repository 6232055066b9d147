// The sliding design panel: what its layout builds, the paging with its arrow
// dimming, the chosen item's breathing and the flying copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "toolkit/design_panel.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit_harness.h"

using tide::Vec2;
using toolkit_test::Game;

namespace {

// Base layout for the panel tests: eight designs in a row and three pages. Tests that need
// something else change their own copy before building a Panel. The container starts at x -1000,
// which is none of the page positions, so a test that checks where the row stands has to page or
// place it first.
levelkit::PanelLayout rowLayout() {
  levelkit::PanelLayout l;
  l.itemPattern = "Pannel_umbrella0%d.png";
  l.items = 8;
  l.gap = 50;
  l.menuAt = Vec2(590, 200);
  l.window = tide::Size(430, 450);
  l.windowAt = Vec2(100, -100);
  l.containerFrom = Vec2(-1000, 0);
  l.done = {"Phase1_done.png", 102, Vec2(528, 179)};
  l.forward = {"Phase1_right.png", 100, Vec2(567, 100)};
  l.back = {"Phase1_left.png", 101, Vec2(44, 99)};
  // Container positions by page number, so the last page is 2. They are absolute and unevenly
  // spaced (440 units, then 300), so a page cannot be reached by adding a fixed shift.
  l.pages = {Vec2(-10, 0), Vec2(-450, 0), Vec2(-750, 0)};
  return l;
}

// Builds a panel on a board sprite in a running game and records the tags of what was pressed. The
// game is the first member because the constructor already needs it to create and attach sprites.
// The callbacks hold this object's address, so a Panel must stay where it was constructed and not
// be copied or moved.
struct Panel {
  Game g;
  levelkit::PanelLayout layout;
  tide::Sprite* board = nullptr;
  levelkit::DesignPanel p;
  std::vector<int> itemTags, buttonTags;

  explicit Panel(levelkit::PanelLayout l) : layout(std::move(l)) {
    board = tide::Sprite::create("Phase1_panel.png");
    board->setPosition(518, 131);
    g.scene->addChild(board);
    // Designs carry tags 1 to 8 and buttons 100 to 102. Two separate lists also show which of the
    // two callbacks a press went through.
    p = levelkit::buildDesignPanel(
        board, layout,
        [this](tide::Ref* s) { itemTags.push_back(static_cast<tide::MenuItem*>(s)->getTag()); },
        [this](tide::Ref* s) { buttonTags.push_back(static_cast<tide::MenuItem*>(s)->getTag()); });
  }
};

}  // namespace

TEST(DesignPanel, TheLayoutBuildsButtonsWindowAndItemsInOrder) {
  Panel t(rowLayout());
  const auto& kids = t.board->getChildren();
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids[0], t.p.done.menu);
  EXPECT_EQ(kids[1], t.p.forward.menu);
  EXPECT_EQ(kids[2], t.p.back.menu);
  EXPECT_EQ(kids[3], t.p.window.view);  // added last, over the buttons
  EXPECT_EQ(t.p.done.item->getTag(), 102);
  EXPECT_EQ(t.p.forward.menu->getPosition(), Vec2(567, 100));
  EXPECT_EQ(t.p.window.view->getViewSize(), tide::Size(430, 450));
  EXPECT_EQ(t.p.window.view->getPosition(), Vec2(100, -100));
  EXPECT_FALSE(t.p.window.view->isTouchEnabled());
  EXPECT_EQ(t.p.window.container->getPosition(), Vec2(-1000, 0));
  EXPECT_EQ(t.p.menu->getParent(), t.p.window.container);
  // Slot 0 is an empty place holder, so eight designs give nine entries and an index equals the
  // design's tag. Loops over the items have to start at 1.
  ASSERT_EQ(t.p.items.size(), 9u);
  EXPECT_EQ(t.p.items[0], nullptr);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(t.p.items[k]->getTag(), k);
    if (k > 1) {
      EXPECT_GT(t.p.items[k]->getPositionX(), t.p.items[k - 1]->getPositionX());
    }
  }
}

// Neighbours are one scaled width plus the gap apart. With a width of 100 that is 0.9 * 100 + 50 =
// 140; scaling after the layout would leave them 150 apart. The content size is the unscaled one,
// hence the factor in the check.
TEST(DesignPanel, ItemsTakeTheirScaleBeforeTheRowIsLaidOut) {
  levelkit::PanelLayout l = rowLayout();
  l.itemScale = 0.9f;
  Panel t(l);
  const float w = t.p.items[1]->getContentSize().width;
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(t.p.items[k]->getScaleX(), 0.9f) << k;
  EXPECT_FLOAT_EQ(t.p.items[2]->getPositionX() - t.p.items[1]->getPositionX(), 0.9f * w + 50);
}

TEST(DesignPanel, AColumnStacksItemOneOnTopAndAPanelMayLackButtons) {
  levelkit::PanelLayout l = rowLayout();
  l.column = true;
  l.items = 6;
  l.gap = 10;
  // A default button entry builds no menu and leaves its pointer null, so code that handles such a
  // panel must check before using an arrow.
  l.done = l.forward = l.back = {};
  l.pages.clear();
  Panel t(l);
  EXPECT_EQ(t.board->getChildrenCount(), 1u);  // the window alone
  EXPECT_EQ(t.p.done.menu, nullptr);
  ASSERT_EQ(t.p.items.size(), 7u);
  for (int k = 2; k <= 6; ++k) {
    // y grows upwards, so a smaller y puts each following design below the one before.
    EXPECT_LT(t.p.items[k]->getPositionY(), t.p.items[k - 1]->getPositionY());
    EXPECT_EQ(t.p.items[k]->getPositionX(), t.p.items[1]->getPositionX());
  }
  EXPECT_FALSE(t.p.next());  // no pages of its own: the level moves it
}

TEST(DesignPanel, PagingMovesTheContainerInHalfASecondAndDimsTheArrowAtEachEnd) {
  Panel t(rowLayout());
  t.p.window.container->setPosition(0, 0);
  // Sets the dimming for page 0 without moving the row, so the table below starts from a known
  // arrow state.
  t.p.markArrows(0);
  EXPECT_FALSE(t.p.backBright());
  EXPECT_TRUE(t.p.forwardBright());
  struct Step {
    bool forward;
    bool moves;
    int page;
    float x;
    uint8_t forwardOpacity, backOpacity;
  };
  const Step steps[] = {
      {true, true, 1, -450, 255, 255},  {true, true, 2, -750, 100, 255},
      {true, false, 2, -750, 100, 255},  // at the end: nothing
      {false, true, 1, -450, 255, 255}, {false, true, 0, -10, 255, 100},
      {false, false, 0, -10, 255, 100},
  };
  // The steps form one walk, each starting from the page the previous one left. A move gets 0.25 +
  // 0.3 = 0.55 s, just more than its half second. A refused press must return false and leave
  // page, row and arrows as they were.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.forward ? "forward" : "back") << " to page " << s.page);
    EXPECT_EQ(s.forward ? t.p.next() : t.p.previous(), s.moves);
    EXPECT_EQ(t.p.page, s.page);
    if (s.moves) {
      t.g->advance(0.25);
      EXPECT_NE(t.p.window.container->getPositionX(), s.x);  // still on its way
    }
    t.g->advance(0.3);
    EXPECT_NEAR(t.p.window.container->getPositionX(), s.x, 1e-3);
    EXPECT_EQ(t.p.forward.menu->getOpacity(), s.forwardOpacity);
    EXPECT_EQ(t.p.back.menu->getOpacity(), s.backOpacity);
  }
  t.p.showPage(7);  // clamped to the last page
  EXPECT_EQ(t.p.page, 2);
}

// The page number changes at the press, not on arrival, so the second press already counts from
// page 1. The row must then stop at page 2's own x of -750, not at a shift measured from wherever
// the second press caught it.
TEST(DesignPanel, TwoQuickPressesEndOnTheLastPage) {
  Panel t(rowLayout());
  t.g->advance(1);
  EXPECT_TRUE(t.p.next());
  t.g->advance(0.05);
  EXPECT_TRUE(t.p.next());  // the row is still on its way to page 1
  t.g->advance(0.6);
  EXPECT_EQ(t.p.page, 2);
  EXPECT_NEAR(t.p.window.container->getPositionX(), -750, 1e-3);
}

TEST(DesignPanel, TheChosenItemBreathesAndTheOthersStop) {
  Panel t(rowLayout());
  // The count is the number of designs, not the size of the array: slots 1 to 8 are used and the
  // null slot 0 is skipped.
  levelkit::breatheChosen(t.p.items.data(), 8, 3);
  t.g->advance(0.7);
  EXPECT_NEAR(t.p.items[3]->getScaleX(), 0.9f, 1e-3);
  levelkit::breatheChosen(t.p.items.data(), 8, 5);
  t.g->advance(0.35);
  // Read 0.35 s after the choice moved on, then compared 0.7 s later. An item that still breathed
  // would have changed its scale in between.
  const float left = t.p.items[3]->getScaleX();
  t.g->advance(0.7);
  EXPECT_FLOAT_EQ(t.p.items[3]->getScaleX(), left);  // stopped where it was
  EXPECT_EQ(t.p.items[5]->getNumberOfRunningActions(), 1u);
  levelkit::breatheChosen(t.p.items.data(), 8, 9);  // no such item: all stop
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.p.items[k]->getNumberOfRunningActions(), 0u) << k;
}

// The wait is 0.5 s and the flight 0.8 s, so the copy arrives at 1.3 s. The checks fall at 0.45 s
// (still waiting), 1.05 s (0.55 s into the flight, full size) and 1.35 s (landed). The new picture
// is set at the call, before the wait.
TEST(DesignPanel, TheFlyingCopyWaitsThenFliesAndGrows) {
  Game g;
  tide::Sprite* copy = tide::Sprite::create("Phase1_move_umbrella001.png");
  copy->setScale(0);
  g.scene->addChild(copy);
  levelkit::flyCopy(copy, Vec2(300, 140), "Phase1_move_umbrella002.png", 0.8, Vec2(137, 573), 0.5);
  EXPECT_EQ(copy->textureSourceName(), "Phase1_move_umbrella002.png");
  g->advance(0.45);
  EXPECT_EQ(copy->getPosition(), Vec2(300, 140));
  g->advance(0.6);  // grown after 0.5 s of flight, still flying
  EXPECT_FLOAT_EQ(copy->getScaleX(), 1);
  EXPECT_NE(copy->getPosition(), Vec2(137, 573));
  g->advance(0.3);
  EXPECT_NEAR(copy->getPositionX(), 137, 1e-3);
  EXPECT_NEAR(copy->getPositionY(), 573, 1e-3);
}

// The clipping window decides what a tap can pick: on every page a design the
// window shows answers, one it hides does not, and an arrow over hidden
// designs only pages. The same whether designs answer at release or, in the
// repair level, at touch-down.
TEST(DesignPanel, OnlyTheDesignsTheWindowShowsAnswerATap) {
  for (int phase : {1, 3}) {
    SCOPED_TRACE(phase);
    // Set before the panel is built, so that building and tapping both happen under the same
    // phase.
    RunningPhase = phase;
    Panel t(rowLayout());
    const tide::Size v = t.p.window.view->getViewSize();
    const Vec2 corner = t.p.window.view->convertToWorldSpace(Vec2(0, 0));
    // The window in world space, the same space as the tap points. This holds as long as the view
    // and its parents are not scaled.
    const tide::Rect window(corner.x, corner.y, v.width, v.height);
    for (int page = 0; page <= t.p.lastPage(); ++page) {
      SCOPED_TRACE(page);
      t.p.showPage(page);
      t.g->advance(0.6);
      int shown = 0, hidden = 0;
      for (int k = 1; k <= 8; ++k) {
        const tide::MenuItemImage* item = t.p.items[k];
        const tide::Size s = item->getContentSize();
        // The middle of the design in its own space. The conversion applies the page offset, so
        // the same design can be inside the window on one page and outside on another.
        const Vec2 at = item->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
        const bool inside = window.containsPoint(at);
        (inside ? shown : hidden)++;
        // Emptied before each tap, so the comparison also catches a tap that picks a neighbour or
        // answers twice.
        t.itemTags.clear();
        t.g->tap(at);
        t.g->step(2);
        EXPECT_EQ(t.itemTags, inside ? std::vector<int>{k} : std::vector<int>{}) << "design " << k;
      }
      // Each page must show some designs and hide others, otherwise one half of the rule would go
      // untested without a failure.
      EXPECT_GT(shown, 0);
      EXPECT_GT(hidden, 0);
    }
    // The forward arrow lies over hidden designs on the first page.
    t.p.showPage(0);
    t.g->advance(0.6);
    t.itemTags.clear();
    t.buttonTags.clear();
    // The arrow's position is relative to the board, so the board converts it to the world point
    // to tap.
    t.g->tap(t.board->convertToWorldSpace(t.p.forward.menu->getPosition()));
    t.g->step(2);
    EXPECT_EQ(t.buttonTags, std::vector<int>{100});
    EXPECT_TRUE(t.itemTags.empty());
  }
  // The phase is a global that outlives the test. The checks above do not leave the function on
  // failure, so this line is reached even then.
  RunningPhase = 1;
}
