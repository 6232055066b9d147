// Level 6: the three touch handlers with the luggage, the passport and the card,
// the hand-over, the move to the next guest and the level's end.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level6/phase_6.h"
#include "levels/level6/phase_6_layout.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_change.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace l6;

namespace {

// Keeps a placed object busy, so that its pick test (no running action) fails.
Action* settled() { return RepeatForever::create(DelayTime::create(0.2)); }

}  // namespace

// Turns the touch's view position into this layer's own coordinates. Each handler calls it first,
// because the pick and drag steps compare touchLocation, not the Touch, with boxes in the layer.
void Phase_6::convertTouch(Touch* touch) {
  touchLocation = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

// ---- touch-down ---------------------------------------------------------------------

bool Phase_6::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  moodOnTouchDown();
  pickBag();  // bag 1, else 2, else 3; the other steps each test their own state
  pickPassport();
  recordPicks();
  pickCard();
  return true;
}

void Phase_6::moodOnTouchDown() {
  levelkit::sadMoodTouchDown(sadMode, this, {"Phase_6::SadExression"}, {guestSkeleton}, "Ideal");
}

// Finds the bag under the finger and marks it held. Bag 1 is tested by its own box, bags 2 and 3
// by a fixed rectangle and their visible hand bag, so hiding the hand bag is what takes those two
// out of play.
void Phase_6::pickBag() {
  Sprite* hands[4] = {nullptr, bagHand1, bagHand2, bagHand3};
  bool* held[4] = {nullptr, &bag1Held, &bag2Held, &bag3Held};
  int k = 0;
  // Bag 1 must be at rest: it is refused while it moves, and for good once landed, since landBag
  // leaves an endless action running on it.
  if (bags[1]->getBoundingBox().containsPoint(touchLocation) && bags[1]->getNumberOfRunningActions() == 0)
    k = 1;
  else
    for (int b : {2, 3})
      if (!k && kHandBagRect[b].containsPoint(touchLocation) && handBags[b] && handBags[b]->isVisible())
        k = b;
  if (!k) return;
  *held[k] = true;
  if (k > 1) {
    // The loose bag shows at its home: a slide in or a run home still under
    // way is stopped, so its rest never carries the bag off the finger or,
    // once landed, off the trolley.
    bags[k]->stopActionByTag(kBagSlideTag);
    levelkit::sendHome(bags[k], kBagHome[k]);
    bags[k]->setVisible(true);
    handBags[k]->setVisible(false);
    hands[k]->setVisible(false);
  }
  // The drawing order has three stages: 5 on the pick, 15 from the first move, and the bag's own
  // number once it stands on the trolley.
  bags[k]->setLocalZOrder(5);
  arrow->setVisible(true);
  // Scale 0 puts the hint hand away for every bag. releaseBag gives it back at 0.4, but only while
  // the trolley is still empty.
  hands[k]->setScale(0);
  levelkit::playClip("tap button in open passport window.mp3");
}

void Phase_6::pickPassport() {
  if (!passportClosed->isVisible() || !passportClosed->getBoundingBox().containsPoint(touchLocation))
    return;
  passportHeld = true;
  guideHand->setVisible(false);
  passportClosed->setLocalZOrder(5);
  // Ends the loop of an earlier pick, so that repeated picks don't stack several endless moves on
  // one arrow.
  arrow->stopAllActions();
  arrow->setPosition(300, 250);
  arrow->setVisible(true);
  arrow->setRotation(90);
  // One round takes 1 s, from x 300 to 240 and back. It ends where it began, so the loop has no
  // jump.
  arrow->runAction(forever({MoveTo::create(0.5, Vec2(240, 250)), MoveTo::create(0.5, Vec2(300, 250))}));
  levelkit::playClip("tap button.mp3");
}

// Takes the card only when it is ready and at rest. After a release it can't be taken again until
// its 0.5 s move back has ended, and after the hand-over cardReady is false.
void Phase_6::pickCard() {
  if (!cardReady || printedCard->getNumberOfRunningActions() != 0 ||
      !printedCard->getBoundingBox().containsPoint(touchLocation))
    return;
  cardHeld = true;
  printedCard->setLocalZOrder(5);
  guideHand->setVisible(false);
  levelkit::playClip("pass out.mp3");
}

// ---- touch-move ---------------------------------------------------------------------

void Phase_6::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  strokes(touch);
  dragBag();
  dragPassport();
  dragCard();
}

