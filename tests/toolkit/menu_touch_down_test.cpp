// The touch-down menu: which touches pick an item (stillness, the release band,
// level 3's pick on touch-down), what the level's own listener still sees, and
// the touches it declines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "input/menu.h"
#include "input/touch.h"
#include "tests/toolkit/toolkit_harness.h"
#include "toolkit/menu_touch_down.h"

using namespace tide;
using toolkit_test::Game;
using toolkit_test::LevelListener;

namespace {

using Log = std::vector<std::string>;

// An image item that reports selection changes and activations.
struct PanelItem : MenuItemImage {
  // The callback holds its own copies of the log pointer and the name, so it needs no live item,
  // only a log that outlives it.
  static PanelItem* make(Log* log, const std::string& name, Vec2 at, Size size) {
    auto* item = new PanelItem();
    Node* picture = Node::create();
    picture->setContentSize(size);
    item->initWithImages(picture, nullptr, nullptr,
                         [log, name](Ref*) { log->push_back("act:" + name); });
    item->log = log;
    item->name = name;
    item->setPosition(at);
    return static_cast<PanelItem*>(item->autorelease());
  }
  void selected() override {
    MenuItemImage::selected();
    log->push_back("sel:" + name);
  }
  void unselected() override {
    MenuItemImage::unselected();
    log->push_back("unsel:" + name);
  }
  Log* log = nullptr;
  std::string name;
};

int count(const Log& log, const std::string& entry) {
  int n = 0;
  for (const auto& e : log) n += e == entry;
  return n;
}

// Every test gets one menu holding the tall item. Tests that add a second menu to the scene start
// their touches outside x 412 to 612, where tall would answer.
struct MenuFixture : ::testing::Test {
  Game game;
  LevelListener level;
  Log log;
  MenuTouchDown* menu = nullptr;
  PanelItem* tall = nullptr;  // spans the whole band: 200 wide, y 4 to 764

  void SetUp() override {
    RunningPhase = 1;
    level.attach(game.scene);
    tall = PanelItem::make(&log, "tall", {512, 384}, {200, 760});
    menu = MenuTouchDown::createWithArray({tall});
    menu->setPosition(0, 0);  // menu space = scene space
    game.scene->addChild(menu);
    game->step(1);
  }
  // RunningPhase is a global that outlives the fixture, so a test that sets level 3 must not leak
  // it into the next one.
  void TearDown() override { RunningPhase = 1; }

  struct Stroke {
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
  };
  // One frame is stepped after each event, so the menu handles the down, every move and the up
  // separately. With empty moves the touch goes straight from down to up.
  void play(const Stroke& s) {
    game->touchDown(s.down);
    game->step(1);
    for (Vec2 m : s.moves) {
      game->touchMove(m);
      game->step(1);
    }
    game->touchUp(s.up);
    game->step(1);
  }
};

// Stillness compares the release with the touch-down on each axis: (522, 410) is 10 off on both
// and still picks, while x 522.5 is 10.5 off and does not. The release's y must also lie strictly
// between 75 and 701.25, so 75.5 and 701 pick.
TEST_F(MenuFixture, ActivatesOnlyAfterAStillTouchReleasedInsideTheBand) {
  struct Case {
    const char* what;
    Stroke stroke;
    int activations;
  };
  const Case cases[] = {
      {"still tap", {{512, 400}, {}, {512, 400}}, 1},
      {"10 points on both axes", {{512, 400}, {}, {522, 410}}, 1},
      {"-10 points on both axes", {{512, 400}, {}, {502, 390}}, 1},
      {"10.5 points in x", {{512, 400}, {}, {522.5f, 400}}, 0},
      {"10.5 points in y", {{512, 400}, {}, {512, 389.5f}}, 0},
      {"released on the lower band edge", {{512, 80}, {}, {512, 75}}, 0},
      {"released just above the lower edge", {{512, 80}, {}, {512, 75.5f}}, 1},
      {"released on the upper band edge", {{512, 700}, {}, {512, 701.25f}}, 0},
      {"released just below the upper edge", {{512, 700}, {}, {512, 701}}, 1},
      {"moves in between, ends still", {{512, 400}, {{540, 430}, {515, 405}}, {515, 405}}, 1},
      {"slides off the item and back", {{512, 400}, {{800, 400}, {518, 404}}, {518, 404}}, 1},
      {"slides off and is released off", {{512, 400}, {{800, 400}}, {800, 400}}, 0},
  };
  // All strokes run on the same menu, so each must leave it waiting with nothing selected, or the
  // next case would start from a stale state. The slide to x 800 leaves tall, which ends at 612;
  // coming back to 518 is only 6 points from the start and picks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    play(c.stroke);
    EXPECT_EQ(count(log, "act:tall"), c.activations);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_FALSE(tall->isSelected());
  }
}

