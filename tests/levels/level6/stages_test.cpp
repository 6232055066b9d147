// Level 6: the luggage, the passport and the card, let go short of their
// targets and picked when they may be; the move to the next guest.
#include "level6_fixture.h"

using namespace l6test;
using tide::Vec2;

TEST_F(Level6, BagOneOnlyAfterItsSlideAndNeverOnceLanded) {
  waitUntil(2.5);
  drag(bagGrip(1), kOverTrolley);
  EXPECT_EQ(level->bagsOnTrolley, 0);
  EXPECT_FALSE(level->bag1Held);
  waitUntil(3.1);
  drag(bagGrip(1), kOverTrolley);
  ASSERT_EQ(level->bagsOnTrolley, 1);
  d->advance(0.6);
  EXPECT_EQ(level->bags[1]->getPosition(), Vec2(905, 525));
  EXPECT_FLOAT_EQ(level->bags[1]->getRotation(), 90);
  drag(Vec2(905, 525), Vec2(300, 300));
  EXPECT_EQ(level->bagsOnTrolley, 1);
  EXPECT_EQ(level->bags[1]->getPosition(), Vec2(905, 525));
}

// Bags 2 and 3 are taken from the guest's hands by fixed rectangles, even
// before the guest has arrived.
TEST_F(Level6, HandBagsAreTakenByTheirRectangles) {
  waitUntil(1);
  down(bagGrip(2));
  EXPECT_TRUE(level->bag2Held);
  EXPECT_TRUE(level->bags[2]->isVisible());
  EXPECT_FALSE(level->handBags[2]->isVisible());
  EXPECT_EQ(playedCount("tap button in open passport window.mp3"), 1);
  // Taken before the walk-in ends, it shows at its home and stays where it
  // lands when the walk-in is over.
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(425, 450));
  up(bagGrip(2));
  drag(bagGrip(3), kOverTrolley);
  EXPECT_EQ(level->bagsOnTrolley, 1);
  waitUntil(3.5);
  EXPECT_EQ(level->bags[3]->getPosition(), Vec2(860, 488));
  EXPECT_TRUE(level->bags[3]->isVisible());
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(425, 450));
  // Taken again while it runs home from a short let-go: shown at home, and it
  // stays where it lands.
  drag(bagGrip(2), Vec2(600, 300));
  d->advance(0.1);
  down(bagGrip(2));
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(425, 450));
  move(kOverTrolley);
  up(kOverTrolley);
  EXPECT_EQ(level->bagsOnTrolley, 2);
  d->advance(0.6);
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(892, 574));
}

// A bag let go short goes home in 0.2 s; its hand comes back only while no bag
// has landed; the overlay's menu hides while a bag moves.
TEST_F(Level6, BagsLetGoShortGoHome) {
  waitUntil(3.1);
  dragHeld(bagGrip(3), Vec2(600, 300), 2);
  EXPECT_FALSE(level->settingPanel->panelMenu->isVisible());
  up(Vec2(600, 300));
  EXPECT_TRUE(level->settingPanel->panelMenu->isVisible());
  EXPECT_TRUE(level->bagHand3->isVisible());
  EXPECT_FLOAT_EQ(level->bagHand3->getScaleX(), 0.4f);
  EXPECT_TRUE(level->handBags[3]->isVisible());
  EXPECT_FALSE(level->bags[3]->isVisible());
  d->advance(0.25);
  EXPECT_EQ(level->bags[3]->getPosition(), Vec2(590, 445));

  drag(bagGrip(1), kOverTrolley);  // one landed
  drag(bagGrip(2), Vec2(600, 300));
  EXPECT_FALSE(level->bagHand2->isVisible());
  d->advance(0.25);
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(425, 450));
  EXPECT_EQ(level->bagsOnTrolley, 1);
}

TEST_F(Level6, ThirdBagInAnyOrderOpensThePassportStage) {
  waitUntil(3.1);
  for (int k : {3, 1}) drag(bagGrip(k), kOverTrolley);
  d->advance(0.6);
  EXPECT_FLOAT_EQ(level->passportClosed->getScaleX(), 0);
  EXPECT_FALSE(level->guideHand->isVisible());
  drag(bagGrip(2), kOverTrolley);
  d->advance(0.6);
  EXPECT_FLOAT_EQ(level->passportClosed->getScaleX(), 1);
  EXPECT_TRUE(level->guideHand->isVisible());
  EXPECT_EQ(playedCount("GIVE THE IDENTITY PROVE .mp3"), 1);
}

// The passport let go away from the scanner goes home; caught again on its way
// and let go again, it still ends at home.
TEST_F(Level6, PassportLetGoShortGoesHome) {
  bagsToTrolley();
  drag(Vec2(400, 510), Vec2(600, 200));
  EXPECT_TRUE(level->guideHand->isVisible());
  EXPECT_FALSE(level->arrow->isVisible());
  d->advance(0.1);
  const Vec2 caught = level->passportClosed->getPosition();
  ASSERT_NE(caught, Vec2(400, 510));
  down(caught);
  ASSERT_TRUE(level->passportHeld);
  up(caught);
  d->advance(0.3);
  EXPECT_EQ(level->passportClosed->getPosition(), Vec2(400, 510));
  // A drag that does not start on the passport leaves it.
  drag(Vec2(700, 600), kOverScanner);
  EXPECT_EQ(level->passportClosed->getPosition(), Vec2(400, 510));
  EXPECT_TRUE(level->passportClosed->isVisible());
}

