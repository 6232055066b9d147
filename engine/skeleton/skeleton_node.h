#pragma once
// A skeleton animation node: its own pose, tracks and slot attachments over
// shared skeleton data. Content size 0; it draws its slots in draw order, each
// with its attachment's own texture, then its children.
#include <memory>
#include <string>
#include <vector>

#include "core/node.h"
#include "skeleton/skeleton.h"

namespace tide {

class SkeletonNode : public Node {
 public:
  // On existing data, which the node shares (and retains while it lives).
  static SkeletonNode* createWithData(SkeletonData* data);
  // Reads the skeleton and atlas files at `scale`. When either fails the node
  // is empty: it draws nothing and has no bones, slots or animations.
  static SkeletonNode* createWithFiles(const std::string& skeletonFile,
                                       const std::string& atlasFile, float scale = 1);
  SkeletonNode();
  ~SkeletonNode() override;
  bool initWithData(SkeletonData* data);
  bool initWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale);
  const char* typeName() const override { return "SkeletonNode"; }

  SkeletonData* getSkeletonData() const { return data_; }
  bool isEmpty() const { return data_ == nullptr; }
  // The skeleton file its log lines name (set from its data's file; an empty
  // node made for a file that did not read can be given it).
  void setSkeletonFile(const std::string& file) { file_ = file; }
  const std::string& skeletonFile() const { return file_; }
  // Null for an empty node.
  Skeleton* getSkeleton() { return skeleton_.get(); }
  const AnimationState& getState() const { return state_; }

  // ---- tracks (0 .. AnimationState::kTracks - 1) ---------------------------------
  // An unknown name logs "animation not found: <name>", changes nothing and
  // gives false.
  bool setAnimation(int track, const std::string& name, bool loop);
  bool addAnimation(int track, const std::string& name, bool loop);
  // Removes every entry; the pose stays as it is.
  void clearTracks();
  // Bones and slots (swapped attachments included) back to the data's setup
  // pose; the tracks keep playing.
  void setToSetupPose();

  float getTimeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }
  // Mirrors the skeleton horizontally, whatever the node's own scale.
  bool isFlippedX() const;
  void setFlippedX(bool flipped);

  // ---- bones and slots ------------------------------------------------------------
  // Null when there is no such bone or slot.
  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);
  // Shows `attachment` in the slot on this node only (null shows nothing); the
  // node keeps it alive. False when there is no such slot.
  bool setAttachment(const std::string& slotName, RegionAttachment* attachment);

  // ---- frame ------------------------------------------------------------------------
  bool wantsAnimationStep() const override { return true; }
  // Tracks advance by dt x time scale, track 1 is applied over track 0, then the
  // world transforms are computed.
  void advanceAnimation(float dt) override;
  void draw(RenderContext& ctx, const DrawState& self) override;

 private:
  bool trackOk(int track) const;
  // Finds the animation and checks the track, then replaces the track's entry
  // (or queues behind it) and traces the call.
  bool putAnimation(int track, const std::string& name, bool loop, bool replace);
  void releaseInstalled();

  SkeletonData* data_ = nullptr;
  std::string file_;  // the skeleton file, for log lines ("" when made from text)
  std::unique_ptr<Skeleton> skeleton_;
  AnimationState state_;
  float timeScale_ = 1;
  std::vector<RegionAttachment*> installed_;  // retained, shown by some slot
};

}  // namespace tide
