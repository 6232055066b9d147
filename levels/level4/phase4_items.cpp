// Level 4: touch-move carries the held item and applies it when it meets its
// target; the timer steps that finish the tube, spray, tap and mask roads.
#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level4/phase4.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using levelkit::playClip;

namespace {

// The finger's offset for a carried item: 50 above it, 80 on phone-class frames.
float carryOffset() { return levelkit::carryOffset(Vec2(0, 50), Vec2(0, 80)).y; }

}  // namespace

// ---- shared steps --------------------------------------------------------------------

// Setup pose, tracks cleared, `animation` once, then (optionally) "Ideal_Happy" once.
void Phase4::reaction(const char* animation, bool happyAfter) {
  levelkit::giveAnimation(characterSkeleton, animation, false);
  if (happyAfter) characterSkeleton->addAnimation(1, "Ideal_Happy", false);
}

// The wanted item's icon shrinks away; its pop follows 0.6 s later.
void Phase4::shrinkIcon(int tool) {
  for (int i = 1; i <= toolCount; ++i) {
    if (rand_ValStore[i] != tool) continue;
    if (Sprite* icon = ImgHintTool[iconSlot(i)]) icon->runAction(ScaleTo::create(0.5, 0));
    // The pop has to come after the 0.5 s shrink, because hint_Particle accepts only an icon whose
    // scale is exactly 0. A tool that is not in the request matches no entry, so nothing shrinks
    // or pops.
    scheduleOnce(TIDE_TIMER(Phase4::hint_Particle), 0.6f);
  }
}

// Not for the cap: its copy index is 0, an element that is never set.
void Phase4::parkCopy(int tool) { levelkit::park(ImgUsedTool[copyIndex(tool)]); }

// The shelf picture at design scale on its home, its drag copy parked.
void Phase4::backOnShelf(int tool) {
  // dragStep scales the shelf picture to 0 while the copy is carried, so the scale has to be
  // restored as well as the position.
  shelfItem[tool]->setScale(DesignMean());
  levelkit::sendHome(shelfItem[tool], home(tool));
  parkCopy(tool);
}

// A tube's drag copy: 0 flat, 1 half blown up, 2 blown up.
void Phase4::tubeCopyPicture(int tool, int stage) {
  static const char* const kPictures[3][3] = {
      {"Ph4_UsedTool8.png", "Ph4_Air_tube003.png", "Ph4_Used_tube03.png"},
      {"Ph4_UsedTool10.png", "Ph4_Air_tube002.png", "Ph4_Used_tube02.png"},
      {"Ph4_UsedTool9.png", "Ph4_Air_tube001.png", "Ph4_Used_tube01.png"}};
  // Rows follow the tube order 1, 11, 6, so tool 11 at stage 2 gives Ph4_Used_tube02.png. Other
  // tools return without a change, which lets tube_Hold pass every wanted tool without sorting out
  // the tubes first.
  const int row = tool == 1 ? 0 : tool == 11 ? 1 : tool == 6 ? 2 : -1;
  if (row < 0) return;
  ImgUsedTool[copyIndex(tool)]->setTexture(kPictures[row][stage]);
}

SkeletonSprite* Phase4::wornTube(int tool) const {
  // Any tool other than 1 or 11 yields tube 01, so callers must make sure that they hold a tube
  // number.
  return tool == 1 ? ImgWornTube03 : tool == 11 ? ImgWornTube02 : ImgWornTube01;
}

// The drag step every branch runs: the copy (or the cap itself) at the finger.
void Phase4::dragStep(int tool, float offsetY) {
  // The cap moves as the shelf picture itself and keeps its scale. For other tools the shelf
  // picture is hidden and the copy shown again on every move, so the two are not seen together
  // during a drag.
  Node* carried = shelfItem[tool];
  if (tool != 2) {
    shelfItem[tool]->setScale(0);
    carried = ImgUsedTool[copyIndex(tool)];
    carried->setScale(DesignMean());
  }
  levelkit::carry(carried, touchPoint, Vec2(0, offsetY));
  settingPanel->HideSettingPanel();
}

bool Phase4::dropTest(Node* copy, Node* target) const { return levelkit::boxesMeet(copy, target); }

// ---- touch-move --------------------------------------------------------------------------

void Phase4::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  // One move serves one item at most. Should several flags be up, this order decides: the cap
  // comes first, then the gun's two roads, and the tubes last.
  if (dragging[2]) return moveItem(2);
  if (dragging[5]) return moveGunToTap();
  if (gunToChildDragging) return moveGunToChild();
  for (int tool : {10, 8, 3}) if (dragging[tool]) return moveItem(tool);
  if (dragging[4]) return moveSpray();
  for (int tool : {9, 7}) if (dragging[tool]) return moveItem(tool);
  if (tubeDragging) moveTube();
}

