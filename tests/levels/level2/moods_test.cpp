// The cleaner's moods in the dress-up: an idle expression every 4 s, sad after
// 35 s without a touch, and which touches wake her or hold the sad mood off.
#include "level2_fixture.h"
#include "skeleton/skeleton_node.h"

using namespace l2test;
using leveltest::currentAnimation;
using tide::Vec2;

TEST_F(Level2, IdleExpressionsFollowTheDrawEveryFourSeconds) {
  // The draw % 6 picks the row.
  expectLooks({{0, "EYE RIGHT.mp3", "Lookaround_Right_EB"},
               {7, "GIRL HAPPY.mp3", "Happy"},
               {14, "GIRL HAPPY.mp3", "Happy_EB"},
               {3, "EYE LEFT.mp3", "Lookaround_Left"},
               {4000000012u, "EYE RIGHT.mp3", "Lookaround_Right"},
               {5, nullptr, "Lookaround_Up"}},
              3, 4, "Ideal");
}

TEST_F(Level2, SadAfterThirtyFiveQuietSecondsAndAwakeAtTheNextTouch) {
  waitUntil(34.9);
  EXPECT_EQ(level->sadMode, 0);
  d->trace().clear();
  d->queueRandom({1, 0});  // the sad draw, then the idle draw of the same moment
  waitUntil(35.05);
  EXPECT_EQ(level->sadMode, 1);
  EXPECT_EQ(animationsQueued(), std::vector<std::string>{"Sad"});  // no expression while sad
  EXPECT_TRUE(played().empty());
  waitUntil(39.05);
  EXPECT_EQ(animationsQueued(), std::vector<std::string>{"Sad"});

  // A touch-down wakes her at once and leaves the sad timer running.
  d->trace().clear();
  down(Vec2(500, 650));
  EXPECT_EQ(level->sadMode, 0);
  EXPECT_EQ(currentAnimation(level->cleaner), "Ideal");
  EXPECT_EQ(d->trace().count("skeleton"), 2u);  // cleared, then the idle loop
  up(Vec2(500, 650));
  waitUntil(69.95);
  d->queueRandom({0});  // exactly 0: the one-shot before the sad loop
  waitUntil(70.05);     // 35 s after the last firing, not after the touch
  EXPECT_EQ(level->sadMode, 1);
  const std::vector<std::string> sad = animationsQueued();
  ASSERT_GE(sad.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(sad.end() - 2, sad.end()),
            (std::vector<std::string>{"Sad_EB", "Sad"}));
}

TEST_F(Level2, TouchesHoldTheSadMoodOffButButtonsDoNot) {
  struct Case {
    const char* what;
    bool isTab;  // a tab's button menu swallows the touch; an item's menu does not
    bool sadAt60;
  };
  const Case cases[] = {{"background", false, false}, {"tab", true, true}, {"item", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start(bvtest::gameConfig());
    openTab(OutfitCategory::Dress);  // a button: the sad timer keeps its first due time, 35 s
    waitUntil(30);
    const Vec2 at = k.isTab ? tabAt(OutfitCategory::Apron)
                    : std::string(k.what) == "item" ? itemAt(OutfitCategory::Dress, 1)
                                                    : Vec2(520, 620);
    tap(at);
    waitUntil(36);
    EXPECT_EQ(level->sadMode == 1, k.isTab);
    waitUntil(64.9);  // 35 s after the touch-up
    EXPECT_EQ(level->sadMode, k.isTab ? 1 : 0);
    waitUntil(65.1);
    EXPECT_EQ(level->sadMode, 1);
  }
}
