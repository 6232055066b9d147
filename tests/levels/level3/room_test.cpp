// Level 3's room: its start, the back key, the tool panel, and the repairs the
// room finishes itself (bed, cracks and wall colour, gas), with their wrong moves.
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "level3_fixture.h"
#include "toolkit/hint_animation.h"

using namespace l3test;
using tide::Vec2;

namespace {

int particlesOf(const tide::Node* parent, const char* file) {
  int n = 0;
  for (tide::Node* c : parent->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c)) n += p->getFile() == file;
  return n;
}

bool isHome(const Phase3* room, int tool) {
  return room->toolButton[tool]->getScale() == 1 && room->useTool[tool]->getScaleX() == 0 &&
         room->useTool[tool]->getPosition() == Vec2(100000, 100000);
}

}  // namespace

TEST_F(Level3, StartsWithSixOpenTasksAndTheOverlayInItsFixedPlaces) {
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FALSE(phase3_work_done_pro[k]) << k;
    EXPECT_TRUE(isHome(room, k)) << k;
  }
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(room->targetArrow[k]->getScaleX(), 0) << k;
  EXPECT_TRUE(Phase3_enter);
  EXPECT_EQ(room->settingPanel->nextButton->getPosition(), Vec2(985, 715));
  EXPECT_FLOAT_EQ(room->settingPanel->nextButton->getScaleX(), -0.8f);
  EXPECT_EQ(room->settingPanel->previousButton->getPosition(), Vec2(200, 715));
  EXPECT_FLOAT_EQ(room->settingPanel->previousButton->getScaleX(), 0.8f);
  // The overlay's menu answers from the first 1 s poll on.
  EXPECT_FALSE(room->settingPanel->panelMenu->isEnabled());
  waitUntil(1.05);
  EXPECT_TRUE(room->settingPanel->panelMenu->isEnabled());
  // The column has slid into view: button 1 at the top of page 1.
  waitUntil(1.6);
  EXPECT_NEAR(button(1).x, 956, 0.01);
  EXPECT_NEAR(button(1).y, 474.5, 0.01);
  EXPECT_EQ(playedCount("LET'S FIX THE BED AND THE ROOM.mp3"), 1);
  // The hint hand comes at 2.5 s, turned, and slides at the panel.
  HintAnimation* hint = room->hintAnimation;
  waitUntil(2.45);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
  waitUntil(2.6);
  EXPECT_EQ(hint->hand->getOpacity(), 255);
  EXPECT_FLOAT_EQ(hint->hand->getRotation(), 250);
  EXPECT_NEAR(hint->hand->getPositionX(), 950, 0.01);
}

