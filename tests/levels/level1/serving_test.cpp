// Level 1's serving stage: the three tools, the towel designs, the children's
// reactions and moods, and the completion.
#include "level1_fixture.h"

using namespace l1test;
using tide::Vec2;

class Serving : public Level1 {
 protected:
  void SetUp() override {
    Level1::SetUp();
    waitUntil(2.1);
    reachServing();
    d->advance(1);
    d->trace().clear();
  }
};

TEST_F(Serving, DrinksForChildrenOneAndTwoEndEachOthersDrinking) {
  giveDrink(2);
  ASSERT_TRUE(level->childDrinking[2]);
  EXPECT_EQ(currentAnimation(level->boy1), "Drink");
  EXPECT_TRUE(level->drinkToolReady);  // only the drink button stays usable
  EXPECT_FALSE(level->sprayToolReady || level->towelToolReady);

  // The next pick-up hides the drinking child's marker.
  down(toolButton(2));
  EXPECT_FALSE(level->kidArrow[2]->isVisible());
  EXPECT_TRUE(level->kidArrow[1]->isVisible());
  EXPECT_FLOAT_EQ(level->kidArrow[1]->getScaleX(), 0.8f);
  move(fingerForMarker(1));
  up(fingerForMarker(1));
  EXPECT_TRUE(level->childDrinking[1]);
  EXPECT_FALSE(level->childDrinking[2]);  // child 1's drink ended child 2's flag

  // Child 2's marker stays hidden while child 1 drinks: no drink for child 2.
  down(toolButton(2));
  EXPECT_FALSE(level->kidArrow[1]->isVisible());
  EXPECT_FALSE(level->kidArrow[2]->isVisible());
  move(fingerForMarker(2));
  up(fingerForMarker(2));
  EXPECT_EQ(level->panelTool[2]->getPosition(), Vec2(447, 104));  // back in the bar
  EXPECT_TRUE(level->drinkToolReady && level->sprayToolReady && level->towelToolReady);

  // A drink for child 3 clears nothing.
  giveDrink(3);
  EXPECT_TRUE(level->childDrinking[1]);
  EXPECT_TRUE(level->childDrinking[3]);

  // Both reactions come 5.5 s after their drinks; without towels they clap.
  d->trace().clear();
  d->advance(6);
  EXPECT_EQ(playedCount("CLAP.mp3"), 3);
  EXPECT_EQ(currentAnimation(level->girl1), "Claping_EB_P1");
  EXPECT_EQ(currentAnimation(level->girl2), "Claping_EB_P1");
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(level->childDrinking[k]) << k;
  // With no one drinking, a pick-up shows every drink marker again.
  down(toolButton(2));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(level->kidArrow[k]->isVisible()) << k;
  up(toolButton(2));
}

TEST_F(Serving, SprayReactionDependsOnTheTowel) {
  giveSpray(3);
  EXPECT_EQ(playedCount("CLAP.mp3"), 1);
  EXPECT_EQ(currentAnimation(level->girl2), "Claping_EB_P1");
  EXPECT_EQ(level->movableTool[2]->getPosition(), Vec2(635, 480));
  EXPECT_FALSE(level->drinkToolReady || level->sprayToolReady || level->towelToolReady);
  d->advance(1.6);
  EXPECT_TRUE(level->sprayToolReady);
  EXPECT_EQ(level->panelTool[1]->getPosition(), Vec2(315, 102));

  giveTowel(3);
  EXPECT_EQ(playedCount("GIRL HAPPY.mp3"), 1);
  EXPECT_FLOAT_EQ(level->kidTowel[3]->getScaleX(), 2.3f);
  d->advance(2.6);
  pressDone();  // no design chosen
  d->advance(1);
  d->trace().clear();
  giveSpray(3);
  EXPECT_EQ(played().front(), "tap button.mp3");
  EXPECT_EQ(playedCount("GIRL HAPPY.mp3"), 1);
  EXPECT_EQ(playedCount("CLAP.mp3"), 0);
  EXPECT_EQ(currentAnimation(level->girl2), "Ideal_Happy_p1");
}

