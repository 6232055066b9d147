// Level 5: the corridor of the running sub-level, the countdown, the
// demonstration walk of sub-level 1, the door and the back key.
#include "levels/level5/phase5.h"

#include <cstdint>
#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"

using namespace tide;
using levelkit::addSprite;
using levelkit::phoneAt;

namespace {

// ---- the layout (design units; every x gains I5_Width on phone-class frames) ----

struct Piece {
  const char* tablet;
  const char* phone;
  Vec2 at;
};

// The corridor: background, Img_basic 1..6, the two door halves. On phone-class
// frames every piece stands at its tablet place shifted right, like the rest of
// the phone layout, so the door stays on the left edge around y 389.
const Piece kBackground = {"phase5_bg-ipad01.png", "phase5_iphn_bg01.png", {512, 384}};
const Piece kBasic[7] = {
    {},
    {"phase5_bg-ipad0.png", "phase5_iphn_bg0.png", {544, 699}},
    {"phase5_part2.png", "phase5_iphn_part2.png", {943, 149}},
    {"phase5_part1.png", "phase5_iphn_part1.png", {489, 54}},
    {"phase5_bg-ipad02.png", "phase5_bg-ipad02.png", {42, 384}},
    {"phase5_out_bg-ipad02.png", "phase5_iphn_bg02.png", {511, 391}},
    {"phase5_bg-ipad03 (2).png", "phase5_iphn_bg03 (2).png", {48, 401}},
};
const Piece kLeftDoor = {"phase5_L-door.png", "phase5_iphn_door-L.png", {54, 436}};
const Piece kRightDoor = {"phase5_R-door.png", "phase5_iphn_door-R.png", {52, 370}};
const Vec2 kRug(494, 370);

struct Obstacle {
  const char* picture;
  Vec2 at;
  float rotation;
};

const Obstacle kLevel1[7] = {
    {"phase5_level02-01.png", {390, 376}, 0},   {"phase5_level02-01.png", {434, 453}, 60},
    {"phase5_level02-01.png", {516, 469}, 100}, {"phase5_level02-01.png", {590, 417}, 150},
    {"phase5_level02-01.png", {595, 336}, 200}, {"phase5_level02-01.png", {524, 284}, 260},
    {"phase5_level02-01.png", {433, 296}, 300},
};
const Obstacle kLevel2[1] = {{"phase5_level03.png", {494, 472}, 0}};
const Obstacle kLevel3[3] = {{"phase5level05-01.png", {777, 538}, 0},
                             {"phase5level05-01.png", {191, 186}, 0},
                             {"phase5_level04-01.png", {495, 260}, 0}};
const Obstacle kLevel4[4] = {{"phase5_level02-02.png", {754, 542}, 0},
                             {"phase5_level02-02.png", {757, 186}, 0},
                             {"phase5_level02-02.png", {216, 186}, 0},
                             {"phase5_level02-02.png", {216, 542}, 0}};
const Obstacle kCentrePiece = {"phase5_level02-01.png", {494, 370}, 0};
const Obstacle kLevel5[2] = {{"phase5_level04-01.png", {776, 260}, 0},
                             {"phase5_level04-01.png", {320, 470}, 0}};
const Obstacle kLevel6[3] = {{"level06-01.png", {568, 570}, 0},
                             {"new6.png", {722, 506}, 0},
                             {"level06-02.png", {244, 223}, 0}};
const Vec2 kLevel6PhoneNudge(3.25f, 1);

// The demonstration walk: after the countdown, these points in turn.
struct Step {
  Vec2 to;
  float seconds;
};
const Step kDemonstration[5] = {
    {{732, 466}, 0.5f}, {{700, 167}, 0.5f}, {{208, 167}, 0.5f}, {{208, 376}, 0.5f}, {{135, 376}, 0.2f},
};
// Through the open door: from here, to there.
const Vec2 kWalkInFrom(138, 389);
const Vec2 kWalkInTo(80, 389);
constexpr float kGhostWalkIn = 1.5f;
constexpr float kDoorSlide = 0.25f;
constexpr float kDoorShift = 60;
constexpr uint8_t kGhostOpacity = 150;

const char* const kCountdownFont = "Cars";
constexpr float kCountdownSize = 130;
const Vec2 kCountdownAt(512, 520);

Vec2 shifted(Vec2 p) { return phoneAt(p.x, p.y); }

Sprite* addPiece(Node* parent, const Piece& p) {
  return addSprite(parent, isIphone5 ? p.phone : p.tablet, shifted(p.at), 0);
}

// Makes the obstacles of one table into `out` (entries from 1), scale 1, z 1.
template <std::size_t N>
void addObstacles(Node* parent, const Obstacle (&table)[N], Sprite** out) {
  for (std::size_t k = 0; k < N; ++k) {
    out[k + 1] = addSprite(parent, table[k].picture, shifted(table[k].at), 1);
    out[k + 1]->setRotation(table[k].rotation);
  }
}

Label* addCountdownLabel(Node* parent, const char* text, float delay) {
  Label* l = Label::create(text, kCountdownFont, kCountdownSize);
  l->setTextColor(Color3B{255, 0, 0});
  l->setPosition(shifted(kCountdownAt));
  l->setVisible(false);
  parent->addChild(l, 30);
  l->runAction(Sequence::create({delay > 0 ? DelayTime::create(delay) : nullptr, Show::create(),
                                 FadeOut::create(1), Hide::create()}));
  return l;
}

}  // namespace

phase5* phase5::create() { return levels::createLevel<phase5>(); }

Scene* phase5::scene() { return levels::levelScene<phase5>("phase5"); }

Vec2 phase5::startPoint() const { return shifted(Vec2(907, 464)); }

