/*
 * Makes a sprite follow a skeleton bone. The factories load the picture, remember the skeleton
 * node and make the sprite its child; AttachBone then looks the bone up once and keeps the pointer
 * for update, which copies the pose every frame. The node has to be given at creation, since
 * initWithFile is what stores it and the bone lookup goes through it.
 */
#include "toolkit/skeleton_sprite.h"

#include <new>

#include "core/log.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "skeleton/skeleton_node.h"

SkeletonSprite* SkeletonSprite::create(const std::string& image, tide::SkeletonNode* node) {
  auto* s = new (std::nothrow) SkeletonSprite();
  if (s && s->initWithFile(image, node)) {
    s->autorelease();
    if (node) node->addChild(s);
    return s;
  }
  // A sprite whose init failed was not autoreleased, so it is deleted here; deleting null does
  // nothing.
  delete s;
  return nullptr;
}

SkeletonSprite* SkeletonSprite::create(const std::string& image, const tide::Rect& rect,
                                       tide::SkeletonNode* node) {
  auto* s = new (std::nothrow) SkeletonSprite();
  if (s && s->initWithFile(image, rect, node)) {
    s->autorelease();
    if (node) node->addChild(s);
    return s;
  }
  delete s;
  return nullptr;
}

SkeletonSprite* SkeletonSprite::create() { return tide::makeAutoreleased<SkeletonSprite>(); }

bool SkeletonSprite::initWithFile(const std::string& image, tide::SkeletonNode* node) {
  if (image.empty()) {
    tide::assertFailed("Invalid filename for sprite", __FILE__, __func__, __LINE__);
    return false;
  }
  tide::Texture2D* texture = tide::TextureCache::get().addImage(image);
  if (!texture) return false;
  // The rectangle covers the whole picture: a 64 x 32 texture gives (0, 0, 64, 32). The overload
  // called next fetches the texture from the cache again and stores the node.
  tide::Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                  static_cast<float>(texture->getPixelsHigh()));
  return initWithFile(image, rect, node);
}

bool SkeletonSprite::initWithFile(const std::string& image, const tide::Rect& rect,
                                  tide::SkeletonNode* node) {
  if (image.empty()) {
    tide::assertFailed("", __FILE__, __func__, __LINE__);
    return false;
  }
  tide::Texture2D* texture = tide::TextureCache::get().addImage(image);
  if (!texture) return false;
  skeleton_ = node;
  if (!initWithTexture(texture, rect)) return false;
  scheduleUpdate();
  return true;
}

// A null name counts as "". A failed lookup also replaces the previous bone with null, so the
// sprite stops following the old one.
void SkeletonSprite::AttachBone(const char* bone) {
  boneName_ = bone ? bone : "";
  attached_ = true;
  bone_ = skeleton_ ? skeleton_->findBone(boneName_) : nullptr;
  if (!bone_) {
    tide::assertFailed("Argument must be non-NULL, Can not find Bone", __FILE__, __func__,
                       __LINE__);
    tide::logLine("skeleton", "Can not find Bone " + boneName_);
  }
}

void SkeletonSprite::AttachBone(const char* bone, float offsetX, float offsetY) {
  AttachBone(bone);
  SetOffsetPosition(offsetX, offsetY);
}

// Scale offsets are added to the bone's scale, not multiplied: 0 keeps it, and 0.5 on a bone at 1
// gives 1.5.
void SkeletonSprite::AttachBone(const char* bone, float offsetX, float offsetY,
                                float offsetScaleX, float offsetScaleY, float offsetRotation) {
  AttachBone(bone, offsetX, offsetY);
  offsetScaleX_ = offsetScaleX;
  offsetScaleY_ = offsetScaleY;
  offsetRotation_ = offsetRotation;
}

void SkeletonSprite::ExcludedAnimationInList(const char* name) {
  std::string n = name ? name : "";
  const tide::SkeletonData* data = skeleton_ ? skeleton_->getSkeletonData() : nullptr;
  if (!data || !data->findAnimation(n))
    tide::assertFailed("Invalid Animation Name", __FILE__, __func__, __LINE__);
  excluded_.push_back(n);
}

void SkeletonSprite::update(float) {
  // Only while the bone exists and its skeleton node still holds the sprite.
  if (!attached_ || !bone_ || !skeleton_ || getParent() != skeleton_) return;
  if (followScale_)
    setScale(bone_->getWorldScaleX() + offsetScaleX_, bone_->getWorldScaleY() + offsetScaleY_);
  // The bone's angle is subtracted: a bone at 30 with an offset of 10 turns the sprite to -20.
  if (followRotation_) setRotation(offsetRotation_ - bone_->getRotation());
  if (followPosition_)
    setPosition(bone_->getWorldX() + offsetX_, bone_->getWorldY() + offsetY_);
}
