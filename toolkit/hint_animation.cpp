/*
 * Drives hint sprites that the layer creates once, parked off-screen at zero opacity, and reuses
 * for each hint. Starting a hint stops the sprite's running actions, places it and runs a new
 * action chain on it, so a new hint replaces the old one. Hiding stops the actions, moves the
 * sprite away and clears its opacity. The hand and ring take handRotation when a hint starts, so
 * it must be set before the call.
 */
#include "toolkit/hint_animation.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/sprite.h"

namespace {

constexpr float kParked = 1000000;

// Returns null when the picture can't be loaded; init() then puts an empty sprite in its place.
tide::Sprite* parkedSprite(const char* file, float scale) {
  tide::Sprite* s = tide::Sprite::create(file);
  if (!s) return nullptr;
  s->setScale(scale);
  s->setPosition(kParked, kParked);
  s->setOpacity(0);
  return s;
}

}  // namespace

HintAnimation* HintAnimation::create() { return tide::makeAutoreleased<HintAnimation>(); }

tide::Scene* HintAnimation::scene() {
  tide::Scene* s = tide::Scene::create();
  if (HintAnimation* layer = create()) s->addChild(layer);
  return s;
}

bool HintAnimation::init() {
  if (!TouchTrackingLayer::init()) return false;
  float u = DesignMean();
  // During Phase3_enter the hand keeps a plain 0.8 scale, without the design factor the other
  // sprites get.
  hand = parkedSprite("Indication_Hand.png", Phase3_enter ? 0.8f : 0.8f * u);
  ring = parkedSprite("Round_Indication.png", u);
  arrow = parkedSprite("Arrow.png", 0.8f * u);
  // A missing picture leaves an empty sprite, so every operation has a node.
  for (tide::Sprite** s : {&hand, &ring, &arrow}) {
    if (!*s) {
      *s = tide::Sprite::create();
      (*s)->setPosition(kParked, kParked);
      (*s)->setOpacity(0);
    }
    addChild(*s);
  }

  return true;
}

void HintAnimation::removeChild(tide::Node* child, bool cleanup) {
  // The pointer is cleared before the base call because removal may free the sprite, and later
  // hints test only for null.
  for (tide::Sprite** s : {&hand, &ring, &arrow})
    if (*s == child) *s = nullptr;
  TouchTrackingLayer::removeChild(child, cleanup);
}

void HintAnimation::removeAllChildrenWithCleanup(bool cleanup) {
  hand = ring = arrow = nullptr;
  TouchTrackingLayer::removeAllChildrenWithCleanup(cleanup);
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int moveSeconds) {
  if (!hand) return;
  float offset = 50 * POSX();
  float cycleOffset = Phase3_enter ? 50.0f : offset;
  hand->stopAllActions();
  hand->setRotation(static_cast<float>(handRotation));
  hand->setPosition(fromX + offset, fromY);
  // A hint stopped between Hide and Show leaves the hand invisible, and opacity alone would not
  // bring it back, hence this Show.
  hand->runAction(tide::Sequence::create({tide::DelayTime::create(delay), tide::Show::create()}));
  // The zero-length move returns the hand to the start while it is hidden, so no backward slide is
  // seen. A cycle lasts moveSeconds + 0.2 s: with moveSeconds 2 and repeat 3, the run takes 6.6 s
  // after the delay.
  auto* cycle = tide::Sequence::create({
      tide::MoveTo::create(static_cast<float>(moveSeconds), tide::Vec2(toX + cycleOffset, toY)),
      tide::Hide::create(),
      tide::MoveTo::create(0, tide::Vec2(fromX + cycleOffset, fromY)),
      tide::DelayTime::create(0.2),
      tide::Show::create(),
  });
  // FadeIn of length 0 lifts the parked hand's zero opacity at once. A repeat of -1 becomes the
  // largest unsigned value, which is endless in practice.
  hand->runAction(tide::Sequence::create({
      tide::DelayTime::create(delay),
      tide::FadeIn::create(0),
      tide::Repeat::create(cycle, static_cast<unsigned>(repeat)),
  }));
}

