// Level 3's wire-joining popup.
#include "levels/level3/phase_3_wire_part.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/google_analytics.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/popup_steps.h"
#include "levels/phase_layer.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/touch_layer.h"

using namespace tide;

namespace {

const Vec2 kOff{100000, 100000};
// Plug homes by pair 1 red, 2 blue, 3 yellow.
const Vec2 kLeftHome[4] = {{}, {332, 495}, {393, 399}, {366, 263}};
const Vec2 kRightHome[4] = {{}, {699, 544}, {690, 470}, {679, 314}};
const Vec2 kJoinBurst[4] = {{}, {516, 514}, {516, 414}, {516, 268}};
const Vec2 kLeftHalfAt[4] = {{}, {510, 413}, {522, 384}, {514, 389}};
const Vec2 kRightHalfAt[4] = {{}, {512, 388}, {512, 388}, {514, 389}};

Vec2 plugHome(int k) { return k <= 3 ? kLeftHome[k] : kRightHome[k - 3]; }

Action* bob(float height) {
  return RepeatForever::create(JumpBy::create(0.2, Vec2(0, 0), height, 5));
}

}  // namespace

phase_3_wire_part* phase_3_wire_part::create() {
  return tide::makeAutoreleased<phase_3_wire_part>();
}

phase_3_wire_part::~phase_3_wire_part() { bath_hint1 = nullptr; }

// Pair 1 uses the halves numbered 2, pair 2 those numbered 1.
Sprite* phase_3_wire_part::leftHalf(int pair) const { return wire_left[pair == 3 ? 3 : 3 - pair]; }
Sprite* phase_3_wire_part::rightHalf(int pair) const {
  return wire_right[pair == 3 ? 3 : 3 - pair];
}
Sprite* phase_3_wire_part::wholeWire(int pair) const {
  return pair == 1 ? red_full : pair == 2 ? blue_full : yellow_full;
}
ParticleSystem* phase_3_wire_part::trail(int pair) const {
  return pair == 1 ? red_tail : pair == 2 ? blue_tail : yellow_tail;
}

bool phase_3_wire_part::init() {
  if (!Layer::init()) return false;
  key_listener = levels::listenToBackKey(this);
  GoogleAnalytics::sendScreen("brightvilla_phase_3_wire_part");
  touch_state = 1;
  bath_hint1 = HintAnimation::create();
  addChild(bath_hint1, 40);
  view_layer = popup::popIn(this, 0.2f);

  popup_bg = levelkit::addSprite(view_layer, "bg-ipad.png", Vec2(512, 384));
  popup_bg->setScale(5, 5);
  popup_back = levelkit::addSprite(view_layer, "phase3_wire_popup-back.png", Vec2(512, 384));
  for (int k = 1; k <= 3; ++k)
    wire_left[k] = levelkit::addSprite(
        view_layer, levelkit::numbered("phase3_wire_left_side%d.png", k), kLeftHalfAt[k]);
  for (int k = 1; k <= 3; ++k)
    wire_right[k] = levelkit::addSprite(
        view_layer, levelkit::numbered("phase3_wire_right_side%d.png", k), kRightHalfAt[k]);
  blue_full = levelkit::addSprite(view_layer, "phase3_wire_blue-full.png", Vec2(511, 383));
  red_full = levelkit::addSprite(view_layer, "phase3_wire_red-full.png", Vec2(519, 384));
  yellow_full = levelkit::addSprite(view_layer, "phase3_wire_yellow-full.png", Vec2(511, 378));
  for (Sprite* s : {blue_full, red_full, yellow_full}) s->setVisible(false);
  popup_front = levelkit::addSprite(view_layer, "phase3_popup-front.png", Vec2(512, 384));
  for (int k = 1; k <= 6; ++k) {
    Sprite* s = levelkit::addSprite(view_layer, "close.png", plugHome(k));
    s->setScale(0.8f);
    s->setVisible(false);
    (k <= 3 ? plug_left[k] : plug_right[k - 3]) = s;
  }
  close_menu = popup::closeButton(
      view_layer, [this](Ref*) { close_Action(); }, &close_btn);

  sprk_particl();
  fist_wire_hint();
  red_tail = levelkit::addParticles(this, "Z_redWireTail.plist", kOff, 30);
  blue_tail = levelkit::addParticles(this, "Z_blueWireTail.plist", kOff, 30);
  yellow_tail = levelkit::addParticles(this, "Z_yellowWireTail.plist", kOff, 30);
  touchListener_ = popup::claimEveryTouch(this);
  return true;
}

void phase_3_wire_part::sprk_particl() {
  for (int k = 1; k <= 3; ++k) {
    spark_left[k] =
        levelkit::addParticles(this, "mobile_short_circuit_paricale copy.plist", kLeftHome[k], 30);
    spark_right[k] =
        levelkit::addParticles(this, "mobile_short_circuit_paricale copy.plist", kRightHome[k], 30);
  }
}

// ---- the hint chain ----------------------------------------------------------------------

void phase_3_wire_part::hintPair(int pair, float fromX) {
  if (!bath_hint1) return;
  bath_hint1->HideHint();
  if (plug_left[pair]->getScaleX() == 0 || plug_right[pair]->getScaleX() == 0) return;
  bath_hint1->OneWayHintAnimation(1, fromX, kLeftHome[pair].y, kRightHome[pair].x,
                                  kRightHome[pair].y, -1, 1);
}

void phase_3_wire_part::fist_wire_hint() {
  hintPair(1, kLeftHome[1].x);
  scheduleOnce(TIDE_TIMER(phase_3_wire_part::second_wire_hint), 2);
}

