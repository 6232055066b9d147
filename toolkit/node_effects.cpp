/*
 * Builds each effect as a chain of engine actions and hands it to one helper that runs it on the
 * node. Four private builders hold the shapes that several effects share, and the public methods
 * mostly choose the final scale. Variants that end at POSX, POSY follow each axis's own factor,
 * while those that end at DesignMean use one factor for both axes. A few use plain scales with no
 * design factor.
 */
#include "toolkit/node_effects.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/log.h"
#include "gfx/sprite.h"
#include "input/menu.h"

using namespace tide;

namespace {

// The common exit of the effects that run an action. A null node is logged and its action, already
// built by the caller, is simply not run.
void run(Node* node, Action* action) {
  if (!node) {
    log("NodeEffects", "effect on a null node ignored");
    return;
  }
  node->runAction(action);
}

// Five scalings of t each, so t = 0.1 lasts 0.5 s. The three middle steps swap tall, wide, tall
// using the per-axis factors; the caller sets only the first and last scale.
Action* jellyWobble(float t, float firstX, float firstY, float lastX, float lastY) {
  float sx = POSX(), sy = POSY();
  return Sequence::create({ScaleTo::create(t, firstX, firstY), ScaleTo::create(t, sx, 1.2f * sy),
                           ScaleTo::create(t, 1.2f * sx, sy), ScaleTo::create(t, sx, 1.2f * sy),
                           ScaleTo::create(t, lastX, lastY)});
}

// Waits d, squashes wide, narrows, then settles on the caller's scale, taking d + 3t in all. Only
// the last step differs between the square and circle forms.
Action* bouncing(float t, float d, float lastX, float lastY) {
  float sx = POSX(), sy = POSY();
  return Sequence::create({DelayTime::create(d), ScaleTo::create(t, 1.2f * sx, 0.9f * sy),
                           ScaleTo::create(t, 0.85f * sx, sy), ScaleTo::create(t, lastX, lastY)});
}

// The squash over s runs first although b is the first parameter. The back-out ease overshoots the
// final scale a little before it settles.
Action* smart(float b, float s, float lastX, float lastY) {
  return Sequence::create({ScaleTo::create(s, POSX(), 0.4f * POSY()),
                           EaseBackOut::create(ScaleTo::create(b, lastX, lastY))});
}

// Grows to `factor` and returns, one cycle lasting d + 2t. It has no end of its own, so it runs
// until the action is stopped or the node goes away.
Action* indication(float t, float d, float factor) {
  float sx = POSX(), sy = POSY();
  return RepeatForever::create(Sequence::create({DelayTime::create(d),
                                                 ScaleTo::create(t, factor * sx, factor * sy),
                                                 ScaleTo::create(t, sx, sy)}));
}

}  // namespace

// Has the opening squash of `bouncing` but adds a hop before settling, lasting d + 5t: with d = 1
// and t = 0.1 that is 1.5 s. The jump's zero offset lands the node where it took off.
void NodeEffects::BouncingJelly(Sprite* node, float t, float d) {
  float sx = POSX(), sy = POSY();
  run(node, Sequence::create({DelayTime::create(d), ScaleTo::create(t, 1.2f * sx, 0.9f * sy),
                              ScaleTo::create(t, 0.85f * sx, sy),
                              JumpBy::create(2 * t, Vec2(0, 0), 25 * sy, 1),
                              ScaleTo::create(t, sx, sy)}));
}

void NodeEffects::BouncingJelly_Square(Sprite* node, float t, float d) {
  run(node, bouncing(t, d, POSX(), POSY()));
}

void NodeEffects::BouncingJelly_Circle(Sprite* node, float t, float d) {
  // One factor for both axes keeps a round picture round at rest, even where POSX and POSY differ.
  float u = DesignMean();
  run(node, bouncing(t, d, u, u));
}

void NodeEffects::SmartJelly(Sprite* node, float b, float s) {
  run(node, smart(b, s, POSX(), POSY()));
}

void NodeEffects::SmartJelly_Square(Sprite* node, float b, float s) {
  run(node, smart(b, s, POSX(), POSY()));
}

void NodeEffects::SmartJelly_Circle(Sprite* node, float b, float s) {
  float u = DesignMean();
  run(node, smart(b, s, u, u));
}

