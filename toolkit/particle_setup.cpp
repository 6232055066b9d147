#include "toolkit/particle_setup.h"

#include <new>

#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "gfx/particles.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/touch.h"

ParticleSetup* ParticleSetup::create() {
  auto* p = new (std::nothrow) ParticleSetup();
  if (p && p->init()) {
    p->autorelease();
    return p;
  }
  delete p;
  return nullptr;
}

tide::Scene* ParticleSetup::scene() {
  tide::Scene* s = tide::Scene::create();
  if (ParticleSetup* layer = create()) s->addChild(layer);
  return s;
}

bool ParticleSetup::init() {
  if (!Layer::init()) return false;
  auto* listener = tide::TouchOneByOneListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](tide::Touch* t, tide::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](tide::Touch* t, tide::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](tide::Touch* t, tide::Event* e) { onTouchEnded(t, e); };
  tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void ParticleSetup::storeTouch(tide::Touch* touch) {
  tide::Vec2 scenePoint = tide::Director::get().convertToGL(touch->getLocationInView());
  touchLocation = convertToNodeSpace(scenePoint);
}

bool ParticleSetup::onTouchBegan(tide::Touch* touch, tide::Event*) {
  storeTouch(touch);
  return true;
}

void ParticleSetup::onTouchMoved(tide::Touch* touch, tide::Event*) { storeTouch(touch); }

void ParticleSetup::onTouchEnded(tide::Touch* touch, tide::Event*) { storeTouch(touch); }

void ParticleSetup::ResetParticle(bool levelComplete, const tide::Vec2& position, float delay) {
  isLevelComplete = levelComplete;
  burstPosition = position;
  // Keyed by the callback: arming it while pending keeps the first due time.
  scheduleOnce(TIDE_TIMER(ParticleSetup::ResetTimer), delay);
}

void ParticleSetup::ResetTimer(float) {
  tide::AudioEngine& audio = tide::AudioEngine::get();
  if (isLevelComplete) {
    audio.stopAllEffects();
    audio.playEffect("PARTICLE 1.mp3", false, 1.0f, 0.0f, 1.0f);
    tide::ParticleSystem* burst = tide::ParticleSystem::create("PhaseCompleteParticle.plist");
    burst->setScale(POSX(), POSY());
    burst->setPosition(512 * POSX(), 384 * POSY());
    addChild(burst, 100000);
  } else {
    audio.playEffect("PARTICLE.mp3", false, 1.0f, 0.0f, 1.0f);
    tide::ParticleSystem* burst = tide::ParticleSystem::create("ToolCompleteParticle.plist");
    burst->setScale(POSX(), POSY());
    burst->setPosition(burstPosition);
    addChild(burst, 10000);
  }
}
