// The hint hand and the burst layer, as the player sees and hears them.
#include <gtest/gtest.h>

#include "app/game_fixture.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/scene.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using bvtest::makeDriver;
using bvtest::recordsWhere;

namespace {

// The first frame runs the launch's scene; the layer is made after it, so the
// frame's pool drain does not take it.
template <class T>
T* addToScene(tide::HeadlessDriver& d, int z) {
  tide::Scene* scene = bvtest::emptyScene(d);
  T* layer = T::create();
  scene->addChild(layer, z);
  return layer;
}

void expectAt(const tide::Node* n, float x, float y) {
  EXPECT_NEAR(n->getPositionX(), x, 1e-3);
  EXPECT_NEAR(n->getPositionY(), y, 1e-3);
}

// ---- hint --------------------------------------------------------------------------------

TEST(Hint, SetUpParksEverything) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  HintAnimation* hint = addToScene<HintAnimation>(*d, 1000);
  ASSERT_EQ(hint->getChildrenCount(), 3u);
  EXPECT_EQ(hint->getChildren()[0], hint->hand);
  EXPECT_EQ(hint->getChildren()[1], hint->ring);
  EXPECT_EQ(hint->getChildren()[2], hint->arrow);
  const float scales[] = {0.8f, 1.0f, 0.8f};
  const char* pictures[] = {"Indication_Hand.png", "Round_Indication.png", "Arrow.png"};
  for (int i = 0; i < 3; ++i) {
    auto* s = static_cast<tide::Sprite*>(hint->getChildren()[i]);
    SCOPED_TRACE(pictures[i]);
    EXPECT_EQ(s->textureSourceName().find(pictures[i]) != std::string::npos, true);
    EXPECT_FLOAT_EQ(s->getScale(), scales[i]);
    expectAt(s, 1000000, 1000000);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_TRUE(s->isVisible());
  }
  // Hiding a hint that never showed only parks the hand again.
  hint->HideHint();
  expectAt(hint->hand, 10000, 100000);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
}

TEST(Hint, OneWayCycle) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  HintAnimation* hint = addToScene<HintAnimation>(*d, 1000);
  tide::Sprite* hand = hint->hand;
  hand->setRotation(250);
  hint->OneWayHintAnimation(1.5f, 100, 200, 400, 500, -1, 1);
  // At once: at the start point, 50 to the right, turned back to 0, still unseen.
  EXPECT_EQ(hand->getRotation(), 0);
  expectAt(hand, 150, 200);
  d->advance(1.5 - 1.0 / 60);
  EXPECT_EQ(hand->getOpacity(), 0);
  d->step(1);  // 1.5 s
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_TRUE(hand->isVisible());
  d->advance(0.5);  // half-way through the slide
  expectAt(hand, 300, 350);
  d->advance(0.5);  // the end: hidden, back at the start
  EXPECT_FALSE(hand->isVisible());
  expectAt(hand, 150, 200);
  d->advance(0.2 - 1.0 / 60);
  EXPECT_FALSE(hand->isVisible());
  d->step(1);  // 0.2 s later it shows again and slides once more
  EXPECT_TRUE(hand->isVisible());
  d->advance(0.25);
  expectAt(hand, 225, 275);
  // Many cycles later it still runs.
  d->advance(12 * 1.2);
  expectAt(hand, 225, 275);

  // A new hint while one runs: at once at the new start, opacity kept, new delay.
  hint->OneWayHintAnimation(1, 600, 100, 600, 300, -1, 2);
  expectAt(hand, 650, 100);
  EXPECT_EQ(hand->getOpacity(), 255);
  d->advance(1.0 - 1.0 / 60);
  expectAt(hand, 650, 100);
  d->advance(1.0 + 1.0 / 60);
  expectAt(hand, 650, 200);

  hint->HideHint();
  expectAt(hand, 10000, 100000);
  EXPECT_EQ(hand->getOpacity(), 0);
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
  d->advance(3);
  expectAt(hand, 10000, 100000);
}

