/*
 * Keeps lists of textures with one shared delay and plays them on a sprite as a timed action.
 * FrameAnimation retains each texture it takes and releases it when destroyed; Animate holds the
 * FrameAnimation the same way. Animate takes its duration once, at init, and update then maps
 * progress to a frame index, touching the sprite only when that index changes.
 */
#include "gfx/animation.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"

namespace tide {

FrameAnimation* FrameAnimation::create() { return makeAutoreleased<FrameAnimation>(); }

FrameAnimation* FrameAnimation::createWithTextures(const std::vector<Texture2D*>& frames, float delay) {
  FrameAnimation* a = create();
  for (Texture2D* t : frames) a->addFrame(t);
  a->setDelayPerUnit(delay);
  return a;
}

FrameAnimation::~FrameAnimation() {
  for (Texture2D* t : frames_) t->release();
}

void FrameAnimation::addFrame(Texture2D* texture) {
  if (!texture) return;
  texture->retain();
  frames_.push_back(texture);
}

void FrameAnimation::addFrameWithFile(const std::string& filename) {
  addFrame(TextureCache::get().addImage(filename));
}

Animate* Animate::create(FrameAnimation* animation) {
  auto* a = new Animate();
  if (a->initWithAnimation(animation)) return static_cast<Animate*>(a->autorelease());
  delete a;
  return nullptr;
}

Animate::~Animate() {
  if (animation_) animation_->release();
}

bool Animate::initWithAnimation(FrameAnimation* animation) {
  if (!animation) return false;
  animation->retain();
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // -1 matches no frame, so a restarted action sets its picture again.
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  int n = int(animation_->frameCount());
  if (!sprite || n == 0) return;
  // Frame k shows from k·delay on; the last stays once reached.
  int k = n - 1;
  // The added 1e-6 s keeps rounding from holding a frame back: with five frames and delay 0.1, a
  // time of 0.2999999 already gives frame 3.
  float delay = animation_->getDelayPerUnit();
  if (t < 1 && delay > 0)
    k = std::clamp(int(std::floor((double(t) * duration_ + 1e-6) / delay)), 0, n - 1);
  if (k == shown_) return;
  shown_ = k;
  Texture2D* tex = animation_->frame(std::size_t(k));
  sprite->setTexture(tex);
  sprite->setTextureRect(Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
}

Animate* Animate::clone() const { return Animate::create(animation_); }

Animate* Animate::reverse() const {
  std::vector<Texture2D*> frames;
  // The test comes before the decrement, so the unsigned index ends at 0 without wrapping.
  for (std::size_t i = animation_->frameCount(); i-- > 0;) frames.push_back(animation_->frame(i));
  return Animate::create(FrameAnimation::createWithTextures(frames, animation_->getDelayPerUnit()));
}

}  // namespace tide