TEST_F(MenuFixture, LevelThreePicksOnTouchDownAndNeverOnRelease) {
  // Set after SetUp has built the menu, so the menu has to read the phase when it is touched, not
  // when it is created.
  RunningPhase = 3;
  const Stroke strokes[] = {{{512, 400}, {}, {512, 400}}, {{512, 400}, {{900, 100}}, {900, 100}}};
  for (const Stroke& s : strokes) {
    log.clear();
    game->touchDown(s.down);
    game->step(1);
    EXPECT_EQ(count(log, "act:tall"), 1) << "the callback runs at touch-down";
    for (Vec2 m : s.moves) {
      game->touchMove(m);
      game->step(1);
    }
    game->touchUp(s.up);
    game->step(1);
    EXPECT_EQ(count(log, "act:tall"), 1) << "lifting the finger adds nothing";
  }
}

TEST_F(MenuFixture, ADragAcrossThePanelPassesOverItemsAndPicksNone) {
  // A panel of two items side by side, the drag running over both and beyond.
  auto* a = PanelItem::make(&log, "a", {200, 400}, {100, 100});
  // Item a covers x 150 to 250 and b covers 260 to 360, so the move to 260 leaves a and the move
  // to 420 leaves b.
  auto* b = PanelItem::make(&log, "b", {310, 400}, {100, 100});
  auto* panel = MenuTouchDown::createWithArray({a, b});
  panel->setPosition(0, 0);
  game.scene->addChild(panel);
  game->step(1);
  log.clear();
  level.seen.clear();
  play({{200, 400}, {{260, 400}, {320, 400}, {420, 400}, {600, 400}}, {600, 400}});
  // The exact log also rules out an act entry. Tall never appears although the drag ends over it,
  // because the touch went down at x 200, outside it.
  EXPECT_EQ(log, (Log{"sel:a", "unsel:a", "sel:b", "unsel:b"}));
  EXPECT_EQ(level.seen, (Log{"down", "move", "move", "move", "move", "up"}))
      << "the level's own listener receives the whole drag";
}

TEST_F(MenuFixture, TheLevelStillSeesATapThatPicksAnItem) {
  level.seen.clear();
  play({{512, 400}, {}, {512, 400}});
  EXPECT_EQ(count(log, "act:tall"), 1);
  EXPECT_EQ(level.seen, (Log{"down", "up"}));
}

