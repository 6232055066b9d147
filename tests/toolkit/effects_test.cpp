// Ready-made node and entry effects: their timelines, end states and how they
// combine with what the node already runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "tests/toolkit/toolkit_harness.h"
#include "toolkit/entry_effects.h"
#include "toolkit/node_effects.h"

using namespace tide;
using toolkit_test::Game;

namespace {

constexpr float kTol = 1e-3f;

// Gives each test a plain sprite and a menu item, since the effects are used on both. The menu
// sits at the origin, so the item's position is also its place in the scene.
struct EffectsFixture : ::testing::Test {
  Game game;
  Sprite* sprite = nullptr;
  MenuItemImage* item = nullptr;

  void SetUp() override {
    sprite = Sprite::create("White_square1.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(300, 200);
    game.scene->addChild(sprite);
    // An empty node with a size serves as the button's picture, so the item has a known size of 80
    // x 40 without loading an image.
    Node* picture = Node::create();
    picture->setContentSize({80, 40});
    item = MenuItemImage::createWithImages(picture, nullptr, nullptr);
    auto* menu = Menu::createWithArray({item});
    menu->setPosition(0, 0);
    item->setPosition(600, 400);
    game.scene->addChild(menu);
    game->step(1);
  }
  // Steps to `t` seconds after the effect was started (the next frame is its first step).
  double now = 0;
  // Times are absolute and must not go backwards, because only the difference is stepped: at(0.5)
  // and then at(0.7) advances 0.2 s. A test that starts another effect has to set now back to 0.
  void at(double t) {
    game->advance(t - now);
    now = t;
  }
};

struct Sample {
  double t;
  float sx, sy;
};

// Samples must be in order of time. The clock stays at the last one, so a caller can go on with a
// later at().
void expectScales(EffectsFixture& f, Node* node, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) {
    f.at(s.t);
    SCOPED_TRACE(testing::Message() << "t = " << s.t);
    EXPECT_NEAR(node->getScaleX(), s.sx, kTol);
    EXPECT_NEAR(node->getScaleY(), s.sy, kTol);
  }
}

TEST_F(EffectsFixture, MenuButtonStretchEndsAtScaleOneNotItsOldScale) {
  item->setScale(0.8f);
  // The last argument is the stretch and the middle one the settling: 0.1 s to reach 1.4 in
  // height, then 1.5 s back, ending at 1.6 s. The sample at 2.5 s shows that nothing follows.
  NodeEffects::ShakingJelly_Square_menu(item, 1.5f, 0.1f);
  expectScales(*this, item, {{0.1, 1.0f, 1.4f}, {1.6, 1.0f, 1.0f}, {2.5, 1.0f, 1.0f}});
}

TEST_F(EffectsFixture, JellyStepsAndTheirEnds) {
  struct Case {
    const char* what;
    std::function<void()> start;
    Node* node;
    std::vector<Sample> samples;
  };
  // Samples sit on the ends of steps, where the scale is a fixed value whatever curve leads there.
  // In the first row five steps of 0.3 s end at 1.5 s, so the 0.1 passed last adds no wait. In the
  // bouncing row the 0.5 s delay does count: the scale is still 0.5 when it ends, and 0.5 + 5 *
  // 0.2 = 1.5 s.
  const Case cases[] = {
      {"pressed play button: five 0.3 s steps",
       [&] { NodeEffects::ShakingJelly_Circle_Inner(item, 0.3f, 0.1f); }, item,
       {{0.3, 1.2f, 1.2f}, {0.6, 1.0f, 1.2f}, {0.9, 1.2f, 1.0f}, {1.2, 1.0f, 1.2f}, {1.5, 1, 1}}},
      {"printer wobble: five 0.5 s steps", [&] { NodeEffects::ShakingJelly_Square(sprite, 0.5f, 0.1f); },
       sprite, {{0.5, 1.2f, 1.2f}, {1.5, 1.2f, 1.0f}, {2.5, 1, 1}}},
      {"bouncing jelly waits, squashes and ends after d + 5t",
       [&] { NodeEffects::BouncingJelly(sprite, 0.2f, 0.5f); }, sprite,
       {{0.5, 0.5f, 0.5f}, {0.7, 1.2f, 0.9f}, {0.9, 0.85f, 1.0f}, {1.5, 1, 1}}},
      {"smart jelly squashes in s then settles in b",
       [&] { NodeEffects::SmartJelly(sprite, 0.4f, 0.2f); }, sprite, {{0.2, 1.0f, 0.4f}, {0.6, 1, 1}}},
      {"entry jelly ignores its delay", [&] { EntryEffects::EntryAction(item, 0.2f, 5.0f, Jelly); }, item,
       {{0.2, 1.2f, 1.0f}, {0.4, 1.0f, 1.2f}, {1.0, 1, 1}}},
      {"pop shrink comes back to 1", [&] { EntryEffects::EntryAction(sprite, 0.25f, PopShrink); }, sprite,
       {{0.25, 0.8f, 0.8f}, {0.5, 1, 1}}},
      {"pop grow comes back to 1", [&] { EntryEffects::EntryAction(sprite, 0.25f, 0.5f, PopGrow); },
       sprite, {{0.5, 0.5f, 0.5f}, {0.75, 1.1f, 1.1f}, {1.0, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share two nodes, so what the previous one left running is stopped. Starting from
    // 0.5 shows that the effects end at an absolute scale of 1 and do not return to the scale they
    // found.
    c.node->stopAllActions();
    c.node->setScale(0.5f);
    c.start();
    now = 0;
    expectScales(*this, c.node, c.samples);
  }
}

TEST_F(EffectsFixture, BouncingJellyJumpsAndLandsWhereItWas) {
  NodeEffects::BouncingJelly(sprite, 0.2f, 0.0f);
  // The jump starts after two steps of 0.2 s and peaks 25 units up, at 200 + 25 = 225. By 1.2 s
  // the node must be back exactly, so repeated bounces do not make it drift.
  at(0.4 + 0.2);  // half-way through the 0.4 s jump
  EXPECT_NEAR(sprite->getPositionY(), 225, 0.5f);
  at(1.2);
  EXPECT_EQ(sprite->getPosition(), Vec2(300, 200));
}

TEST_F(EffectsFixture, IndicationPulsesOnceEveryCycleUntilStopped) {
  NodeEffects::Indication_Square(sprite, 0.5f, 2.0f);
  // Each 3 s cycle: 2 s still, 0.5 s up to 1.05, 0.5 s back.
  expectScales(*this, sprite,
               {{1.9, 1, 1}, {2.5, 1.05f, 1.05f}, {3.0, 1, 1}, {4.9, 1, 1}, {5.5, 1.05f, 1.05f},
                {8.5, 1.05f, 1.05f}});
  sprite->stopAllActions();
  // The stop falls at 8.5 s, the peak of the third cycle (2 * 3 + 2.5). The node keeps that scale
  // of about 1.05, so a caller that wants the normal size must set it after stopping.
  float stoppedAt = sprite->getScaleX();
  at(20);
  EXPECT_EQ(sprite->getScaleX(), stoppedAt);
}

// The node appears in full when the 1 s delay ends. At 1.05 s it is visible with its opacity still
// 90, so the 0.2 s duration brings no fade.
TEST_F(EffectsFixture, VisibleEffectShowsTheNodeAfterItsDelayAndChangesNothingElse) {
  sprite->setVisible(false);
  sprite->setOpacity(90);
  sprite->setScale(0.7f);
  NodeEffects::Visible_Effect(sprite, 0.2f, 1.0f);
  at(0.95);
  EXPECT_FALSE(sprite->isVisible());
  at(1.05);
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getOpacity(), 90);
  EXPECT_FLOAT_EQ(sprite->getScale(), 0.7f);
  EXPECT_EQ(sprite->getPosition(), Vec2(300, 200));
}

// Starting an effect does not stop an earlier one. Both write the scale in each frame and the one
// added last is stepped last, so its value stays. Once the shorter wobble ends, the longer one is
// left running alone.
TEST_F(EffectsFixture, TwoEffectsOnOneNodeBothRunAndTheLaterWritesLast) {
  NodeEffects::ShakingJelly(sprite, 0.5f, 0);
  NodeEffects::SimpleJelly(sprite, 0.25f, 0);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
  at(0.25);
  // The later wobble (1.2 at 0.25 s) wins over the earlier one (half-way to 1.2).
  EXPECT_NEAR(sprite->getScaleX(), 1.2f, kTol);
  at(1.25);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

// An entrance moves the node one screen away during the call itself, so it is not seen in place
// while the delay runs. An exit leaves it there until the delay is over. Both take the position at
// the call as their resting place.
TEST_F(EffectsFixture, EntrancesAndExitsMoveBetweenTheEdgeAndWhereTheNodeWas) {
  struct Case {
    ActionEffects effect;
    Vec2 atCall;   // right after the call
    Vec2 atEnd;    // after delay + duration
  };
  const Case cases[] = {
      {EnterFromTop, {300, 200 + 768}, {300, 200}},  {EnterFromBottom, {300, 200 - 768}, {300, 200}},
      {EnterFromLeft, {300 - 1024, 200}, {300, 200}}, {EnterFromRight, {300 + 1024, 200}, {300, 200}},
      {ExitToTop, {300, 200}, {300, 200 + 768}},     {ExitToBottom, {300, 200}, {300, 200 - 768}},
      {ExitToLeft, {300, 200}, {300 - 1024, 200}},   {ExitToRight, {300, 200}, {300 + 1024, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    sprite->stopAllActions();
    // Needed between cases: an exit leaves the node a screen away, and the next effect would
    // measure from there.
    sprite->setPosition(300, 200);
    EntryEffects::EntryAction(sprite, 0.5f, 1.0f, c.effect);
    EXPECT_EQ(sprite->getPosition(), c.atCall);
    now = 0;
    at(0.95);
    EXPECT_EQ(sprite->getPosition(), c.atCall) << "waits out the delay";
    at(1.6);
    EXPECT_NEAR(sprite->getPositionX(), c.atEnd.x, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), c.atEnd.y, 0.01f);
  }
}

// Uses its own game with 0.01 s frames, so that times such as 0.03 and 0.12 s fall exactly on a
// frame and the offsets can be compared closely.
TEST(EntryShake, StopsTheRunningMoveAndEndsWhereItStarted) {
  Game game({1024, 768}, 0.01);  // frames on the shake's 0.03 s grid
  Sprite* sprite = Sprite::create("White_square1.png");
  sprite->setPosition(300, 200);
  game.scene->addChild(sprite);
  double now = 0;
  auto at = [&](double t) {
    game->advance(t - now);
    now = t;
  };
  sprite->runAction(MoveBy::create(2, Vec2(400, 0)));
  game->step(1);
  EntryEffects::EntryAction(sprite, 5.0f, 0.0f, Shake);
  // Read after the call, so it includes the one frame the move has already run. That is the point
  // the shake swings around and returns to.
  const Vec2 start = sprite->getPosition();
  now = 0;
  at(0.03);
  EXPECT_NEAR(sprite->getPositionX(), start.x + 3, 0.01f);
  EXPECT_NEAR(sprite->getPositionY(), start.y + 3, 0.01f);
  at(0.12);
  EXPECT_NEAR(sprite->getPositionY(), start.y + 0.75f, 0.01f) << "step 4 rises H / 1024";
  at(0.5);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "0.48 s whatever the duration";
  EXPECT_EQ(sprite->getPosition(), start);
  // The cancelled move would have ended after 2 s, 400 units to the right, so by now any remainder
  // of it would show.
  at(2.5);
  EXPECT_EQ(sprite->getPosition(), start) << "the move was cancelled";
}

// Without a duration the end state is reached within two frames. The entrance returns to its
// resting place, and the exit and the pop can share the node because one writes position and the
// other scale.
TEST_F(EffectsFixture, TheEffectOnlyFormsReachTheEndStateWithoutMotion) {
  sprite->setScale(0.5f);
  EntryEffects::EntryAction(sprite, EnterFromTop);
  game->step(2);
  EXPECT_EQ(sprite->getPosition(), Vec2(300, 200));
  EntryEffects::EntryAction(sprite, ExitToLeft);
  EntryEffects::EntryAction(sprite, PopGrow);
  game->step(2);
  EXPECT_EQ(sprite->getPosition(), Vec2(300 - 1024, 200));
  EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
  // An unknown value is ignored and starts no action. The count of 0 also confirms that the exit
  // and the pop before it have finished.
  EntryEffects::EntryAction(sprite, ActionEffects(12));  // outside the enumeration
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
