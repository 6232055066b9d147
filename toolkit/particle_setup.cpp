/*
 * Arms a one-shot timer that plays a success sound and adds a particle system to this layer. The
 * request is kept in fields that the timer reads only when it fires, so later calls can change
 * what a pending burst shows.
 */
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"

#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "gfx/particles.h"

ParticleSetup* ParticleSetup::create() { return tide::makeAutoreleased<ParticleSetup>(); }

tide::Scene* ParticleSetup::scene() {
  tide::Scene* s = tide::Scene::create();
  if (ParticleSetup* layer = create()) s->addChild(layer);
  return s;
}

void ParticleSetup::ResetParticle(bool levelComplete, const tide::Vec2& position, float delay) {
  isLevelComplete = levelComplete;
  burstPosition = position;
  // Keyed by the callback: arming it while pending keeps the first due time.
  scheduleOnce(TIDE_TIMER(ParticleSetup::ResetTimer), delay);
}

void ParticleSetup::ResetTimer(float) {
  tide::AudioEngine& audio = tide::AudioEngine::get();
  if (isLevelComplete) {
    // Other effects are silenced before the burst's own clip starts; in the opposite order that
    // clip would be stopped too.
    if (audio.isEffectPlaying(keptVoice)) {
      for (int id : audio.playingEffects())
        if (id != keptVoice) audio.stopEffect(id);
    } else {
      audio.stopAllEffects();
    }
    audio.playEffect("PARTICLE 1.mp3", false, 1.0f, 0.0f, 1.0f);
    // The centre is given in design units, 512 by 384, and scaled per axis.
    levelkit::addParticles(this, "PhaseCompleteParticle.plist", tide::Vec2(512 * POSX(), 384 * POSY()),
                           100000);
  } else {
    // The smaller burst leaves playing effects alone and uses the caller's position unscaled.
    audio.playEffect("PARTICLE.mp3", false, 1.0f, 0.0f, 1.0f);
    levelkit::addParticles(this, "ToolCompleteParticle.plist", burstPosition, 10000);
  }
}
