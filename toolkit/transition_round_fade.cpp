/*
 * Runs a scene change as one timed chain of actions. onEnter hides the incoming scene and starts
 * the chain: half the duration, the swap of which scene is visible, the other half, then finish.
 * With a duration of 2 the swap comes at 1 and the end at 2, with or without the iris picture.
 * onExit takes the iris out again.
 */
#include "toolkit/transition_round_fade.h"

#include <new>

#include "actions/actions.h"
#include "core/director.h"
#include "gfx/sprite.h"

TransitionRoundFade* TransitionRoundFade::create(float duration, tide::Scene* scene) {
  return create(duration, scene, tide::Color3B{0, 0, 0});
}

TransitionRoundFade* TransitionRoundFade::create(float duration, tide::Scene* scene,
                                                 const tide::Color3B& color) {
  auto* t = new (std::nothrow) TransitionRoundFade();
  if (t && t->initWithDuration(duration, scene, color)) {
    t->autorelease();
    return t;
  }
  // Reached when the allocation failed too; deleting null does nothing.
  delete t;
  return nullptr;
}

bool TransitionRoundFade::initWithDuration(float duration, tide::Scene* scene,
                                           const tide::Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  // Alpha is fixed at 0, as the given colour carries none.
  color_ = tide::Color4B{color.r, color.g, color.b, 0};
  return true;
}

bool TransitionRoundFade::initWithDuration(float duration, tide::Scene* scene) {
  return initWithDuration(duration, scene, tide::Color3B{0, 0, 0});
}

void TransitionRoundFade::onEnter() {
  TransitionScene::onEnter();
  tide::Size win = tide::Director::get().getWinSize();
  tide::Sprite* iris = tide::Sprite::create("TransitionRoundFade.png");
  if (in_) in_->setVisible(false);
  float half = duration_ / 2;
  // Both callbacks capture this, so the transition must outlive the running chain.
  auto exchange = tide::CallFunc::create([this] {
    if (in_) in_->setVisible(true);
    if (out_) out_->setVisible(false);
  });
  auto done = tide::CallFunc::create([this] { finish(); });
  if (!iris) {
    // Without its picture the change still happens on time.
    runAction(tide::Sequence::create(
        {tide::DelayTime::create(half), exchange, tide::DelayTime::create(half), done}));
    return;
  }
  iris->setPosition(win.width / 2, win.height / 2);
  iris->setScale(17);
  addChild(iris, 2, kIrisTag);
  iris->runAction(tide::Sequence::create(
      {tide::ScaleTo::create(half, 1.0f), exchange, tide::ScaleTo::create(half, 17.0f), done}));
}

void TransitionRoundFade::onExit() {
  TransitionScene::onExit();
  // The iris is found by its tag, as onEnter keeps no pointer to it.
  removeChildByTag(kIrisTag, false);
}
