// Level 6: the desk scene, the guest draw and walk-in, the timers, the back key.
#include "levels/level6/phase_6.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/animation.h"
#include "gfx/label.h"
#include "gfx/sprite.h"
#include "levels/level6/phase_6_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace l6;

// Guests already drawn are marked with 1 in slots 1 to 6. The array sits outside the class, so the
// marks outlive a single scene and the next Phase_6 draws from those still unmarked.
int CharDone[10] = {};

Phase_6* Phase_6::create() { return levels::createLevel<Phase_6>(); }

Scene* Phase_6::scene() { return levels::levelScene<Phase_6>("Phase_6"); }

// Builds the whole scene in one pass, then starts the timers and the touch handling. A false
// return means only that the engine layer failed, before anything was added.
bool Phase_6::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;

  // 2.-3. The back key, analytics and the host's more-apps button.
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_Phase_6");

  // 4. (The flags start cleared.) 5.-7. The overlay (at the phone-frame x);
  // the back key waits 3 s.
  settingPanel = levels::addOverlay(this);
  settingPanel->ShowSettingPanel();
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(Phase_6::key_back_stop), 3);

  // 8.-16. The scenery, the bags and the guest, the desk, trolley, arrow, hands.
  buildScenery();
  buildBags();
  // The draw must come before giveGuestBags and buildDesk, since both glue sprites to the hands of
  // guestSkeleton, which is created here.
  character_randomly();
  giveGuestBags();
  buildDesk();
  buildTrolleyAndHands();

  // 17. The timers.
  scheduleOnce(TIDE_TIMER(Phase_6::start_Sound), 0.5f);
  // Three seconds is also the length of the guest's and the bags' slide in, so this fires about
  // when they arrive.
  scheduleOnce(TIDE_TIMER(Phase_6::next_sound), 3);
  // Unlike the two one-shot timers above, this one repeats every second.
  schedule(TIDE_TIMER(Phase_6::phase_6_complet), 1);
  scheduleUpdate();

  // 18. The touch handlers; every touch is claimed, none swallowed.
  levels::listenToLevelTouches(this);
  return true;
}

void Phase_6::buildScenery() {
  const float I5 = static_cast<float>(I5_Width);
  const Vec2 centre(512 + I5, 384);
  if (!isIphone5) {
    backgroundBack = addSprite(this, "phase_6_background_02.png", centre, 0);
    backgroundFront = addSprite(this, "phase_6_background_01.png", centre, 0);
    doorBackground = addSprite(this, "phase_6_door_bg.png", centre, 0);
    doorLeft = addSprite(this, "phase_6_door_left.png", kDoorLeftAt, 0);
    doorRight = addSprite(this, "phase_6_door_right.png", kDoorRightAt, 0);
  } else {
    backgroundBack = addSprite(this, "phase_6_iphone_background_02.png", centre, 0);
    backgroundFront = addSprite(this, "phase_6_iphone_background_01.png", centre, 0);
    doorBackground = addSprite(this, "phase_6_iphone_door_bg.png", centre, 0);
    doorLeft = addSprite(this, "phase_6_iphone_door_left.png", kDoorLeftAt + Vec2(I5, 0), 0);
    doorRight = addSprite(this, "phase_6_iphone_door_right.png", kDoorRightAt + Vec2(I5, 0), 0);
    // Each door narrows for 2 s, widens for 1.5 s and rests for 1 s. Both cycles last 4.5 s, so
    // the halves stay in step although they shrink to different widths.
    doorLeft->runAction(forever({ScaleTo::create(2, 0.5f, 1), ScaleTo::create(1.5, 1, 1),
                                 DelayTime::create(1)}));
    doorRight->runAction(forever({ScaleTo::create(2, 0.6f, 1), ScaleTo::create(1.5, 1, 1),
                                  DelayTime::create(1)}));
  }
  // The anchors move to the outer edges, so the doors narrow towards their own sides and a gap
  // opens in the middle. The door positions therefore mean those edges, not the picture centres.
  doorLeft->setAnchorPoint(Vec2(0, 0.5f));
  doorRight->setAnchorPoint(Vec2(1, 0.5f));
}

