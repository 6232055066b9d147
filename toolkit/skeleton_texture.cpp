/*
 * Swaps the picture of a skeleton slot by building a new attachment from a texture. The region
 * methods only build: they go through buildRegion, which copies the place from whatever the slot
 * shows at that moment. The setTexture methods hand the result to install, the one step that
 * changes the slot. Creation from files goes to the data cache, which comes back to
 * createWithData.
 */
#include "toolkit/skeleton_texture.h"

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "skeleton/skeleton_data.h"
#include "toolkit/skeleton_data_cache.h"

// The result of initWithData is not checked, so a node comes back for null data too; the cache
// needs this, as it calls setSkeletonFile on that node at once.
AnimatedSkeleton* AnimatedSkeleton::createWithData(tide::SkeletonData* data) {
  auto* n = new AnimatedSkeleton;
  n->initWithData(data);
  n->autorelease();
  return n;
}

// Scale and skeleton file count only when the cache parses: once an atlas is registered at 0.5,
// asking for it at 1 returns the 0.5 data.
AnimatedSkeleton* AnimatedSkeleton::createWithFile(const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale) {
  return SkeletonDataCache::createNode(skeletonFile, atlasFile, scale);
}

tide::RegionAttachment* AnimatedSkeleton::buildRegion(tide::Texture2D* texture,
                                                      const std::string& slot, float scaleX,
                                                      float scaleY, const float* rotation,
                                                      float offsetX, float offsetY) {
  tide::Slot* s = findSlot(slot);
  if (!s || !s->getAttachment() || !texture) return nullptr;
  const tide::RegionAttachment* current = s->getAttachment();
  tide::Size pixels(static_cast<float>(texture->getPixelsWide()),
                    static_cast<float>(texture->getPixelsHigh()));
  tide::RegionPlacement place;
  place.x = current->getX();
  place.y = current->getY();
  // A null pointer means keep the current angle, which no number could say.
  place.rotation = rotation ? *rotation : current->getRotation();
  place.scaleX = scaleX;
  place.scaleY = scaleY;
  // The size comes from the whole texture, not from the old picture: a 64 x 32 file gives a 64 x
  // 32 region before scaling.
  place.width = pixels.width;
  place.height = pixels.height;
  return tide::RegionAttachment::createFromTexture(slot, texture, pixels, place, offsetX, offsetY);
}

bool AnimatedSkeleton::install(const std::string& slot, tide::RegionAttachment* attachment) {
  // A failed build stops here, before setAttachment, so the slot keeps its picture.
  return attachment && setAttachment(slot, attachment);
}

tide::RegionAttachment* AnimatedSkeleton::regionWithTexture2d(const std::string& image,
                                                              const std::string& slot,
                                                              float scaleX, float scaleY,
                                                              float rotation) {
  // Checked before addImage so that no picture is loaded for a slot that cannot take it.
  tide::Slot* s = findSlot(slot);
  if (!s || !s->getAttachment()) return nullptr;
  return buildRegion(tide::TextureCache::get().addImage(image), slot, scaleX, scaleY, &rotation,
                     0, 0);
}

bool AnimatedSkeleton::setTexture(const std::string& image, const std::string& slot, float scaleX,
                                  float scaleY, float rotation) {
  return install(slot, regionWithTexture2d(image, slot, scaleX, scaleY, rotation));
}

tide::RegionAttachment* AnimatedSkeleton::regionWithTexture2d(tide::Sprite* sprite,
                                                              const std::string& slot,
                                                              float scaleX, float scaleY,
                                                              float rotation) {
  if (!sprite) return nullptr;
  // The texture is taken whole, even if the sprite shows only part of it. A scaleX of 1 becomes
  // -1, and passing -1 undoes the mirroring.
  return buildRegion(sprite->getTexture(), slot, -scaleX, scaleY, &rotation, 0, 0);
}

bool AnimatedSkeleton::setTexture(tide::Sprite* sprite, const std::string& slot, float scaleX,
                                  float scaleY, float rotation) {
  return install(slot, regionWithTexture2d(sprite, slot, scaleX, scaleY, rotation));
}

tide::RegionAttachment* AnimatedSkeleton::EyeRotation_regionWithTexture2d(
    const std::string& image, const std::string& slot, float offsetX, float offsetY) {
  tide::Slot* s = findSlot(slot);
  if (!s || !s->getAttachment()) return nullptr;
  return buildRegion(tide::TextureCache::get().addImage(image), slot, 1, 1, nullptr, offsetX,
                     offsetY);
}

bool AnimatedSkeleton::EyeRotation_setTexture(const std::string& image, const std::string& slot,
                                              float offsetX, float offsetY) {
  return install(slot, EyeRotation_regionWithTexture2d(image, slot, offsetX, offsetY));
}
