#pragma once
// The hint layer a level lays over its scene: a pointing hand, a ring and an
// arrow, parked far off-screen and transparent until a hint starts. Its touch
// listener claims every touch without swallowing, so the level still gets them.
#include "core/scene.h"
#include "toolkit/touch_layer.h"

namespace tide {
class Sprite;
}  // namespace tide

class HintAnimation : public TouchTrackingLayer {
 public:
  static HintAnimation* create();
  static tide::Scene* scene();
  bool init() override;

  // After `delay`, the hand (drawn 50 design units right of the points) slides
  // from the start to the end point in `moveSeconds`, vanishes, waits 0.2 s at
  // the start and reappears, `repeat` times (-1: until hidden).
  void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                           int moveSeconds);
  // Stops the hand and parks it.
  void HideHint();
  // The hand slides there and back, `repeat` times, with no offset.
  void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                           int repeat, int moveSeconds);
  // The same with the arrow.
  void ArowTwoWay(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                  int moveSeconds);
  // The hand blinks at the point for ever.
  void BlinkHint(const tide::Vec2& point);
  // The same after `delay`, at full design size.
  void BlinkHint(const tide::Vec2& point, float delay);
  // The ring pulses at the point for ever, after `delay`.
  void RoundHint(const tide::Vec2& point, float delay);
  void HideRoundHint();

  // Removing the hand, ring or arrow from the layer makes it forget them; the
  // operations on a forgotten sprite then do nothing.
  void removeChild(tide::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  tide::Sprite* hand = nullptr;
  tide::Sprite* ring = nullptr;
  tide::Sprite* arrow = nullptr;
  int handRotation = 0;

 private:
  // Turns the hand, shows it at the point and blinks it for ever.
  void blinkHand(const tide::Vec2& point);
  void twoWay(tide::Sprite* sprite, bool turn, float delay, float fromX, float fromY, float toX,
              float toY, int repeat, int moveSeconds);
};
