// Level 1 played from the first touch to the next-level button.
#include <algorithm>

#include "gfx/particles.h"
#include "level1_fixture.h"
#include "toolkit/transition_round_fade.h"

using namespace l1test;
using tide::Vec2;

namespace {

// A scene holding nothing but a plain layer. Its class name, "tide::Layer", is how the test
// recognises the arrival without building a real second level.
tide::Scene* levelTwoStandIn() {
  tide::Scene* s = tide::Scene::create();
  s->addChild(tide::Layer::create());
  return s;
}

// Looks only at the level's direct children and gives the first system with this file and
// position, or null when there is none.
const tide::ParticleSystem* particlesAt(const Phase1* level, const char* file, Vec2 at) {
  for (tide::Node* n : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(n))
      if (p->getFile() == file && p->getPosition() == at) return p;
  return nullptr;
}

}  // namespace

// Each stage relies on the state the one before it left, so the order of the steps and the waits
// between them both matter.
TEST_F(Level1, WholeLevelToTheNextButton) {
  waitUntil(2.1);
  shot("1-cleanup");
  cleanUp();
  // Stage B: the outlines slide in and the chairs can be picked up.
  EXPECT_EQ(playedCount("PUT THE OBJECTS IN THE CORRECT PLACE .mp3"), 1);
  EXPECT_EQ(level->basketBack->getPosition(), Vec2(2000, 202));
  EXPECT_EQ(level->dustbinBack->getPosition(), Vec2(-300, 216));
  d->advance(1);
  EXPECT_EQ(level->chairHint[3]->getPosition(), Vec2(569, 494));
  shot("2-chairs");

  placeChairs();
  for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(level->chairHint[k]->getScaleX(), 0) << k;
  // The chair was released at finger (575, 501), which is (565, 491) plus 10 on each axis, yet it
  // must rest on its own fixed place.
  EXPECT_EQ(level->chair[3]->getPosition(), Vec2(568, 491));
  d->advance(1.5);
  EXPECT_EQ(playedCount("OPEN THE UMBRELLAS .mp3"), 1);
  shot("3-umbrellas");

  // The chair stage already played the "correct place" line once. Clearing the trace lets the
  // count of 1 below prove that the toy stage played it again.
  d->trace().clear();
  openUmbrellas();
  EXPECT_EQ(playedCount("Umbrella open.mp3"), 4);
  EXPECT_EQ(playedCount("Umbrella change sparkle.mp3"), 4);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(textureOf(level->umbrella[k]), "Phase1_move_umbrella00" + std::to_string(k) + ".png");
  // The toy stage has begun: the panel went out and the toys dropped in.
  EXPECT_EQ(playedCount("PUT THE OBJECTS IN THE CORRECT PLACE .mp3"), 1);
  EXPECT_EQ(level->panelToy[2]->getPosition(), Vec2(319, 85));
  shot("4-toys");

  placeToys();
  EXPECT_EQ(level->girl2->getPosition(), Vec2(569, 444));
  EXPECT_FLOAT_EQ(level->boy2->getScaleX(), 0.3f);
  EXPECT_EQ(level->toolPanel->getPosition(), Vec2(530, 123));
  d->advance(2);
  EXPECT_EQ(playedCount("GIVE KIDS WHAT'S THEY WANT.mp3"), 1);
  shot("5-serving");

  // Child 1 gets all three.
  giveDrink(1);
  EXPECT_EQ(currentAnimation(level->girl1), "Drink");
  // The reaction comes 5.5 s after the drink, so this waits until it has begun before the next
  // tool is used.
  d->advance(6);
  giveSpray(1);
  // The tools stay unusable for about 1.6 s after a spray, and a towel dragged sooner would not be
  // picked up.
  d->advance(2);
  giveTowel(1);
  d->advance(2.6);  // the towel panel slides in
  d->trace().clear();
  tapDesign(2);
  d->advance(1.5);
  EXPECT_EQ(textureOf(level->kidTowel[1]), "Phase1_use_towel02.png");
  pressDone();
  d->advance(1);
  // Completion comes 5 s after the design is tapped. About 2.5 s have passed here, and about 6.7 s
  // at the next check.
  EXPECT_EQ(playedCount("THANKS FOR ALL THE HELP .mp3"), 0);
  d->advance(4.2);
  EXPECT_EQ(playedCount("THANKS FOR ALL THE HELP .mp3"), 1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_EQ(stopAllCount(), 0);  // the completion stops no effect
  const tide::ParticleSystem* burst =
      particlesAt(level, "PhaseCompleteParticle.plist", Vec2(137, 573));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getLocalZOrder(), 10000);

  // The next arrow pulses mirrored on both axes.
  tide::MenuItemImage* next = level->settingPanel->nextButton;
  d->advance(0.15);
  EXPECT_LT(next->getScaleX(), 0);
  EXPECT_LT(next->getScaleY(), 0);
  EXPECT_GT(next->getScaleY(), -1);

  // Registered before the tap, because the button's scene change needs an entry for level 2.
  // TearDown sets it back to null.
  levels::setSceneEntry(2, &levelTwoStandIn);
  tap(centre(next));
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  d->advance(1.1);
  EXPECT_EQ(d->runningLayerClass(), "tide::Layer");
  EXPECT_EQ(RunningPhase, 2);
}
