// Level 1's umbrella stage with its design panel, and the toy stage's motions.
#include <algorithm>

#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "level1_fixture.h"
#include "toolkit/menu_touch_down.h"

using namespace l1test;
using tide::Vec2;

namespace {

int particlesOf(const Phase1* level, const std::string& file, Vec2 at) {
  int n = 0;
  for (tide::Node* c : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c))
      n += p->getFile() == file && p->getPosition() == at && p->getLocalZOrder() == 10000;
  return n;
}

}  // namespace

TEST_F(Level1, UmbrellaTapsOpenThemAndTheirPanel) {
  waitUntil(2.1);
  tap(umbrellaAt(1));  // before the umbrella stage: nothing
  EXPECT_EQ(playedCount("Umbrella tap.mp3"), 0);
  EXPECT_EQ(textureOf(level->umbrella[1]), "Phase1_umbrella.png");
  cleanUp();
  placeChairs();
  d->advance(1.5);
  ASSERT_TRUE(level->umbrellaReady[1]);
  EXPECT_FLOAT_EQ(level->umbrellaArrow[1]->getRotation(), 180);

  struct Tap {
    int umbrella;
    const char* sound;  // null: silent
    const char* picture;
    bool panelOpenAfter;
  };
  const Tap taps[] = {
      {1, "Umbrella tap.mp3", "Phase1_umbrella01-02.png", false},
      {1, "Umbrella tap.mp3", "Phase1_umbrella01-03.png", false},
      {1, "Umbrella open.mp3", "Phase1_move_umbrella001.png", true},
      {1, nullptr, "Phase1_move_umbrella001.png", true},             // open, panel open: nothing
      {2, "Umbrella tap.mp3", "Phase1_umbrella01-02.png", false},    // closes the panel
      {1, "Umbrella tap.mp3", "Phase1_move_umbrella001.png", true},  // reopens it
  };
  for (std::size_t i = 0; i < std::size(taps); ++i) {
    const Tap& t = taps[i];
    SCOPED_TRACE(i);
    d->trace().clear();
    tap(umbrellaAt(t.umbrella));
    if (t.sound) {
      EXPECT_EQ(played(), std::vector<std::string>{t.sound});
    } else {
      EXPECT_TRUE(played().empty());
    }
    EXPECT_EQ(textureOf(level->umbrella[t.umbrella]), t.picture);
    EXPECT_FALSE(level->umbrellaArrow[t.umbrella]->isVisible());
    d->advance(1.1);
    EXPECT_EQ(level->designPanel->getScaleX() == 1, t.panelOpenAfter);
    if (t.panelOpenAfter) {
      EXPECT_EQ(level->designPanel->getPosition(), Vec2(518, 131));
    }
  }
  EXPECT_FLOAT_EQ(level->umbrellaShadow[1]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->umbrellaArrow[1]->getScaleX(), 0);
  EXPECT_FLOAT_EQ(level->umbrellaShadow[2]->getScaleX(), 0);
}

TEST_F(Level1, UmbrellaDesignsFlyLandAndPage) {
  waitUntil(2.1);
  cleanUp();
  placeChairs();
  d->advance(1.5);
  for (int i = 0; i < 3; ++i) tap(umbrellaAt(1));
  d->advance(1.2);

  // A design flies from the finger and lands 1 s after the choice.
  d->trace().clear();
  const Vec2 item3 = centre(level->umbrellaDesign[3]);
  tap(item3);
  EXPECT_EQ(played(), std::vector<std::string>{"tap button.mp3"});
  EXPECT_EQ(level->moveUmbrella->getPosition(), item3);
  EXPECT_EQ(textureOf(level->moveUmbrella), "Phase1_move_umbrella003.png");
  EXPECT_GT(level->umbrellaDesign[3]->getNumberOfRunningActions(), 0u);  // it breathes
  d->advance(0.95);
  EXPECT_EQ(textureOf(level->umbrella[1]), "Phase1_move_umbrella001.png");
  d->advance(0.1);
  EXPECT_EQ(textureOf(level->umbrella[1]), "Phase1_move_umbrella003.png");
  EXPECT_EQ(playedCount("Umbrella change sparkle.mp3"), 1);
  EXPECT_FLOAT_EQ(level->moveUmbrella->getScaleX(), 0);
  EXPECT_EQ(particlesOf(level, "ToolCompleteParticle.plist", Vec2(137, 573)), 1);

  // Two choices within 1 s: one landing, at the first one's time, of the second design.
  tap(centre(level->umbrellaDesign[1]));
  const double first = since();
  d->advance(0.5);
  tap(centre(level->umbrellaDesign[2]));
  waitUntil(first + 0.97);
  EXPECT_EQ(textureOf(level->umbrella[1]), "Phase1_move_umbrella003.png");
  waitUntil(first + 1.05);
  EXPECT_EQ(textureOf(level->umbrella[1]), "Phase1_move_umbrella002.png");
  EXPECT_EQ(particlesOf(level, "ToolCompleteParticle.plist", Vec2(137, 573)), 2);

  // A design outside the clipping window answers nothing: it is not seen.
  const Vec2 hidden = centre(level->umbrellaDesign[6]);
  ASSERT_GT(hidden.x, 312 + 430);
  d->trace().clear();
  tap(hidden);
  EXPECT_EQ(level->chosenUmbrellaDesign, 2);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);

  // Paging: right twice, left twice ends at x = -10; the last page ignores right.
  struct Page {
    const char* button;
    float containerX;
    int right, left;
  };
  const Page pages[] = {{"right", -450, 255, 255},
                        {"right", -750, 100, 255},
                        {"right", -750, 100, 255},
                        {"left", -450, 255, 255},
                        {"left", -10, 255, 100}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.button);
    d->trace().clear();
    tap(centre(std::string(p.button) == "right" ? level->rightButton : level->leftButton));
    // Only the arrow answers, not the hidden designs under it.
    EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
    d->advance(0.6);
    EXPECT_FLOAT_EQ(level->designContainer->getPositionX(), p.containerX);
    EXPECT_EQ(level->rightMenu->getOpacity(), p.right);
    EXPECT_EQ(level->leftMenu->getOpacity(), p.left);
  }

  // Done with one umbrella open closes the panel; the stage goes on.
  pressDone();
  d->advance(0.6);
  EXPECT_FLOAT_EQ(level->designPanel->getScaleX(), 0);
  EXPECT_TRUE(level->umbrellaReady[2]);
}

