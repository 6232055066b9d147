// The round-fade transition's timeline, as the player sees it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_fixture.h"
#include "core/director.h"
#include "core/scene.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "toolkit/transition_round_fade.h"

using bvtest::makeDriver;

namespace {

// A layer that counts the touches and keys it receives and notes when its timer fires.
class Probe : public tide::Layer {
 public:
  static Probe* create(float timer) {
    auto* p = new Probe;
    p->init();
    if (timer > 0) p->scheduleOnce(tide::timerCallback(p, &Probe::fire, "Probe::fire"), timer);
    p->autorelease();
    return p;
  }
  bool init() override {
    Layer::init();
    auto* touch = tide::TouchOneByOneListener::create();
    touch->onTouchBegan = [this](tide::Touch*, tide::Event*) {
      ++touches;
      return true;
    };
    tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = tide::KeyboardListener::create();
    keys->onKeyReleased = [this](int, tide::Event*) { ++this->keys; };
    tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
  }
  void fire(float) { fired.push_back(tide::Director::get().time()); }

  int touches = 0;
  int keys = 0;
  std::vector<double> fired;
};

tide::Scene* sceneWith(tide::Node* layer) {
  tide::Scene* s = tide::Scene::create();
  s->addChild(layer);
  return s;
}

TEST(RoundFade, Timeline) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  d->step(1);
  Probe* outgoing = Probe::create(0);
  tide::Scene* outScene = sceneWith(outgoing);
  tide::Director::get().replaceScene(outScene);
  d->step(5);
  ASSERT_EQ(d->runningScene(), outScene);

  // The incoming scene arms its intro timer while it is set up.
  Probe* incoming = Probe::create(1.5f);
  tide::Scene* inScene = sceneWith(incoming);
  incoming->retain();
  outgoing->retain();
  tide::Director::get().replaceScene(TransitionRoundFade::create(1.0f, inScene));
  d->step(1);
  const double t0 = d->time();
  ASSERT_TRUE(d->inTransition());
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  auto* transition = tide::Director::get().getRunningTransition();
  EXPECT_TRUE(inScene->isRunning());  // entered now, although not shown
  EXPECT_FALSE(inScene->isVisible());
  EXPECT_TRUE(outScene->isVisible());

  auto* iris = dynamic_cast<tide::Sprite*>(transition->getChildByTag(TransitionRoundFade::kIrisTag));
  ASSERT_NE(iris, nullptr);
  EXPECT_EQ(TransitionRoundFade::kIrisTag, -86050082);
  EXPECT_EQ(iris->getLocalZOrder(), 2);
  EXPECT_EQ(iris->getPosition(), tide::Vec2(512, 384));
  EXPECT_FLOAT_EQ(iris->getScale(), 17);
  EXPECT_EQ(iris->getContentSize().width, 1024);
  EXPECT_EQ(iris->getContentSize().height, 768);
  iris->retain();

  // Every frame of the second: a finger down or up and the back key, which
  // reach no scene.
  for (int frame = 1; frame <= 60; ++frame) {
    SCOPED_TRACE(frame);
    if (frame % 2) d->touchDown({512, 384});
    else d->touchUp({512, 384});
    d->key(tide::kKeyBack);
    d->step(1);
    EXPECT_TRUE(d->inTransition());
    EXPECT_TRUE(d->inputBlocked());
    if (frame == 15) {
      EXPECT_NEAR(iris->getScale(), 9.0f, 1e-3);  // half-way, linear
    }
    if (frame < 30) {
      EXPECT_FALSE(inScene->isVisible());
      EXPECT_TRUE(outScene->isVisible());
    } else {
      EXPECT_TRUE(inScene->isVisible());  // exchanged at exactly 0.5 s
      EXPECT_FALSE(outScene->isVisible());
    }
    if (frame == 30) {
      EXPECT_FLOAT_EQ(iris->getScale(), 1);
    }
    if (frame == 45) {
      EXPECT_NEAR(iris->getScale(), 9.0f, 1e-3);
    }
  }
  EXPECT_FLOAT_EQ(iris->getScale(), 17);
  tide::RefGuard keepOutgoing(outScene);  // the director lets go of it now
  d->step(1);
  EXPECT_FALSE(d->inTransition());
  EXPECT_EQ(d->runningScene(), inScene);
  EXPECT_FALSE(d->inputBlocked());
  EXPECT_EQ(iris->getParent(), nullptr);  // removed when the transition ends
  EXPECT_EQ(incoming->touches + outgoing->touches, 0);
  EXPECT_EQ(incoming->keys + outgoing->keys, 0);
  EXPECT_FALSE(outgoing->isRunning());  // the outgoing scene has exited

  // The intro timer counted from the start of the transition: 0.5 s after the
  // iris has opened.
  d->advance(0.6);
  ASSERT_EQ(incoming->fired.size(), 1u);
  EXPECT_NEAR(incoming->fired[0] - t0, 1.5, 1e-9);

  d->tap({500, 300});
  d->step(2);
  EXPECT_EQ(incoming->touches, 1);
  iris->release();
  incoming->release();
  outgoing->release();
}

TEST(RoundFade, CreationForms) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  d->step(1);
  EXPECT_EQ(TransitionRoundFade::create(1.0f, nullptr), nullptr);
  TransitionRoundFade* black = TransitionRoundFade::create(1.0f, tide::Scene::create());
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getDuration(), 1.0f);
  EXPECT_EQ(black->getColor().r, 0);
  TransitionRoundFade* red =
      TransitionRoundFade::create(2.0f, tide::Scene::create(), tide::Color3B{255, 0, 0});
  EXPECT_EQ(red->getColor().r, 255);
  EXPECT_EQ(red->getColor().a, 0);

  // A two-second fade exchanges at one second.
  tide::Scene* in = red->getInScene();
  tide::Director::get().replaceScene(red);
  d->step(60);
  EXPECT_FALSE(in->isVisible());
  d->step(1);
  EXPECT_TRUE(in->isVisible());
  d->step(61);
  EXPECT_EQ(d->runningScene(), in);
}

}  // namespace
