// The room's frame: the cleaner's outfit and moods, the back key, the hint
// pointer and the timers the steps cancel.
#include <vector>

#include "app/globals.h"
#include "core/random.h"
#include "levels/level2/outfit.h"
#include "room_fixture.h"

using namespace roomtest;

namespace {

using leveltest::slotOf;
using leveltest::SlotView;

// Animations queued or set on the cleaner since the trace was cleared.
std::vector<std::string> queued(tide::HeadlessDriver& d) {
  std::vector<std::string> out;
  for (auto& r : d.trace().records("skeleton"))
    if (r["op"] == "add" || r["op"] == "set") out.push_back(r["name"].get<std::string>());
  return out;
}

// Empty floor, away from every object of every step.
constexpr Vec2 kEmptyFloor{300, 640};

}  // namespace

TEST_F(Room, TheCleanerWearsTheOutfitGlobalsUnrotatedAndMirrored) {
  struct Case {
    int dress, apron, shoes;
    const char *dressFront, *apronBack, *leftShoe;
  };
  const Case cases[] = {
      {4, 5, 1, "phase2_character_dress-front04.png", "phase2_character_aron-back05.png",
       "shoes01-L.png"},
      {2, 6, 3, "phase2_character_dress-front02.png", "phase2_character_aron-back06.png",
       "shoes03-L.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dressFront);
    dress_check = c.dress;
    cap_check = c.apron;
    shose_check = c.shoes;
    startRoom();
    EXPECT_EQ(slotOf(level->cleaner, "Dress").picture, c.dressFront);
    EXPECT_EQ(slotOf(level->cleaner, "Aron_Back").picture, c.apronBack);
    EXPECT_EQ(slotOf(level->cleaner, "L_shoes").picture, c.leftShoe);
    for (const OutfitSlot& row : OutfitSlotTable)
      EXPECT_FLOAT_EQ(slotOf(level->cleaner, row.slot).rotation, 0) << row.slot;
    EXPECT_EQ(dress_check, c.dress);  // read, never written
  }
  EXPECT_FLOAT_EQ(level->cleaner->getScaleX(), -0.9f);
  EXPECT_FLOAT_EQ(level->cleaner->getScaleY(), 0.95f);
  EXPECT_EQ(level->cleaner->getPosition(), L::kCleanerStart);
  ASSERT_NE(level->cleaner_shadow, nullptr);
  EXPECT_EQ(level->cleaner_shadow->GetBoneName(), "Leg");
}

TEST_F(Room, TheBackKeyWaitsTwoSecondsThenFadesToThePickerOnce) {
  waitUntil(1.9);
  backKey();
  EXPECT_FALSE(d->inTransition());
  EXPECT_EQ(stopAllCount(), 0);
  waitUntil(2.1);
  backKey();
  backKey();  // a second press while the fade runs changes nothing
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_EQ(stopAllCount(), 2);  // the room's, then the level screen's own at its set-up
  d->advance(1.1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}

TEST_F(Room, TheHintPointerIsTheScenesWhileItLivesAndNullOnceItIsGone) {
  EXPECT_EQ(bath_hint, level->hintLayer);
  EXPECT_EQ(level->hintLayer->getLocalZOrder(), 40);
  tide::Scene* empty = tide::Scene::create();
  empty->addChild(tide::Layer::create());
  tide::Director::get().replaceScene(empty);
  d->step(2);
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(bath_hint, nullptr);
}

TEST_F(Room, IdleExpressionsFollowTheDrawEveryFourSeconds) {
  struct Row {
    const char* voice;  // null: none
    const char* look;
  };
  const Row rows[5] = {{"EYE DOWN.mp3", "Lookaround_Right_EB"},
                       {"AHA.mp3", "Happy"},
                       {"AHA.mp3", "Happy_EB"},
                       {nullptr, "Lookaround_Left"},
                       {"EYE RIGHT.mp3", "Lookaround_Right"}};
  d->queueRandom({0, 1, 2, 3, 4});
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r + 1);
    waitUntil(2.95 + 4 * r);
    d->trace().clear();
    d->advance(0.1);
    const std::vector<std::string> q = queued(*d);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0], rows[r].look);
    EXPECT_EQ(q[1], "Ideal");
    const std::vector<std::string> clips = played();
    if (rows[r].voice) {
      EXPECT_EQ(playedCount(rows[r].voice), 1);
    } else {
      for (const char* v : {"EYE DOWN.mp3", "AHA.mp3", "EYE RIGHT.mp3"})
        EXPECT_EQ(playedCount(v), 0);
    }
  }
}

