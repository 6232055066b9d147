// Level 6: the form's picks (right, wrong, the lock, the hints), the signature
// pad (strokes, trash, OK) and the printer's timeline.
#include <filesystem>

#include "gfx/render_texture.h"
#include "level6_fixture.h"
#include "toolkit/particle_setup.h"

using namespace l6test;
using tide::Vec2;

class Level6Form : public Level6 {
 protected:
  void SetUp() override {
    Level6::SetUp();
    bagsToTrolley();
    passportToScanner();
    d->trace().clear();
  }
  int wrong() const { return level->wantedChoice % 3 + 1; }
  int otherWrong() const { return (level->wantedChoice + 1) % 3 + 1; }
};

TEST_F(Level6Form, WrongRoomPicksAndTheirLock) {
  ASSERT_TRUE(level->roomStep);
  tap(option3(wrong()));
  EXPECT_EQ(playedCount("TRY AGAIN .mp3"), 1);
  EXPECT_EQ(playedCount("Tap Wrong Option.mp3"), 1);
  tide::Sprite* wiggling = level->roomButtons[wrong()];
  // Twice on the room page: 0.6 s. Touched again meanwhile: not recorded.
  d->advance(0.3);
  EXPECT_GT(wiggling->getNumberOfRunningActions(), 0u);
  tap(option3(wrong()));
  EXPECT_EQ(playedCount("Tap Wrong Option.mp3"), 1);
  // Another wrong button within 1 s of the first: only the tap clip.
  tap(option3(otherWrong()));
  EXPECT_EQ(playedCount("TRY AGAIN .mp3"), 1);
  EXPECT_EQ(playedCount("Tap Wrong Option.mp3"), 2);
  EXPECT_EQ(level->selectedRoom, otherWrong());
  // The wrong pick stays recorded: a tap off the buttons, once the wiggle is
  // over and the lock free, repeats the feedback.
  d->advance(1.1);
  EXPECT_FLOAT_EQ(wiggling->getRotation(), 0);
  tap(Vec2(900, 650));
  EXPECT_EQ(playedCount("TRY AGAIN .mp3"), 2);
  // The right button advances the page.
  tap(option3(level->wantedChoice));
  EXPECT_FALSE(level->roomStep);
  d->advance(0.6);
  EXPECT_TRUE(level->bedStep);
  EXPECT_EQ(playedCount("VERY NICE .mp3"), 1);
}

TEST_F(Level6Form, EachRightPickDrawsTheNextHint) {
  // The form is drawn at 1.2, but its options answer at their authored places.
  d->advance(0.4);  // the form has popped up
  const Vec2 drawn = centre(level->roomButtons[1]);
  EXPECT_NEAR(drawn.x, 635.6, 0.01);
  EXPECT_NEAR(drawn.y, 457.2, 0.01);
  d->queueRandom({4});  // the bed wanted: 4 % 3 + 1 = 2
  tap(option3(level->wantedChoice));
  EXPECT_EQ(level->wantedChoice, 2);
  EXPECT_EQ(level->hintPicture->textureSourceName(), "hint_bed2.png");
  // Between the pages nothing is taken.
  tap(option3(2));
  EXPECT_EQ(level->selectedBed, 0);
  d->advance(0.6);
  // A bed button sounds at touch-down, right or wrong.
  down(option3(1));
  EXPECT_EQ(playedCount("tap button.mp3"), 1);
  up(option3(1));
  d->advance(1.1);
  d->queueRandom({7});  // the smoking wanted: 7 & 1 + 1 = 2
  tap(option3(2));
  EXPECT_EQ(playedCount("GOIN G GOOD  .mp3"), 1);
  EXPECT_EQ(level->hintPicture->textureSourceName(), "hint_smoking_2.png");
  d->advance(0.6);
  ASSERT_TRUE(level->smokingStep);
  d->queueRandom({0});  // the food wanted: 1
  const std::size_t clips = played().size();
  tap(option2(2));
  EXPECT_EQ(played().size(), clips);  // the right smoking pick is silent
  EXPECT_EQ(level->hintPicture->textureSourceName(), "hint_food1.png");
  d->advance(0.6);
  tap(option3(1));
  EXPECT_EQ(playedCount("PERFECT .mp3"), 1);
  EXPECT_FALSE(level->hintPopup->isVisible());
  d->advance(0.6);
  EXPECT_TRUE(level->signingEnabled);
  EXPECT_EQ(playedCount("NEED TO SIGN HERE .mp3"), 1);
}

