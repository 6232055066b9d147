#pragma once
// The burst layer a level adds to celebrate a success a moment later. One
// pending burst at a time: a call while one is pending keeps its due time but
// takes the kind and position of the latest call.
#include "core/scene.h"

namespace tide {
class Touch;
class Event;
}  // namespace tide

class ParticleSetup : public tide::Layer {
 public:
  static ParticleSetup* create();
  static tide::Scene* scene();
  bool init() override;

  // After `delay` seconds: the level-complete burst at the screen centre, or the
  // tool-complete burst at `position` (in the layer's space).
  void ResetParticle(bool levelComplete, const tide::Vec2& position, float delay);
  // The timer callback that plays the burst.
  void ResetTimer(float dt = 0);

  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  tide::Vec2 touchLocation;
  bool isLevelComplete = false;
  tide::Vec2 burstPosition;

 private:
  void storeTouch(tide::Touch* touch);
};