// Flippers, towel, bucket, mask, basketball and the cap: one drop on the arrow.
void Phase4::moveItem(int tool) {
  dragStep(tool, carryOffset());
  Node* carried = tool == 2 ? shelfItem[2] : ImgUsedTool[copyIndex(tool)];
  // An item that is not in the request still follows the finger, but no entry matches it, so it
  // cannot be dropped on the child. For an item already applied the move only marks it to go home;
  // a plain miss leaves goesHome as it was.
  for (int i = 1; i <= toolCount; ++i) {
    if (rand_ValStore[i] != tool) continue;
    if (applied[tool]) {
      goesHome[tool] = true;
    } else if (dropTest(carried, ImgArrow[tool])) {
      applyItem(tool);
    }
  }
}

void Phase4::applyItem(int tool) {
  static const char* const kReaction[12] = {nullptr, nullptr, "Ideal_Up_around_EB_Normal",
                                            "Lookaround_Down_Right_Normal", nullptr, nullptr,
                                            nullptr, "Lookaround_Down_Right_Normal",
                                            "Ideal_Left_around_EB_Normal", nullptr,
                                            "Ideal_Down_around_EB_Normal"};
  static const Vec2 kBurst[12] = {{}, {}, {502, 654}, {593, 356}, {}, {}, {},
                                  {578, 379}, {539, 474}, {497, 568}, {496, 188}};
  // The mask has no entry in kReaction, so it must not reach reaction(); it plays the happy
  // animation directly.
  if (tool == 9) {
    characterSkeleton->clearTracks();
    characterSkeleton->setAnimation(1, "Ideal_Happy", false);
  } else {
    reaction(kReaction[tool], true);
  }
  applied[tool] = true;
  // Ending the drag here, with the finger still down, stops later moves from pulling the copy away
  // from the place and actions set below.
  dragging[tool] = goesHome[tool] = false;
  ImgArrow[tool]->setScale(0);
  Sprite* copy = ImgUsedTool[copyIndex(tool)];
  const float mean = DesignMean();
  switch (tool) {
    case 10:
      characterSkeleton->runAction(JumpBy::create(0.5, Vec2(0, 0), 10, 1));
      copy->setPosition(493, 143);
      // A ScaleTo of zero duration acts as a switch at the end of the delay. The copy vanishes at
      // 0.5 s, just as both worn flippers appear, so the swap matches the end of the child's hop.
      copy->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(0, 0)}));
      for (SkeletonSprite* f : {ImgWornFlipperR, ImgWornFlipperL})
        f->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(0, 1.2f)}));
      break;
    case 3:
      copy->setPosition(598, 356);
      copy->runAction(ScaleTo::create(0.3, 0));
      ImgWornBucket->runAction(Sequence::create({DelayTime::create(0.3), ScaleTo::create(0, 1)}));
      ImgWornBucket->setRotation(1);
      // Runs alongside the action that shows the bucket at 0.3 s. The swing starts at 0.7 s, when
      // the bucket is already visible, and ends at 1.6 s.
      ImgWornBucket->runAction(Sequence::create({DelayTime::create(0.7), RotateTo::create(0.3, 8),
                                                 RotateTo::create(0.3, -10),
                                                 RotateTo::create(0.3, 0)}));
      break;
    case 7:
      copy->setScale(0);
      ImgWornBall->setScale(1);
      break;
    case 9:
      copy->setScale(0);
      ImgWornMask01->setScale(isBoy() ? 1.3f : 1.2f);
      // Position updates stay off during the 0.5 s jump; tube_Update turns them on again 1 s after
      // the drop, when the jump is over.
      ImgWornMask01->CanUpdatePosition(false);
      ImgWornMask01->runAction(JumpBy::create(0.5, Vec2(0, 0), 10, 1));
      ImgWornMask02->setScale(1.3f);
      ImgWornMask02->CanUpdatePosition(false);
      ImgWornMask02->runAction(RotateTo::create(0.5, 15));
      if (bubbleParticle) bubbleParticle->setScale(1);
      break;
    case 2:
      // The cap was carried itself, so it must be put back on its home before the shelf picture is
      // scaled below.
      shelfItem[2]->setPosition(home(2));
      ImgWornCap->runAction(Sequence::create(
          {RotateTo::create(0.2, -270), RotateTo::create(0.2, 270), RotateTo::create(0.2, 0)}));
      ImgWornCap->setScale(1.2f);
      ImgWornCap->setVisible(true);
      break;
    case 8:
      copy->setPosition(458, 480);
      copy->runAction(Spawn::create({RotateTo::create(0.3, 90), ScaleTo::create(0.3, 0)}));
      ImgWornTowel->runAction(Sequence::create({DelayTime::create(0.3), ScaleTo::create(0, 1.2f)}));
      break;
    default:
      break;
  }
  shelfItem[tool]->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(0.5, mean)}));
  particleSetup->ResetParticle(false, kBurst[tool], 0.1f);
  if (tool == 2 || tool == 8) {
    // The design panel comes in; it shrinks the icon when it opens.
    (tool == 2 ? capPanelOpen : towelPanelOpen) = true;
    scheduleOnce(TIDE_TIMER(Phase4::towel_DoneAction), 1);
    if (tool == 2)
      scheduleOnce(TIDE_TIMER(Phase4::cap_ScrollEntry), 0.2f);
    else
      scheduleOnce(TIDE_TIMER(Phase4::towel_ScrollEntry), 0.2f);
    // The cap and the towel skip the icon shrink, praise and completion check below, as their
    // design panel has yet to open.
    return;
  }
  shrinkIcon(tool);
  scheduleOnce(TIDE_TIMER(Phase4::Appreciation), 0.1f);
  // The mask takes longer than the other items: mask_Action runs at 2 s and schedules the check 3
  // s later, so completion is tested 5 s after the drop instead of 1 s.
  if (tool == 9) {
    playClip("bubble mask.mp3");
    scheduleOnce(TIDE_TIMER(Phase4::mask_Action), 2);
    scheduleOnce(TIDE_TIMER(Phase4::tube_Update), 1);
    return;
  }
  playClip("object put in hand.mp3");
  scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
}

