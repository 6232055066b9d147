/*
 * Small stateless helpers for sounds, node pulses, skeleton animations and particles. Skeleton
 * helpers share track 1, so a queued expression follows whatever react() or giveAnimation()
 * started there. Bursts are marked by name, and a repeating action on their parent removes them
 * once finished.
 */
#include "toolkit/level_kit.h"

#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/node.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "skeleton/skeleton_node.h"

namespace levelkit {

int playClip(const char* file) { return tide::AudioEngine::get().playEffect(file); }

// A null sender or one that isn't a node gives 0, the same as a node tagged 0.
int tagOf(tide::Ref* sender) {
  auto* node = dynamic_cast<tide::Node*>(sender);
  return node ? node->getTag() : 0;
}

// A draw of 17 with 5 clips picks index 2; a null entry there plays nothing.
void playOneOf(const char* const* clips, std::size_t count) {
  if (!clips || count == 0) return;
  uint32_t v = tide::GameRandom::get().next() % static_cast<uint32_t>(count);
  if (clips[v]) playClip(clips[v]);
}

void PraiseVoice(const char* const* clips, std::size_t count) { playOneOf(clips, count); }

// Ends at the given scale, not the node's current one: scale 0.5 with factor 1.2 goes to 0.6 and
// back to 0.5.
void pulseOnce(tide::Node* node, float scale, float factor) {
  if (!node) return;
  node->runAction(tide::Sequence::create(
      {tide::ScaleTo::create(0.3, factor * scale), tide::ScaleTo::create(0.3, scale)}));
}

// The caller keeps step between calls. With count 3 it runs 0, 1, 2, 0, and an out-of-range value
// restarts at 0.
void pulseNext(tide::Node* const* nodes, int count, int& step, float scale, float factor) {
  if (!nodes || count <= 0) return;
  if (step < 0 || step >= count) step = 0;
  pulseOnce(nodes[step], scale, factor);
  step = (step + 1) % count;
}

// The reset clears what the previous animation left on parts the new one doesn't move; react()
// alone keeps that pose.
void giveAnimation(tide::SkeletonNode* character, const char* name, bool loop) {
  if (!character) return;
  character->setToSetupPose();
  react(character, name, loop);
}

void react(tide::SkeletonNode* character, const char* name, bool loop) {
  if (!character) return;
  character->clearTracks();
  character->setAnimation(1, name, loop);
}

void queueExpression(tide::SkeletonNode* character, const char* oneShot, const char* idleLoop) {
  if (!character) return;
  if (oneShot) character->addAnimation(1, oneShot, false);
  character->addAnimation(1, idleLoop, true);
}

void carry(tide::Node* sprite, tide::Vec2 finger, tide::Vec2 offset, int z) {
  sprite->setPosition(finger.x + offset.x, finger.y + offset.y);
  sprite->setLocalZOrder(z);
}

void setDesignScale(tide::Node* node) { node->setScale(POSX(), POSY()); }

tide::ParticleSystem* addParticles(tide::Node* parent, const char* file, tide::Vec2 at, int z) {
  tide::ParticleSystem* p = tide::ParticleSystem::create(file);
  if (!p) return nullptr;
  setDesignScale(p);
  p->setPosition(at);
  parent->addChild(p, z);
  return p;
}

namespace {

constexpr const char* kBurstName = "levelkit.burst";
constexpr int kBurstSweepTag = 0xB0257;

// Removes the parent's finished bursts that only the parent holds; stops once
// no burst is left.
void sweepBursts(tide::Node* parent) {
  // Finished bursts are collected first, since removing them inside the loop would change the
  // child list being walked.
  std::vector<tide::Node*> done;
  bool more = false;
  for (tide::Node* c : parent->getChildren()) {
    if (c->getName() != kBurstName) continue;
    // The cast relies on the name alone, so only particle systems may carry kBurstName.
    auto* p = static_cast<tide::ParticleSystem*>(c);
    if (!p->isActive() && p->referenceCount() == 1)
      done.push_back(p);
    else
      more = true;
  }
  for (tide::Node* c : done) parent->removeChild(c, true);
  if (!more) parent->stopActionByTag(kBurstSweepTag);
}

}  // namespace

tide::ParticleSystem* addBurst(tide::Node* parent, const char* file, tide::Vec2 at, int z) {
  tide::ParticleSystem* p = addParticles(parent, file, at, z);
  if (!p) return nullptr;
  p->setName(kBurstName);
  // One sweep per parent serves all its bursts. It runs on the parent whose raw pointer it
  // captures, and a later burst starts a new one after it has stopped.
  if (!parent->getActionByTag(kBurstSweepTag)) {
    tide::Action* sweep = tide::RepeatForever::create(tide::Sequence::create(
        {tide::DelayTime::create(0.25), tide::CallFunc::create([parent] { sweepBursts(parent); })}));
    sweep->setTag(kBurstSweepTag);
    parent->runAction(sweep);
  }
  return p;
}

// This system doesn't get the burst name, so the sweep leaves it alone.
tide::ParticleSystem* LevelCompleteBurst(tide::Node* parent, tide::Vec2 at, int z) {
  playClip("PARTICLE 1.mp3");
  return addParticles(parent, "PhaseCompleteParticle.plist", at, z);
}

}  // namespace levelkit
