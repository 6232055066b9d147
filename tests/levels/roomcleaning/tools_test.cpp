// The rubbing tools: the vacuum's strokes, bursts and clip guard, and the
// duster's spots.
#include "room_fixture.h"

using namespace roomtest;

namespace {

// Counts the trace records of one kind that match both operation and file. A record without a file
// reads as an empty string, so it does not match a named file and does not throw.
int traced(tide::HeadlessDriver& d, const char* ev, const char* op, const std::string& file) {
  int n = 0;
  for (auto& r : d.trace().records(ev)) n += r["op"] == op && r.value("file", "") == file;
  return n;
}

// Fingers whose nozzle (70, 10 from the finger) meets one patch only.
constexpr Vec2 kOverPatchA{430, 203};
constexpr Vec2 kOverPatchB{610, 201};
constexpr Vec2 kAwayFromPatches{300, 600};

}  // namespace

class RoomVacuum : public Room {
 protected:
  // The base set-up comes first because it creates the level and the player. The trace is cleared
  // last, so each test counts only what happens from the vacuum step on.
  void SetUp() override {
    Room::SetUp();
    waitUntil(2.7);
    p->playToVacuum();
    d->trace().clear();
  }
};

TEST_F(RoomVacuum, APatchFadesAtItsCountsAndEveryMovePuffs) {
  struct Step {
    // Cumulative, so the loop rubs only the difference from the step before: 33 then 34 means one
    // more move, which pins the exact move at which the opacity changes.
    int moves;  // in all, since the pick-up
    uint8_t opacity;
  };
  struct Case {
    int patch;
    Vec2 finger;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {1, kOverPatchA, {{33, 255}, {34, 200}, {44, 150}, {54, 50}, {63, 50}, {64, 0}}},
      {2, kOverPatchB, {{23, 255}, {24, 200}, {34, 150}, {44, 50}, {53, 50}, {54, 0}}},
  };
  // Both cases run in one scene without a restart, so the row order matters: patch 1 is clean
  // before patch 2 starts, and the dusting clip is expected only in the second round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    d->trace().clear();
    down(L::kToolRest);
    EXPECT_TRUE(level->vacuum_held);
    EXPECT_TRUE(level->patch_arrows[1]->isVisible());
    int done = 0;
    for (const Step& s : c.steps) {
      p->rub(c.finger, s.moves - done);
      done = s.moves;
      EXPECT_EQ(level->vacuum_patches[c.patch]->getOpacity(), s.opacity) << s.moves;
    }
    EXPECT_TRUE(level->patch_clean[c.patch]);
    // One burst per move and none for the pick-up: 64 for the first patch, 54 for the second.
    EXPECT_EQ(traced(*d, "particles", "create", "Dryer_Update.plist"), done);
    // The step ends with the second patch clean, whichever it is.
    EXPECT_EQ(playedCount("AW NEED TO DO DUSTING .mp3"), c.patch == 2 ? 1 : 0);
    up(c.finger);
  }
  // The count runs one ahead of the moves, so 64 moves read 65. Being unchanged after the second
  // case, it also shows that kOverPatchB never touched patch 1.
  EXPECT_EQ(level->patch_strokes[1], 65);
}

