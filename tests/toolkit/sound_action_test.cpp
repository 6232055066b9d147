// Sound actions and the instant actions, through what the player hears and sees.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/actions.h"
#include "app/game_fixture.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/scene.h"
#include "gfx/sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"
#include "toolkit/transition_round_fade.h"

using bvtest::makeDriver;
using bvtest::recordsWhere;

namespace {

const std::string kGarbage = "PUT THE GARBAGE IN THE DUST BINN.mp3";

// One traced sound record. The time t is on the driver's clock, so tests subtract the time at
// which they started. The hit flag carries meaning only for a stop; a play gets false.
struct SoundEvent {
  std::string op;  // play / stop
  int id;
  double t;
  bool hit;
};

// Filters the sound trace down to plays and stops and keeps their recorded order, which lets tests
// index the result directly. Other operations are dropped before their fields are read, and hit is
// read from stop records only.
std::vector<SoundEvent> playsAndStops(tide::HeadlessDriver& d) {
  std::vector<SoundEvent> out;
  for (auto& r : d.trace().records("sound")) {
    std::string op = r["op"];
    if (op != "play" && op != "stop") continue;
    out.push_back({op, r["id"].get<int>(), r["t"].get<double>(),
                   op == "stop" ? r["hit"].get<bool>() : false});
  }
  return out;
}

// A running layer to run actions on, with the trace cleared.
tide::Layer* runningLayer(tide::HeadlessDriver& d) {
  tide::Scene* scene = bvtest::emptyScene(d);
  tide::Layer* layer = tide::Layer::create();
  scene->addChild(layer);
  // Drops what launch and scene setup recorded, so that record counts start from zero.
  d.trace().clear();
  return layer;
}

// The delay of 2.5 seconds puts the play at 2.5, and the clip's own 2.5 seconds put the stop at
// 5.0.
TEST(SoundActionTest, ClipLastsExactlyTheActionsDuration) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Layer* layer = runningLayer(*d);
  double t0 = d->time();
  SoundAction* sound = SoundAction::create(kGarbage, 2.5f, 1);
  ASSERT_NE(sound, nullptr);
  // The sequence is over by the time the ID is read again, so the test holds the action itself.
  tide::RefGuard keep(sound);
  // The ID stays 0 until the action has played something.
  EXPECT_EQ(sound->getID(), 0u);
  layer->runAction(tide::Sequence::create({tide::DelayTime::create(2.5), sound}));
  // One second beyond the expected end at 5.0, so a late or repeated stop would show up in the
  // count.
  d->advance(6);
  auto ev = playsAndStops(*d);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].op, "play");
  EXPECT_NEAR(ev[0].t - t0, 2.5, 0.001);
  EXPECT_EQ(ev[1].op, "stop");
  EXPECT_NEAR(ev[1].t - t0, 5.0, 0.001);
  EXPECT_TRUE(ev[1].hit);  // still looping when cut
  EXPECT_EQ(ev[0].id, ev[1].id);
  EXPECT_EQ(static_cast<int>(sound->getID()), ev[0].id);
  auto plays = recordsWhere(*d, "sound", "op", "play");
  EXPECT_EQ(plays[0]["file"], kGarbage);
  EXPECT_EQ(plays[0]["loop"], true);
  EXPECT_EQ(plays[0]["pitch"], 1.0);
  EXPECT_EQ(plays[0]["pan"], 0.0);
  EXPECT_EQ(plays[0]["gain"], 1.0);
  EXPECT_TRUE(tide::AudioEngine::get().playingEffects().empty());
}

// One action object is run twice: the first clip covers 0.0 to 0.5 and the second 0.5 to 1.0. Each
// stop must carry the ID of its own play, and the second play must get a new ID.
TEST(SoundActionTest, EachRepetitionPlaysItsOwnClip) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Layer* layer = runningLayer(*d);
  double t0 = d->time();
  layer->runAction(tide::Repeat::create(SoundAction::create("PARTICLE.mp3", 0.5f, 1), 2));
  d->advance(2);
  auto ev = playsAndStops(*d);
  ASSERT_EQ(ev.size(), 4u);
  // The first stop and the second play share the time 0.5, so only their order in the trace shows
  // that the old clip ends before the new one starts.
  const char* ops[] = {"play", "stop", "play", "stop"};
  const double times[] = {0.0, 0.5, 0.5, 1.0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev[i].op, ops[i]);
    EXPECT_NEAR(ev[i].t - t0, times[i], 0.001);
  }
  EXPECT_EQ(ev[0].id, ev[1].id);
  EXPECT_EQ(ev[2].id, ev[3].id);
  EXPECT_NE(ev[0].id, ev[2].id);
}

// Both calls must return a new object with the same file, duration and third create argument,
// which getIDD reads back.
TEST(SoundActionTest, CopyAndReverseAreTheSameSound) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  SoundAction* sound = SoundAction::create(kGarbage, 1.5f, 1);
  for (SoundAction* copy : {sound->clone(), sound->reverse()}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sound);
    EXPECT_EQ(copy->getFileName(), kGarbage);
    EXPECT_DOUBLE_EQ(copy->getDuration(), 1.5);
    EXPECT_EQ(copy->getIDD(), 1);
  }
  // A value of 0 shows that the argument is passed through and is not a constant 1.
  EXPECT_EQ(SoundAction::create("x.mp3", 1, 0)->getIDD(), 0);
}

