#pragma once
// The round-fade scene change: a round iris picture at the window centre shrinks
// from scale 17 to 1 over the first half, the scenes are exchanged, and it grows
// back to 17 over the second half. No touch or key reaches any scene meanwhile.
#include "core/scene.h"

class TransitionRoundFade : public tide::TransitionScene {
 public:
  // The tag of the iris picture among the transition's children (FADEFADE).
  static constexpr int kIrisTag = static_cast<int>(0xFADEFADEu);

  // Black.
  static TransitionRoundFade* create(float duration, tide::Scene* scene);
  // The colour is kept but not drawn: the iris picture has its own.
  static TransitionRoundFade* create(float duration, tide::Scene* scene,
                                     const tide::Color3B& color);

  bool initWithDuration(float duration, tide::Scene* scene, const tide::Color3B& color);
  bool initWithDuration(float duration, tide::Scene* scene) override;
  std::string kindName() const override { return "TransitionRoundFade"; }

  void onEnter() override;
  void onExit() override;

  const tide::Color4B& getColor() const { return color_; }

 private:
  tide::Color4B color_{0, 0, 0, 0};
};
