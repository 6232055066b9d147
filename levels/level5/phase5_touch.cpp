// Level 5: guiding the boy (the three touch handlers, wrong paths, the voices)
// and what follows when he reaches the door.
#include <algorithm>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level5/phase5.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_change.h"

using namespace tide;

namespace {

constexpr float kGrabLift = 20;       // the boy is held this far above the finger
constexpr float kPhoneGrabLift = 80;  // on phone-class frames, once he moves
const Vec2 kTrailOffset(100, 0);
constexpr float kRunBack = 0.25f;
constexpr float kVoiceLock = 1.5f;

const char* const kWrongClips[4] = {"A AW NOT THAT 1 .mp3", "AWWW.mp3", "OOPS .mp3",
                                    "TRY AGAIN .mp3"};
const char* const kPraiseClips[4] = {"GOOD .mp3", "GOOD JOB .mp3", "PERFECT .mp3",
                                     "THAT'S CORRECT .mp3"};

// A door half answers over the rectangle that starts at its position and has
// its picture's size, unscaled.
Rect doorRect(const Sprite* half) {
  const Vec2 p = half->getPosition();
  const Size s = half->getContentSize();
  return Rect(p.x, p.y, s.width, s.height);
}

}  // namespace

void phase5::convertTouch(Touch* touch) {
  touchPoint = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

// ---- touch-down ---------------------------------------------------------------------

bool phase5::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  const Vec2 p = touchPoint;
  if (!roomBoy->getBoundingBox().containsPoint(p)) return true;

  if (dragParticle) {
    dragParticle->setPosition(p + kTrailOffset);
    dragParticle->resetSystem();
  }
  // The first grab ends the demonstration for good.
  ghostBoy->setVisible(false);
  ghostBoy->stopAllActions();
  isDragging = true;
  levelkit::playClip("key tap button.mp3");
  roomBoy->setPosition(p.x, p.y + kGrabLift);
  boyCollider->setPosition(p.x, p.y + kGrabLift);
  leftDoor->stopAllActions();
  rightDoor->stopAllActions();
  leftDoor->runAction(MoveTo::create(0, leftDoorHome));
  rightDoor->runAction(MoveTo::create(0, rightDoorHome));
  return true;
}

// ---- touch-move ---------------------------------------------------------------------

void phase5::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  if (!isDragging) return;
  const Vec2 p = touchPoint;
  boyCollider->setPosition(p.x, p.y + kGrabLift);
  roomBoy->setPosition(p.x, p.y + (isIphone5 ? kPhoneGrabLift : kGrabLift));
  if (dragParticle) {
    dragParticle->resetSystem();
    dragParticle->setPosition(p + kTrailOffset);
  }

  // The door comes first: a move that meets it and a wall reaches the door.
  const Rect boy = roomBoy->getBoundingBox();
  if (boy.intersectsRect(doorRect(leftDoor)) || boy.intersectsRect(doorRect(rightDoor))) {
    if (doorReached) return;  // the walk-in is under way; nothing more
    doorReach();
    goodSound();
    if (dragParticle) dragParticle->stopSystem();
    return;
  }

  // The walls: one wrong path however many are met.
  for (int k : {1, 2, 3, 4, 6}) {
    if (!boy.intersectsRect(Img_basic[k]->getBoundingBox())) continue;
    log("phase5", "wall %d met", k);
    isDragging = false;
    wrongIndication();
    break;
  }

  // The obstacles, also after a wall: the first one met.
  const Rect tested = obstacleTester()->getBoundingBox();
  const std::span<Sprite* const> pieces = obstacles();
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (!pieces[k] || !tested.intersectsRect(pieces[k]->getBoundingBox())) continue;
    log("phase5", "obstacle %zu of sub-level %d met", k + 1, subLevel);
    isDragging = false;
    wrongIndication();
    break;
  }
}

// ---- touch-up -----------------------------------------------------------------------

void phase5::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  if (dragParticle) dragParticle->stopSystem();
  if (isDragging) {
    isDragging = false;
    sendBoyHome();
  }
  log("phase5", "touch ended at (%.1f, %.1f)", touchPoint.x, touchPoint.y);
}

// ---- wrong paths and voices ---------------------------------------------------------

void phase5::sendBoyHome() {
  levelkit::sendHome(boyCollider, startPoint(), kRunBack);
  levelkit::sendHome(roomBoy, startPoint(), kRunBack);
}

void phase5::wrongIndication() {
  isDragging = false;
  Appriciation();
  sendBoyHome();
  errorMark->setPosition(touchPoint);
  errorMark->runAction(Sequence::create({ScaleTo::create(0.25, 1), ScaleTo::create(0.25, 0.95f),
                                         ScaleTo::create(0.25, 1), ScaleTo::create(0, 0)}));
}

void phase5::Appriciation() {
  if (dragParticle) dragParticle->stopSystem();
  if (voiceLock) return;
  voiceLock = true;
  scheduleOnce(TIDE_TIMER(phase5::soundAction), kVoiceLock);
  levelkit::playOneOf(kWrongClips);
}

void phase5::goodSound() {
  if (voiceLock) return;
  voiceLock = true;
  scheduleOnce(TIDE_TIMER(phase5::soundAction), kVoiceLock);
  levelkit::playOneOf(kPraiseClips);
}

void phase5::soundAction(float) { voiceLock = false; }

// ---- the door reached -----------------------------------------------------------------

void phase5::doorReach() {
  doorReached = true;
  isDragging = false;
  moveDoors();
  const float I5 = static_cast<float>(I5_Width);
  roomBoy->runAction(Sequence::create({Place::create(Vec2(138 + I5, 389)),
                                       MoveTo::create(1, Vec2(80 + I5, 389)),
                                       ScaleTo::create(0, 0),
                                       CallFunc::create([this] { doorClose(); })}));
  runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] { Particle(); })}));
  if (subLevel > 5) {
    levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
    return;
  }
  keyLevelValue = subLevel + 1;
  runAction(Sequence::create({DelayTime::create(2), DelayTime::create(2),
                              CallFunc::create([this] { Transition(); })}));
}

void phase5::Particle() {
  levelkit::addParticles(this, "New_Event_Complete.plist",
                         Vec2(55 + static_cast<float>(I5_Width), 389), 100);
  levelkit::playClip("PARTICLE.mp3");
  scheduleOnce(TIDE_TIMER(phase5::phase_Complete), 1);
}

// Under the overlay.
void phase5::phase_Complete(float) { levelkit::LevelCompleteBurst(this, Vec2(512, 384), 100); }

// A fade through black to the next sub-level, built only when the director
// will take it.
void phase5::Transition() {
  changeScene("phase5", [] { return TransitionFade::create(1, phase5::scene()); });
}