void phase_3_wire_part::second_wire_hint(float) {
  hintPair(2, kLeftHome[2].x);
  scheduleOnce(TIDE_TIMER(phase_3_wire_part::third_wire_hint), 2);
}

void phase_3_wire_part::third_wire_hint(float) {
  hintPair(3, kLeftHome[3].x + I5_Width);
  scheduleOnce(TIDE_TIMER(phase_3_wire_part::hint_int), 2);
  unschedule("phase_3_wire_part::second_wire_hint");
  unschedule("phase_3_wire_part::third_wire_hint");
}

void phase_3_wire_part::hint_int(float) {
  if (bath_hint1) bath_hint1->HideHint();
}

// ---- touches ---------------------------------------------------------------------------------

int phase_3_wire_part::heldPlug() const {
  for (int k = 1; k <= 6; ++k)
    if (plug_held[k]) return k;
  return 0;
}

bool phase_3_wire_part::onTouchBegan(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  if (touch_state != 1) return true;
  for (int k = 1; k <= 6; ++k) {
    // A joined plug is at scale 0: its box is a point, which picks nothing.
    if (plug(k)->getScaleX() == 0 || !plug(k)->getBoundingBox().containsPoint(touch_point))
      continue;
    plug_held[k] = true;
    touch_state = 2;
    const int pair = pairOf(k);
    leftHalf(pair)->runAction(bob(1));
    rightHalf(pair)->runAction(bob(pair == 2 && k == 2 ? 5 : 1));
    break;
  }
  return true;
}

void phase_3_wire_part::onTouchMoved(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  const int k = heldPlug();
  if (!k) return;
  const int pair = pairOf(k);
  if (bath_hint1) bath_hint1->HideHint();
  if (trail(pair)) trail(pair)->setPosition(touch_point);
  plug(k)->setPosition(touch_point);
  if (drag_sound_on == 0) {
    drag_sound_on = 1;
    drag_sound_id = AudioEngine::get().playEffect("cable joint.mp3");
    scheduleOnce(TIDE_TIMER(phase_3_wire_part::sound_mange), 0.5f);
  }
  if (plug_left[pair]->getBoundingBox().intersectsRect(plug_right[pair]->getBoundingBox())) {
    plug_held[k] = false;
    join(pair);
  }
}

void phase_3_wire_part::join(int pair) {
  ++join_count;
  leftHalf(pair)->setVisible(false);
  rightHalf(pair)->setVisible(false);
  wholeWire(pair)->setVisible(true);
  touch_state = 1;
  for (int p = 1; p <= 3; ++p)
    if (trail(p)) trail(p)->setPosition(kOff);
  plug_left[pair]->setScale(0);
  plug_right[pair]->setScale(0);
  scheduleOnce(TIDE_TIMER(phase_3_wire_part::phase_Complete), 0.1f);
  parkSparks(pair);
  process_done();
  if (join_particle) join_particle->setPosition(kJoinBurst[pair]);
}

void phase_3_wire_part::parkSparks(int pair) {
  for (ParticleSystem* s : {spark_left[pair], spark_right[pair]})
    if (s) s->setPosition(kOff);
}

void phase_3_wire_part::process_done() {
  levelkit::playClip("PARTICLE.mp3");
  join_particle = ParticleSystem::create("ToolCompleteParticle.plist");
  if (!join_particle) return;
  join_particle->setScale(1);
  addChild(join_particle, 50);
}

void phase_3_wire_part::onTouchEnded(Touch* touch, Event*) {
  touch_point = touchInNode(this, touch);
  for (int k = 1; k <= 6; ++k) {
    if (!plug_held[k]) continue;
    const int pair = pairOf(k);
    plug(k)->setPosition(plugHome(k));
    leftHalf(pair)->stopAllActions();
    rightHalf(pair)->stopAllActions();
    plug_held[k] = false;
    touch_state = 1;
    if (ParticleSystem* t = trail(pair)) {
      t->setPosition(kOff);
      t->resetSystem();
    }
  }
  popup::logTouch(touch_point);
}

void phase_3_wire_part::sound_mange(float) {
  drag_sound_on = 0;
  AudioEngine::get().stopEffect(drag_sound_id);
}

void phase_3_wire_part::phase_Complete(float) {
  if (join_count != 3) return;
  if (auto* room = dynamic_cast<Phase3*>(getParent())) room->bulb_OnReady();
  removeSelf();
}

void phase_3_wire_part::close_Action() {
  isPopupopen = false;
  close_btn->runAction(RepeatForever::create(JumpBy::create(0.2, Vec2(0, 0), 3, 50)));
  if (auto* room = dynamic_cast<Phase3*>(getParent())) room->phase3_TouchOn();
  unscheduleAllCallbacks();
  // The hint layer loses its hand, ring and arrow.
  if (bath_hint1) bath_hint1->removeAllChildren();
  levelkit::playClip("tap button.mp3");
  if (closing_) return;
  closing_ = true;
  view_layer->runAction(
      Sequence::create({ScaleBy::create(1, 0), CallFunc::create([this] { removeSelf(); })}));
  for (int p = 1; p <= 3; ++p) parkSparks(p);
  popup::stopClaiming(touchListener_);
}

void phase_3_wire_part::removeSelf() {
  if (auto* room = dynamic_cast<Phase3*>(getParent()))
    if (room->wirePopup == this) room->wirePopup = nullptr;
  if (getParent()) removeFromParent();
}

void phase_3_wire_part::onKeyReleased(int keyCode, Event*) {
  popup::leaveOnBackKey(keyCode, this, "phase_3_wire_part");
}