// Nine idle draws (3 s to 35 s), then the sad draw at 35 s.
TEST_F(Room, ASadSpellStopsTheIdleLooksUntilATouchAndKeepsItsRhythm) {
  struct Case {
    uint32_t draw;
    const char* sad;  // null: nothing queued
  };
  const Case cases[] = {{0, "Sad"}, {1, "Sad_EB"}, {2, nullptr}, {8, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    startRoom();
    std::vector<uint32_t> draws(9, 3);  // r = 4: a look without a voice
    draws.push_back(c.draw);
    d->queueRandom(draws);
    waitUntil(34.9);
    d->trace().clear();
    d->advance(0.2);
    EXPECT_EQ(level->cleaner_sad, 1);
    std::vector<std::string> q = queued(*d);
    ASSERT_GE(q.size(), 2u);  // the last idle look, then the sad one or none
    EXPECT_EQ(q.size(), c.sad ? 3u : 2u);
    if (c.sad) {
      EXPECT_EQ(q.back(), c.sad);
    }
    d->trace().clear();
    d->advance(4.1);  // the idle timer fires at 39 s and does nothing
    EXPECT_TRUE(queued(*d).empty());
  }
  // A touch-down while sad brings "Ideal" back without cancelling the sad
  // timer; a still release keeps its due time, so she is sad again at 70 s.
  d->trace().clear();
  down(kEmptyFloor);
  EXPECT_EQ(level->cleaner_sad, 0);
  EXPECT_EQ(queued(*d), std::vector<std::string>{"Ideal"});
  up(kEmptyFloor);
  waitUntil(69.9);
  EXPECT_EQ(level->cleaner_sad, 0);
  waitUntil(70.1);
  EXPECT_EQ(level->cleaner_sad, 1);
  // Not sad: a touch-down cancels the timer and the release arms it afresh.
  waitUntil(71);
  tap(kEmptyFloor);  // ends the sad spell; the timer keeps its 105 s
  waitUntil(72);
  tap(kEmptyFloor);  // cancelled and armed again: due at 107 s
  waitUntil(106.9);
  EXPECT_EQ(level->cleaner_sad, 0);
  waitUntil(107.1);
  EXPECT_EQ(level->cleaner_sad, 1);
}

TEST_F(Room, AnEmptyTouchIsClaimedAndOnlyRearmsTheSadTimer) {
  waitUntil(10);
  d->trace().clear();
  down(kEmptyFloor);
  EXPECT_FALSE(pending("ran_sed"));
  move(Vec2(kEmptyFloor.x + 20, kEmptyFloor.y));
  up(Vec2(kEmptyFloor.x + 20, kEmptyFloor.y));
  EXPECT_TRUE(pending("ran_sed"));
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(level->drag_state, 0);
  bool claimed = false;
  for (auto& r : d->trace().records("input"))
    for (auto& c : r["claims"])
      if (c["node"] == "phase2_bad_room_view" && c.value("claim", false)) claimed = true;
  EXPECT_TRUE(claimed);
}

TEST_F(Room, MakingTheBedCancelsTheIdleLooksForGoodButNotTheSadMood) {
  waitUntil(2.7);
  p->sweepFloor();
  EXPECT_TRUE(pending("rad_haappy"));
  p->makeBed();
  EXPECT_FALSE(pending("rad_haappy"));
  EXPECT_FALSE(pending("ran_sed"));  // the cover chooser's opening cancelled it too
  tap(kEmptyFloor);
  EXPECT_TRUE(pending("ran_sed"));
  EXPECT_FALSE(pending("rad_haappy"));
  d->advance(35.1);
  EXPECT_EQ(level->cleaner_sad, 1);
}