TEST(Hint, FiniteAndInstantForms) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  HintAnimation* hint = addToScene<HintAnimation>(*d, 1000);
  tide::Sprite* hand = hint->hand;
  // Once: slides, then rests visible and opaque at the start point.
  hint->OneWayHintAnimation(1, 100, 100, 300, 100, 1, 1);
  d->advance(2.5);
  expectAt(hand, 150, 100);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);

  // No move time: each 0.2 s cycle jumps to the end and back at once, so the hand
  // waits, hidden, at the start.
  hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 0);
  for (int i = 0; i < 5; ++i) {
    d->advance(0.2);
    expectAt(hand, 150, 100);
    EXPECT_FALSE(hand->isVisible());
  }
  EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
  hint->HideHint();
}

TEST(Hint, UnusedFormsBelongToTheLayer) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  HintAnimation* hint = addToScene<HintAnimation>(*d, 1000);
  hint->TwoWayHintAnimation(0.5f, 100, 100, 300, 100, 1, 1);
  expectAt(hint->hand, 100, 100);  // no offset for the two-way slide
  d->advance(1.5);
  expectAt(hint->hand, 300, 100);
  d->advance(1);
  expectAt(hint->hand, 100, 100);

  hint->ArowTwoWay(0, 10, 10, 10, 90, -1, 1);
  d->advance(1);
  expectAt(hint->arrow, 10, 90);
  EXPECT_EQ(hint->arrow->getOpacity(), 255);

  hint->BlinkHint({500, 500});
  d->advance(0.5);
  EXPECT_EQ(hint->hand->getOpacity(), 255);
  d->advance(0.8);
  EXPECT_EQ(hint->hand->getOpacity(), 0);

  hint->BlinkHint({200, 200}, 1);
  EXPECT_EQ(hint->hand->getScale(), 0);
  d->advance(1.05);
  EXPECT_FLOAT_EQ(hint->hand->getScale(), 1);  // full size, not the 0.8 of set-up

  hint->RoundHint({300, 300}, 0.5f);
  EXPECT_EQ(hint->ring->getLocalZOrder(), 100000);
  expectAt(hint->ring, 300, 300);
  d->advance(0.6);
  EXPECT_EQ(hint->ring->getOpacity(), 255);
  hint->HideRoundHint();
  expectAt(hint->ring, 10000, 100000);
  EXPECT_EQ(hint->ring->getOpacity(), 0);
}

// A layer whose sprites were taken away (all at once, or one by one) forgets
// them; every hint form then does nothing.
TEST(Hint, WithoutItsSpritesEveryFormDoesNothing) {
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "all removed" : "each removed");
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    HintAnimation* hint = addToScene<HintAnimation>(*d, 1000);
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 1);
    if (all) {
      hint->removeAllChildren();
    } else {
      for (tide::Sprite* s : {hint->hand, hint->ring, hint->arrow}) s->removeFromParent();
    }
    EXPECT_EQ(hint->hand, nullptr);
    EXPECT_EQ(hint->ring, nullptr);
    EXPECT_EQ(hint->arrow, nullptr);
    d->step(1);  // the sprites are gone
    hint->HideHint();
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 1);
    hint->TwoWayHintAnimation(0, 100, 100, 300, 100, 1, 1);
    hint->ArowTwoWay(0, 10, 10, 10, 90, -1, 1);
    hint->BlinkHint({500, 500});
    hint->BlinkHint({500, 500}, 1);
    hint->RoundHint({300, 300}, 0.5f);
    hint->HideRoundHint();
    d->advance(1);
    EXPECT_EQ(hint->getChildrenCount(), 0u);
  }
}

// A level listener below the hint layer still gets every touch.
TEST(Hint, NeverBlocksInput) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  bvtest::emptyScene(*d);
  tide::Layer* level = tide::Layer::create();
  int downs = 0, ups = 0;
  auto* listener = tide::TouchOneByOneListener::create();
  listener->onTouchBegan = [&](tide::Touch*, tide::Event*) { return ++downs > 0; };
  listener->onTouchEnded = [&](tide::Touch*, tide::Event*) { ++ups; };
  tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(listener, level);
  d->runningScene()->addChild(level);
  HintAnimation* hint = HintAnimation::create();
  level->addChild(hint, 1000);
  ParticleSetup* bursts = ParticleSetup::create();
  level->addChild(bursts, 1000);
  d->tap({321, 123});
  d->step(1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(hint->touchLocation, tide::Vec2(321, 123));
  EXPECT_EQ(bursts->touchLocation, tide::Vec2(321, 123));
}

