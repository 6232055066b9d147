// The cleaner's moods in level 7: an idle look every 4 s, sad after 35 quiet
// seconds, and which touches wake her or hold the sad mood off.
#include "level7_fixture.h"
#include "skeleton/skeleton_node.h"

using namespace l7test;
using leveltest::currentAnimation;
using tide::Vec2;

TEST_F(Level7, IdleLooksFollowTheDrawEveryFourSeconds) {
  // The draw % 7 picks the row; "Lookaround_Left" with its voice has two.
  expectLooks({{0, nullptr, "Happy"},
               {8, nullptr, "Happy_EB"},
               {2, nullptr, "Ideal_EB"},
               {3, "EYE DOWN.mp3", "Lookaround_Down"},
               {4, "EYE LEFT.mp3", "Lookaround_Left"},
               {5, nullptr, "Lookaround_Down_EB"},
               {4000000003u, "EYE LEFT.mp3", "Lookaround_Left"}},
              3, 4, "Ideal");
}

TEST_F(Level7, SadAfterThirtyFiveQuietSecondsAndAwakeAtTheNextTouch) {
  waitUntil(34.9);
  d->trace().clear();
  // At 35 s the look (armed first) draws, then the sad mood: exactly 0 gives
  // its one-shot first.
  d->queueRandom({0, 0});
  waitUntil(35.05);
  EXPECT_EQ(level->isSad, 1);
  EXPECT_EQ(animationsQueued(), (std::vector<std::string>{"Happy", "Ideal", "Sad_EB", "Sad"}));
  // While sad the looks neither play nor draw.
  d->trace().clear();
  waitUntil(39.05);
  EXPECT_TRUE(animationsQueued().empty());
  EXPECT_EQ(d->trace().count("random"), 0u);
  // A touch-down wakes her with the setup pose; the sad timer runs on.
  down(Vec2(500, 300));
  EXPECT_EQ(level->isSad, 0);
  EXPECT_EQ(currentAnimation(level->cleaner), "Ideal");
  up(Vec2(500, 300));
  waitUntil(69.95);
  EXPECT_EQ(level->isSad, 0);
  d->queueRandom({1});
  waitUntil(70.05);  // 35 s after its last firing
  EXPECT_EQ(level->isSad, 1);
}

TEST_F(Level7, PagingButtonsDoNotReachTheLevelButCategoryButtonsDo) {
  struct Case {
    const char* what;
    bool paging;
  };
  const Case cases[] = {{"paging button", true}, {"category button", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start(bvtest::gameConfig());
    waitUntil(30);
    const Vec2 at = k.paging ? categoryNextAt() : categoryAt(kWindow);
    const Vec2 before = level->touchPoint;
    tap(at);
    EXPECT_EQ(level->touchPoint == at, !k.paging);
    EXPECT_EQ(level->touchPoint == before, k.paging);
    waitUntil(35.1);
    EXPECT_EQ(level->isSad == 1, k.paging);  // only a touch the level saw holds it off
  }
}
