#pragma once
// A sprite that rides on a skeleton node: a child of the node that, every frame,
// copies the world position, the rotation and the world scale of one named bone
// onto itself, each plus an offset, each switchable.
#include <string>
#include <vector>

#include "gfx/sprite.h"

namespace tide {
class Bone;
class SkeletonNode;
}  // namespace tide

class SkeletonSprite : public tide::Sprite {
 public:
  // Loads the picture and adds the sprite to `node` as a child; null when the
  // picture does not load.
  static SkeletonSprite* create(const std::string& image, tide::SkeletonNode* node);
  static SkeletonSprite* create(const std::string& image, const tide::Rect& rect,
                                tide::SkeletonNode* node);
  // A plain sprite with no skeleton node, added nowhere.
  static SkeletonSprite* create();

  using tide::Sprite::initWithFile;
  virtual bool initWithFile(const std::string& image, tide::SkeletonNode* node);
  virtual bool initWithFile(const std::string& image, const tide::Rect& rect,
                            tide::SkeletonNode* node);

  // Finds the bone by name; a missing bone is logged and the sprite stays where
  // it is.
  void AttachBone(const char* bone);
  void AttachBone(const char* bone, float offsetX, float offsetY);
  void AttachBone(const char* bone, float offsetX, float offsetY, float offsetScaleX,
                  float offsetScaleY, float offsetRotation);

  void CanUpdateScaling(bool on) { followScale_ = on; }
  void CanUpdateRotation(bool on) { followRotation_ = on; }
  void CanUpdatePosition(bool on) { followPosition_ = on; }
  bool GetAttachedScaling() const { return followScale_; }
  bool GetAttachedRotation() const { return followRotation_; }
  bool GetAttachedPosition() const { return followPosition_; }

  void SetOffsetPosition(float x, float y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  void SetOffsetRotation(float r) { offsetRotation_ = r; }
  void SetOffsetScaleX(float s) { offsetScaleX_ = s; }
  void SetOffsetScaleY(float s) { offsetScaleY_ = s; }
  float GetOffsetX() const { return offsetX_; }
  float GetOffsetY() const { return offsetY_; }
  float GetOffsetRotation() const { return offsetRotation_; }
  float GetOffsetScaleX() const { return offsetScaleX_; }
  float GetOffsetScaleY() const { return offsetScaleY_; }

  tide::Bone* GetBone() const { return bone_; }
  // The attached bone's name, "" before the first attach.
  const std::string& GetBoneName() const { return boneName_; }
  tide::SkeletonNode* getSkeletonNode() const { return skeleton_; }
  void SetTrack(int track) { track_ = track; }
  int GetTrack() const { return track_; }
  void SetForcedVisibility(bool on) { forcedVisibility_ = on; }
  bool GetForcedVisibility() const { return forcedVisibility_; }
  // Records the name; an animation the skeleton lacks raises an assertion.
  void ExcludedAnimationInList(const char* name);
  const std::vector<std::string>& excludedAnimations() const { return excluded_; }

  void update(float dt) override;

 private:
  int track_ = 0;
  tide::SkeletonNode* skeleton_ = nullptr;  // not retained: the sprite is its child
  std::string boneName_;
  bool attached_ = false;
  float offsetX_ = 0, offsetY_ = 0;
  float offsetScaleX_ = 0, offsetScaleY_ = 0;
  float offsetRotation_ = 0;
  bool followScale_ = true, followRotation_ = true, followPosition_ = true;
  bool forcedVisibility_ = false;
  std::vector<std::string> excluded_;
  tide::Bone* bone_ = nullptr;
};