// The card can be taken from the OK press on while it waits in the printer,
// not while it slides out; let go short it slides back in 0.5 s.
TEST_F(Level6, CardPickAndLetGo) {
  bagsToTrolley();
  passportToScanner();
  answerForm();
  pressOk();
  down(Vec2(900, 270));
  EXPECT_TRUE(level->cardHeld);
  up(Vec2(900, 270));
  d->advance(0.6);  // back at rest by the printer
  EXPECT_EQ(level->printedCard->getPosition(), Vec2(950, 205));
  d->advance(2.7);  // the printer has started; the card slides out
  down(Vec2(950, 205));
  EXPECT_FALSE(level->cardHeld);
  up(Vec2(950, 205));
  d->advance(1.5);
  ASSERT_EQ(level->printedCard->getNumberOfRunningActions(), 0u);
  dragHeld(Vec2(950, 205), Vec2(700, 300), 2);
  EXPECT_FALSE(level->guideHand->isVisible());
  EXPECT_FALSE(level->settingPanel->panelMenu->isVisible());
  up(Vec2(700, 300));
  EXPECT_TRUE(level->guideHand->isVisible());
  EXPECT_TRUE(level->settingPanel->panelMenu->isVisible());
  d->advance(0.55);
  EXPECT_EQ(level->printedCard->getPosition(), Vec2(950, 205));
  EXPECT_EQ(CharDone[7], 0);
  cardToGuest();
  EXPECT_EQ(CharDone[7], 1);
}

// Home in the last second before the next guest: the director is busy with
// the round fade, so no guest is drawn for a scene that never runs.
TEST_F(Level6, NoNextGuestWhileAnotherSceneChangeRuns) {
  checkInGuest();
  ASSERT_EQ(CharDone[7], 1);
  int drawn = 0;
  for (int n = 1; n <= 6; ++n) drawn += CharDone[n];
  d->advance(2.5);
  tap(Vec2(50, 718));  // home
  ASSERT_TRUE(d->inTransition());
  d->advance(2);
  int after = 0;
  for (int n = 1; n <= 6; ++n) after += CharDone[n];
  EXPECT_EQ(after, drawn);
  EXPECT_EQ(CharDone[7], 1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  EXPECT_EQ(d->trace().count("drop"), 0u);
}

// The passport at scale 0 still has a one-point box: a touch exactly at its
// place picks it (with the bag in the guest's hand there) before the luggage
// is in, and a drop on the scanner scans early.
TEST_F(Level6, PassportPointPickedBeforeTheLuggage) {
  waitUntil(3.1);
  down(Vec2(400, 510));
  EXPECT_TRUE(level->passportHeld);
  EXPECT_TRUE(level->bag2Held);
  move(kOverScanner);
  up(kOverScanner);
  EXPECT_FALSE(level->passportClosed->isVisible());
  EXPECT_EQ(level->bagsOnTrolley, 0);
  d->advance(0.6);
  EXPECT_TRUE(level->scannerOpen->isVisible());
  EXPECT_EQ(playedCount("scanning.mp3"), 1);
}

// A card handed over straight after OK, still in the printer: the printer
// still plays its clip and starts the guide hand 2 s after the press.
// A card taken before it is printed and held while the printer starts comes
// back to rest when let go, and can be handed over.
TEST_F(Level6, CardHeldThroughThePrinterStartComesBackToRest) {
  bagsToTrolley();
  passportToScanner();
  answerForm();
  pressOk();
  down(Vec2(900, 270));
  move(Vec2(300, 400));
  ASSERT_TRUE(level->cardHeld);
  d->advance(3.4);  // the printer started at 2 s, its slide at 3.2 s
  up(Vec2(300, 400));
  d->advance(2);
  EXPECT_EQ(level->printedCard->getPosition(), Vec2(950, 205));
  EXPECT_EQ(level->printedCard->getNumberOfRunningActions(), 0u);
  cardToGuest();
  EXPECT_EQ(CharDone[7], 1);
}

TEST_F(Level6, CardHandedBeforeItIsPrinted) {
  bagsToTrolley();
  passportToScanner();
  answerForm();
  pressOk();
  d->advance(0.1);
  const Vec2 hand = guestHandPoint();
  drag(Vec2(900, 270), Vec2(hand.x + 5, hand.y - 45), 8);
  ASSERT_EQ(CharDone[7], 1);
  d->trace().clear();
  d->advance(2);
  EXPECT_EQ(playedCount("COLLECT THE PRINT OUT .mp3"), 1);
  EXPECT_TRUE(level->guideHand->isVisible());
}
