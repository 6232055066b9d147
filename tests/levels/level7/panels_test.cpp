// Level 7's panels: paging and its gates, the category pick, and taps on
// buttons outside their windows.
#include "level7_fixture.h"

using namespace l7test;
using tide::Vec2;

TEST_F(Level7, PagingFollowsTheButtonsBrightness) {
  waitUntil(1.1);
  openCategory(kBed);
  struct Press {
    const char* what;
    bool design, next;
    bool sound, hintHidden;
    Vec2 to;  // the container after the press
    uint8_t nextOpacity, backOpacity;
  };
  const Press presses[] = {
      {"dim design back: nothing", true, false, false, false, {0, -30}, 255, 100},
      {"design next", true, true, true, true, {0, 400}, 100, 255},
      {"dim design next: nothing", true, true, false, false, {0, 400}, 100, 255},
      {"design back", true, false, true, true, {0, -30}, 255, 100},
      {"category next", false, true, true, true, {0, 130}, 100, 255},
      {"dim category next: silent, stays", false, true, false, true, {0, 130}, 100, 255},
      {"category back", false, false, true, true, {0, -290}, 255, 100},
      {"dim category back: silent, stays", false, false, false, true, {0, -290}, 255, 100},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    level->idle_Hint();  // a hint to hide
    d->advance(1.6);
    ASSERT_EQ(level->hintAnimation->hand->getOpacity(), 255);
    d->trace().clear();
    levelkit::DesignPanel& panel = p.design ? level->designList : level->categoryList;
    tap(p.next ? panel.forward.menu->getPosition() : panel.back.menu->getPosition());
    EXPECT_EQ(playedCount("Other button.mp3"), p.sound ? 1 : 0);
    EXPECT_EQ(level->hintAnimation->hand->getOpacity() == 0, p.hintHidden);
    d->advance(0.55);
    EXPECT_EQ(panel.window.container->getPosition(), p.to);
    EXPECT_EQ(panel.forward.menu->getOpacity(), p.nextOpacity);
    EXPECT_EQ(panel.back.menu->getOpacity(), p.backOpacity);
  }
}

TEST_F(Level7, QuickPagesAddUpAndTheNextPagingPutsItRight) {
  waitUntil(1.1);
  tap(categoryNextAt());
  d->advance(0.2);
  tap(categoryBackAt());
  d->advance(0.6);
  const float y = level->categoryList.window.container->getPositionY();
  EXPECT_GT(y, -290 + 1);  // between the pages
  EXPECT_LT(y, 130 - 1);
  EXPECT_EQ(level->categoryList.back.menu->getOpacity(), 100);  // the buttons show page 1
  tap(categoryNextAt());
  d->advance(0.55);
  EXPECT_EQ(level->categoryList.window.container->getPosition(), Vec2(0, 130));
}

TEST_F(Level7, ACategoryPickFillsTheDesignPanel) {
  waitUntil(1.1);
  openCategory(kWindow);
  tide::MenuItemImage* windowFirst = level->designList.items[1];
  EXPECT_EQ(pictureOf(static_cast<tide::Sprite*>(windowFirst->getNormalImage())),
            "Phase7_Pannel_window01.png");
  pickDesign(2);
  struct Pick {
    int category;
    const char* firstThumbnail;
    float firstY;
  };
  const Pick picks[] = {{kLamp, "Phase7_Pannel_Lamp01.png", -30},
                        {kLamp, "Phase7_Pannel_Lamp01.png", -30},  // the open one again
                        {kWall, "Phase7_Pannel_wall01.png", -40},
                        {kFloor, "Phase7_Pannel_floor01.png", -10}};
  int previous = kWindow;
  for (const Pick& k : picks) {
    SCOPED_TRACE(k.category);
    tap(level->designList.forward.menu->getPosition());  // leave page 1 first
    d->advance(0.6);
    if (!inCategoryWindow(categoryAt(k.category))) {
      tap(k.category > 3 ? categoryNextAt() : categoryBackAt());
      d->advance(0.55);
    }
    d->trace().clear();
    down(categoryAt(k.category));
    const float before = level->categoryList.items[previous]->getScaleX();
    up(categoryAt(k.category));
    EXPECT_EQ(played(), std::vector<std::string>{"tap button.mp3"});
    for (int c = 1; c <= kCategories; ++c) EXPECT_EQ(level->categoryActive[c], c == k.category);
    EXPECT_EQ(level->categoryList.items[k.category]->getNumberOfRunningActions(), 1u);
    if (previous != k.category) {
      EXPECT_EQ(level->categoryList.items[previous]->getNumberOfRunningActions(), 0u);
      EXPECT_FLOAT_EQ(level->categoryList.items[previous]->getScaleX(), before);
    }
    EXPECT_EQ(pictureOf(static_cast<tide::Sprite*>(level->designList.items[1]->getNormalImage())),
              k.firstThumbnail);
    for (int j = 1; j <= kDesigns; ++j)
      EXPECT_EQ(level->designList.items[j]->getNumberOfRunningActions(), 0u);  // nothing marked
    EXPECT_EQ(level->designList.forward.menu->getOpacity(), 255);
    EXPECT_EQ(level->designList.back.menu->getOpacity(), 100);
    EXPECT_GT(level->designList.window.container->getPositionY(), 900);  // from (0, 1000)
    d->advance(1.05);
    EXPECT_EQ(level->designList.window.container->getPosition(), Vec2(0, k.firstY));
    previous = k.category;
  }
  EXPECT_EQ(level->designPanel->getChildrenCount(), 1u);  // one window, the current one
}

// Only what a window shows answers: a button or design below it takes nothing,
// and the next button over a hidden category only pages.
TEST_F(Level7, ButtonsOutsideTheirWindowAnswerNothing) {
  waitUntil(1.1);
  // Category 4 lies below the window on page 1, partly under the next button.
  const Vec2 lamp = categoryAt(kLamp);
  ASSERT_FALSE(inCategoryWindow(lamp));
  d->trace().clear();
  tap(Vec2(lamp.x, 100));
  EXPECT_FALSE(level->categoryActive[kLamp]);
  EXPECT_TRUE(played().empty());
  d->advance(1.1);
  d->trace().clear();
  tap(Vec2(lamp.x, 165));  // over the next button: it pages
  EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
  EXPECT_FALSE(level->categoryActive[kLamp]);
  // Shown now, the lamps are picked; lamp design 5 lies below the design window.
  d->advance(0.6);
  ASSERT_TRUE(inCategoryWindow(categoryAt(kLamp)));
  tap(categoryAt(kLamp));
  ASSERT_TRUE(level->categoryActive[kLamp]);
  d->advance(1.1);
  const int before = level->lampDesign;
  const Vec2 five = designAt(5);
  ASSERT_FALSE(inDesignWindow(five));
  tap(five);
  EXPECT_EQ(level->lampDesign, before);
}
