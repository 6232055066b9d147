// Level 2's tabs, arrows and item panels: opening a category, paging, the tab
// lock, overlapping slides and taps on items outside the clipping window.
#include "level2_fixture.h"

using namespace l2test;
using tide::Vec2;

TEST_F(Level2, ATabOpensItsPanelAndParksTheOthers) {
  struct Case {
    OutfitCategory c;
    Vec2 menuAt, dropTo, othersParked;
  };
  const Case cases[] = {
      {OutfitCategory::Apron, {53, 295}, {0, -200}, {1222, 2112}},
      {OutfitCategory::Shoes, {53, 295}, {0, -200}, {12220, 2112}},
      {OutfitCategory::Dress, {53, 370}, {0, -370}, {1222, 2112}},
  };
  waitUntil(1.1);
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.c));
    d->trace().clear();
    tap(tabAt(k.c));
    EXPECT_EQ(played(), std::vector<std::string>{"tap button.mp3"});
    EXPECT_FLOAT_EQ(level->itemPanel->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->upArrow->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->downArrow->getScaleX(), 1);
    EXPECT_EQ(level->openCategory(), k.c);
    EXPECT_EQ(level->upMenu->getOpacity(), 150);
    EXPECT_EQ(level->downMenu->getOpacity(), 255);
    for (int o = 0; o < 3; ++o) {
      if (o != static_cast<int>(k.c)) {
        EXPECT_EQ(level->containerOf(static_cast<OutfitCategory>(o))->getPosition(),
                  k.othersParked);
      }
    }
    tide::ScrollView* window = level->scrollOf(k.c);
    EXPECT_EQ(window->getPosition(), Vec2(35, 80));
    EXPECT_EQ(window->getViewSize(), tide::Size(100, 395));
    const std::vector<tide::MenuItemImage*>& items = level->itemsOf(k.c);
    ASSERT_NE(items[6], nullptr);
    EXPECT_EQ(items[3]->getTag(), 3);
    EXPECT_EQ(items[1]->getParent()->getPosition(), k.menuAt);
    EXPECT_GT(level->containerOf(k.c)->getPositionY(), 900);  // dropping in from (0, 1000)
    d->advance(0.9);
    EXPECT_NE(level->containerOf(k.c)->getPosition(), k.dropTo);
    d->advance(0.35);
    EXPECT_EQ(level->containerOf(k.c)->getPosition(), k.dropTo);
  }
  // The first page shows the upper items whole; the rest lie below the window.
  EXPECT_TRUE(inWindow(itemAt(OutfitCategory::Dress, 3)));
  EXPECT_FALSE(inWindow(itemAt(OutfitCategory::Dress, 4)));
}

TEST_F(Level2, TheOpenTabRebuildsItsPanelAndLosesThePickedPulse) {
  openTab(OutfitCategory::Dress);
  pick(OutfitCategory::Dress, 2);
  tide::MenuItemImage* before = level->dressItems[2];
  EXPECT_EQ(before->getNumberOfRunningActions(), 1u);
  openTab(OutfitCategory::Dress);
  EXPECT_NE(level->dressItems[2], before);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(level->dressItems[n]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(wears(OutfitCategory::Dress), 2);
  EXPECT_EQ(level->dressContainer->getPosition(), Vec2(0, -370));
}

TEST_F(Level2, ArrowsPageTheOpenPanelAndDimTheShownPage) {
  struct Press {
    OutfitCategory open;
    bool down;
    Vec2 to;
    uint8_t up, downOpacity;
  };
  const Press presses[] = {
      {OutfitCategory::Dress, true, {0, 19}, 255, 150},
      {OutfitCategory::Dress, true, {0, 19}, 255, 150},     // the dim arrow: still moves, dims the same
      {OutfitCategory::Dress, false, {0, -370}, 150, 255},
      {OutfitCategory::Apron, false, {0, -190}, 150, 255},  // dim up after the drop-in: 10 higher
      {OutfitCategory::Apron, true, {0, 10}, 255, 150},
      {OutfitCategory::Shoes, true, {0, 10}, 255, 150},     // a new tab starts on its first page
  };
  OutfitCategory open = OutfitCategory::Shoes;
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const Press& p = presses[i];
    SCOPED_TRACE(i);
    if (p.open != open) {
      openTab(p.open);
      open = p.open;
      EXPECT_EQ(level->upMenu->getOpacity(), 150);
    }
    d->trace().clear();
    tap(p.down ? downArrowAt() : upArrowAt());
    EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(level->upMenu->getOpacity(), p.up);
    EXPECT_EQ(level->downMenu->getOpacity(), p.downOpacity);
    EXPECT_FALSE(level->capTab->isEnabled());  // arrows lock the tabs too
    d->advance(0.55);
    EXPECT_EQ(level->containerOf(open)->getPosition(), p.to);
    d->advance(0.7);
  }
  // After the down arrow the lower designs are whole in the window.
  EXPECT_TRUE(inWindow(itemAt(OutfitCategory::Shoes, 6)));
  EXPECT_FALSE(inWindow(itemAt(OutfitCategory::Shoes, 2)));
}

