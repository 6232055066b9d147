#pragma once
// The game's skeleton animation node: built through the skeleton-data cache, and
// able to show a whole picture file in one named slot of this node only (the
// texture swap), keeping the place of the slot's current picture.
#include <string>

#include "skeleton/skeleton_node.h"

namespace tide {
class RegionAttachment;
class Sprite;
class Texture2D;
}  // namespace tide

class AnimatedSkeleton : public tide::SkeletonNode {
 public:
  // On existing data, shared with every other node built on it; null data gives
  // an empty node.
  static AnimatedSkeleton* createWithData(tide::SkeletonData* data);
  // From a skeleton file and an atlas of the same stem, through the cache.
  static AnimatedSkeleton* createWithFile(const std::string& skeletonFile,
                                          const std::string& atlasFile, float scale = 1);

  // Each swap builds a new attachment of the picture's pixel size, centred where
  // the slot's current picture is. False, changing nothing, when the slot is
  // missing, shows nothing, or the picture does not load.
  tide::RegionAttachment* regionWithTexture2d(const std::string& image, const std::string& slot,
                                              float scaleX, float scaleY, float rotation);
  bool setTexture(const std::string& image, const std::string& slot, float scaleX, float scaleY,
                  float rotation);
  // The sprite's current texture, mirrored horizontally (scale x negated).
  tide::RegionAttachment* regionWithTexture2d(tide::Sprite* sprite, const std::string& slot,
                                              float scaleX, float scaleY, float rotation);
  bool setTexture(tide::Sprite* sprite, const std::string& slot, float scaleX, float scaleY,
                  float rotation);
  // Scale 1, the rotation of the slot's current picture, region offsets given
  // in whole pixels.
  tide::RegionAttachment* EyeRotation_regionWithTexture2d(const std::string& image,
                                                          const std::string& slot, float offsetX,
                                                          float offsetY);
  bool EyeRotation_setTexture(const std::string& image, const std::string& slot, float offsetX,
                              float offsetY);

 private:
  tide::RegionAttachment* buildRegion(tide::Texture2D* texture, const std::string& slot,
                                      float scaleX, float scaleY, const float* rotation,
                                      float offsetX, float offsetY);
  bool install(const std::string& slot, tide::RegionAttachment* attachment);
};