// A wrong pick wiggles its button twice on the room page (0.6 s) and once on
// the later pages (0.3 s); the page stays open and the right pick advances it.
TEST_F(Level6Form, WrongPicksWiggleTwiceOnTheRoomPageOnceOnTheOthers) {
  struct Case {
    const char* page;
    bool Phase_6::*live;
    tide::Sprite* (Phase_6::*buttons)[4];
    int count;
    bool twice;
  };
  const Case cases[] = {
      {"room", &Phase_6::roomStep, &Phase_6::roomButtons, 3, true},
      {"bed", &Phase_6::bedStep, &Phase_6::bedButtons, 3, false},
      {"smoking", &Phase_6::smokingStep, &Phase_6::smokingButtons, 2, false},
      {"food", &Phase_6::foodStep, &Phase_6::foodButtons, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(level->*c.live);
    const auto at = [&](int i) { return c.count == 3 ? option3(i) : option2(i); };
    const int wrongOne = level->wantedChoice % c.count + 1;
    tide::Sprite* wiggling = (level->*c.buttons)[wrongOne];
    tap(at(wrongOne));
    d->advance(0.45);
    EXPECT_EQ(wiggling->getNumberOfRunningActions() > 0, c.twice);
    d->advance(0.3);
    EXPECT_EQ(wiggling->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(wiggling->getRotation(), 0);
    EXPECT_TRUE(level->*c.live);
    d->advance(0.5);  // the voice lock is free again
    tap(at(level->wantedChoice));
    EXPECT_FALSE(level->*c.live);
    d->advance(0.6);
  }
  EXPECT_TRUE(level->signingEnabled);
  EXPECT_EQ(playedCount("TRY AGAIN .mp3"), 4);
  EXPECT_EQ(playedCount("Tap Wrong Option.mp3"), 4);
}

class Level6Pad : public Level6Form {
 protected:
  void SetUp() override {
    Level6Form::SetUp();
    answerForm();
    d->trace().clear();
  }
};

TEST_F(Level6Pad, StrokesStampTowardThePreviousPoint) {
  ASSERT_NE(level->signatureTexture, nullptr);
  EXPECT_EQ(level->signatureTexture->pixelsWide(), 211);
  EXPECT_EQ(level->signatureTexture->pixelsHigh(), 48);
  EXPECT_EQ(level->trashItem->getOpacity(), 150);
  // Before any stamping move the target square is not placed: a still move
  // at the brush's resting point changes nothing.
  down(Vec2(530, 300));
  move(Vec2(530.5f, 300));
  EXPECT_EQ(level->okItem->getOpacity(), 150);
  // A 40-unit move: 40 stamps 1 unit apart, from the current point back; the
  // last at 39 units.
  move(Vec2(570.5f, 300));
  EXPECT_NEAR(level->chalkBrush->getPositionX(), 570.5f - 39 - 530, 1e-3);
  EXPECT_EQ(level->okItem->getOpacity(), 150);  // not in the square yet
  up(Vec2(570.5f, 300));
  sign();
  EXPECT_EQ(level->okItem->getOpacity(), 255);
  EXPECT_EQ(level->trashItem->getOpacity(), 255);
  EXPECT_EQ(playedCount("color paint.mp3"), 1);
  sign();  // within the 1 s lock: silent
  EXPECT_EQ(playedCount("color paint.mp3"), 1);
  d->advance(1.0);
  sign();
  EXPECT_EQ(playedCount("color paint.mp3"), 2);
}

TEST_F(Level6Pad, TrashClearsAndDimsButKeepsSigning) {
  pressTrash();  // on an empty pad too
  EXPECT_EQ(playedCount("Other button.mp3"), 1);
  EXPECT_EQ(level->trashItem->getOpacity(), 155);
  EXPECT_EQ(level->okItem->getOpacity(), 155);
  EXPECT_TRUE(level->signingEnabled);
  sign();
  EXPECT_EQ(level->okItem->getOpacity(), 255);
}

// OK on an empty pad ends the signing; a second OK repeats the clips and the
// closing, and the printer still starts once. The timeline from the press:
// the hand's burst at 2 s, then the printer, then the card's burst at 3.6 s.
TEST_F(Level6Pad, OkClosesTheFormAndStartsThePrinterOnce) {
  pressOk();
  const double ok = since();
  EXPECT_FALSE(level->signingEnabled);
  EXPECT_TRUE(level->cardReady);
  EXPECT_EQ(playedCount("THAT'S PERFECT .mp3"), 1);
  const tide::Vec2 brush = level->chalkBrush->getPosition();
  sign();  // no strokes after OK
  EXPECT_EQ(level->chalkBrush->getPosition(), brush);
  d->advance(0.2);
  pressOk();
  EXPECT_EQ(playedCount("THAT'S PERFECT .mp3"), 2);
  EXPECT_EQ(playedCount("window pop up close.mp3"), 2);
  waitUntil(ok + 1.9);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
  waitUntil(ok + 2.02);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);  // the hand's burst
  EXPECT_EQ(playedCount("COLLECT THE PRINT OUT .mp3"), 1);
  EXPECT_EQ(playedCount("ticket machine.mp3"), 1);
  waitUntil(ok + 3.55);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  waitUntil(ok + 3.65);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 2);  // the card's, at its resting point
  EXPECT_EQ(level->particleSetup->burstPosition, Vec2(950, 205));
  waitUntil(ok + 5);
  EXPECT_EQ(playedCount("COLLECT THE PRINT OUT .mp3"), 1);
  EXPECT_FLOAT_EQ(level->formLayer->getScaleX(), 0);
  EXPECT_TRUE(level->printLabel->isVisible());  // visible again after its blinks
  EXPECT_TRUE(level->monitor->isVisible());
  EXPECT_TRUE(level->passportHand->isVisible());
  EXPECT_FALSE(level->passportOpen->isVisible());
}