TEST_F(Level3, BackKeyWaitsTwoSecondsThenLeavesOnce) {
  backKey();
  d->advance(1.5);
  EXPECT_EQ(sceneChanges(), 0);
  waitUntil(2.1);
  isPopupopen = true;  // as with a popup open
  backKey();
  backKey();
  EXPECT_FALSE(isPopupopen);
  d->advance(1.2);
  EXPECT_EQ(sceneChanges(), 1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}

TEST_F(Level3, ToolPanelPagesAndAPressedButtonPutsItsToolOut) {
  waitUntil(1.1);
  tap(Vec2(951, 109));  // down
  d->advance(0.6);
  tap(Vec2(951, 109));  // switched off: nothing
  EXPECT_EQ(playedCount("Other button.mp3"), 1);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  EXPECT_EQ(room->toolNextMenu->getOpacity(), 100);
  EXPECT_EQ(room->toolBackMenu->getOpacity(), 255);
  EXPECT_EQ(room->hintAnimation->hand->getOpacity(), 0);
  EXPECT_EQ(room->toolContainer->getPosition(), Vec2(0, 130));
  EXPECT_NEAR(button(4).y, 475.5, 0.01);
  // The press puts the tool out under the finger, which takes it up; a
  // release without a drop sends it home.
  down(button(5));
  EXPECT_EQ(room->toolButton[5]->getScale(), 0);
  EXPECT_EQ(room->useTool[5]->getPosition(), Vec2(951, 346));
  EXPECT_TRUE(room->glassHeld);
  EXPECT_EQ(room->targetArrow[5]->getScaleX(), 1);
  EXPECT_EQ(playedCount("tap button.mp3"), 1);
  up(button(5));
  EXPECT_TRUE(isHome(room, 5));
  tap(Vec2(951, 577));  // up
  d->advance(0.6);
  EXPECT_EQ(room->toolContainer->getPosition(), Vec2(0, -270));
}

// Only what the clipped panels show answers: where a button or swatch lies
// hidden, a tap takes nothing.
TEST_F(Level3, HiddenItemsOfTheClippedPanelsAnswerNothing) {
  waitUntil(1.1);
  d->trace().clear();
  tap(Vec2(956, 50));  // below the down arrow, on page 1: where the brush button hides
  EXPECT_NE(room->toolButton[4]->getScale(), 0);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  up(Vec2(956, 50));
  rubCracks();
  ASSERT_TRUE(room->wallPanelShown);
  const int choice = room->wallChoice;
  tap(Vec2(779, 144));  // the row's right arrow on page 0, over hidden swatch 4: it only pages
  EXPECT_EQ(room->wallChoice, choice);
  EXPECT_EQ(room->wallPage, 1);
}

TEST_F(Level3, ToolsLetGoShortOfTheirTargetsGoHome) {
  waitUntil(1.1);
  const Vec2 shortOf = {520, 300};
  for (int tool : {1, 2, 3, 5, 6, 4}) {
    SCOPED_TRACE(tool);
    carry(tool, shortOf);
    EXPECT_TRUE(isHome(room, tool));
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(room->targetArrow[k]->getScaleX(), 0) << k;
  }
  EXPECT_EQ(room->useTool[6]->getRotation(), 0);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(phase3_work_done_pro[k]);
  EXPECT_EQ(playedCount("REPAIR IT CAREFULLY .mp3"), 1);
  EXPECT_EQ(playedCount("LET'S COLOR THE WALLS .mp3"), 1);
}

TEST_F(Level3, HammerMendsTheBedInEitherOrder) {
  waitUntil(1.1);
  carry(1, kHammerToBack);
  EXPECT_TRUE(room->bedBackDone);
  EXPECT_TRUE(room->brushLock && room->gasLock && room->photoLock);  // others wait
  EXPECT_EQ(playedCount("hammer.mp3"), 1);
  d->advance(1.02);
  EXPECT_EQ(textureOf(room->bedBack), "Phase3_full_back-part.png");
  EXPECT_FALSE(room->brushLock || room->photoLock);
  EXPECT_EQ(playedCount("hammer.mp3"), 3);  // three 0.5 s knocks
  // One praise clip of the eleven, 0.1 s after the follow-up: draw mod 11.
  d->trace().clear();
  d->advance(0.13);
  const char* praise[] = {"GOOD 1 .mp3",     "AWESOME.mp3",        "GOOD JOB .mp3",
                          "LOVELY .mp3",     "PERFECT .mp3",       "THAT'S NICE .mp3",
                          "VERY BEAUTIFUL.mp3", "NICE CHOICE.mp3", "WELL DONE .mp3",
                          "WONDERFUL.mp3",   "WOW .mp3"};
  int praised = 0;
  for (const char* c : praise) praised += playedCount(c);
  EXPECT_EQ(praised, 1);
  auto draws = d->trace().records("random");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(playedCount(praise[draws[0]["value"].get<uint32_t>() % 11]), 1);
  EXPECT_FALSE(phase3_work_done_pro[1]);
  d->trace().clear();
  d->advance(0.85);
  EXPECT_EQ(playedCount("hammer.mp3"), 0);  // the three 0.5 s knocks are over
  carry(1, kHammerToFront);
  d->advance(1.3);
  EXPECT_TRUE(phase3_work_done_pro[1]);
  EXPECT_TRUE(room->hammerLock);
  EXPECT_EQ(room->toolButton[1]->getOpacity(), 150);
  // A locked tool's button takes nothing out.
  tap(button(1));
  EXPECT_EQ(room->toolButton[1]->getScale(), 1);
}

// A hammered part stays mended: long after the front's hit, the hammer carried
// onto the front again knocks nothing and goes home.
TEST_F(Level3, AHammeredFrontCannotBeHitAgain) {
  waitUntil(1.1);
  carry(1, kHammerToFront);
  ASSERT_TRUE(room->bedFrontDone);
  d->advance(3);  // the markers' bob has run a few times
  EXPECT_EQ(room->targetArrow[2]->getPosition(), Vec2(100000, 100000));
  d->trace().clear();
  carry(1, kHammerToFront);
  EXPECT_EQ(playedCount("hammer.mp3"), 0);
  EXPECT_EQ(room->toolButton[1]->getScale(), 1);  // home again
  EXPECT_FALSE(room->brushLock || room->gasLock);
  // The back still takes its hit and the bed is done.
  carry(1, kHammerToBack);
  d->advance(1.3);
  EXPECT_TRUE(phase3_work_done_pro[1]);
}

TEST_F(Level3, CracksFadeInFiftyOneMovesAndBurstOnce) {
  waitUntil(1.1);
  showPageOf(4);
  down(button(4));
  for (int i = 0; i < 51; ++i) move(Vec2(kBrushToLeftCrack.x + (i % 2), kBrushToLeftCrack.y));
  EXPECT_EQ(room->crackLeft->getOpacity(), 0);
  EXPECT_FALSE(room->crackLeftClean);
  move(kBrushToLeftCrack);
  move(Vec2(kBrushToLeftCrack.x + 1, kBrushToLeftCrack.y));
  EXPECT_EQ(room->crackLeftBurst, 1);
  EXPECT_TRUE(room->crackLeftClean);
  d->advance(0.2);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  // Let go over the clean crack: the brush stays there, still held.
  up(kBrushToLeftCrack);
  EXPECT_TRUE(room->brushHeld);
  EXPECT_EQ(room->toolButton[4]->getScale(), 0);
  // The clip starts at most once every 0.7 s of rubbing.
  EXPECT_EQ(playedCount("color paint.mp3"), 2);
  // A later touch anywhere drags it on.
  down(Vec2(600, 300));
  for (int i = 0; i < 52; ++i) move(Vec2(kBrushToMiddleCrack.x + (i % 2), kBrushToMiddleCrack.y));
  up(kBrushToMiddleCrack);
  EXPECT_TRUE(phase3_work_done_pro[4]);
  EXPECT_TRUE(room->brushLock);
  EXPECT_EQ(room->toolButton[4]->getOpacity(), 150);
  EXPECT_EQ(playedCount("CHOOSE YOUR FAVORITE COLOR .mp3"), 1);
}

TEST_F(Level3, WallColoursFlyInAndThePanelLeavesWithTheNextTool) {
  waitUntil(1.1);
  rubCracks();
  tap(centre(room->wallSwatch[3]));
  // The swatch acts before the room stores the touch: the flyer starts at the last point.
  EXPECT_EQ(room->wallFlyer->getPosition(), kBrushToMiddleCrack);
  tap(centre(room->wallSwatch[1]));  // the row is off for 1 s
  EXPECT_EQ(room->wallChoice, 3);
  d->advance(1.05);
  EXPECT_EQ(textureOf(room->wallBackground), "Phase3_bg_bg03.png");
  EXPECT_EQ(playedCount("background change sparkle.mp3"), 1);
  EXPECT_EQ(particlesOf(room, "ToolCompleteParticle.plist"), 1);
  // Right to page 2 and back to page 0, which sits at (-10, 0).
  const Vec2 right = centre(room->wallRightItem), left = centre(room->wallLeftItem);
  tap(right);
  d->advance(1.05);
  tap(right);
  EXPECT_EQ(room->wallPage, 2);
  EXPECT_EQ(room->wallRightMenu->getOpacity(), 100);
  d->advance(0.6);
  tap(left);
  d->advance(1.05);
  tap(left);
  d->advance(0.6);
  EXPECT_EQ(room->wallPage, 0);
  EXPECT_EQ(room->wallContainer->getPosition(), Vec2(-10, 0));
  // Taking a tool sends the panel away 0.7 s later; the wall task stays done.
  showPageOf(1);
  tap(button(1));
  d->advance(1.5);
  EXPECT_FALSE(room->wallPanelShown);
  EXPECT_EQ(room->wallPanel->getPosition(), Vec2(-300, 131));
  EXPECT_TRUE(phase3_work_done_pro[4]);
}

TEST_F(Level3, GasReleaseIsJudgedByTheCount) {
  struct Case {
    int count;
    bool done;
  };
  for (Case c : {Case{61, false}, Case{62, true}, Case{80, true}, Case{81, false}}) {
    SCOPED_TRACE(c.count);
    start();
    waitUntil(1.1);
    down(button(3));
    EXPECT_EQ(textureOf(room->airConditioner), "Phase3_ac02.png");
    move(kGasToInlet);
    EXPECT_EQ(room->useTool[3]->getPosition(), Vec2(1075, 585));
    ASSERT_TRUE(waitFor([&] { return room->gasCount == c.count; }, 3));
    const tide::Color3B red{255, 0, 0}, green{0, 200, 0}, grey{128, 128, 128};
    const tide::Color3B label = room->gasCountLabel->getColor();
    EXPECT_TRUE(label == (c.count >= 81 ? red : c.count >= 62 ? green : grey));
    up(kGasToInlet);
    EXPECT_EQ(phase3_work_done_pro[3], c.done);
    EXPECT_EQ(textureOf(room->airConditioner), c.done ? "Phase3_Repair_ac.png" : "Phase3_ac01.png");
    EXPECT_EQ(room->toolButton[3]->getOpacity(), c.done ? 150 : 255);
    EXPECT_EQ(room->gasGauge->getScaleX(), 0);
  }
}

TEST_F(Level3, GasHeldToNinetySetsTheFireAndTheCylinderGoesHome) {
  waitUntil(1.1);
  down(button(3));
  move(kGasToInlet);
  ASSERT_TRUE(waitFor([&] { return room->gasCount == 80; }, 3));
  d->trace().clear();
  ASSERT_TRUE(waitFor([&] { return particlesOf(room, "fire.plist") == 1; }, 1));
  // From 81 each tick stops the effects and starts the clip again; 90 cuts it.
  EXPECT_EQ(playedCount("fire.mp3"), 10);
  EXPECT_EQ(stopAllCount(), 11);
  EXPECT_EQ(textureOf(room->gasGauge), "Phase3_Ac_Popup3.png");
  EXPECT_EQ(room->gasCount, 0);
  d->advance(1.05);
  EXPECT_EQ(room->toolButton[3]->getScale(), 1);
  EXPECT_EQ(room->useTool[3]->getScaleX(), 0);
  up(kGasToInlet);
  EXPECT_FALSE(phase3_work_done_pro[3]);
  EXPECT_EQ(textureOf(room->airConditioner), "Phase3_ac01.png");
}

TEST_F(Level3, NozzleTakenAwayFromTheInletStartsTheCountAgain) {
  waitUntil(1.1);
  down(button(3));
  move(kGasToInlet);
  d->advance(0.5);
  EXPECT_GT(room->gasCount, 20);
  move(Vec2(400, 300));
  EXPECT_EQ(room->gasCount, 0);
  EXPECT_EQ(room->gasGauge->getScaleX(), 0);
  d->advance(0.2);
  EXPECT_EQ(room->gasCount, 0);
  move(kGasToInlet);
  d->advance(0.2);
  EXPECT_EQ(room->gasCount, 10);
}

// On a phone-class frame the cylinder waits until the finger is right of x 240.
TEST_F(Level3, OnAPhoneFrameTheCylinderFollowsOnlyRightOfTwoForty) {
  tide::HeadlessConfig phone = bvtest::gameConfig();
  phone.frame = {1136, 640};
  start(phone);
  ASSERT_TRUE(isIphone5);
  waitUntil(1.1);
  down(button(3));
  move(Vec2(200, 500));
  EXPECT_EQ(room->useTool[3]->getPosition(), Vec2(1400, 236));
  move(Vec2(250, 500));
  EXPECT_EQ(room->useTool[3]->getPosition(), Vec2(650, 510));
  up(Vec2(250, 500));
  EXPECT_TRUE(isHome(room, 3));
}