// Every early end stops the clip at that moment.
TEST(SoundActionTest, StoppedEarlyStopsItsClip) {
  // The last case silences the clip behind the action's back, then stops the action.
  enum class How { StopAction, StopAll, RemoveNode, StopAllEffectsFirst };
  const How cases[] = {How::StopAction, How::StopAll, How::RemoveNode, How::StopAllEffectsFirst};
  for (How how : cases) {
    SCOPED_TRACE(static_cast<int>(how));
    // A new driver for each case keeps the stop records of one ending out of the count of the
    // next.
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    tide::Layer* layer = runningLayer(*d);
    SoundAction* sound = SoundAction::create(kGarbage, 3, 1);
    tide::RefGuard keep(sound);
    layer->runAction(sound);
    d->advance(1);
    tide::AudioEngine& audio = tide::AudioEngine::get();
    int id = static_cast<int>(sound->getID());
    // The clip lasts 3 seconds and 1 has passed. Without this check, the later "not playing" check
    // could pass for a clip that never started.
    ASSERT_TRUE(audio.isEffectPlaying(id));
    switch (how) {
      case How::StopAction: layer->stopAction(sound); break;
      case How::StopAll: layer->stopAllActions(); break;
      case How::RemoveNode: layer->removeFromParent(); break;
      case How::StopAllEffectsFirst:
        audio.stopAllEffects();
        layer->stopAllActions();
        break;
    }
    EXPECT_FALSE(audio.isEffectPlaying(id));
    auto stops = recordsWhere(*d, "sound", "op", "stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["id"], id);
    // After stopAllEffects the action still issues its stop, but that stop finds nothing playing,
    // so hit is false.
    EXPECT_EQ(stops[0]["hit"], how != How::StopAllEffectsFirst);
    // Goes to 4 seconds, past the natural end at 3, where an action still running would stop its
    // clip a second time.
    d->advance(3);
    EXPECT_EQ(recordsWhere(*d, "sound", "op", "stop").size(), 1u);  // once only
  }
}

// A looping clip of the outgoing scene does not play on in the next one.
TEST(SoundActionTest, SceneChangeCutsTheOutgoingScenesClip) {
  for (bool withFade : {false, true}) {
    SCOPED_TRACE(withFade);
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    tide::Layer* layer = runningLayer(*d);
    SoundAction* sound = SoundAction::create(kGarbage, 10, 1);
    layer->runAction(sound);
    d->advance(0.5);
    // Read before the scene is replaced, because nothing here keeps the action alive once the old
    // scene lets go of it.
    int id = static_cast<int>(sound->getID());
    tide::Scene* next = tide::Scene::create();
    tide::Director::get().replaceScene(withFade ? TransitionRoundFade::create(1, next) : next);
    // With the fade, the change is complete only when the new scene is running and the transition
    // is over, so both are awaited.
    d->runUntil([&] { return d->runningScene() == next && !d->inTransition(); }, 200);
    EXPECT_FALSE(tide::AudioEngine::get().isEffectPlaying(id));
    auto stops = recordsWhere(*d, "sound", "op", "stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["hit"], true);
    d->advance(1);
    EXPECT_TRUE(tide::AudioEngine::get().playingEffects().empty());
  }
}

// The callback comes last in the sequence and records what it sees, which proves that the three
// changes before it took effect within the same step.
TEST(InstantActions, TagsAndZOrdersBeforeTheNextStep) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Layer* layer = runningLayer(*d);
  tide::Sprite* sprite = tide::Sprite::create("Arrow.png");
  layer->addChild(sprite);
  int seenTag = 0, seenZ = 0;
  float seenGlobal = 0;
  sprite->runAction(tide::Sequence::create({
      TagChange::create(7),
      ZorderLocal::create(12),
      ZorderGlobal::create(40),
      tide::CallFunc::create([&] {
        seenTag = sprite->getTag();
        seenZ = sprite->getLocalZOrder();
        seenGlobal = sprite->getGlobalZOrder();
      }),
  }));
  // Running the sequence changes nothing by itself; the tag keeps its default of -1 until the next
  // step.
  EXPECT_EQ(sprite->getTag(), -1);
  d->step(1);
  EXPECT_EQ(seenTag, 7);
  EXPECT_EQ(seenZ, 12);
  EXPECT_EQ(seenGlobal, 40.0f);
  // For these actions getFileName returns the number given to create.
  EXPECT_EQ(TagChange::create(9)->getFileName(), 9u);
  EXPECT_EQ(ZorderLocal::create(3)->clone()->getFileName(), 3u);
}

TEST(InstantActions, AnimationsGoOnTrackZeroOfTheirOwnNode) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  tide::Layer* layer = runningLayer(*d);
  AnimatedSkeleton* boy = AnimatedSkeleton::createWithFile("Boy_02.json", "Boy_02.atlas", 1);
  layer->addChild(boy);
  std::string name = "Ideal_p1";
  // Run on the layer: the skeleton fixed at creation is the one that changes.
  layer->runAction(tide::Sequence::create({
      SetAnimation::create(boy, name.c_str(), true),
      AddAnimation::create(boy, "Drink", false),
  }));
  // The action must hold its own copy of the name: a kept pointer into this string would now read
  // the new text.
  name = "overwritten";
  d->step(1);
  const auto* current = boy->getState().current(0);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->animation->name, "Ideal_p1");
  EXPECT_TRUE(current->loop);
  // The added animation waits behind the looping one on track 0, and track 1 stays empty.
  EXPECT_EQ(boy->getState().queued(0), 1u);
  EXPECT_EQ(boy->getState().current(1), nullptr);
  // Setting an animation replaces the current one at once and also discards the queue, so the
  // waiting entry is gone afterwards.
  layer->runAction(SetAnimation::create(boy, "Drink", false));
  d->step(1);
  EXPECT_EQ(boy->getState().current(0)->animation->name, "Drink");
  EXPECT_EQ(boy->getState().queued(0), 0u);
}

}  // namespace
