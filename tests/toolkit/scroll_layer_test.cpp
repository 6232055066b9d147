// The paged scroll layer: where a release settles, the finger-following drag,
// tap and drag classification, the programmatic moves and the page check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "tests/toolkit/toolkit_harness.h"
#include "toolkit/scroll_layer.h"

using namespace tide;
using toolkit_test::Game;

namespace {

// The pager works with globals that outlive a test, so SetUp gives them known values before the
// layer is built. The pages are 1024 wide and the touch rect covers y 100 to 668.
struct PagerFixture : ::testing::Test {
  Game game;
  ScrollLayer* pager = nullptr;

  void SetUp() override {
    TouchOffCheck = false;
    Touch_Tap = 1;
    Which_PageNo = 1;
    isIphone5 = isIphone6 = false;
    std::vector<Layer*> pages{Layer::create(), Layer::create(), Layer::create()};
    pager = ScrollLayer::create(pages, 0, Rect(0, 100, 1024, 568));
    ASSERT_NE(pager, nullptr);
    game.scene->addChild(pager);
    game->step(1);
  }
  void TearDown() override {
    TouchOffCheck = false;
    isIphone5 = isIphone6 = false;
  }
  // upY applies to the release alone, so a drag can run inside the touch rect and end outside it.
  void drag(float fromX, float toX, float y = 400, float upY = 400) {
    game->touchDown({fromX, y});
    game->step(1);
    game->touchMove({toX, y});
    game->step(1);
    game->touchUp({toX, upY});
    game->step(1);
    game->advance(0.5);  // the settle takes 0.3 s
  }
};

TEST_F(PagerFixture, PagesSitSideBySide) {
  EXPECT_EQ(pager->getTotalScreens(), 3);
  EXPECT_EQ(pager->getScrollWidth(), 1024);
  EXPECT_EQ(s, Size(1024, 768));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pager->getChildren()[i]->getPosition(), Vec2(1024.0f * i, 0));
}

// A release more than 146 points from the touch-down turns the page: 600 to 453 is 147 and moves
// on, 600 to 454 is 146 and settles back. Past the first or last page the number stays put, and a
// release at y 50 cancels the turn even after 400 points.
TEST_F(PagerFixture, AReleaseSettlesOnTheNextThePreviousOrTheCurrentPage) {
  struct Case {
    const char* what;
    int startPage;
    float fromX, toX, upY;
    int page;
  };
  const Case cases[] = {
      {"left past the threshold", 1, 600, 400, 400, 2},
      {"right on the first page", 1, 400, 600, 400, 1},
      {"left on the last page", 3, 600, 400, 400, 3},
      {"right past the threshold", 2, 400, 600, 400, 1},
      {"100 points, under the threshold of 146", 2, 600, 500, 400, 2},
      {"147 points", 2, 600, 453, 400, 3},
      {"146 points", 2, 600, 454, 400, 2},
      {"released outside the touch rect", 2, 600, 200, 50, 2},
  };
  pager->Set_Scroll_On();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pager->JumpToPage(c.startPage);
    drag(c.fromX, c.toX, 400, c.upY);
    EXPECT_EQ(pager->getCurrentScreen(), c.page);
    EXPECT_EQ(pager->getPosition(), Vec2(-1024.0f * (c.page - 1), 0));
  }
}

TEST_F(PagerFixture, TheDragFollowsTheFingerOnlyWhileScrollingIsOn) {
  game->touchDown({600, 400});
  game->step(1);
  game->touchMove({500, 400});
  game->step(1);
  EXPECT_EQ(pager->getPosition(), Vec2(0, 0)) << "scrolling starts off";
  game->touchUp({500, 400});
  game->step(1);
  game->advance(0.5);
  EXPECT_EQ(pager->getPosition(), Vec2(0, 0));
  EXPECT_EQ(Touch_Tap, 2);

  // This call switches scrolling on here, without Set_Scroll_On, and it raises TouchOffCheck until
  // SetTouchOff clears it.
  pager->GoToPage_heer(1);
  EXPECT_TRUE(TouchOffCheck);
  game->touchDown({600, 400});
  game->step(1);
  game->touchMove({520, 400});
  game->step(1);
  EXPECT_EQ(pager->getPosition(), Vec2(-80, 0));
  EXPECT_TRUE(game.logged("dont touch"));
  game->touchMove({520, 50});  // outside the touch rect: the pages stay
  game->step(1);
  EXPECT_EQ(pager->getPosition(), Vec2(-80, 0));
  game->touchUp({520, 50});
  game->step(1);
  pager->SetTouchOff();
  EXPECT_FALSE(TouchOffCheck);
}