// Carries the held bag and tests for the trolley on every move, not at touch-up. A bag lands as
// soon as its box meets the trolley's; one let go before that is sent home by releaseBag.
void Phase_6::dragBag() {
  const int k = bag1Held ? 1 : bag2Held ? 2 : bag3Held ? 3 : 0;
  if (!k) return;
  bags[k]->setPosition(touchLocation.x, touchLocation.y + kCarryLift);
  settingPanel->HideSettingPanel();
  bags[k]->setLocalZOrder(15);
  if (bags[k]->getBoundingBox().intersectsRect(trolleyFront->getBoundingBox())) landBag(k);
}

// Clearing the held flag here ends the drag under a finger that is still down: later moves skip
// the bag, and releaseBag finds nothing to send home.
void Phase_6::landBag(int k) {
  bool* held[4] = {nullptr, &bag1Held, &bag2Held, &bag3Held};
  Sprite* hands[4] = {nullptr, bagHand1, bagHand2, bagHand3};
  *held[k] = false;
  settingPanel->ShowSettingPanel();
  arrow->setVisible(false);
  hands[k]->setVisible(false);
  if (k > 1) {
    handBags[k]->setVisible(false);
    handBags[k]->setPosition(kParkedHandBag);
  }
  guestSkeleton->clearTracks();
  guestSkeleton->addAnimation(1, "Lookaround_Right", false);
  // From the carry order 15 down to 1, 2 or 3, so the bags overlap the same way on the trolley
  // whatever order they came in.
  bags[k]->setLocalZOrder(k);
  if (k == 1) bags[k]->setRotation(90);
  bags[k]->runAction(JumpTo::create(0.5, kBagDrop[k], 100, 1));
  // Runs beside the jump and never ends. Without it bag 1 would count as resting after 0.5 s and
  // could be picked off the trolley again.
  bags[k]->runAction(settled());
  ++bagsOnTrolley;
  // Uses the drop point and not the bag's position, because the jump there has only just started.
  particleSetup->ResetParticle(false, kBagDrop[k], 0.1f);
  levelkit::playClip("beg put ib trolly.mp3");
  // A landed bag can't be picked again, so each one counts once and the third landing opens the
  // passport step, in whatever order the bags came.
  if (bagsOnTrolley == 3) openPassportStage();
}

void Phase_6::openPassportStage() {
  passportClosed->runAction(EaseBounceInOut::create(ScaleTo::create(0.5, 1)));
  levelkit::playClip("GIVE THE IDENTITY PROVE .mp3");
  guideHand->stopAllActions();
  guideHand->setVisible(true);
  // The zero-time move takes the hand back to the guest while it is faded out, so the jump isn't
  // seen. One round lasts 0.3 + 1.5 + 0.8 + 0.5 = 3.1 s.
  guideHand->runAction(forever({MoveTo::create(0, kGuideAtGuest), FadeTo::create(0.3, 255),
                                MoveTo::create(1.5, kGuideAtScanner), FadeTo::create(0.8, 0),
                                DelayTime::create(0.5)}));
  arrow->setPosition(300, 250);
}

// The passport counts as delivered once its box touches the scanner's. The held flag is cleared so
// releasePassport won't send it home, and the passport is hidden so pickPassport refuses it from
// then on.
void Phase_6::dragPassport() {
  if (!passportHeld) return;
  passportClosed->setPosition(touchLocation.x, touchLocation.y + kCarryLift);
  settingPanel->HideSettingPanel();
  if (!passportClosed->getBoundingBox().intersectsRect(scannerClosed->getBoundingBox())) return;
  passportHeld = false;
  settingPanel->ShowSettingPanel();
  arrow->setVisible(false);
  passportClosed->setVisible(false);
  guideHand->setVisible(false);
  guestSkeleton->clearTracks();
  guestSkeleton->addAnimation(1, "Lookaround_Left", false);
  particleSetup->ResetParticle(false, kScannerAt, 0.1f);
  scheduleOnce(TIDE_TIMER(Phase_6::PassportScanAnimation), 0.5f);
  levelkit::playClip("scan machine door open.mp3");
  levelkit::playClip("SELECT THE CORRECT OPTIONS .mp3");
}

void Phase_6::dragCard() {
  if (!cardHeld) return;
  printedCard->setPosition(touchLocation.x, touchLocation.y + kCarryLift);
  // The target hand's position is in the skeleton's space, so it goes through world space into the
  // layer's, anew on each move. Without a hand the point lies so far off that the card can never
  // meet it.
  const Vec2 p = passportHand ? guestSkeleton->convertToWorldSpace(passportHand->getPosition())
                              : Vec2(-1e9f, -1e9f);
  const Vec2 at = convertToNodeSpace(p);
  settingPanel->HideSettingPanel();
  if (printedCard->getBoundingBox().intersectsRect(Rect(at.x, at.y, 10, 10))) handOver();
}