// The gun's first road: from the shelf to under the tap.
void Phase4::moveGunToTap() {
  dragStep(5, carryOffset());
  Sprite* copy = ImgUsedTool[1];
  for (int i = 1; i <= toolCount; ++i) {
    if (rand_ValStore[i] != 5) continue;
    if (applied[5]) {
      goesHome[5] = true;
      continue;
    }
    if (!dropTest(copy, ImgArrow[5])) continue;
    reaction("Lookaround_Down_Left_Normal", false);
    // For the gun, applied means that it stands under the tap, not that the request is met. The
    // icon therefore stays, and tapReady allows the next stage.
    applied[5] = tapReady = true;
    ImgArrow[5]->setScale(0);
    copy->setPosition(327, 337);
    ImgTapHand->setScale(0.8f);
    ImgTapHand->runAction(Sequence::create(
        {DelayTime::create(0.5), FadeIn::create(0),
         RepeatForever::create(Sequence::create(
             {MoveTo::create(1, Vec2(295, 500)), Hide::create(), MoveTo::create(1, Vec2(295, 500)),
              DelayTime::create(0.2), Show::create()}))}));
    dragging[5] = goesHome[5] = false;
  }
}

// The gun's second road: filled, from the tap (or its shelf place) to the child.
void Phase4::moveGunToChild() {
  dragStep(5, carryOffset());
  Sprite* copy = ImgUsedTool[1];
  // Each miss marks the gun to go home on release; the hit clears that mark together with the drag
  // at the end. The request is not searched here, unlike on the first road.
  if (!dropTest(copy, ImgArrow[12])) {
    gunToChildGoesHome = true;
    return;
  }
  shrinkIcon(5);
  scheduleOnce(TIDE_TIMER(Phase4::Appreciation), 0.1f);
  particleSetup->ResetParticle(false, Vec2(405, 369), 2);
  shelfItem[5]->setPosition(home(5));
  shelfItem[5]->runAction(
      Sequence::create({DelayTime::create(0.5), ScaleTo::create(0.5, DesignMean())}));
  ImgArrow[12]->setScale(0);
  copy->setScale(0);
  gunFilled = false;
  characterSkeleton->clearTracks();
  characterSkeleton->setAnimation(1, "Gun", false);
  characterSkeleton->addAnimation(1, "Ideal_Happy", false);
  runAction(Sequence::create(
      {DelayTime::create(1), SoundAction::create("water pump.mp3", 1.5f, 1)}));
  scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
  gunToChildDragging = gunToChildGoesHome = false;
}