void HintAnimation::HideHint() {
  if (!hand) return;
  hand->stopAllActions();
  hand->setPosition(10000, 100000);
  hand->setOpacity(0);
}

// Show runs at once but the fade-in waits, so a parked sprite stays transparent through the delay.
// One cycle is two moves: moveSeconds 2 and repeat 3 give 12 s.
void HintAnimation::twoWay(tide::Sprite* sprite, bool turn, float delay, float fromX, float fromY,
                           float toX, float toY, int repeat, int moveSeconds) {
  if (!sprite) return;
  sprite->stopAllActions();
  if (turn) sprite->setRotation(static_cast<float>(handRotation));
  sprite->runAction(tide::Show::create());
  sprite->setPosition(fromX, fromY);
  float move = static_cast<float>(moveSeconds);
  auto* cycle = tide::Sequence::create({
      tide::MoveTo::create(move, tide::Vec2(toX, toY)),
      tide::MoveTo::create(move, tide::Vec2(fromX, fromY)),
  });
  sprite->runAction(tide::Sequence::create({
      tide::DelayTime::create(delay),
      tide::FadeIn::create(0),
      tide::Repeat::create(cycle, static_cast<unsigned>(repeat)),
  }));
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int moveSeconds) {
  twoWay(hand, true, delay, fromX, fromY, toX, toY, repeat, moveSeconds);
}

void HintAnimation::ArowTwoWay(float delay, float fromX, float fromY, float toX, float toY,
                               int repeat, int moveSeconds) {
  twoWay(arrow, false, delay, fromX, fromY, toX, toY, repeat, moveSeconds);
}

// Doesn't stop earlier actions: callers do that first, and the delayed BlinkHint needs its pending
// scale action to survive this call. One blink takes 1.5 s.
void HintAnimation::blinkHand(const tide::Vec2& point) {
  if (!hand) return;
  hand->setRotation(static_cast<float>(handRotation));
  hand->runAction(tide::Show::create());
  hand->setPosition(point);
  hand->runAction(tide::RepeatForever::create(tide::Sequence::create({
      tide::FadeIn::create(0.5),
      tide::DelayTime::create(0.5),
      tide::FadeOut::create(0.3),
      tide::DelayTime::create(0.2),
  })));
}

void HintAnimation::BlinkHint(const tide::Vec2& point) {
  if (!hand) return;
  hand->stopAllActions();
  blinkHand(point);
}

// Blinking starts immediately, but at scale 0 it can't be seen; the delay only holds back the
// scale. With a delay of 2 s the hand appears 0.5 s into its second blink, just fully faded in.
void HintAnimation::BlinkHint(const tide::Vec2& point, float delay) {
  if (!hand) return;
  hand->setScale(0);
  hand->stopAllActions();
  hand->runAction(tide::Sequence::create(
      {tide::DelayTime::create(delay), tide::ScaleTo::create(0, POSX(), POSY())}));
  blinkHand(point);
}

// The pulse changes the scale from the start, so it is the parked ring's zero opacity that keeps
// it unseen until the delay ends. Each pulse takes 1.02 s, between 0.8 and 0.3 of the design
// scale.
void HintAnimation::RoundHint(const tide::Vec2& point, float delay) {
  if (!ring) return;
  float u = DesignMean();
  ring->setScale(0);
  ring->stopAllActions();
  ring->setLocalZOrder(100000);
  ring->runAction(tide::Sequence::create({
      tide::DelayTime::create(delay),
      tide::FadeTo::create(0.01, 255),
      tide::ScaleTo::create(0, 0.8f * u),
  }));
  ring->setRotation(static_cast<float>(handRotation));
  ring->runAction(tide::Show::create());
  ring->setPosition(point);
  ring->runAction(tide::RepeatForever::create(tide::Sequence::create({
      tide::ScaleTo::create(0.5, 0.3f * u),
      tide::DelayTime::create(0.01),
      tide::ScaleTo::create(0.5, 0.8f * u),
      tide::DelayTime::create(0.01),
  })));
}

void HintAnimation::HideRoundHint() {
  if (!ring) return;
  ring->stopAllActions();
  ring->setPosition(10000, 100000);
  ring->setOpacity(0);
}