// Ends the guest's turn. Clearing both card flags keeps releaseCard from pulling the card back and
// pickCard from taking it again; then the guest, trolley and bags leave.
void Phase_6::handOver() {
  CharDone[7] = 1;
  settingPanel->ShowSettingPanel();
  cardHeld = false;
  cardReady = false;
  printedCard->setVisible(false);
  if (cardHand) cardHand->setVisible(true);
  guideHand->setVisible(false);
  // The sparkle goes to the card in the guest's hand, or to the guide's place at the guest when
  // the skeleton has no such hand.
  const Vec2 card = cardHand ? convertToNodeSpace(guestSkeleton->convertToWorldSpace(cardHand->getPosition()))
                             : kGuideAtGuest;
  particleSetup->ResetParticle(false, card, 0.1f);
  // The farewell outlasts the level-complete burst of the last guest.
  particleSetup->keptVoice = levelkit::playClip("ENJOY YOUR STAY AT THE VOZ'U ZORUV .mp3");
  // The 1 s wait and 2 s walk end together with the 3 s Navigate timer below, so the scene changes
  // when the guest has gone. Shortening that timer would cut the walk.
  guestSkeleton->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(2, kGuestGone)}));
  for (Sprite* t : {trolleyBack, trolleyFront}) t->runAction(MoveTo::create(2, kTrolleyOff));
  // The bags don't ride on the trolley's sprites, so each gets its own move with the trolley's 2 s
  // duration to leave in step with it.
  for (int k = 1; k <= 3; ++k) bags[k]->runAction(MoveTo::create(2, kBagGone[k]));
  phase_6complet = true;
  scheduleOnce(TIDE_TIMER(Phase_6::Navigate), 3.0f);
}

// ---- touch-up -----------------------------------------------------------------------

void Phase_6::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  schedule(TIDE_TIMER(Phase_6::SadExression), kSadInterval);
  releaseBag();
  releasePassport();
  judgePicks();
  releaseCard();
}

// Reached with a held flag only when the bag never met the trolley, as landBag clears the flag.
void Phase_6::releaseBag() {
  const int k = bag1Held ? 1 : bag2Held ? 2 : bag3Held ? 3 : 0;
  if (!k) return;
  Sprite* hands[4] = {nullptr, bagHand1, bagHand2, bagHand3};
  bool* held[4] = {nullptr, &bag1Held, &bag2Held, &bag3Held};
  if (bagsOnTrolley < 1) {
    hands[k]->setVisible(true);
    hands[k]->setScale(0.4f);
  }
  settingPanel->ShowSettingPanel();
  *held[k] = false;
  levelkit::sendHome(bags[k], kBagHome[k], 0.2f);
  if (k == 1) {
    bags[k]->setLocalZOrder(0);
  } else {
    // The hand bag must show again, or pickBag would refuse this bag. The loose one is hidden at
    // once, so its run home isn't seen.
    handBags[k]->setVisible(true);
    bags[k]->setVisible(false);
    bags[k]->setLocalZOrder(1);
  }
  arrow->setVisible(false);
}

void Phase_6::releasePassport() {
  if (!passportHeld) return;
  passportHeld = false;
  settingPanel->ShowSettingPanel();
  arrow->setVisible(false);
  // pickPassport only hid the guide hand and left its loop running, so showing it is enough to
  // bring the hint back.
  guideHand->setVisible(true);
  levelkit::sendHome(passportClosed, kPassportHome, 0.2f);
}

void Phase_6::releaseCard() {
  if (!cardHeld) return;
  cardHeld = false;
  settingPanel->ShowSettingPanel();
  guideHand->setVisible(true);
  // A card taken before it was printed and held through the printer's start
  // would add the slide's rest to this move and end off its place, or off the
  // screen, where it could not be taken again.
  printedCard->stopActionByTag(kCardSlideTag);
  printedCard->runAction(MoveTo::create(0.5, kCardOut));
}

// ---- the next guest, the level's end ------------------------------------------------

// At once, without a transition; the next guest is drawn only when the
// director will take the scene.
void Phase_6::Navigate(float) {
  changeScene("Phase_6", [] { return Phase_6::scene(); });
}

// Waits until entries 1 to 7 of CharDone are all exactly 1; entry 0 is not looked at. handOver
// sets entry 7.
void Phase_6::update(float) {
  for (int n = 1; n <= 7; ++n)
    if (CharDone[n] != 1) return;
  // Stops the checks first, so the closing burst starts once and not on every frame.
  unscheduleUpdate();
  // handOver has already set this timer for the last guest. Left running, it would load another
  // scene over the level's end.
  unschedule("Phase_6::Navigate");
  particleSetup->ResetParticle(true, Vec2(512, 384), 2.0f);
}
