// Pose, world transforms, animation sampling and the tracks.
#include "skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace tide {

namespace {
// Same tolerance the clock uses for actions and timers.
constexpr double kEps = 1e-6;
}  // namespace

// ---- bones and slots ----------------------------------------------------------

void Bone::setToSetupPose() {
  // Only the local pose is reset; the world values stay as they were until
  // Skeleton::updateWorldTransform runs.
  x_ = data_->x;
  y_ = data_->y;
  rotation_ = data_->rotation;
  scaleX_ = data_->scaleX;
  scaleY_ = data_->scaleY;
}

// This is the length of the transformed x axis, so it is never negative and a mirrored bone loses
// its sign: a 3 and b 4 give 5.
float Bone::getWorldScaleX() const { return float(std::sqrt(a_ * a_ + b_ * b_)); }
float Bone::getWorldScaleY() const { return float(std::sqrt(c_ * c_ + d_ * d_)); }

void Slot::setToSetupPose() {
  color_ = data_->color;
  attachment_ = data_->attachment;
}

Skeleton::Skeleton(const SkeletonData& data) : data_(data) {
  // Sized once before any address is taken, because parent_ and the slots' bone_ point into this
  // vector. The bones also point into `data`, which must outlive the skeleton.
  bones_.resize(data.bones().size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    b.data_ = &data.bones()[i];
    // A negative parent index marks a root bone.
    b.parent_ = b.data_->parent >= 0 ? &bones_[std::size_t(b.data_->parent)] : nullptr;
  }
  slots_.resize(data.slots().size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.data_ = &data.slots()[i];
    s.bone_ = &bones_[std::size_t(s.data_->bone)];
  }
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  int i = data_.findBone(name);
  return i < 0 ? nullptr : &bones_[std::size_t(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  int i = data_.findSlot(name);
  return i < 0 ? nullptr : &slots_[std::size_t(i)];
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (Slot& s : slots_) s.setToSetupPose();
}

void Skeleton::updateWorldTransform() {
  // Parents must come before their children in bones_, as each bone reads its parent's world
  // values already worked out for this pass.
  for (Bone& b : bones_) {
    // A root bone starts from the identity, with the x axis negated when flipped; its children
    // inherit the flip through it.
    double pa = flipX_ ? -1 : 1, pb = 0, pc = 0, pd = 1, px = 0, py = 0;
    if (b.parent_) {
      const Bone& p = *b.parent_;
      pa = p.a_, pb = p.b_, pc = p.c_, pd = p.d_, px = p.worldX_, py = p.worldY_;
    }
    double r = double(b.rotation_) * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    double la = cs * b.scaleX_, lb = sn * b.scaleX_, lc = -sn * b.scaleY_, ld = cs * b.scaleY_;
    // Parent matrix times local matrix: (a, b) is the bone's x axis in world space and (c, d) its
    // y axis. A root turned by 90 degrees with scaleX 2 gets a 0 and b 2.
    b.a_ = pa * la + pc * lb;
    b.b_ = pb * la + pd * lb;
    b.c_ = pa * lc + pc * ld;
    b.d_ = pb * lc + pd * ld;
    b.worldX_ = float(pa * b.x_ + pc * b.y_ + px);
    b.worldY_ = float(pb * b.x_ + pd * b.y_ + py);
  }
}

// ---- sampling -----------------------------------------------------------------

namespace {

// The key at or before `t` (times are sorted; t is at or after the first key).
std::size_t keyBefore(const std::vector<float>& times, float t) {
  // upper_bound finds the first key after t, so among keys with equal times the last one wins. A t
  // before the first key would wrap below zero, so callers rule that out first.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return std::size_t(it - times.begin()) - 1;
}

// Value `k` (of `width`) of a bone timeline at time t.
void sample(const BoneTimeline& tl, float t, std::size_t width, float* out) {
  const std::vector<float>& times = tl.times;
  const std::vector<float>& v = tl.values;
  std::size_t i;
  if (!(t > times.front())) {  // also a time that is not a number
    i = 0;
  } else if (t >= times.back()) {
    // From the last key on, its value holds. This also ensures that key i + 1 exists in the branch
    // below.
    i = times.size() - 1;
  } else {
    i = keyBefore(times, t);
    if (tl.curve == Curve::Linear) {
      float t0 = times[i], t1 = times[i + 1];
      // With keys at 1 and 3, t 1.5 gives f 0.25, so values 10 and 20 blend to 12.5.
      float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
      for (std::size_t k = 0; k < width; ++k) {
        float a = v[i * width + k], b = v[(i + 1) * width + k];
        out[k] = a + (b - a) * f;
      }
      return;
    }
  }
  // Reached before the first key, after the last one, and between keys when the curve is not
  // linear: the value of key i is used unblended.
  for (std::size_t k = 0; k < width; ++k) out[k] = v[i * width + k];
}

}  // namespace

// Writes only the properties the animation has timelines for, and only in the local pose;
// updateWorldTransform must follow for the change to reach the world values.
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time) {
  for (const BoneTimeline& tl : animation.bones) {
    Bone& bone = skeleton.bones()[std::size_t(tl.bone)];
    const BoneData& setup = bone.getData();
    float v[2];
    switch (tl.property) {
      case BoneTimeline::Property::Rotate:
        sample(tl, time, 1, v);
        // Rotation and translation keys are added to the setup pose, while scale keys multiply it:
        // setup rotation 30 with key 15 gives 45, and setup scale 2 with key 0.5 gives 1.
        bone.rotation_ = setup.rotation + v[0];
        break;
      case BoneTimeline::Property::Translate:
        sample(tl, time, 2, v);
        bone.x_ = setup.x + v[0];
        bone.y_ = setup.y + v[1];
        break;
      case BoneTimeline::Property::Scale:
        sample(tl, time, 2, v);
        bone.scaleX_ = setup.scaleX * v[0];
        bone.scaleY_ = setup.scaleY * v[1];
        break;
    }
  }
  for (const AttachmentTimeline& tl : animation.slots) {
    // Before its first key a timeline leaves the slot's attachment alone; the negated test also
    // skips a time that is NaN.
    if (!(time >= tl.times.front())) continue;
    skeleton.slots()[std::size_t(tl.slot)].setAttachment(tl.attachments[keyBefore(tl.times, time)]);
  }
}

// ---- tracks -------------------------------------------------------------------

void AnimationState::set(int track, const Animation* animation, bool loop) {
  Track& t = tracks_[track];
  t.queue.clear();
  t.current = Entry{animation, loop, 0, 0};
}

void AnimationState::add(int track, const Animation* animation, bool loop) {
  Track& t = tracks_[track];
  Entry e{animation, loop, 0, 0};
  if (!t.current) {
    t.current = e;
    return;
  }
  if (!t.queue.empty()) {
    // startAt is measured on the clock of the entry just ahead, so this one waits for a single
    // pass of that entry, even if it loops.
    e.startAt = t.queue.back().animation->duration;
  } else {
    const Entry& cur = *t.current;
    double d = cur.animation->duration;
    if (cur.loop) {
      // A loop is left at its next end: with duration 2 and time 3 that is 4. The tolerance counts
      // a time a hair under 4 as 4, which gives 6.
      e.startAt = d > 0 ? (std::floor((cur.time + kEps) / d) + 1) * d : cur.time;
    } else if (cur.time + kEps >= d) {
      t.current = e;  // the one-shot has ended
      return;
    } else {
      e.startAt = d;
    }
  }
  t.queue.push_back(e);
}

void AnimationState::clear() {
  for (Track& t : tracks_) {
    t.current.reset();
    t.queue.clear();
  }
}

void AnimationState::update(double dt) {
  // A NaN or infinite step would spoil the track's time for good, so it is ignored.
  if (!std::isfinite(dt)) return;
  for (Track& t : tracks_) {
    if (!t.current) continue;
    t.current->time += dt;
    // A loop, because one long step can pass several entries. Time left over carries on: at 2.5
    // with startAt 2, the next entry begins at 0.5.
    while (!t.queue.empty() && t.current->time + kEps >= t.queue.front().startAt) {
      double carry = t.current->time - t.queue.front().startAt;
      t.current = t.queue.front();
      // The tolerance can switch slightly early, which would leave a tiny negative time.
      t.current->time = std::max(0.0, carry);
      t.queue.pop_front();
    }
  }
}

// Returns false and leaves the skeleton untouched when no track is playing. Tracks apply in order,
// so a later one wins where two key the same property. Slots are not reset, so an attachment stays
// until something sets another.
bool AnimationState::apply(Skeleton& skeleton) const {
  bool any = false;
  for (const Track& t : tracks_) any = any || t.current.has_value();
  if (!any) return false;
  // No mixing: every pose starts from the setup pose of the bones, so a bone
  // no playing animation keys stands at rest.
  skeleton.setBonesToSetupPose();
  for (const Track& t : tracks_) {
    if (!t.current) continue;
    const Entry& e = *t.current;
    double d = e.animation->duration;
    // With duration 2 and time 5, a loop samples at 1 and a one-shot holds at 2. A duration of 0
    // samples at 0, since fmod by zero gives NaN.
    double time = d <= 0 ? 0 : e.loop ? std::fmod(e.time, d) : std::min(e.time, d);
    applyAnimation(*e.animation, skeleton, float(time));
  }
  return true;
}

const AnimationState::Entry* AnimationState::current(int track) const {
  if (track < 0 || track >= kTracks || !tracks_[track].current) return nullptr;
  return &*tracks_[track].current;
}

std::size_t AnimationState::queued(int track) const {
  return track < 0 || track >= kTracks ? 0 : tracks_[track].queue.size();
}

}  // namespace tide
