// Level 3: the room's touch handlers, the hammer and brush follow-ups and the
// timed gas fill.
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_layout.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/sound_action.h"
#include "toolkit/touch_layer.h"

using namespace tide;
using namespace p3;

namespace {

// The room's tools are dragged here and each delivery is turned into a repair. A touch picks at
// most one tool by its box and sets its Held and Return flags. Moves carry the tool until it meets
// its target, where the flags are cleared and a timed follow-up is scheduled; on release, a tool
// whose Return flag is still set goes home. The brush instead wears its cracks away move by move,
// and the gas is judged on release by a count that a timer raises while the nozzle touches the
// inlet.
const Color3B kGrey{128, 128, 128};
const Color3B kGreen{0, 200, 0};
const Color3B kRed{255, 0, 0};

// The bounding box is in the space of the node's parent, so the point must be given in that same
// space.
bool inBox(const Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

// Three 0.5 s hammer knocks.
Action* hammerKnocks() {
  return Sequence::create({SoundAction::create("hammer.mp3", 0.5f, 1),
                           SoundAction::create("hammer.mp3", 0.5f, 1),
                           SoundAction::create("hammer.mp3", 0.5f, 1)});
}

// One swing takes 0.4 s, so the three last 1.2 s and end at angle 0.
Action* swings(float angle) {
  return Repeat::create(Sequence::create({RotateTo::create(0.2, angle), RotateTo::create(0.2, 0)}),
                        3);
}

// Two pulses of 0.4 s end at full size, well inside the 2 s wait before a popup opens.
Action* elasticPulse() {
  return Repeat::create(EaseElasticIn::create(Sequence::create(
                            {ScaleTo::create(0.2, 0.85f), ScaleTo::create(0.2, 1)})),
                        2);
}

Action* shake(float angle) {
  return Sequence::create(
      {RotateTo::create(0.1, angle), RotateTo::create(0.1, -angle), RotateTo::create(0.1, 0)});
}

}  // namespace

// ---- touch-down ---------------------------------------------------------------------------

bool Phase3::onTouchBegan(Touch* touch, Event*) {
  touchPoint = touchInNode(this, touch);
  const Vec2 p = touchPoint;
  // A hammer still swinging from a hit cannot be picked up again.
  if (inBox(useTool[1], p) && useTool[1]->getNumberOfRunningActions() == 0) {
    // Return is set at pick-up as well, so a tap without any movement also sends the tool home.
    hammerHeld = hammerReturn = true;
    if (!repairVoiceSaid) {
      repairVoiceSaid = 1;
      levelkit::playClip("REPAIR IT CAREFULLY .mp3");
    }
    // hammerHit shrinks this target to 0, so scale 1 means the back of the bed still needs its
    // hit.
    if (bedBackTarget->getScaleX() == 1) showArrow(1, true);
    if (!hitFront) showArrow(2, true);
  } else if (inBox(useTool[4], p)) {
    if (!colorVoiceSaid) {
      colorVoiceSaid = 1;
      levelkit::playClip("LET'S COLOR THE WALLS .mp3");
    }
    brushHeld = brushReturn = true;
    if (!crackLeftClean) showArrow(4, true);
    if (!crackMiddleClean) showArrow(3, true);
  } else if (inBox(useTool[5], p) && !glassPlaced) {
    glassHeld = glassReturn = true;
    showArrow(5, true);
  } else if (inBox(useTool[6], p) && useTool[6]->getNumberOfRunningActions() == 0) {
    photoHeld = photoReturn = true;
    showArrow(6, true);
  } else if (inBox(useTool[2], p) && !bulbPlaced) {
    bulbHeld = bulbReturn = true;
    if (!bulb1Lit) showArrow(7, true);
    if (!bulb2Lit) showArrow(8, true);
  } else if (inBox(useTool[3], p)) {
    runAction(SoundAction::create("FILL THE GAS IN THE AIR CONDITIONAR .mp3", 3, 1));
    gasHeld = gasReturn = true;
    showArrow(9, true);
    // Each pick-up starts a new fill from zero.
    gasCount = 0;
    airConditioner->setTexture("Phase3_ac02.png");
  }
  return true;
}

// ---- touch-move ---------------------------------------------------------------------------

void Phase3::onTouchMoved(Touch* touch, Event*) {
  touchPoint = touchInNode(this, touch);
  const Vec2 p = touchPoint;
  if (hammerHeld) moveHammer(p);
  if (brushHeld) moveBrush(p);
  if (glassHeld) moveGlass(p);
  if (photoHeld) movePhoto(p);
  if (bulbHeld) moveBulb(p);
  if (gasHeld) moveGas(p);
}

void Phase3::moveHammer(Vec2 p) {
  useTool[1]->setPosition(p + kHammerCarry);
  settingPanel->HideSettingPanel();
  // The front is tested first, so a hammer touching both targets repairs the front.
  if (levelkit::boxesMeet(useTool[1], targetArrow[2])) {
    hammerHit(true);
  } else if (levelkit::boxesMeet(useTool[1], bedBackTarget) && bedBackTarget->getOpacity() != 250) {
    hammerHit(false);
  } else {
    hammerReturn = true;
  }
}

void Phase3::hammerHit(bool front) {
  runAction(hammerKnocks());
  if (front) {
    // hitFront and hitBack name the latest hit for hammer_Action, while the two Done flags add up
    // until hammer_Check sees both.
    hitFront = true;
    hitBack = false;
    bedFrontDone = true;
    lockOthers(1);
  } else {
    // Opacity 250 is a mark, not a look: moveHammer reads it to refuse a second hit on the back.
    bedBackTarget->setOpacity(250);
    lockOthers(1);
    bedBackDone = true;
    hitFront = false;
    hitBack = true;
    bedBackTarget->setPosition(kParked);
    bedBackTarget->setScale(0);
  }
  showArrow(1, false);
  showArrow(2, false);
  // The hit part's marker leaves for good: its bob would bring it back, and
  // the front's marker is also the front's hit area.
  targetArrow[front ? 2 : 1]->stopAllActions();
  targetArrow[front ? 2 : 1]->setPosition(kParked);
  // With both flags cleared, further moves and the release leave the hammer at the bed until
  // hammer_Action sends it home.
  hammerHeld = hammerReturn = false;
  useTool[1]->setPosition(front ? kHammerAtFront : kHammerAtBack);
  useTool[1]->runAction(swings(20));
  scheduleOnce(TIDE_TIMER(Phase3::hammer_Action), 1);
}

void Phase3::moveBrush(Vec2 p) {
  useTool[4]->setPosition(p + kBrushCarry);
  settingPanel->HideSettingPanel();
  const Rect box = useTool[4]->getBoundingBox();
  // The left crack wins if the brush overlaps both areas.
  if (box.intersectsRect(kCrackLeftArea))
    rubCrack(true);
  else if (box.intersectsRect(kCrackMiddleArea))
    rubCrack(false);
  else
    brushReturn = true;
  // This comes true on the move that cleans the second crack. rubCrack has just cleared
  // brushReturn, so lifting the finger will not bring the parked brush back.
  if (crackLeftClean && crackMiddleClean) {
    crackLeftClean = false;
    brushLock = true;
    brushHeld = false;
    toolButton[4]->setScale(1);
    toolButton[4]->setOpacity(150);
    levelkit::park(useTool[4]);
    wall_ChangeScroll();
  }
}

void Phase3::rubCrack(bool left) {
  int& opacity = left ? crackLeftOpacity : crackMiddleOpacity;
  int& burst = left ? crackLeftBurst : crackMiddleBurst;
  showArrow(4, false);
  showArrow(3, false);
  // Each move over a crack takes off 5, and exactly 0 ends the rubbing, so the starting opacity
  // must be a multiple of 5. From 255, 51 moves reach 0 and the 52nd marks the crack clean.
  if (opacity != 0) {
    // Moves arrive faster than the clip plays, so this gate holds it to one start per 0.7 s.
    if (!brushSoundBusy) {
      brushSoundBusy = 1;
      levelkit::playClip("color paint.mp3");
      scheduleOnce(TIDE_TIMER(Phase3::colorBrush_SoundStop), 0.7f);
    }
    brushReturn = true;
    opacity -= 5;
    (left ? crackLeft : crackMiddle)->setOpacity(static_cast<uint8_t>(opacity));
    return;
  }
  // This point is reached again on each move over a clean crack; the flag keeps the burst to one.
  if (!burst) {
    burst = 1;
    burstAt(left ? kBurstCrackLeft : kBurstCrackMiddle);
  }
  (left ? crackLeftClean : crackMiddleClean) = true;
  brushReturn = false;
}

void Phase3::moveGlass(Vec2 p) {
  useTool[5]->setPosition(p + kGlassCarry);
  settingPanel->HideSettingPanel();
  if (!levelkit::boxesMeet(useTool[5], windowGlass)) {
    glassReturn = true;
    return;
  }
  lockOthers(5);
  // This blocks a new pick-up during the 2 s before windowJoin opens the popup.
  glassPlaced = true;
  showArrow(5, false);
  glassHeld = glassReturn = false;
  useTool[5]->setPosition(kGlassAtWindow);
  useTool[5]->runAction(elasticPulse());
  scheduleOnce(TIDE_TIMER(Phase3::windowJoin), 2);
}

void Phase3::movePhoto(Vec2 p) {
  settingPanel->HideSettingPanel();
  useTool[6]->setPosition(p + kPhotoCarry);
  useTool[6]->setLocalZOrder(30);
  if (!levelkit::boxesMeet(useTool[6], brokenFrame)) {
    photoReturn = true;
    return;
  }
  lockOthers(6);
  showArrow(6, false);
  photoHeld = photoReturn = false;
  useTool[6]->setScale(0.8f);
  useTool[6]->setAnchorPoint(Vec2(0.5f, 0));
  useTool[6]->setPosition(kPhotoAtFrame);
  // The swings last 2 s but paintView is due after 1.5 s, so the popup arrives during the last
  // swing.
  useTool[6]->runAction(
      Repeat::create(Sequence::create({RotateTo::create(0.5, 60), RotateTo::create(0.5, -60)}), 2));
  scheduleOnce(TIDE_TIMER(Phase3::paintView), 1.5f);
}

void Phase3::moveBulb(Vec2 p) {
  useTool[2]->setPosition(p + kBulbCarry);
  settingPanel->HideSettingPanel();
  // The arrow markers double as the hit areas, so moving an arrow also moves where its bulb can be
  // delivered.
  if (levelkit::boxesMeet(useTool[2], targetArrow[7]))
    bulbDelivered(1);
  else if (levelkit::boxesMeet(useTool[2], targetArrow[8]))
    bulbDelivered(2);
  else
    bulbReturn = true;
}

void Phase3::bulbDelivered(int bulb) {
  (bulb == 1 ? bulb1Wired : bulb2Wired) = 1;
  lockOthers(2);
  bulbPlaced = true;
  showArrow(7, false);
  showArrow(8, false);
  bulbHeld = bulbReturn = false;
  useTool[2]->setPosition(kBulbAt[bulb]);
  useTool[2]->runAction(elasticPulse());
  scheduleOnce(TIDE_TIMER(Phase3::bulb_ReadyAction), 2);
}

void Phase3::moveGas(Vec2 p) {
  settingPanel->HideSettingPanel();
  // Left of the threshold the tool does not follow the finger and keeps its last place.
  if (p.x < (isIphone5 ? kGasThresholdPhone : kGasThreshold)) {
    gasReturn = true;
    return;
  }
  useTool[3]->setPosition(p + kGasCarry);
  gasNozzle->setPosition(p + kNozzleCarry);
  // The tool snaps to its seat, but the nozzle keeps following the finger, so the next move can
  // still find that contact is lost.
  if (levelkit::boxesMeet(gasNozzle, acInlet)) {
    showArrow(9, false);
    useTool[3]->setPosition(kGasSeated);
    gasGauge->setTexture("Phase3_Ac_Popup1.png");
    gasGauge->setScale(1, 1);
    gasCountLabel->setColor(kGrey);
    levelkit::playClip("AC gas.mp3");
    schedule(TIDE_TIMER(Phase3::ac_CheckCount), 0.02f);
  } else {
    // Leaving the inlet gives up the fill: the count returns to 0, so a release now fails in
    // judgeGas.
    AudioEngine::get().stopAllEffects();
    gasCount = 0;
    unschedule("Phase3::ac_CheckCount");
    gasGauge->setScale(0, 0);
  }
}

// ---- touch-up -----------------------------------------------------------------------------

void Phase3::onTouchEnded(Touch* touch, Event*) {
  touchPoint = touchInNode(this, touch);
  // Carrying a tool hides the settings panel; it returns on release unless a popup is open.
  if (!isPopupopen) settingPanel->ShowSettingPanel();
  if (hammerReturn) {
    hammerHeld = hammerReturn = false;
    showArrow(1, false);
    showArrow(2, false);
    toolGoesHome(1);
  }
  if (brushReturn) {
    brushHeld = brushReturn = false;
    if (!crackLeftClean) showArrow(4, false);
    if (!crackMiddleClean) showArrow(3, false);
    toolGoesHome(4);
  }
  if (glassReturn) {
    glassHeld = glassReturn = false;
    showArrow(5, false);
    toolGoesHome(5);
  }
  if (photoReturn) {
    photoHeld = photoReturn = false;
    showArrow(6, false);
    toolGoesHome(6);
    useTool[6]->setRotation(0);
  }
  if (bulbReturn) {
    bulbHeld = bulbReturn = false;
    showArrow(7, false);
    showArrow(8, false);
    toolGoesHome(2);
  }
  // gasReturn is set from pick-up on, so a release that never reached the inlet is judged too,
  // with count 0, and sends the tool home.
  if (gasReturn) judgeGas();
}

void Phase3::judgeGas() {
  AudioEngine& audio = AudioEngine::get();
  // Counts 62 to 80 pass, both ends included, matching the green stage in ac_CheckCount: 61 is too
  // early and 81 is already red.
  if (gasCount < 62 || gasCount > 80) {
    audio.stopAllEffects();
    showArrow(9, false);
    gasCount = 0;
    unschedule("Phase3::ac_CheckCount");
    airConditioner->setTexture("Phase3_ac01.png");
    gasGauge->setScale(0);
    gasHeld = gasReturn = false;
    toolGoesHome(3);
    return;
  }
  praiseSoon();
  audio.stopAllEffects();
  gasHeld = gasReturn = false;
  // The finished tool is locked, its button returns dimmed to 150 and the tool itself is parked.
  gasLock = true;
  gasGauge->setScale(0);
  phase3_work_done_pro[3] = true;
  unschedule("Phase3::ac_CheckCount");
  burstAt(kBurstGas);
  toolButton[3]->setScale(1);
  toolButton[3]->setOpacity(150);
  levelkit::park(useTool[3]);
  airConditioner->setTexture("Phase3_Repair_ac.png");
}

// ---- timers ---------------------------------------------------------------------------------

void Phase3::ac_CheckCount(float) {
  // At 0.02 s a step, green comes after about 1.2 s, red after about 1.6 s and the fire after
  // about 1.8 s.
  ++gasCount;
  if (gasCount == 62) {
    gasCountLabel->setColor(kGreen);
    gasGauge->setTexture("Phase3_Ac_Popup2.png");
  }
  if (gasCount >= 81 && gasCount <= 90) {
    AudioEngine::get().stopAllEffects();
    levelkit::playClip("fire.mp3");
    gasCountLabel->setColor(kRed);
    gasGauge->setTexture("Phase3_Ac_Popup3.png");
  }
  if (gasCount <= 61) {
    gasCountLabel->setColor(kGrey);
    gasGauge->setTexture("Phase3_Ac_Popup1.png");
  }
  gasCountLabel->setString(std::to_string(gasCount));
  if (gasCount != 90) return;
  AudioEngine::get().stopAllEffects();
  // The drag stops here but gasReturn stays set, so the later release still reaches judgeGas,
  // which finds the count at 0 and treats the fill as failed.
  gasHeld = false;
  levelkit::addParticles(this, "fire.plist", kFire, 10000);
  unschedule("Phase3::ac_CheckCount");
  gasGauge->runAction(shake(10));
  useTool[3]->runAction(shake(0.5f));
  // The shakes take 0.3 s, so they are over before the gauge is hidden.
  scheduleOnce(TIDE_TIMER(Phase3::ac_Fire), 1);
  gasCount = 0;
}

void Phase3::ac_Fire(float) {
  AudioEngine::get().stopAllEffects();
  // The button comes back without the dimming or lock of a finished job, so the child can try
  // again.
  toolButton[3]->setScale(1);
  levelkit::park(useTool[3]);
  gasGauge->setScale(0, 0);
}

void Phase3::hammer_Action(float) {
  showArrow(1, false);
  showArrow(2, false);
  recomputeLocks({4, 3, 5, 2, 1});
  // Tool 6 is not in the list above, so its lock is cleared directly.
  photoLock = false;
  // hammerHit sets one of these flags and clears the other, so one hit repairs one part of the
  // bed.
  if (hitFront) {
    burstAt(kBurstBedFront);
    praiseSoon();
    bedFront->setTexture("Phase3_full_front-part.png");
  } else if (hitBack) {
    burstAt(kBurstBedBack);
    praiseSoon();
    bedBack->setTexture("Phase3_full_back-part.png");
  }
  schedule(TIDE_TIMER(Phase3::hammer_Check), 0.1f);
  toolGoesHome(1);
}

void Phase3::hammer_Check(float) {
  // Hitting one part leaves the other flag false and this returns. Once both are set, clearing
  // bedFrontDone makes later ticks return here, so the job is recorded once.
  if (!bedFrontDone || !bedBackDone) return;
  bedFrontDone = false;
  hammerLock = true;
  toolButton[1]->setOpacity(150);
  phase3_work_done_pro[1] = true;
}

void Phase3::colorBrush_SoundStop(float) { brushSoundBusy = 0; }