// The sun spray: every move over the child adds cream, 5 of 255 at a time.
void Phase4::moveSpray() {
  dragStep(4, carryOffset());
  Sprite* copy = ImgUsedTool[5];
  // Entries for other tools only mark the spray to go home, so an unwanted spray returns to its
  // shelf. The loop ends as soon as the cream is complete.
  for (int i = 1; i <= toolCount && !applied[4]; ++i) {
    if (rand_ValStore[i] != 4) {
      goesHome[4] = true;
      continue;
    }
    if (!dropTest(copy, ImgSprayTarget)) continue;
    characterSkeleton->setToSetupPose();
    characterSkeleton->clearTracks();
    characterSkeleton->addAnimation(1, "Ideal_Down_around_EB_Normal", false);
    ImgArrow[4]->setScale(0);
    if (sprayParticle) sprayParticle->setScale(0.5f);
    // Starting from 0, 51 moves over the child bring the cream to 255 and the next one finishes
    // it. The equality works because 5 divides 255; a step of 10 would go from 250 to 260, miss
    // this test and wrap to 4 in the uint8_t cast.
    if (creamOpacity == 255) {
      ImgSprayTarget->setScale(0);
      characterSkeleton->setToSetupPose();
      characterSkeleton->clearTracks();
      characterSkeleton->addAnimation(1, "Ideal_Happy", false);
      applied[4] = true;
      ImgCream->setOpacity(255);
      // The drag flag stays up until spray_EndAction lowers it, so the can keeps following the
      // finger during these 3 s.
      scheduleOnce(TIDE_TIMER(Phase4::spray_EndAction), 3);
    } else {
      // Moves arrive many times a second, so the flag keeps the looping clip from being started
      // again on each one. The stored id is what spray_EndAction uses to stop it.
      if (spraySoundStarted == 0) {
        spraySoundStarted = 1;
        spraySoundId = AudioEngine::get().playEffect("Ph4_spray.mp3", true);
        spraySoundOn = true;
      }
      creamOpacity += 5;
      ImgCream->setOpacity(static_cast<uint8_t>(creamOpacity));
    }
    goesHome[4] = true;
  }
}

// A tube: first to the pump's nozzle, then, blown up, to the child.
void Phase4::moveTube() {
  const int t = tubeTaken;
  Sprite* copy = ImgUsedTool[copyIndex(t)];
  dragStep(t, carryOffset());
  for (int i = 1; i <= toolCount; ++i) {
    if (rand_ValStore[i] != t) continue;
    if (tubeDone) {
      tubeGoesHome = true;
      continue;
    }
    // On its way to the pump a tube follows 50 above the finger on every frame.
    dragStep(t, 50);
    if (!tubePumped) {
      if (!dropTest(copy, ImgArrow[13])) continue;
      levelkit::giveAnimation(characterSkeleton, "Ideal_Right_around_EB_Normal", false);
      levelkit::park(ImgArrow[13]);
      copy->setPosition(747, 490);
      scheduleOnce(TIDE_TIMER(Phase4::tube_Hold), 0.2f);
      // Set when the tube reaches the nozzle, before it is full. With tubeDragging off, moves
      // leave the tube there until tube1_Ready hands it back, 0.2 + 2.5 = 2.7 s later.
      tubePumped = true;
      tubeDragging = false;
      lblHoldIt->setScale(DesignMean());
      lblHoldIt->runAction(RepeatForever::create(Sequence::create(
          {FadeTo::create(0.5, 255), DelayTime::create(1), FadeTo::create(0.5, 0)})));
      continue;
    }
    // Undoes the fixed offset of 50 used for the pump. On phone-class frames the blown-up tube is
    // thus tested against the child's arrow at 80 above the finger.
    dragStep(t, carryOffset());
    if (!dropTest(copy, ImgArrow[t])) continue;
    reaction("Ideal_Down_around_EB_Normal", true);
    shrinkIcon(t);
    scheduleOnce(TIDE_TIMER(Phase4::Appreciation), 0.1f);
    playClip("object put in hand.mp3");
    particleSetup->ResetParticle(false, Vec2(504, 363), 0.1f);
    shelfItem[t]->runAction(
        Sequence::create({DelayTime::create(0.5), ScaleTo::create(0.5, DesignMean())}));
    tubeDone = true;
    lblHoldIt->stopAllActions();
    lblHoldIt->setScale(0);
    unschedule("Phase4::tube_Hold");
    ImgArrow[t]->setScale(0);
    copy->setScale(0);
    SkeletonSprite* worn = wornTube(t);
    worn->setScale(1);
    worn->CanUpdatePosition(false);
    worn->runAction(JumpBy::create(0.5, Vec2(0, 0), 10, 1));
    scheduleOnce(TIDE_TIMER(Phase4::tube_Update), 1);
    // The tubes share one set of flags, so the road is cleared here, while tubeDone stays set and
    // sends any further tube drag home.
    tubePumped = tubeGoesHome = tubeDragging = false;
    scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
  }
}

