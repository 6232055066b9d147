// Level 4: touch-down picks up (and answers at once whether the child wants the
// item), touch-up sends home what the move did not apply.
#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level4/phase4.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::playClip;

namespace {

bool inBox(Node* n, Vec2 p) { return n && n->getBoundingBox().containsPoint(p); }

// The look a wanted pick gets, by tool number.
const char* lookFor(int tool) {
  switch (tool) {
    case 2:
    case 5:
      return "Ideal_Left_around_EB_Normal";
    case 10:
    case 1:
    case 6:
    case 11:
      return "Lookaround_Down_Left_Normal";
    case 8:
      return "Ideal_Right_around_EB_Normal";
    default:
      return "Lookaround_Down_Right_Normal";
  }
}

}  // namespace

void Phase4::convertTouch(Touch* touch) {
  touchPoint = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

// ---- touch-down ------------------------------------------------------------------------

bool Phase4::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);

  // A touch ends the sad mood, or holds off the sad timer until the touch ends.
  levelkit::sadMoodTouchDown(isSad, this, {"Phase4::sad_Expression"}, {characterSkeleton},
                             "Ideal_EB");

  // The first group: only the first test that passes acts. While the gun stands
  // under the tap its panel picture is at scale 0 and is skipped, so a touch at
  // its shelf place cannot pull the tap's gun away.
  Sprite* gun = shelfItem[5];
  const bool gunOnShelf = gun->getScaleX() != 0;
  if (inBox(shelfItem[2], touchPoint)) {
    pickPanelItem(2);
  } else if (inBox(gun, touchPoint) && !gunTapStageDone && gunOnShelf) {
    pickPanelItem(5);
  } else if (inBox(ImgTapDummy, touchPoint) && tapReady) {
    turnTap();
  } else if (inBox(ImgUsedTool[1], touchPoint) && gunFilled) {
    takeFilledGun(true);
  } else if (inBox(gun, touchPoint) && gunFilledAtHome && gunOnShelf) {
    takeFilledGun(false);
  } else {
    bool picked = false;
    for (int tool : {10, 8, 3, 4, 9, 7})
      if (!picked && inBox(shelfItem[tool], touchPoint)) picked = pickPanelItem(tool);
    if (!picked && inBox(shelfItem[1], touchPoint)) pickTube(1);
  }
  // Each of these on its own: a touch in several tube boxes takes each in turn.
  if (inBox(shelfItem[11], touchPoint)) pickTube(11);
  if (inBox(shelfItem[6], touchPoint)) pickTube(6);
  return true;
}

void Phase4::closePanelOnPick(float delay) {
  if (!capPanelOpen && !towelPanelOpen) return;
  scheduleOnce(TIDE_TIMER(Phase4::cap_towel_TouchOff), delay);
  scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
}

// The answer: the look for a wanted item, "No" and a wrong-pick voice otherwise.
void Phase4::answerPick(int tool, const char* look) {
  characterSkeleton->setToSetupPose();
  characterSkeleton->clearTracks();
  if (toolState[stateSlot(tool)] == 1) {
    characterSkeleton->setAnimation(1, "No", false);
    scheduleOnce(TIDE_TIMER(Phase4::wrong_Sound), 0.1f);
  } else {
    characterSkeleton->setAnimation(1, look, false);
  }
}

bool Phase4::pickPanelItem(int tool) {
  hintAnimation->HideHint();
  playClip("tap button.mp3");
  closePanelOnPick(tool == 10 ? 0 : 0.1f);
  dragging[tool] = goesHome[tool] = true;
  if (!applied[tool]) {
    for (int i = 1; i <= toolCount; ++i) {
      if (rand_ValStore[i] != tool) continue;
      ImgArrow[tool]->setScale(DesignMean());
      toolState[stateSlot(tool)] = 2;
      if (tool == 4) spraySoundStarted = 0;
    }
  }
  answerPick(tool, lookFor(tool));
  return true;
}

void Phase4::pickTube(int tool) {
  hintAnimation->HideHint();
  playClip("tap button.mp3");
  tubeCopyPicture(tool, 0);
  if (tool == 1) {
    lblHoldIt->stopAllActions();
    lblHoldIt->setScale(0);
    unschedule("Phase4::tube_Hold");
    unschedule("Phase4::tube1_Ready");
  }
  if (tool == 6) {
    closePanelOnPick(0.1f);
  } else {
    scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
    if (ImgDesignPanel->getScaleX() == DesignMean())
      scheduleOnce(TIDE_TIMER(Phase4::cap_towel_TouchOff), 0.1f);
  }
  tubeDragging = tubeGoesHome = true;
  tubeTaken = tool;
  if (!tubeDone) {
    for (int i = 1; i <= toolCount; ++i) {
      if (rand_ValStore[i] != tool) continue;
      levelkit::park(ImgArrow[tool]);
      ImgArrow[13]->setScale(DesignMean());
      ImgArrow[13]->setPosition(776, 497);
      toolState[stateSlot(tool)] = 2;
    }
  }
  answerPick(tool, lookFor(tool));
}