TEST_F(PagerFixture, TapsAndDragsAreTold) {
  struct Case {
    float moveTo, upX;
    int tap;
  };
  // A release within 10 points of the touch-down is a tap, whatever happened between.
  const Case cases[] = {{500, 500, 1}, {509, 509, 1}, {510, 510, 2}, {491, 491, 1}, {700, 505, 1}};
  // The distance from x 500 at release decides: 509 and 491 are 9 off and give 1, while 510 is
  // exactly 10 off and gives 2. The detour to 700 does not count because the finger comes up at
  // 505.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upX);
    game->touchDown({500, 400});
    game->step(1);
    game->touchMove({c.moveTo, 400});
    game->step(1);
    game->touchUp({c.upX, 400});
    game->step(1);
    EXPECT_EQ(Touch_Tap, c.tap);
  }
  EXPECT_TRUE(game.logged("touch")) << "a tap released left of its start";
}

TEST_F(PagerFixture, ProgrammaticMovesAndThePhoneOffset) {
  struct Case {
    const char* what;
    bool phone;
    std::function<void(ScrollLayer*, int)> move;
    double seconds;
    float x;
  };
  const Case cases[] = {
      {"GoToPage on a phone", true, [](ScrollLayer* l, int p) { l->GoToPage(p); }, 1.0, -2048},
      {"moveToPage on a phone", true, [](ScrollLayer* l, int p) { l->moveToPage(p); }, 0.3, -2048 + 88},
      {"First_Scroll on a phone", true, [](ScrollLayer* l, int p) { l->First_Scroll(p); }, 2.5, -2048 + 88},
      {"moveToPage", false, [](ScrollLayer* l, int p) { l->moveToPage(p); }, 0.3, -2048},
      {"JumpToPage on a phone", true, [](ScrollLayer* l, int p) { l->JumpToPage(p); }, 0, -2048 + 88},
  };
  // On a phone the resting place of page 3 is shifted 88 points to the right, to -1960, except
  // with GoToPage, which ends at -2048.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pager->JumpToPage(1);
    isIphone5 = isIphone6 = c.phone;
    c.move(pager, 3);
    // The page number changes at once, before the slide has run.
    EXPECT_EQ(pager->getCurrentScreen(), 3);
    if (c.seconds > 0) {
      // Sampled 0.1 s before the expected end, the pager must still be to the right of its target;
      // 0.2 s more takes it 0.1 s past the end. This brackets the duration from both sides.
      game->advance(c.seconds - 0.1);
      EXPECT_GT(pager->getPositionX(), c.x) << "still on its way";
    }
    game->advance(0.2);
    EXPECT_FLOAT_EQ(pager->getPositionX(), c.x);
  }
  isIphone5 = isIphone6 = false;
  pager->JumpToPage(2);
  pager->moveToNextPage();
  game->advance(0.4);
  EXPECT_EQ(pager->getCurrentScreen(), 3);
  EXPECT_FLOAT_EQ(pager->getPositionX(), -2048);
  pager->moveToPreviousPage();
  game->advance(0.4);
  EXPECT_EQ(pager->getCurrentScreen(), 2);
  EXPECT_FLOAT_EQ(pager->getPositionX(), -1024);
}

TEST_F(PagerFixture, ThePageCheckClassifiesTheXPositionEveryFrame) {
  struct Case {
    float windowWidth, x;
    int before, page;
  };
  const Case cases[] = {
      {1024, 0, 5, 1},      {1024, -768, 5, 2},  {1024, -788, 5, 2},   {1024, -789, 5, 0},
      {1024, -400, 5, 0},   {1024, -6912, 5, 10}, {1024, -10240, 5, 11}, {1024, 30, 5, 0},
      {320, -330, 5, 2},    {320, -400, 5, 5},
  };
  // At width 1024 an x that matches no page writes 0, as -789 and 30 show, while at width 320 it
  // leaves the old value, so -400 keeps 5. Page 2 still matches 20 points past -768 but not 21.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << " / " << c.x);
    s.width = c.windowWidth;
    Which_PageNo = c.before;
    pager->setPosition(c.x, 0);
    game->step(1);
    EXPECT_EQ(Which_PageNo, c.page);
  }
  EXPECT_TRUE(game.logged("Which_PageNo X ----- -400.000000"));
  // TearDown does not restore this width, so later tests rely on it being put back here.
  s.width = 1024;
  pager->removeFromParent();
  // With x still at -400 and the width back at 1024, a check that still ran would replace the 9
  // with 0.
  Which_PageNo = 9;
  game->step(1);
  EXPECT_EQ(Which_PageNo, 9) << "no check once the layer has left the scene";
}

}  // namespace
