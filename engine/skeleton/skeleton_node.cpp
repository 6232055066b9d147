/*
 * Joins shared skeleton data to one node's own pose, tracks and swapped attachments. An animation
 * name is looked up in the data and the result goes into a track; each animation step then moves
 * the tracks, writes the pose and recomputes the world transforms that drawing reads. A node
 * without data has no skeleton, and the pose, lookup and draw methods then do nothing or give null
 * or false.
 */
#include "skeleton/skeleton_node.h"

#include <algorithm>

#include "core/log.h"
#include "core/trace.h"
#include "gfx/render_context.h"

namespace tide {

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
  auto* n = new SkeletonNode;
  n->initWithData(data);
  n->autorelease();
  return n;
}

SkeletonNode* SkeletonNode::createWithFiles(const std::string& skeletonFile,
                                            const std::string& atlasFile, float scale) {
  auto* n = new SkeletonNode;
  n->initWithFiles(skeletonFile, atlasFile, scale);
  n->autorelease();
  return n;
}

SkeletonNode::SkeletonNode() = default;

// The skeleton keeps a plain reference to the data, so it goes before the data is released.
SkeletonNode::~SkeletonNode() {
  releaseInstalled();
  skeleton_.reset();
  if (data_) data_->release();
}

// Null data is not a failure: the node stays empty and the result is still true. Real data is
// retained before the skeleton is built on it.
bool SkeletonNode::initWithData(SkeletonData* data) {
  if (!Node::init()) return false;
  if (data) {
    data->retain();
    data_ = data;
    file_ = data->getFile();
    skeleton_ = std::make_unique<Skeleton>(*data);
  } else {
    logLine("skeleton", "skeleton node without data: it stays empty");
  }
  return true;
}

bool SkeletonNode::initWithFiles(const std::string& skeletonFile, const std::string& atlasFile,
                                 float scale) {
  // The atlas result needs no check here: SkeletonData::create gives null for a null atlas, so the
  // one test below covers both files.
  Atlas* atlas = Atlas::create(atlasFile);
  SkeletonData* data = SkeletonData::create(skeletonFile, atlas, scale);
  if (!data) {
    if (!Node::init()) return false;
    file_ = skeletonFile;
    logLine("skeleton", "empty skeleton node for " + skeletonFile);
    return true;
  }
  // The data keeps its atlas; both were made for this node and go with it
  // unless someone else shares them.
  return initWithData(data);
}

// Drops the references without touching the slots, so on a node that lives on, the slots must stop
// showing these attachments first.
void SkeletonNode::releaseInstalled() {
  for (RegionAttachment* a : installed_) a->release();
  installed_.clear();
}

bool SkeletonNode::trackOk(int track) const {
  if (track >= 0 && track < AnimationState::kTracks) return true;
  log("skeleton", "track out of range: %d", track);
  return false;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
  return putAnimation(track, name, loop, true);
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop) {
  return putAnimation(track, name, loop, false);
}

bool SkeletonNode::putAnimation(int track, const std::string& name, bool loop, bool replace) {
  // The pointer leads into the shared data, which this node retains, so the tracks can hold it
  // without owning it.
  const Animation* a = data_ ? data_->findAnimation(name) : nullptr;
  if (!a) {
    // Named with its skeleton: several characters may ask for the same name.
    logLine("skeleton", "animation not found: " + name + (file_.empty() ? "" : " in " + file_));
    return false;
  }
  if (!trackOk(track)) return false;
  if (replace) state_.set(track, a, loop);
  else state_.add(track, a, loop);
  TraceRecord("skeleton").str("op", replace ? "set" : "add").integer("track", track)
      .str("name", name).boolean("loop", loop).emit();
  return true;
}

void SkeletonNode::clearTracks() {
  state_.clear();
  TraceRecord("skeleton").str("op", "clear").emit();
}

void SkeletonNode::setToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setToSetupPose();
  // Done at once, so world positions are right before the next animation step. The slots were
  // reset above, which is why the swapped attachments can be released below.
  skeleton_->updateWorldTransform();
  releaseInstalled();
}

bool SkeletonNode::isFlippedX() const { return skeleton_ && skeleton_->isFlippedX(); }

void SkeletonNode::setFlippedX(bool flipped) {
  if (!skeleton_) return;
  skeleton_->setFlippedX(flipped);
  skeleton_->updateWorldTransform();
}

Bone* SkeletonNode::findBone(const std::string& name) {
  return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

Slot* SkeletonNode::findSlot(const std::string& name) {
  return skeleton_ ? skeleton_->findSlot(name) : nullptr;
}

bool SkeletonNode::setAttachment(const std::string& slotName, RegionAttachment* attachment) {
  Slot* slot = findSlot(slotName);
  if (!slot) return false;
  if (attachment) attachment->retain();
  // The slot changes before the sweep below, so the attachment it replaces no longer counts as
  // shown. With A installed in one slot, setting B there releases A and leaves only B in the list;
  // if another slot still shows A, both stay.
  slot->setAttachment(attachment);
  // Keep only what some slot still shows, so repeated swaps do not pile up.
  auto shown = [&](RegionAttachment* a) {
    for (Slot& s : skeleton_->slots())
      if (s.getAttachment() == a) return true;
    return false;
  };
  std::erase_if(installed_, [&](RegionAttachment* a) {
    if (shown(a)) return false;
    a->release();
    return true;
  });
  // Each call adds its own entry and reference, so an attachment put in two slots is listed twice,
  // and the sweep drops both entries together.
  if (attachment) installed_.push_back(attachment);
  return true;
}

void SkeletonNode::advanceAnimation(float dt) {
  if (!skeleton_) return;
  // With a time scale of 2, a dt of 0.5 moves the tracks by 1 second; with 0 they hold their time
  // but are still applied.
  state_.update(double(dt) * double(timeScale_));
  state_.apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

void SkeletonNode::draw(RenderContext& ctx, const DrawState& self) {
  if (!skeleton_) return;
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (Slot& slot : skeleton_->slots()) {
    RegionAttachment* a = slot.getAttachment();
    if (!a) continue;
    Texture2D* texture = a->texture();
    if (!texture) continue;
    const Color4B& sc = slot.getColor();
    // Channels multiply as fractions of 255, rounded down: 200 with 128 gives 25600 / 255 = 100.
    // Alpha comes from the node's opacity, not from its color's alpha.
    Color4B c{uint8_t(unsigned(self.color.r) * sc.r / 255u),
              uint8_t(unsigned(self.color.g) * sc.g / 255u),
              uint8_t(unsigned(self.color.b) * sc.b / 255u),
              uint8_t(unsigned(self.opacity) * sc.a / 255u)};
    if (c.a == 0) continue;
    // Corners go from bone space to the node's space first, then through the node's world
    // transform. The four corners run around the quad, so kQuad's two triangles share the diagonal
    // from 0 to 2.
    Affine m = self.world * slot.getBone().worldTransform();
    const Vec2* corners = a->corners();
    const float* uv = a->uvs();
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {m.apply(corners[i]), c, uv[2 * i], uv[2 * i + 1]};
    ctx.drawTriangles(texture, v, 4, kQuad, 6, kBlendAlpha);
  }
}

}  // namespace tide