// The tap, once the gun stands under it: water on, then (after 0.9 s) off.
void Phase4::turnTap() {
  ImgTapHand->setScale(0);
  hintAnimation->HideHint();
  ImgTap->runAction(Sequence::create({RotateTo::create(0.1, 2), RotateTo::create(0.1, 0)}));
  playClip("tap button.mp3");
  levelkit::giveAnimation(characterSkeleton, "Ideal_Left_around_EB_Normal", false);
  if (tapState == 0) {
    AudioEngine::get().playEffect("water pour.mp3", true);
    if (tapWaterParticle) tapWaterParticle->setScale(0.4f * POSX(), POSY());
    for (int k = 1; k <= 7; ++k) {
      const Vec2 at = dropHomes[k];
      Sprite* drop = ImgWaterDrop[k];
      drop->setVisible(true);
      drop->stopAllActions();
      drop->setPosition(at);
      drop->runAction(RepeatForever::create(Sequence::create(
          {MoveTo::create(1, Vec2(at.x, at.y - 40)), Hide::create(), DelayTime::create(0.1 * k),
           MoveTo::create(0.1 * k, at), Show::create()})));
    }
    ImgTapHand->setScale(0);
    scheduleOnce(TIDE_TIMER(Phase4::tap_OffSelect), 0.9f);
    ImgTap->setTexture("Ph4_tap-on.png");
    return;
  }
  AudioEngine::get().stopAllEffects();
  if (tapWaterParticle) tapWaterParticle->setScale(0);
  for (int k = 1; k <= 7; ++k) {
    ImgWaterDrop[k]->setVisible(false);
    ImgWaterDrop[k]->stopAllActions();
    ImgWaterDrop[k]->setScale(0);
  }
  tapReady = false;
  ImgTap->setTexture("Ph4_tap-off.png");
  ImgTapHand->stopAllActions();
  ImgTapHand->setRotation(90);
  ImgTapHand->setScale(0.8f);
  ImgTapHand->setPosition(330, 302);
  ImgTapHand->runAction(Sequence::create(
      {DelayTime::create(0.1), FadeIn::create(0),
       RepeatForever::create(Sequence::create({MoveTo::create(1, Vec2(450, 335)), Hide::create(),
                                               MoveTo::create(1, Vec2(330, 302)),
                                               DelayTime::create(0.2), Show::create()}))}));
  gunFilled = true;
}

// The filled gun, taken from under the tap or from its shelf place.
void Phase4::takeFilledGun(bool fromTap) {
  if (fromTap) ImgTapHand->setScale(0);
  hintAnimation->HideHint();
  levelkit::giveAnimation(characterSkeleton, "Ideal_Left_around_EB_Normal", false);
  playClip("tap button.mp3");
  if (!fromTap) closePanelOnPick(0.1f);
  ImgArrow[12]->setScale(DesignMean());
  gunToChildDragging = gunToChildGoesHome = true;
  if (!fromTap) gunFilledAtHome = false;
}

// ---- touch-up ----------------------------------------------------------------------------

void Phase4::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  settingPanel->ShowSettingPanel();
  schedule(TIDE_TIMER(Phase4::sad_Expression), 35);

  // The first goes-home flag in this order decides.
  if (goesHome[2]) {
    goesHome[2] = dragging[2] = false;
    levelkit::sendHome(shelfItem[2], home(2));
    ImgArrow[2]->setScale(0);
    return;
  }
  if (goesHome[5]) return sendHome(5);
  if (gunToChildGoesHome) {
    gunToChildGoesHome = gunToChildDragging = false;
    gunTapStageDone = gunFilledAtHome = true;
    backOnShelf(5);
    ImgArrow[12]->setScale(0);
    return;
  }
  for (int tool : {10, 8, 3, 4, 9, 7})
    if (goesHome[tool]) return sendHome(tool);
  if (tubeGoesHome) releaseTube();
}

void Phase4::sendHome(int tool) {
  if (tool == 4 && spraySoundOn) {
    spraySoundStarted = 1;
    spraySoundOn = false;
    AudioEngine::get().stopEffect(spraySoundId);
  }
  goesHome[tool] = dragging[tool] = false;
  backOnShelf(tool);
  ImgArrow[tool]->setScale(0);
  if (tool == 4 && sprayParticle) sprayParticle->setScale(0);
}

void Phase4::releaseTube() {
  tubeGoesHome = tubeDragging = tubePumped = false;
  lblHoldIt->stopAllActions();
  lblHoldIt->setScale(0);
  unschedule("Phase4::tube_Hold");
  unschedule("Phase4::tube1_Ready");
  const int t = tubeTaken;
  Sprite* copy = ImgUsedTool[copyIndex(t)];
  // A wanted tube let go over the nozzle spins away and comes back a second later.
  const Rect nozzle(779, 473, 50, 50);
  if (!tubeDone && wants(t) && copy->getBoundingBox().intersectsRect(nozzle)) {
    AudioEngine::get().stopAllEffects();
    ImgArrow[13]->setScale(0);
    ImgArrow[t]->setScale(0);
    unschedule("Phase4::tube_Hold");
    tubeCopyPicture(t, 0);
    copy->runAction(Repeat::create(
        Spawn::create({MoveTo::create(0.5, Vec2(939, 663)), MoveTo::create(0.5, Vec2(30, 760)),
                       RotateTo::create(0.3, 720)}),
        2));
    tubeFlying = t;
    scheduleOnce(TIDE_TIMER(Phase4::tube1_Action), 1);
    return;
  }
  ImgArrow[13]->setScale(0);
  backOnShelf(t);
  ImgArrow[t]->setScale(0);
  tubeCopyPicture(t, 0);
}