// Uses plain scales, so it ends at exactly 1 whatever the design factors are; on a node shown at
// design scale the size would change.
void NodeEffects::SimpleJelly(Sprite* node, float t, float) {
  run(node, Sequence::create({ScaleTo::create(t, 1.2f), ScaleTo::create(t, 1.0f, 1.2f),
                              ScaleTo::create(t, 1.2f, 1.0f), ScaleTo::create(t, 1.0f, 1.2f),
                              ScaleTo::create(t, 1.0f)}));
}

void NodeEffects::ShakingJelly(Sprite* node, float t, float) {
  // The first and last steps are uniform, while the wobble between them still uses the per-axis
  // factors.
  float u = DesignMean();
  run(node, jellyWobble(t, 1.2f * u, 1.2f * u, u, u));
}

// Starts from the uniform stretch of ShakingJelly but settles on the per-axis design scale.
void NodeEffects::ShakingJelly_Square(Sprite* node, float t, float) {
  float u = DesignMean();
  run(node, jellyWobble(t, 1.2f * u, 1.2f * u, POSX(), POSY()));
}

// Plain scales again, ending at 1 on both axes; ShakingJelly_Square_menu is the same motion at
// design scale.
void NodeEffects::ShakingJelly_Square_inner(MenuItemImage* node, float b, float s) {
  run(node, Sequence::create({ScaleTo::create(s, 1.0f, 1.4f),
                              EaseBackOut::create(ScaleTo::create(b, 1.0f, 1.0f))}));
}

void NodeEffects::ShakingJelly_Square_menu(MenuItemImage* node, float b, float s) {
  float sx = POSX(), sy = POSY();
  run(node, Sequence::create({ScaleTo::create(s, sx, 1.4f * sy),
                              EaseBackOut::create(ScaleTo::create(b, sx, sy))}));
}

void NodeEffects::ShakingJelly_Circle(Sprite* node, float t, float unused) {
  ShakingJelly(node, t, unused);
}

void NodeEffects::ShakingJelly_Circle_Inner(MenuItemImage* node, float t, float) {
  float u = DesignMean();
  run(node, jellyWobble(t, 1.2f * u, 1.2f * u, u, u));
}

// Two hops per cycle, leaning to -5 and then to 5 degrees. The angles and scales are absolute and
// no step restores the upright pose, so stopping it can leave the node tilted and stretched. With
// d = 1 and t = 0.3 a cycle lasts 1.6 s.
void NodeEffects::Jumping_Circle(Sprite* node, float t, float d) {
  float sx = POSX(), sy = POSY();
  auto* first = Spawn::create({JumpBy::create(t, Vec2(0, 0), 10 * sy, 1), RotateTo::create(t, -5),
                               ScaleTo::create(t, sx, 1.1f * sy)});
  auto* second = Spawn::create({JumpBy::create(t, Vec2(0, 0), 10 * sy, 1), RotateTo::create(t, 5),
                                ScaleTo::create(t, 1.1f * sx, sy)});
  run(node, RepeatForever::create(
                Sequence::create({DelayTime::create(d), first, DelayTime::create(0), second})));
}

void NodeEffects::Indication_Square(Sprite* node, float t, float d) {
  run(node, indication(t, d, 1.05f));
}

// The stronger pulse: 1.15 of the design scale, against 1.05 for the other two indications.
void NodeEffects::Indication_Square1(Sprite* node, float t, float d) {
  run(node, indication(t, d, 1.15f));
}

void NodeEffects::Indication_Circle(Sprite* node, float t, float d) {
  run(node, indication(t, d, 1.05f));
}

// Only shows the node and never hides it, so the caller must have hidden it for the delay to be
// seen.
void NodeEffects::Visible_Effect(Sprite* node, float, float d) {
  run(node, Sequence::create({DelayTime::create(d), Show::create()}));
}

void NodeEffects::Shaky(Sprite* node, float t, float) {
  // The shaky grid (10 x 10 tiles, range 2, flat) is drawn only by grid nodes;
  // the engine has none, so a sprite keeps still.
  log("NodeEffects", "Shaky over %.2f s: %s cannot carry a grid effect; nothing runs", t,
      node ? node->typeName() : "null node");
}