void Phase_6::buildBags() {
  for (int k = 1; k <= 3; ++k) {
    // Each bag starts at its home mirrored across x = 0, at the same height, and slides in from
    // there.
    bags[k] = addSprite(this, numbered("phase_6_bag0%d.png", k), Vec2(-kBagHome[k].x, kBagHome[k].y), 0);
    Action* slide = EaseBackInOut::create(MoveTo::create(3, kBagHome[k]));
    slide->setTag(kBagSlideTag);
    bags[k]->runAction(slide);
  }
  // Bags 2 and 3 make the slide unseen, because giveGuestBags hangs the same pictures on the
  // guest's hands.
  bags[2]->setVisible(false);
  bags[3]->setVisible(false);
}

void Phase_6::character_randomly() {
  // A run that has met all six guests starts a new round.
  bool allMet = true;
  for (int n = 1; n <= 6; ++n) allMet = allMet && CharDone[n] == 1;
  // Without this reset the draw below would loop forever once all six were marked. It clears the
  // latest guest too, so a new round may begin with the one just met.
  if (allMet)
    for (int n = 1; n <= 6; ++n) CharDone[n] = 0;
  do {
    // The remainder 0 to 5 becomes a guest number 1 to 6: a random value of 14 leaves 2 and gives
    // guest 3, and a marked guest is drawn again.
    guestNumber = static_cast<int>(GameRandom::get().next() % 6) + 1;
  } while (CharDone[guestNumber] == 1);
  // Marked at the draw, not at the end of the visit, so a guest counts as met even if the level is
  // left early.
  CharDone[guestNumber] = 1;
  CharDone[7] = 0;

  guestSkeleton = levelkit::loadSkeleton(kGuestStems[guestNumber]);
  guestSkeleton->setScale(0.65f);
  guestSkeleton->setTimeScale(1);
  guestSkeleton->setPosition(Vec2(-kGuestAt.x, kGuestAt.y));
  // Same easing and duration as the bags' slide, so guest and luggage travel together.
  guestSkeleton->runAction(EaseBackInOut::create(MoveTo::create(3, kGuestAt)));
  // Guest 3 shares z 2 with the desk shadow and the monitor; the others stand at z 0 with the
  // scenery.
  addChild(guestSkeleton, guestNumber == 3 ? 2 : 0);
  guestSkeleton->addAnimation(1, "Ideal_EB", true);

  guestLeftHand = glued("Phase_6_hand.png", guestSkeleton, "L_Hand3", Vec2(-12, -35), 3);
  guestRightHand = glued("Phase_6_hand.png", guestSkeleton, "R_Hand3", Vec2(10, -35), 3);
  // Both hands use one picture, so the right one is mirrored. The check covers a hand that could
  // not be glued on.
  if (guestRightHand) guestRightHand->setFlippedX(true);
  // The 3 s delay holds the expressions back until the walk-in is over.
  schedule(TIDE_TIMER(Phase_6::Exression), 4, kRepeatForever, 3);
  schedule(TIDE_TIMER(Phase_6::SadExression), kSadInterval);
}

void Phase_6::giveGuestBags() {
  handBags[2] = glued(numbered("phase_6_bag0%d.png", 2), guestSkeleton, "L_Hand3", Vec2(-15, -75), 0);
  handBags[3] = glued(numbered("phase_6_bag0%d.png", 3), guestSkeleton, "R_Hand3", Vec2(1, -75), 0);
}