TEST_F(RoomVacuum, LongVacuumingKeepsTheBurstsBoundedAndTheReleaseStillPuffs) {
  down(L::kToolRest);
  int most = 0;
  // At one frame a move this is about ten seconds of vacuuming. The x position runs from 300 to
  // 499 and wraps, staying clear of the patches.
  for (int i = 0; i < 600; ++i) {
    move(Vec2(kAwayFromPatches.x + float(i % 200), kAwayFromPatches.y));
    // Sampled after every move to catch the peak; a count taken only at the end could miss a
    // pile-up in between.
    most = std::max(most, systems("Dryer_Update.plist"));
  }
  EXPECT_EQ(traced(*d, "particles", "create", "Dryer_Update.plist"), 600);
  EXPECT_LE(most, 120);
  EXPECT_GE(most, 30);  // the live ones stay until they have played
  tide::ParticleSystem* last = level->vacuum_particle;
  ASSERT_NE(last, nullptr);
  d->advance(3);  // the finger rests: the held burst has finished
  // The newest burst stays a child of the level even after it has played out, which is what lets
  // the release restart it instead of creating another.
  EXPECT_EQ(last->getParent(), level);
  d->trace().clear();
  up(kAwayFromPatches);
  EXPECT_EQ(traced(*d, "particles", "restart", "Dryer_Update.plist"), 1);
  EXPECT_TRUE(last->isActive());
  EXPECT_EQ(level->vacuum->getPosition(), L::kToolRest);
  EXPECT_FALSE(level->vacuum_in_use->isVisible());
  d->advance(2);
  EXPECT_LE(systems("Dryer_Update.plist"), 1);
}

TEST_F(RoomVacuum, TheClipSoundsAtMostHalfASecondAndStartsAgainOnTheNextMove) {
  down(L::kToolRest);
  // 59 moves take about 0.98 s: the first play is cut at half a second, the next move starts the
  // second, and the count is taken before that one's own half second is over.
  p->rub(kAwayFromPatches, 59);  // about one second of moves
  EXPECT_EQ(playedCount("vaccume cleaner.mp3"), 2);
  int cut = 0;
  for (auto& r : d->trace().records("sound")) cut += r["op"] == "stop" && r["hit"] == true;
  EXPECT_EQ(cut, 1);  // the first cut mid-clip; the second is still playing
  up(kAwayFromPatches);
}

TEST_F(RoomVacuum, NoPickUpInTheSecondBeforeTheHandOver) {
  down(L::kToolRest);
  // Both patches count the same moves: patch 2 is clean at move 54 and patch 1 at move 64, which
  // ends the hold while the finger is still down.
  p->rub(RoomPlayer::overBothPatches(), 64);
  EXPECT_FALSE(level->vacuum_held);
  EXPECT_EQ(playedCount("AW NEED TO DO DUSTING .mp3"), 1);
  EXPECT_EQ(level->vacuum_in_use->getPosition(), L::kToolRest);
  up(RoomPlayer::overBothPatches());
  EXPECT_TRUE(level->vacuum_step_open);  // the hand-over comes 1 s after the first patch
  d->trace().clear();
  // The step is still open here, so it is the two clean patches, not a closed step, that must
  // refuse this pick-up.
  down(L::kToolRest);
  EXPECT_FALSE(level->vacuum_held);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  up(L::kToolRest);
  d->advance(1.2);
  EXPECT_FALSE(level->vacuum_step_open);
  d->advance(0.6);
  EXPECT_EQ(level->vacuum->getPosition(), RoomPlayer::at(L::kVacuumOut));
  EXPECT_EQ(level->vacuum_in_use->getPosition(), RoomPlayer::at(L::kVacuumOut));
  // Any one of the three clips may be the praise, so the counts are summed: none about 1.8 s after
  // the release, exactly one after 3.1 s.
  EXPECT_EQ(playedCount("PERFECT .mp3") + playedCount("GOOD JOB .mp3") +
                playedCount("WELL DONE .mp3"),
            0);
  d->advance(1.3);  // the praise, 3 s after the second patch
  EXPECT_EQ(playedCount("PERFECT .mp3") + playedCount("GOOD JOB .mp3") +
                playedCount("WELL DONE .mp3"),
            1);
}

