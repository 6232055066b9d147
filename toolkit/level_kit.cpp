#include "toolkit/level_kit.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/node.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "skeleton/skeleton_node.h"

namespace levelkit {

void playClip(const char* file) { tide::AudioEngine::get().playEffect(file); }

void PraiseVoice(const char* const* clips, std::size_t count) {
  if (!clips || count == 0) return;
  uint32_t v = tide::GameRandom::get().next() & static_cast<uint32_t>(count - 1);
  if (clips[v]) playClip(clips[v]);
}

void giveAnimation(tide::SkeletonNode* character, const char* name, bool loop) {
  if (!character) return;
  character->setToSetupPose();
  character->clearTracks();
  character->setAnimation(1, name, loop);
}

void queueExpression(tide::SkeletonNode* character, const char* oneShot, const char* idleLoop) {
  if (!character) return;
  if (oneShot) character->addAnimation(1, oneShot, false);
  character->addAnimation(1, idleLoop, true);
}

void carry(tide::Node* sprite, tide::Vec2 finger, tide::Vec2 offset) {
  sprite->setPosition(finger.x + offset.x, finger.y + offset.y);
  sprite->setLocalZOrder(10);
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

tide::ParticleSystem* LevelCompleteBurst(tide::Node* parent, tide::Vec2 at) {
  playClip("PARTICLE 1.mp3");
  return addParticles(parent, "PhaseCompleteParticle.plist", at, 10000);
}

}  // namespace levelkit
