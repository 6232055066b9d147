#pragma once
// Shared skeleton data: the texture atlas (pages and regions), bones, slots,
// region attachments and animations. One parse serves every node built on it;
// nothing here changes after loading. The file formats are described in
// docs/skeleton-format.md.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ref.h"
#include "core/types.h"

namespace tide {

class Texture2D;

// One atlas page: a picture file and its pixel size.
struct AtlasPage {
  AtlasPage() = default;
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;
  ~AtlasPage();

  std::string name;  // as written in the atlas
  std::string path;  // resolved against the atlas file's directory
  int width = 0, height = 0;

  // The page picture, loaded on first use (null when it cannot be loaded).
  Texture2D* texture();
  // Installs a picture directly (run-time regions); retains it.
  void setTexture(Texture2D* t);

 private:
  Texture2D* texture_ = nullptr;
  bool loadTried_ = false;
};

// A rectangle on a page. Pixels are measured from the page's top-left; the
// offset and original size describe transparent borders trimmed away when
// packing (offset x from the left, offset y from the bottom).
struct AtlasRegion {
  std::string name;
  AtlasPage* page = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  // Texture coordinates of the top-left (u, v) and bottom-right (u2, v2) corners.
  float u = 0, v = 0, u2 = 0, v2 = 0;
};

// What a skeleton or atlas file may hold, far above anything the game uses; a
// file past a limit does not read, and the reason names the limit.
struct SkeletonLimits {
  static constexpr std::size_t kSkeletonFileBytes = 8u << 20;
  static constexpr std::size_t kAtlasFileBytes = 2u << 20;
  static constexpr std::size_t kBones = 1024;
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kRegions = 8192;
  static constexpr std::size_t kAttachments = 8192;  // in all slots together
};

// Name lookups by string_view without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// The bytes of a skeleton or atlas file at `path` (found already), or nothing
// with the reason: missing, unreadable, or larger than `limit`.
std::optional<std::string> readSkeletonFile(const std::string& path, std::size_t limit,
                                            std::string& error);

class Atlas : public Ref {
 public:
  // Reads an atlas file found through the asset search paths; page paths are
  // resolved against its directory. Logs
  // "Error reading atlas file." and the file name and returns null on failure.
  // The result is autoreleased.
  static Atlas* create(const std::string& file);
  // Parses atlas text. Returns an object owned by the caller (one reference),
  // or null with the reason in `error`.
  static Atlas* parse(std::string_view text, const std::string& directory, std::string* error);

  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<AtlasRegion> regions_;
  NameMap<std::size_t> regionIndex_;
};

// Where and how big a region attachment sits in its bone's space. Rotation in
// degrees, counter-clockwise.
struct RegionPlacement {
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
};

// A picture shown by a slot: a region placed in bone space.
class RegionAttachment : public Ref {
 public:
  // Built from an atlas region (the loader).
  RegionAttachment(std::string name, const AtlasRegion& region, const RegionPlacement& placement);
  ~RegionAttachment() override;

  // A run-time attachment showing a whole picture of `pixelSize` pixels: a
  // one-page region with page and region size = the pixel size truncated, uv
  // (0, 0) to (1, 1), the given offsets truncated. Autoreleased.
  static RegionAttachment* createFromTexture(const std::string& name, Texture2D* texture,
                                             Size pixelSize, const RegionPlacement& placement,
                                             float offsetX = 0, float offsetY = 0);

  const std::string& getName() const { return name_; }
  const AtlasRegion& getRegion() const { return region_; }
  const RegionPlacement& getPlacement() const { return placement_; }
  float getX() const { return placement_.x; }
  float getY() const { return placement_.y; }
  float getRotation() const { return placement_.rotation; }
  float getScaleX() const { return placement_.scaleX; }
  float getScaleY() const { return placement_.scaleY; }
  float getWidth() const { return placement_.width; }
  float getHeight() const { return placement_.height; }

  // Quad corners in bone space: bottom-left, bottom-right, top-right, top-left.
  const Vec2* corners() const { return corners_; }
  // Texture coordinates of the same corners.
  const float* uvs() const { return uvs_; }
  Texture2D* texture() const { return region_.page ? region_.page->texture() : nullptr; }

 private:
  RegionAttachment() = default;
  void update();

  std::string name_;
  AtlasRegion region_;
  RegionPlacement placement_;
  std::unique_ptr<AtlasPage> ownPage_;  // run-time attachments only
  Vec2 corners_[4];
  float uvs_[8] = {};
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color4B color;
  RegionAttachment* attachment = nullptr;  // shown in the setup pose, or null
};

enum class Curve : uint8_t { Linear, Stepped };

// Keys for one bone property. Rotate keys hold one value (degrees added to the
// setup rotation), translate keys two (added to the setup position), scale keys
// two (multiplying the setup scales). Before its first key a timeline holds the
// first value, after its last the last.
struct BoneTimeline {
  enum class Property : uint8_t { Rotate, Translate, Scale };
  int bone = 0;
  Property property = Property::Rotate;
  Curve curve = Curve::Linear;
  std::vector<float> times;
  std::vector<float> values;  // 1 or 2 per key
};

// Attachment keys for one slot; null shows nothing. Before the first key the
// slot keeps what it shows.
struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<RegionAttachment*> attachments;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> slots;
};

class SkeletonData : public Ref {
 public:
  // Reads a skeleton file (through the search paths) at `scale` (positions and sizes are multiplied),
  // resolving regions in `atlas`. Logs "Error reading skeleton data file." and
  // the file name and returns null on failure. The result is autoreleased.
  static SkeletonData* create(const std::string& file, Atlas* atlas, float scale = 1);
  // Parses skeleton JSON. Returns an object owned by the caller (one
  // reference), or null with the reason in `error`.
  static SkeletonData* parse(std::string_view json, Atlas* atlas, float scale, std::string* error);
  ~SkeletonData() override;

  const std::string& getName() const { return name_; }
  // The file it was read from ("" for parsed text).
  const std::string& getFile() const { return file_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Animation>& animations() const { return animations_; }
  Atlas* getAtlas() const { return atlas_; }

  int findBone(std::string_view name) const;  // -1 when missing
  int findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  // An attachment of a slot by name, or null.
  RegionAttachment* findAttachment(int slot, std::string_view name) const;

 private:
  friend class SkeletonReader;
  std::string name_, file_;
  Atlas* atlas_ = nullptr;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<std::vector<RegionAttachment*>> attachments_;  // per slot, in file order
  std::vector<NameMap<RegionAttachment*>> attachmentIndex_;   // per slot
  std::size_t attachmentCount_ = 0;
  std::vector<Animation> animations_;
  NameMap<int> boneIndex_, slotIndex_, animationIndex_;
};

}  // namespace tide