TEST_F(Level1, ToyStageMotionsAddUp) {
  waitUntil(2.1);
  cleanUp();
  placeChairs();
  d->advance(1.5);
  openUmbrellas(false);
  pressDone();
  ASSERT_TRUE(d->runUntil([&] { return level->toyHint[2]->getScaleX() > 0; }, 60));
  // The marker's drop-in and its sway are both moves from (-300, 219): they add
  // up and swing it far past its place before it settles into the sway.
  const double began = since();
  float furthest = -1000;
  while (since() < began + 1.0) {
    d->step();
    furthest = std::max(furthest, level->toyHint[2]->getPositionX());
  }
  EXPECT_NEAR(furthest, -300 + 980 + 990, 30);
  waitUntil(began + 1.45);
  for (int f = 0; f < 200; ++f) {
    d->step();
    const Vec2 at = level->toyHint[2]->getPosition();
    ASSERT_GE(at.x, 680 - 0.01f) << since() - began;
    ASSERT_LE(at.x, 690 + 0.01f) << since() - began;
    ASSERT_FLOAT_EQ(at.y, 302);
  }

  // The placed toy: its hop and its zero-second snap add to the sway, so its
  // first swing ends short at 685 before it sways between 680 and 690.
  d->advance(1);
  drag(toyHome(2), toyFinger(2));
  ASSERT_TRUE(level->toyDone[2]);
  const double dropped = since();
  float highest = 0;
  while (since() < dropped + 0.5) {
    d->step();
    highest = std::max(highest, level->useToy[2]->getPositionY());
  }
  EXPECT_NEAR(highest, 302 + 15, 1);
  waitUntil(dropped + 1.0);
  EXPECT_NEAR(level->useToy[2]->getPositionX(), 685, 1);
  waitUntil(dropped + 2.0);
  EXPECT_NEAR(level->useToy[2]->getPositionX(), 680, 1);
  waitUntil(dropped + 3.0);
  EXPECT_NEAR(level->useToy[2]->getPositionX(), 690, 1);
  EXPECT_FLOAT_EQ(level->useToy[2]->getPositionY(), 302);
  // Toy 2 splashes where its marker was.
  int splashes = 0;
  for (tide::Node* c : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c))
      splashes += p->getFile() == "Phase2_WaterSplash2.plist" && p->getPosition() == Vec2(688, 323);
  EXPECT_EQ(splashes, 1);
}

TEST_F(Level1, ChairStageStartsOnceBothCleanUpGroupsAreDone) {
  struct Case {
    const char* what;
    double gap;          // seconds between the two groups' last releases
    double startsAfter;  // the chair stage, counted from the second group's release
  };
  const Case cases[] = {
      {"towels, then the garbage 10 s later", 10, 4},
      {"towels, then the garbage 2 s later: the pending run starts it", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(bvtest::gameConfig());
    waitUntil(2.1);
    for (int k = 1; k <= 4; ++k) dropTowel(k);
    const double towelsDone = since();
    for (int k = 1; k <= 4; ++k) dropGarbage(k);
    waitUntil(towelsDone + c.gap - 4.0 / 60);  // a drag takes four frames
    dropGarbage(5);
    const double second = since();
    ASSERT_NEAR(second - towelsDone, c.gap, 0.02);
    waitUntil(second + c.startsAfter - 0.05);
    EXPECT_FALSE(level->chairReady[1]);
    waitUntil(second + c.startsAfter + 0.05);
    EXPECT_TRUE(level->chairReady[1]);
    EXPECT_FLOAT_EQ(level->chairHint[1]->getScaleX(), 1);
    d->advance(5);
    EXPECT_EQ(playedCount("PUT THE OBJECTS IN THE CORRECT PLACE .mp3"), 1);
  }
}
