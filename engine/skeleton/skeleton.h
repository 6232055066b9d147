#pragma once
// A skeleton's pose over shared data (bones and slots), and the animation
// tracks that drive it. Each skeleton node owns one of each.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "skeleton/skeleton_data.h"

namespace tide {

class Skeleton;
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time);

class Bone {
 public:
  const BoneData& getData() const { return *data_; }
  const std::string& getName() const { return data_->name; }
  Bone* getParent() const { return parent_; }

  // Local transform (rotation in degrees, counter-clockwise).
  float getX() const { return x_; }
  float getY() const { return y_; }
  float getRotation() const { return rotation_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setToSetupPose();

  // As of the last world-transform update, in the node's own space (mirroring
  // included, so a mirrored skeleton has world x negated).
  float getWorldX() const { return worldX_; }
  float getWorldY() const { return worldY_; }
  // Lengths of the bone's world x and y axes.
  float getWorldScaleX() const;
  float getWorldScaleY() const;
  // Bone space to the node's space.
  Affine worldTransform() const { return {a_, b_, c_, d_, worldX_, worldY_}; }

 private:
  friend class Skeleton;
  friend void applyAnimation(const Animation&, Skeleton&, float);
  const BoneData* data_ = nullptr;
  Bone* parent_ = nullptr;
  float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
  double a_ = 1, b_ = 0, c_ = 0, d_ = 1;
  float worldX_ = 0, worldY_ = 0;
};

class Slot {
 public:
  const SlotData& getData() const { return *data_; }
  const std::string& getName() const { return data_->name; }
  Bone& getBone() const { return *bone_; }
  const Color4B& getColor() const { return color_; }
  // What the slot shows now; null when it shows nothing.
  RegionAttachment* getAttachment() const { return attachment_; }
  void setToSetupPose();

 private:
  // Attachments are installed through the skeleton node, which keeps them alive.
  friend class Skeleton;
  friend class SkeletonNode;
  friend void applyAnimation(const Animation&, Skeleton&, float);
  void setAttachment(RegionAttachment* a) { attachment_ = a; }
  const SlotData* data_ = nullptr;
  Bone* bone_ = nullptr;
  Color4B color_;
  RegionAttachment* attachment_ = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(const SkeletonData& data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& getData() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  std::vector<Slot>& slots() { return slots_; }  // in draw order
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
  }

  // Mirrors the skeleton about its vertical axis.
  bool isFlippedX() const { return flipX_; }
  void setFlippedX(bool f) { flipX_ = f; }
  void updateWorldTransform();

 private:
  const SkeletonData& data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  bool flipX_ = false;
};

// Poses `skeleton` with `animation` at `time` (seconds from its start).
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time);

// Tracks of animations, with no mixing: each advance applies every track's
// current entry in track order, so a higher track overrides a lower one.
class AnimationState {
 public:
  static constexpr int kTracks = 4;

  struct Entry {
    const Animation* animation = nullptr;
    bool loop = false;
    double time = 0;     // seconds since the entry started
    double startAt = 0;  // queued: when it starts, on its predecessor's clock
  };

  // Replaces the track's entry and empties its queue.
  void set(int track, const Animation* animation, bool loop);
  // Queues an entry: it starts at once on an empty track; behind a loop at the
  // end of the loop's current cycle; behind a one-shot at its end, or at once
  // when the one-shot has ended; behind a queued entry one duration after that
  // entry starts.
  void add(int track, const Animation* animation, bool loop);
  void clear();

  void update(double dt);
  // True when some track has an entry (and so poses the skeleton).
  bool apply(Skeleton& skeleton) const;

  const Entry* current(int track) const;
  std::size_t queued(int track) const;

 private:
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
  };
  Track tracks_[kTracks];
};

}  // namespace tide