TEST_F(RoomVacuum, AReleaseSendsItBackAndTheCountsGoOn) {
  down(L::kToolRest);
  p->rub(kOverPatchA, 20);
  up(kOverPatchA);
  EXPECT_EQ(level->vacuum_in_use->getPosition(), L::kToolRest);
  EXPECT_EQ(level->vacuum_nozzle->getPosition(), L::kToolRest);
  EXPECT_FALSE(level->patch_arrows[1]->isVisible());
  // The two short waits bracket the hand's 0.1 s delay: still hidden at 0.05 s, visible at 0.15 s.
  d->advance(0.05);
  EXPECT_FALSE(level->tool_hint_hand->isVisible());
  d->advance(0.1);
  EXPECT_TRUE(level->tool_hint_hand->isVisible());
  down(L::kToolRest);
  // With the 20 moves before the release this makes 34, which reads as 35 strokes and opacity 200,
  // the same as 34 moves in one drag.
  p->rub(kOverPatchA, 14);
  EXPECT_EQ(level->patch_strokes[1], 35);
  EXPECT_EQ(level->vacuum_patches[1]->getOpacity(), 200);
  up(kOverPatchA);
}

class RoomDusting : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    waitUntil(2.7);
    p->playToVacuum();
    // Its closing 3.6 s wait brings the duster to the tool rest, where the tests pick it up.
    p->vacuumRoom();
    d->trace().clear();
  }
};

TEST_F(RoomDusting, SpotsFadeAtTenAndTwentyAndVanishAtThirtyFive) {
  down(L::kToolRest);
  EXPECT_TRUE(level->duster_held);
  const struct {
    int moves;
    uint8_t opacity;
  } steps[] = {{8, 255}, {9, 200}, {19, 150}, {33, 150}};
  int done = 0;
  for (const auto& s : steps) {
    p->rub(RoomPlayer::overSpot(3), s.moves - done);
    done = s.moves;
    EXPECT_EQ(level->dust_spots[3]->getOpacity(), s.opacity) << s.moves;
  }
  EXPECT_FALSE(level->spot_clean[3]);
  d->trace().clear();
  p->rub(RoomPlayer::overSpot(3), 1);
  EXPECT_TRUE(level->spot_clean[3]);
  EXPECT_FLOAT_EQ(level->dust_spots[3]->getScaleX(), 0);
  EXPECT_EQ(level->spot_arrows[3]->getLocalZOrder(), -1);  // behind the room from now on
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(level->completion_particle->getPosition(), L::kSpotBurst[3]);
  // A clean spot is a point: a tip over it still counts and makes her look.
  d->trace().clear();
  p->rub(Vec2(L::kSpot[3].x - 40, L::kSpot[3].y - 90), 2);
  // 34 moves and these 2 make 37 strokes: the count runs on past 35, yet the burst clip is not
  // played again.
  EXPECT_EQ(level->spot_strokes[3], 37);
  EXPECT_EQ(currentAnimation(level->cleaner), "Lookaround_Left");
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
  up(RoomPlayer::overSpot(3));
}

TEST_F(RoomDusting, SpotTwoTurnsTheDusterEarlyAndTheLastSpotEndsTheDrag) {
  down(L::kToolRest);
  p->rub(RoomPlayer::overSpot(2), 34);
  EXPECT_EQ(textureOf(level->duster), "phase2_tool-after-used.png");
  EXPECT_FALSE(level->spot_clean[1]);
  // Spots 1, 3 and 4 follow in the same drag. The last one must drop the duster with the finger
  // still down, so the later release finds nothing to move.
  for (int k : {1, 3, 4}) p->rub(RoomPlayer::overSpot(k), 34);
  EXPECT_FALSE(level->duster_held);
  EXPECT_TRUE(level->dusting_done);
  EXPECT_EQ(level->duster->getPosition(), L::kToolRest);
  up(RoomPlayer::overSpot(4));
  EXPECT_EQ(level->duster->getPosition(), L::kToolRest);
  down(L::kToolRest);  // it cannot be picked up again
  EXPECT_FALSE(level->duster_held);
  up(L::kToolRest);
  d->advance(2.1);
  EXPECT_EQ(level->basin_state, 22);
  EXPECT_TRUE(level->basin_hand->isVisible());
  EXPECT_EQ(level->duster->getPosition(), L::kDusterGone);
}
