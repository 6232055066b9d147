#pragma once
// Frame animation: a list of pictures shown one after another, each for `delay`
// seconds, run on a sprite by the Animate action.
#include <string>
#include <vector>

#include "actions/action.h"
#include "core/ref.h"

namespace tide {

class Texture2D;

class FrameAnimation : public Ref {
 public:
  static FrameAnimation* create();
  static FrameAnimation* createWithTextures(const std::vector<Texture2D*>& frames, float delay);
  FrameAnimation() = default;
  ~FrameAnimation() override;
  bool init() { return true; }

  void addFrame(Texture2D* texture);
  // Through the texture cache; a missing picture is logged and skipped.
  void addFrameWithFile(const std::string& filename);
  void setDelayPerUnit(float d) { delay_ = d; }
  float getDelayPerUnit() const { return delay_; }
  std::size_t frameCount() const { return frames_.size(); }
  Texture2D* frame(std::size_t i) const { return frames_[i]; }
  float getDuration() const { return delay_ * float(frames_.size()); }

 private:
  std::vector<Texture2D*> frames_;
  float delay_ = 0;
};

// Shows frame k from k·delay on; each frame sets the sprite's texture and its
// full rect, so the size follows the frame. Nothing is restored at the end.
class Animate : public ActionInterval {
 public:
  static Animate* create(FrameAnimation* animation);
  ~Animate() override;
  bool initWithAnimation(FrameAnimation* animation);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Animate* clone() const override;
  Animate* reverse() const override;
  const char* kindName() const override { return "Animate"; }
  FrameAnimation* getAnimation() const { return animation_; }

 private:
  FrameAnimation* animation_ = nullptr;
  int shown_ = -1;
};

}  // namespace tide