// On a phone-class frame the stamps stand 410 (not 530) left of the finger,
// and the target square is 50 x 50, 150 below the sign box's position.
class Level6PhonePad : public Level6 {
 protected:
  void SetUp() override {
    startOnPhone();
    bagsToTrolley();
    passportToScanner();
    answerForm();
    d->trace().clear();
  }
};

TEST_F(Level6PhonePad, StampsStandFurtherRightAndTheSquareLower) {
  ASSERT_TRUE(isIphone5);
  ASSERT_TRUE(level->signingEnabled);
  EXPECT_EQ(level->okItem->getOpacity(), 150);
  // A 40-unit move: the last stamp 39 units back from the finger.
  down(Vec2(520, 270));
  move(Vec2(560, 270));
  EXPECT_NEAR(level->chalkBrush->getPositionX(), 521 - 410, 1e-3);
  EXPECT_NEAR(level->chalkBrush->getPositionY(), 270 - 300, 1e-3);
  // There it meets the square (100, -60, 50, 50), which the tablet's
  // (100, -10, 25, 25) would miss.
  EXPECT_EQ(level->signatureRect, tide::Rect(100, -60, 50, 50));
  EXPECT_EQ(level->okItem->getOpacity(), 255);
  EXPECT_EQ(level->trashItem->getOpacity(), 255);
  EXPECT_EQ(playedCount("color paint.mp3"), 1);
  up(Vec2(560, 270));
}

// A sign-box picture too small for a drawing surface: the pad opens without
// one and strokes, trash and OK go on without drawing.
class Level6TinyPad : public Level6 {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / "bv_level6_tiny_pad";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(BV_PACK_DIR) / "White_square1.png",
                               dir / "phase_6_sign_box.png",
                               std::filesystem::copy_options::overwrite_existing);
    tide::HeadlessConfig c = bvtest::gameConfig();
    c.assetDirs.insert(c.assetDirs.begin(), dir.string());
    startLevel(6, std::move(c));
  }
  void TearDown() override {
    Level6::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(Level6TinyPad, NoDrawingSurfaceAndTheCheckInGoesOn) {
  bagsToTrolley();
  passportToScanner();
  answerForm();
  ASSERT_TRUE(level->signingEnabled);
  EXPECT_EQ(level->signatureTexture, nullptr);
  sign();
  pressTrash();
  pressOk();
  EXPECT_TRUE(level->cardReady);
  d->advance(4.8);
  cardToGuest();
  EXPECT_EQ(CharDone[7], 1);
}