TEST_F(MenuFixture, ASecondFingerBecomesTheTouchDownPoint) {
  Director::get().dispatcher().setMultiTouchEnabled(true);
  struct Case {
    const char* what;
    Vec2 first, second, firstUp;
    int activations;
  };
  const Case cases[] = {
      // The first finger never moved, but its stillness is measured from the second's point.
      {"second finger 18 points away", {512, 400}, {530, 420}, {512, 400}, 0},
      // The first finger moved 16 points, but only 8 from the second finger's point.
      {"second finger half-way", {512, 400}, {520, 400}, {528, 400}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    game->touchDown(c.first, 0);
    game->step(1);
    game->touchDown(c.second, 1);
    game->step(1);
    // The declined touch still overwrites touchDownPoint, which is why the release of finger 0 is
    // measured from c.second. In the first case 512 against 530 is 18 points off and fails; in the
    // second 528 against 520 is 8 off and picks.
    EXPECT_EQ(menu->touchDownPoint, c.second);
    EXPECT_EQ(count(log, "sel:tall"), 1) << "the second finger is declined";
    game->touchUp(c.firstUp, 0);
    game->touchUp(c.second, 1);
    game->step(1);
    EXPECT_EQ(count(log, "act:tall"), c.activations);
  }
}

TEST_F(MenuFixture, DeclinedTouchesAreLeftToOtherListeners) {
  auto* small = PanelItem::make(&log, "small", {100, 600}, {60, 60});
  auto* panel = MenuTouchDown::createWithArray({small});
  panel->setPosition(0, 0);
  game.scene->addChild(panel);
  game->step(1);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Vec2 at;
  };
  const Case cases[] = {
      {"empty part of the panel", [] {}, {100, 500}},
      {"disabled item", [&] { small->setEnabled(false); }, {100, 600}},
      {"hidden item", [&] { small->setVisible(false); }, {100, 600}},
      {"disabled menu", [&] { panel->setEnabled(false); }, {100, 600}},
      {"hidden parent", [&] {
         Node* holder = Node::create();
         game.scene->addChild(holder);
         // The extra reference keeps the panel alive between leaving the scene and joining the
         // holder; it is given back once the holder owns the panel.
         panel->retain();
         panel->removeFromParent();
         holder->addChild(panel);
         panel->release();
         holder->setVisible(false);
       }, {100, 600}},
  };
  // The three flags are restored before each case, but the move under a hidden parent is not
  // undone, so that case has to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    small->setEnabled(true);
    small->setVisible(true);
    panel->setEnabled(true);
    c.arrange();
    game->step(1);
    log.clear();
    level.seen.clear();
    play({c.at, {}, c.at});
    EXPECT_EQ(log, Log{}) << "nothing selected or picked";
    EXPECT_EQ(panel->touchDownPoint, c.at) << "the point is recorded even when declined";
    EXPECT_EQ(level.seen, (Log{"down", "up"}));
  }
}

TEST_F(MenuFixture, OtherBuildersAndTheFixedBand) {
  // The variadic forms add their items in order, each at z = its index.
  auto* a = PanelItem::make(&log, "a", {0, 0}, {10, 10});
  auto* b = PanelItem::make(&log, "b", {0, 0}, {10, 10});
  MenuTouchDown* two = MenuTouchDown::create(a, b, nullptr);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->getChildrenCount(), 2u);
  EXPECT_EQ(two->getChildren()[0], a);
  EXPECT_EQ(b->getLocalZOrder(), 1);
  MenuTouchDown* none = MenuTouchDown::create();
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getChildrenCount(), 0u);
  // A new menu starts at the centre of the 1024 by 768 screen, so tests that give items scene
  // coordinates move their menu to (0, 0) first.
  EXPECT_EQ(none->getPosition(), Vec2(512, 384));

  // Band mode 1 is the fixed 83 < y < 465.
  menu->useFixedBand = 1;
  // Down and up share one y, so stillness holds and only the band decides. The default band would
  // accept 83 and 465, so their zeros show that the mode took effect.
  const std::pair<float, int> releases[] = {{83, 0}, {84, 1}, {464, 1}, {465, 0}};
  for (auto [y, activations] : releases) {
    SCOPED_TRACE(y);
    log.clear();
    play({{512, y}, {}, {512, y}});
    EXPECT_EQ(count(log, "act:tall"), activations);
  }
}

TEST_F(MenuFixture, HandlersOutsideATrackedTouchReportTheirState) {
  Touch t;
  t.setTouchInfo(0, {512, 400}, {512, 368});
  // No touch went down before, so the menu is still waiting when this end arrives. The assertion
  // is logged rather than fatal, and the handler returns normally.
  menu->onTouchEnded(&t, nullptr);
  EXPECT_TRUE(game.logged("Assert failed: [MenuTouchDown onTouchEnded] -- invalid state"));
  bool located = false;
  // Searching with rfind at position 0 tests for a prefix, so whatever follows "line:" is left
  // open.
  for (const auto& l : game.logLines()) located |= l.rfind("MenuTouchDown function:onTouchEnded line:", 0) == 0;
  EXPECT_TRUE(located);
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);
  EXPECT_EQ(log, Log{}) << "no item was selected, so nothing is picked";
}

}  // namespace