TEST_F(Level2, TheTabLockLastsFromTheTapThatStartedIt) {
  waitUntil(1.1);
  tap(tabAt(OutfitCategory::Apron));
  const double locked = since();
  d->advance(0.5);
  d->trace().clear();
  tap(tabAt(OutfitCategory::Shoes));  // locked: nothing
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(level->openCategory(), OutfitCategory::Apron);
  tap(downArrowAt());  // arrows still work and do not extend the lock
  EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
  waitUntil(locked + 1.15);
  EXPECT_FALSE(level->shoesTab->isEnabled());
  waitUntil(locked + 1.25);
  EXPECT_TRUE(level->shoesTab->isEnabled());
  tap(tabAt(OutfitCategory::Shoes));
  EXPECT_EQ(level->openCategory(), OutfitCategory::Shoes);
}

TEST_F(Level2, OverlappingSlidesRestWhereTheLastOneEnds) {
  // A down press 0.25 s into the drop-in: the slides add up while both run,
  // the drop-in ends last and puts the panel on its first page, while the
  // arrows already mark the second.
  waitUntil(1.1);
  tap(tabAt(OutfitCategory::Dress));
  d->advance(0.25);
  tap(downArrowAt());
  d->advance(1.0);
  EXPECT_EQ(level->dressContainer->getPosition(), Vec2(0, -370));
  EXPECT_EQ(level->upMenu->getOpacity(), 255);
  EXPECT_EQ(level->downMenu->getOpacity(), 150);
  // The next arrow press puts it right.
  tap(upArrowAt());
  d->advance(0.55);
  EXPECT_EQ(level->dressContainer->getPosition(), Vec2(0, -370));
  tap(downArrowAt());
  d->advance(0.55);
  EXPECT_EQ(level->dressContainer->getPosition(), Vec2(0, 19));
  // A tab tapped while the opening drop-in still runs: its own drop-in ends last.
  start(bvtest::gameConfig());
  waitUntil(0.3);
  tap(tabAt(OutfitCategory::Dress));
  d->advance(1.1);
  EXPECT_EQ(level->dressContainer->getPosition(), Vec2(0, -370));
}

TEST_F(Level2, ItemsOutsideTheWindowAnswerNothingAndAnArrowOverThemOnlyPages) {
  openTab(OutfitCategory::Dress);
  // Dress item 4 lies just below the window on the first page, beside the down arrow.
  const Vec2 item4 = itemAt(OutfitCategory::Dress, 4);
  ASSERT_FALSE(inWindow(item4));
  const Vec2 besideArrow(290, 120);
  d->trace().clear();
  tap(besideArrow);
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(level->dressChosen);
  EXPECT_EQ(level->dressItems[4]->getNumberOfRunningActions(), 0u);
  d->advance(1.3);
  d->trace().clear();
  tap(Vec2(250, 125));  // over item 4 and the down arrow: the arrow takes it
  EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
  EXPECT_EQ(level->downMenu->getOpacity(), 150);
}

TEST_F(Level2, ATabStoppedMidPulseKeepsItsScale) {
  waitUntil(1.65);  // the dress tab is half-way down its attention pulse
  down(tabAt(OutfitCategory::Apron));
  const float mid = level->dressTab->getScaleX();
  ASSERT_LT(mid, 0.99f);
  ASSERT_GT(mid, 0.86f);
  up(tabAt(OutfitCategory::Apron));
  d->advance(2);
  EXPECT_FLOAT_EQ(level->dressTab->getScaleX(), mid);
  EXPECT_EQ(level->dressTab->getNumberOfRunningActions(), 0u);
}