bool phase5::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;

  // A start that skipped the picker and the overlay finds no sub-level: the first.
  if (keyLevelValue < 1 || keyLevelValue > 6) keyLevelValue = 1;
  subLevel = keyLevelValue;

  // 2. The back key, analytics and the host's more-apps button.
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_phase5");

  // 3.-4. The picker is free again; the back key waits 2 s.
  touchManage = false;
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(phase5::key_back_stop), 2);

  // 5.-7. The corridor, the rug, the collider.
  buildCorridor();

  // 8. The obstacles (sub-level 1 starts its instruction first).
  buildObstacles();

  // 9.-12. The boy, the trail, the mark, the see-through boy over him.
  roomBoy = addSprite(this, "character.png", startPoint(), 1);
  dragParticle = levelkit::addParticles(this, "drag.plist", Vec2(), 100);
  if (dragParticle) dragParticle->stopSystem();
  errorMark = addSprite(this, "error.png", startPoint(), 1);
  errorMark->setScale(0);
  ghostBoy = addSprite(this, "character.png", startPoint(), 1);
  ghostBoy->setOpacity(kGhostOpacity);

  // 13. Sub-level 1 shows the way.
  if (subLevel == 1) startDemonstration();

  // 14. The overlay.
  settingPanel = levels::addOverlay(this);

  // 15. The countdown and its clip.
  startCountdown();

  // 16. The touch handlers; every touch is claimed, none swallowed.
  levels::listenToLevelTouches(this);
  return true;
}

void phase5::buildCorridor() {
  background = addPiece(this, kBackground);
  for (int k = 1; k <= 6; ++k) Img_basic[k] = addPiece(this, kBasic[k]);
  leftDoor = addPiece(this, kLeftDoor);
  rightDoor = addPiece(this, kRightDoor);
  leftDoorHome = leftDoor->getPosition();
  rightDoorHome = rightDoor->getPosition();
  rug = addSprite(this, "rug.png", shifted(kRug), 0);
  boyCollider = addSprite(this, "character.png", startPoint(), 1);
  boyCollider->setScale(0.8f);
  boyCollider->setVisible(false);
}

void phase5::buildObstacles() {
  switch (subLevel) {
    case 1:
      levelkit::playClip("HELP THE ROOM BOY TO REACH TO THE CORRECT ROOM.mp3");
      addObstacles(this, kLevel1, SpriteForlevel1);
      break;
    case 2: {
      Sprite* one[2] = {};
      addObstacles(this, kLevel2, one);
      SpriteForlevel3 = one[1];
      break;
    }
    case 3:
      addObstacles(this, kLevel3, SpriteForlevel5);
      break;
    case 4: {
      addObstacles(this, kLevel4, SpriteForlevel2);
      centrePiece = addSprite(this, kCentrePiece.picture, shifted(kCentrePiece.at), 1);
      break;
    }
    case 5:
      addObstacles(this, kLevel5, SpriteForlevel4);
      break;
    default:
      addObstacles(this, kLevel6, SpriteForlevel6);
      if (isIphone5) SpriteForlevel6[1]->setPosition(SpriteForlevel6[1]->getPosition() + kLevel6PhoneNudge);
      break;
  }
}

std::span<Sprite* const> phase5::obstacles() const {
  switch (subLevel) {
    case 1:
      return {SpriteForlevel1 + 1, 7};
    case 2:
      return {&SpriteForlevel3, 1};
    case 3:
      return {SpriteForlevel5 + 1, 3};
    case 4:
      return {SpriteForlevel2 + 1, 4};
    case 5:
      return {SpriteForlevel4 + 1, 2};
    default:
      return {SpriteForlevel6 + 1, 3};
  }
}

// Sub-level 1's ring is tested against the smaller collider, the others
// against the boy himself.
Sprite* phase5::obstacleTester() const { return subLevel == 1 ? boyCollider : roomBoy; }

void phase5::startCountdown() {
  countdown3 = addCountdownLabel(this, "3", 0);
  countdown2 = addCountdownLabel(this, "2", 1);
  countdown1 = addCountdownLabel(this, "1", 2);
  countdownGo = addCountdownLabel(this, "Go", 3);
  levelkit::playClip("321 go.mp3");
}

void phase5::startDemonstration() {
  std::vector<Action*> walk{DelayTime::create(4)};
  for (const Step& s : kDemonstration) walk.push_back(MoveTo::create(s.seconds, shifted(s.to)));
  walk.push_back(CallFunc::create([this] { moveOn(); }));
  ghostBoy->runAction(Sequence::create(walk));
}

void phase5::moveOn() {
  moveDoors();
  ghostBoy->runAction(Sequence::create({Place::create(shifted(kWalkInFrom)),
                                        MoveTo::create(kGhostWalkIn, shifted(kWalkInTo)),
                                        ScaleTo::create(0, 0),
                                        CallFunc::create([this] { doorClose(); })}));
}

void phase5::moveDoors() {
  rightDoor->runAction(
      MoveTo::create(kDoorSlide, rightDoor->getPosition() + Vec2(0, -kDoorShift)));
  leftDoor->runAction(MoveTo::create(kDoorSlide, leftDoor->getPosition() + Vec2(0, kDoorShift)));
  levelkit::playClip("sliding door close.mp3");
}

// To the closed places, not back by the opening's shift: a grab may already
// have put the halves home.
void phase5::doorClose() {
  rightDoor->runAction(MoveTo::create(kDoorSlide, rightDoorHome));
  leftDoor->runAction(MoveTo::create(kDoorSlide, leftDoorHome));
  levelkit::playClip("sliding door close.mp3");
}

void phase5::key_back_stop(float) { setKeypadEnabled(true); }

void phase5::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "phase5"); }
