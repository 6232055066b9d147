#pragma once
// The burst layer a level adds to celebrate a success a moment later. One
// pending burst at a time: a call while one is pending keeps its due time but
// takes the kind and position of the latest call.
#include "core/scene.h"
#include "toolkit/touch_layer.h"

class ParticleSetup : public TouchTrackingLayer {
 public:
  static ParticleSetup* create();
  static tide::Scene* scene();

  // After `delay` seconds: the level-complete burst at the screen centre, or the
  // tool-complete burst at `position` (in the layer's space).
  void ResetParticle(bool levelComplete, const tide::Vec2& position, float delay);
  // The timer callback that plays the burst.
  void ResetTimer(float dt = 0);

  // A voice the level-complete burst lets play to its end: while it plays, the
  // burst stops every other effect instead of all of them.
  int keptVoice = 0;

  bool isLevelComplete = false;
  tide::Vec2 burstPosition;
};