// ---- bursts ------------------------------------------------------------------------------

std::vector<tide::ParticleSystem*> bursts(ParticleSetup* layer) {
  std::vector<tide::ParticleSystem*> out;
  for (tide::Node* n : layer->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(n)) out.push_back(p);
  return out;
}

TEST(Burst, OverlappingCallsGiveOneBurstOfTheLatestKind) {
  struct Case {
    const char* what;
    bool secondLevel;
    const char* sound;
    const char* plist;
    tide::Vec2 at;
    int z;
  };
  const Case cases[] = {
      {"tool then tool", false, "PARTICLE.mp3", "ToolCompleteParticle.plist", {600, 200}, 10000},
      {"tool then level", true, "PARTICLE 1.mp3", "PhaseCompleteParticle.plist", {512, 384},
       100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    ParticleSetup* layer = addToScene<ParticleSetup>(*d, 1000);
    d->trace().clear();
    double t0 = d->time();
    layer->ResetParticle(false, {300, 400}, 0.1f);
    d->advance(0.05);
    layer->ResetParticle(c.secondLevel, {600, 200}, c.secondLevel ? 2.0f : 0.1f);
    d->advance(0.05 - 1.0 / 60);
    EXPECT_TRUE(bursts(layer).empty());
    d->step(1);  // 0.1 s after the first call
    auto plays = recordsWhere(*d, "sound", "op", "play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["file"], c.sound);
    EXPECT_EQ(plays[0]["loop"], false);
    EXPECT_NEAR(plays[0]["t"].get<double>() - t0, 0.1, 0.001);
    auto made = bursts(layer);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getFile(), c.plist);
    EXPECT_EQ(made[0]->getPosition(), c.at);
    EXPECT_EQ(made[0]->getLocalZOrder(), c.z);
    EXPECT_EQ(made[0]->getScaleX(), 1.0f);
    // Nothing comes of the later call's own delay.
    d->advance(3);
    EXPECT_EQ(bursts(layer).size(), 1u);
    EXPECT_EQ(recordsWhere(*d, "sound", "op", "play").size(), 1u);
  }
}

TEST(Burst, LevelCompleteSilencesOtherEffectsToolCompleteDoesNot) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  ParticleSetup* layer = addToScene<ParticleSetup>(*d, 1000);
  tide::AudioEngine& audio = tide::AudioEngine::get();
  int voice = audio.playEffect("PUT THE GARBAGE IN THE DUST BINN.mp3", true);
  layer->ResetParticle(false, {100, 100}, 0);
  EXPECT_TRUE(bursts(layer).empty());  // not inside the call
  d->step(1);
  EXPECT_EQ(bursts(layer).size(), 1u);
  EXPECT_TRUE(audio.isEffectPlaying(voice));

  d->trace().clear();
  layer->ResetParticle(true, {100, 100}, 0.5f);
  d->advance(0.5);
  EXPECT_FALSE(audio.isEffectPlaying(voice));
  std::vector<nlohmann::json> sounds;
  for (auto& r : d->trace().records("sound"))
    if (r["op"] != "end") sounds.push_back(r);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["op"], "stopAll");
  EXPECT_EQ(sounds[1]["op"], "play");
  EXPECT_EQ(sounds[1]["file"], "PARTICLE 1.mp3");
  // Each burst leaves its own system behind.
  auto made = bursts(layer);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->getPosition(), tide::Vec2(512, 384));
  layer->ResetParticle(false, {50, 60}, 1);
  d->advance(1);
  EXPECT_EQ(bursts(layer).size(), 3u);
}

}  // namespace