TEST_F(Serving, TowelPanelOpensLaterForChildFourAndDoneBringsTheBarBack) {
  struct Case {
    int child;
    double opensAfter;
    Vec2 flightEnd;
  };
  const Case cases[] = {{4, 0.3, {840, 546}}, {1, 0.5, {87, 522}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    tide::Sprite* closedPanel = level->designPanel;
    giveTowel(c.child);
    const double dropped = since();
    EXPECT_EQ(level->panelTool[3]->getPosition(), Vec2(100000, 100000));
    waitUntil(dropped + c.opensAfter - 0.05);
    EXPECT_EQ(level->designPanel, closedPanel);
    waitUntil(dropped + c.opensAfter + 0.05);
    EXPECT_NE(level->designPanel, closedPanel);
    EXPECT_TRUE(level->towelMode);
    d->advance(2.5);

    // A towel chosen twice within 1.3 s: the second lands, with one praise.
    d->queueRandom({6, 6, 6, 6, 6, 6});  // praise 6 is "GOOD JOB .mp3"
    d->trace().clear();
    tap(centre(level->umbrellaDesign[3]));
    d->advance(0.4);
    const Vec2 second = centre(level->umbrellaDesign[1]);
    tap(second);
    EXPECT_EQ(level->moveTowel->getPosition(), second);
    d->advance(1.0);
    EXPECT_EQ(textureOf(level->kidTowel[c.child]), "Phase1_use_towel01.png");
    d->advance(0.8);
    EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
    EXPECT_TRUE(level->towelGiven[c.child]);

    pressDone();
    d->advance(1);
    EXPECT_EQ(level->toolPanel->getPosition(), Vec2(530, 123));
    EXPECT_EQ(level->panelTool[3]->getPosition(), Vec2(166, 97));
    EXPECT_FLOAT_EQ(level->panelTool[3]->getScaleX(), 1);
    EXPECT_TRUE(level->towelToolReady);
  }
  // The towels worn: design 1 on child 4; child 1 has it from the same choice.
  EXPECT_EQ(textureOf(level->kidTowel[4]), "Phase1_use_towel01.png");
}

TEST_F(Serving, ATowelWithoutADesignDoesNotComplete) {
  giveDrink(2);
  d->advance(6);
  giveSpray(2);
  d->advance(2);
  giveTowel(2);
  d->advance(3);
  pressDone();
  d->advance(7);
  EXPECT_FALSE(level->towelGiven[2]);
  EXPECT_FALSE(level->levelDone);
  EXPECT_EQ(playedCount("THANKS FOR ALL THE HELP .mp3"), 0);
  // Choosing one on a second towel completes the level 5 s after the release.
  giveTowel(2);
  d->advance(3);
  tapDesign(5);
  const double chosen = since();
  waitUntil(chosen + 4.9);
  EXPECT_FALSE(level->levelDone);
  waitUntil(chosen + 5.1);
  EXPECT_TRUE(level->levelDone);
  EXPECT_EQ(playedCount("THANKS FOR ALL THE HELP .mp3"), 1);
}

TEST_F(Serving, SadAfterThirtyFiveSecondsAndAgainAfterTheNextTouch) {
  // The last toy's release armed the sad timers; no touch since.
  const double lastRelease = since() - 3;
  auto allSad = [&] {
    for (int k = 1; k <= 4; ++k)
      if (currentAnimation(level->child(k)) != "Ideal_Sad_p1") return false;
    return true;
  };
  waitUntil(lastRelease + 34.9);
  EXPECT_EQ(level->sadMode, 0);
  waitUntil(lastRelease + 35.1);
  EXPECT_EQ(level->sadMode, 1);
  EXPECT_TRUE(d->runUntil(allSad, 60 * 10));

  // While sad no idle expression plays: the sad loop stays over several 4 s ticks.
  d->advance(9);
  EXPECT_TRUE(allSad());

  // A touch brings all four back to their idle loop. The sad timers were left
  // running, so the mood returns on their old rhythm, 70 s after the release.
  tap(Vec2(600, 700));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(currentAnimation(level->child(k)), "Ideal_p1") << k;
  EXPECT_EQ(level->sadMode, 0);
  waitUntil(lastRelease + 69.9);
  EXPECT_EQ(level->sadMode, 0);
  waitUntil(lastRelease + 70.1);
  EXPECT_EQ(level->sadMode, 1);

  // A touch while not sad cancels the timers; its release arms them afresh.
  tap(Vec2(600, 700));
  d->advance(10);
  tap(Vec2(600, 700));
  const double rearmed = since();
  waitUntil(rearmed + 34.9);
  EXPECT_EQ(level->sadMode, 0);
  waitUntil(rearmed + 35.1);
  EXPECT_EQ(level->sadMode, 1);
}

TEST_F(Serving, PointerHandHidesOnTouchAndOnPickUp) {
  EXPECT_FLOAT_EQ(level->pointerHand->getScaleX(), 0.8f);
  tap(Vec2(600, 700));
  EXPECT_FLOAT_EQ(level->pointerHand->getScaleX(), 0);
  // The end of a spray brings it back 100 s later.
  giveSpray(1);
  d->advance(1.6 + 99.8);
  EXPECT_FLOAT_EQ(level->pointerHand->getScaleX(), 0);
  d->advance(0.3);
  EXPECT_FLOAT_EQ(level->pointerHand->getScaleX(), 0.8f);
}