// ---- tube timer steps ------------------------------------------------------------------------

void Phase4::tube_Hold(float) {
  levelkit::park(ImgArrow[13]);
  playClip("tube air fill.mp3");
  // Covers every wanted tube, not just the one at the nozzle; tubeCopyPicture ignores the other
  // tools.
  for (int i = 1; i <= toolCount; ++i) tubeCopyPicture(rand_ValStore[i], 1);
  scheduleOnce(TIDE_TIMER(Phase4::tube1_Ready), 2.5f);
}

void Phase4::tube1_Ready(float) {
  playClip("tube air fill.mp3");
  // Gives the blown-up tube back to the finger: the next move enters the second half of moveTube,
  // which tests against the child instead of the nozzle.
  tubePumped = tubeDragging = true;
  lblHoldIt->stopAllActions();
  lblHoldIt->setScale(0);
  unschedule("Phase4::tube_Hold");
  unschedule("Phase4::tube1_Ready");
  for (int i = 1; i <= toolCount; ++i) {
    const int t = rand_ValStore[i];
    if (t != 1 && t != 6 && t != 11) continue;
    particleSetup->ResetParticle(false, Vec2(767, 482), 0.1f);
    tubeCopyPicture(t, 2);
    // The tube's own arrow is the drop target on the child, so it is shown and placed only once
    // the tube is full.
    ImgArrow[t]->setScale(DesignMean());
    ImgArrow[t]->setPosition(500, 402);
  }
}

// The tube that flew off comes back to its shelf, even when another tube has
// been taken since (that one stays in the finger).
void Phase4::tube1_Action(float) {
  // Uses tubeFlying rather than tubeTaken, which may name a newer tube by now. Zero means that no
  // tube is on its way back.
  if (tubeFlying != 0) backOnShelf(tubeFlying);
  tubeFlying = 0;
}

void Phase4::tube_Update(float) {
  for (int i = 1; i <= toolCount; ++i) {
    const int t = rand_ValStore[i];
    // The number test is needed because wornTube answers tube 01 for any other tool. The mask
    // shares this step, as its parts also had their position updates turned off.
    if (t == 1 || t == 6 || t == 11) wornTube(t)->CanUpdatePosition(true);
    if (t == 9) {
      ImgWornMask01->CanUpdatePosition(true);
      ImgWornMask02->CanUpdatePosition(true);
    }
  }
}

// ---- spray, tap and mask timer steps --------------------------------------------------------------

void Phase4::spray_EndAction(float) {
  characterSkeleton->clearTracks();
  characterSkeleton->addAnimation(1, "Ideal_Happy", false);
  spraySoundStarted = 1;
  ImgSprayTarget->setScale(0);
  // The clip was started as a loop and would play on without this stop.
  AudioEngine::get().stopEffect(spraySoundId);
  applied[4] = true;
  particleSetup->ResetParticle(false, Vec2(499, 390), 0.1f);
  scheduleOnce(TIDE_TIMER(Phase4::Appreciation), 2.5f);
  ImgCream->runAction(Sequence::create({DelayTime::create(0.5), FadeTo::create(0.3, 0)}));
  shrinkIcon(4);
  scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
  // The drag must end as the can goes back to its shelf, or the next move of a finger still down
  // would pick it up again through moveSpray.
  goesHome[4] = dragging[4] = false;
  backOnShelf(4);
  if (sprayParticle) sprayParticle->setScale(0);
}

void Phase4::tap_OffSelect(float) {
  ImgTapHand->setScale(0.8f * DesignMean());
  ImgTapHand->runAction(Sequence::create(
      {DelayTime::create(0.5), FadeIn::create(0),
       RepeatForever::create(Sequence::create({MoveTo::create(1, Vec2(295, 500)), Hide::create(),
                                               MoveTo::create(1, Vec2(295, 500)),
                                               DelayTime::create(0.2), Show::create()}))}));
  // From here on the running water may be turned off; the hand set moving above points to the tap.
  tapState = 1;
}

void Phase4::mask_Action(float) {
  // Ends the bubble clip started when the mask was put on, together with any other effect playing
  // at that moment.
  AudioEngine::get().stopAllEffects();
  if (bubbleParticle) bubbleParticle->setScale(0);
  // tube_Update turned updates on 1 s after the drop. They go off again here at 2 s for the tilt
  // from 15 to -15, and the call scheduled below restores them at 3 s.
  ImgWornMask02->CanUpdatePosition(false);
  ImgWornMask02->runAction(RotateTo::create(0.5, -15));
  scheduleOnce(TIDE_TIMER(Phase4::tube_Update), 1);
  scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 3);
}
