// Level 6 played through: one guest from the walk-in to the next guest's
// scene, and six guests to the level-complete burst.
#include "audio/audio_engine.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "level6_fixture.h"

using namespace l6test;
using tide::Vec2;

TEST_F(Level6, OneGuestFromWalkInToTheNextGuest) {
  const int first = level->guestNumber;
  ASSERT_GE(first, 1);
  ASSERT_LE(first, 6);
  EXPECT_EQ(CharDone[first], 1);
  waitUntil(3.1);
  shot("1-walk-in");

  bagsToTrolley();
  EXPECT_EQ(level->bagsOnTrolley, 3);
  EXPECT_EQ(playedCount("beg put ib trolly.mp3"), 3);
  EXPECT_FLOAT_EQ(level->passportClosed->getScaleX(), 1);
  EXPECT_EQ(playedCount("GIVE THE IDENTITY PROVE .mp3"), 1);
  shot("2-bags-on-trolley");

  passportToScanner();
  EXPECT_FALSE(level->passportClosed->isVisible());
  EXPECT_TRUE(level->scannerOpen->isVisible());
  EXPECT_EQ(playedCount("scanning.mp3"), 1);
  ASSERT_TRUE(level->formOpen);
  ASSERT_NE(level->hintPicture, nullptr);
  EXPECT_EQ(level->hintPicture->textureSourceName(),
            "hint_room" + std::to_string(level->wantedChoice) + ".png");
  shot("3-form-room");

  answerForm();
  EXPECT_EQ(playedCount("VERY NICE .mp3"), 1);
  EXPECT_EQ(playedCount("GOIN G GOOD  .mp3"), 1);
  EXPECT_EQ(playedCount("PERFECT .mp3"), 1);
  EXPECT_EQ(playedCount("TRY AGAIN .mp3"), 0);
  EXPECT_FALSE(level->hintPopup->isVisible());
  ASSERT_TRUE(level->signingEnabled);
  ASSERT_NE(level->signatureTexture, nullptr);

  sign();
  EXPECT_EQ(level->okItem->getOpacity(), 255);
  EXPECT_EQ(playedCount("color paint.mp3"), 1);
  shot("4-signed");
  pressOk();
  EXPECT_FALSE(level->signingEnabled);
  EXPECT_TRUE(level->cardReady);
  d->advance(4.8);
  EXPECT_EQ(playedCount("COLLECT THE PRINT OUT .mp3"), 1);
  EXPECT_EQ(level->printedCard->getPosition(), Vec2(950, 205));
  EXPECT_TRUE(level->passportHand->isVisible());

  d->trace().clear();
  cardToGuest();
  EXPECT_FALSE(level->printedCard->isVisible());
  EXPECT_TRUE(level->cardHand->isVisible());
  EXPECT_EQ(CharDone[7], 1);
  EXPECT_EQ(playedCount("ENJOY YOUR STAY AT THE VOZ'U ZORUV .mp3"), 1);
  shot("5-card-handed");
  // Within a second the poll pulses the next arrow and bursts.
  d->advance(1.05);
  EXPECT_TRUE(nextArrowPulses());
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  // 3 s after the hand-over a fresh scene, at once, brings another guest.
  toNextGuest();
  EXPECT_FALSE(d->inTransition());
  EXPECT_NE(level->guestNumber, first);
  EXPECT_EQ(CharDone[7], 0);
  EXPECT_FALSE(nextArrowPulses());
}

TEST_F(Level6, SixGuestsThenTheLevelIsComplete) {
  std::vector<int> seen;
  for (int g = 1; g <= 6; ++g) {
    SCOPED_TRACE(g);
    seen.push_back(level->guestNumber);
    checkInGuest();
    ASSERT_EQ(CharDone[7], 1);
    if (g < 6) toNextGuest();
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The sixth card: the level-complete burst 0.1 s later in place of the
  // card's burst, the guest's own burst at the poll, and the scene stays. The
  // burst stops every other effect but the farewell, which plays to its end.
  int farewell = 0;
  for (auto& r : d->trace().records("sound"))
    if (r["op"] == "play" && r["file"] == "ENJOY YOUR STAY AT THE VOZ'U ZORUV .mp3")
      farewell = r["id"].get<int>();
  ASSERT_NE(farewell, 0);
  d->trace().clear();
  d->advance(1.1);
  EXPECT_EQ(stopAllCount(), 0);
  for (auto& r : d->trace().records("sound"))
    if (r["op"] == "stop") {
      EXPECT_NE(r["id"].get<int>(), farewell);
    }
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 2);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
  EXPECT_TRUE(tide::AudioEngine::get().isEffectPlaying(farewell));
  Phase_6* last = level;
  d->advance(2);
  bool ended = false;
  for (auto& r : d->trace().records("sound"))
    ended = ended || (r["op"] == "end" && r["id"].get<int>() == farewell);
  EXPECT_TRUE(ended);
  d->advance(3);
  EXPECT_EQ(current(), last);
  EXPECT_TRUE(nextArrowPulses());

  // A seventh entry in this run starts a new round of guests.
  enter();
  EXPECT_GE(level->guestNumber, 1);
  EXPECT_LE(level->guestNumber, 6);
  int drawn = 0;
  for (int n = 1; n <= 6; ++n) drawn += CharDone[n];
  EXPECT_EQ(drawn, 1);
}