void Phase_6::buildDesk() {
  deskShadow = addSprite(this, "Phase_6_shadow.png", Vec2(520, 170), 2);
  monitor = addSprite(this, "Phase_6_monitor.png", Vec2(520, 285), 2);
  screensaver = addSprite(this, "Phase_6_monitor_screensaver01.png", Vec2(520, 285), 2);
  screensaverFrames = levelkit::frames("Phase_6_monitor_screensaver0%d.png", 1, 4, 2.5f);
  screensaverAnimate = RepeatForever::create(Animate::create(screensaverFrames));
  screensaver->runAction(screensaverAnimate);

  scannerClosed = addSprite(this, "phase_6_scener_close.png", kScannerAt, 3);
  scannerOpen = addSprite(this, "phase_6_scener_open.png", kScannerAt, 3);
  scannerOpen->setVisible(false);
  scanLight = addSprite(this, "phase_6_sceningLight.png", kScanLightHome, 3);
  scanLight->setVisible(false);
  printerDown = addSprite(this, "phase_6_card_printer_down.png", kPrinterAt, 3);
  // Added between the lower and upper printer parts at the same z, so that the card sits inside
  // the printer; keep this order.
  printedCard = addSprite(this, "phase_6_card01.png", kCardInPrinter, 3);
  printerUp = addSprite(this, "phase_6_card_printer_up01.png", kPrinterAt, 3);
  printLabel = Label::create("PRINT", kFont, 30);
  printLabel->setTextColor(kYellow);
  printLabel->setPosition(145, 155);
  printLabel->setRotation(-10);
  printLabel->setVisible(false);
  // As a child of printerUp, the label is placed in that sprite's own space and follows it.
  printerUp->addChild(printLabel);

  cardHand = glued("phase_6_card_hand.png", guestSkeleton, "L_Hand3", Vec2(-12, -60), 3);
  if (cardHand) cardHand->setVisible(false);
  passportClosed = addSprite(this, "phase_6_passport_close.png", kPassportHome, 3);
  // Hidden by scale, not by visibility as passportOpen is, so it has to be scaled up to appear.
  passportClosed->setScale(0);
  passportOpen = addSprite(this, "phase_6_passport_open.png", Vec2(162, 291), 3);
  passportOpen->setVisible(false);
  // Shares the bone and offset of cardHand; both start hidden, as they would overlap.
  passportHand = glued("phase_6_passport_hand.png", guestSkeleton, "L_Hand3", Vec2(-12, -60), 3);
  if (passportHand) passportHand->setVisible(false);
}

void Phase_6::buildTrolleyAndHands() {
  // The halves stand at z 0 and z 5, so nodes with a z between them appear inside the trolley.
  // Both get the same move and must stay together.
  trolleyBack = addSprite(this, "phase_6_trolly_back.png", kTrolleyOff, 0);
  trolleyFront = addSprite(this, "phase_6_trolly_up.png", kTrolleyOff, 5);
  for (Sprite* t : {trolleyBack, trolleyFront})
    t->runAction(EaseBounceOut::create(MoveTo::create(0.5, kTrolleyAt)));

  arrow = addSprite(this, "Arrow.png", Vec2(710, 580), 10);
  arrow->setRotation(-80);
  // The arrow swings 40 units and back once a second, already while hidden, so showing it is
  // enough.
  arrow->runAction(forever({MoveTo::create(0.5, Vec2(750, 580)), MoveTo::create(0.5, Vec2(710, 580))}));
  arrow->setVisible(false);

  particleSetup = levels::addBurstLayer(this, 10);

  guideHand = addSprite(this, "General_Indication Hand.png", Vec2(334, 590), 10);
  guideHand->setScale(0.5f);
  guideHand->setVisible(false);
  // The table lets the loop fill three separate members by bag number. Slot 0 is null and never
  // written through, as the loop starts at 1.
  Sprite** hands[4] = {nullptr, &bagHand1, &bagHand2, &bagHand3};
  for (int k = 1; k <= 3; ++k) {
    Sprite* h = addSprite(this, "General_Indication Hand.png", kBagHandUp[k], 10);
    h->setRotation(250);
    h->setScale(0.4f);
    h->setVisible(false);
    *hands[k] = h;
  }
}

void Phase_6::key_back_stop(float) { setKeypadEnabled(true); }

void Phase_6::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "Phase_6"); }
