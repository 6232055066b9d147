// Level 4: the scene as it is built, the moods, hints and voices, the back key,
// the design panels and the phone-class frame.
#include "gfx/label.h"
#include "gfx/particles.h"
#include "level4_fixture.h"
#include "toolkit/hint_animation.h"

using namespace l4test;
using tide::Vec2;

TEST_F(Level4, BuiltHiddenUntilThePlayShowsIt) {
  for (int child = 1; child <= 6; ++child) {
    SCOPED_TRACE(child);
    character = child - 1;
    enter();
    const bool boy = child == 3 || child == 5;
    EXPECT_EQ(textureOf(level->ImgCream), boy ? "Ph4_boy-cream.png" : "Ph4_girl-cream.png");
    EXPECT_EQ(textureOf(level->ImgSprayTarget), "Girl_01 copy.png");
    // Child 5 is a boy and still starts with the first girl's cap; child 3 has his own.
    EXPECT_EQ(textureOf(level->ImgWornCap), child == 3 ? "boy02-cap01.png" : "girl01-cap01.png");
    EXPECT_EQ(level->butterflyOrange != nullptr, child == 1);
    EXPECT_FALSE(level->ImgWornCap->isVisible());
    for (SkeletonSprite* worn : {level->ImgWornTube03, level->ImgWornBucket, level->ImgWornTowel,
                                 level->ImgWornMask02, level->ImgWornFlipperL})
      EXPECT_FLOAT_EQ(worn->getScaleX(), 0);
    for (int k = 1; k <= 13; ++k) EXPECT_FLOAT_EQ(level->ImgArrow[k]->getScaleX(), 0) << k;
    for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(level->ImgUsedTool[k]->getScaleX(), 0) << k;
    EXPECT_FLOAT_EQ(level->lblHoldIt->getScaleX(), 0);
    EXPECT_FLOAT_EQ(level->ImgTapHand->getScaleX(), 0);
    EXPECT_FALSE(level->ImgTapDummy->isVisible());
    EXPECT_EQ(level->ImgCream->getOpacity(), 0);
    EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(-300, 131));
    EXPECT_EQ(textureOf(static_cast<tide::Sprite*>(level->btnDesign[1]->getNormalImage())),
              "Pannel_towel01.png");
    EXPECT_EQ(level->ImgPanelL->getPositionX(), 1025);
    // Child 1's tap stands by its corner.
    EXPECT_EQ(level->ImgTap->getAnchorPoint(), child == 1 ? Vec2(0, 0) : Vec2(0.5f, 0.5f));
  }
}

TEST_F(Level4, MoodsIdleEveryFourSecondsSadAfterThirtyFive) {
  enter();
  d->trace().clear();
  d->queueRandom({0});  // the first idle look: row 1, "GIRL HAPPY.mp3"
  waitUntil(3.05);
  EXPECT_EQ(playedCount("GIRL HAPPY.mp3"), 1);
  waitUntil(7.05);
  waitUntil(34.9);
  EXPECT_FALSE(level->isSad);
  // At 35 s the idle look (due at the same time, armed first) draws first.
  d->queueRandom({0, 2});  // idle row 1; sad row 3, which has no clip
  const int clipsBefore = static_cast<int>(played().size());
  waitUntil(35.05);
  EXPECT_TRUE(level->isSad);
  ASSERT_EQ(static_cast<int>(played().size()), clipsBefore + 1);
  EXPECT_EQ(played().back(), "GIRL HAPPY.mp3");
  // No idle look while sad.
  waitUntil(39.5);
  EXPECT_EQ(static_cast<int>(played().size()), clipsBefore + 1);
  // The next touch ends it at once; the sad timer, left running, keeps its time.
  tap(Vec2(600, 650));
  EXPECT_FALSE(level->isSad);
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "Ideal_EB");
  waitUntil(69.9);
  EXPECT_FALSE(level->isSad);
  waitUntil(70.05);
  EXPECT_TRUE(level->isSad);
  // A touch while not sad holds the timer off; the release starts its 35 s afresh.
  tap(Vec2(600, 650));
  waitUntil(71);
  tap(Vec2(600, 650));
  const double released = since();
  waitUntil(released + 34.9);
  EXPECT_FALSE(level->isSad);
  waitUntil(released + 35.1);
  EXPECT_TRUE(level->isSad);
}

TEST_F(Level4, BoysUseTheBoyClips) {
  character = 2;  // child 3
  enter();
  d->queueRandom({0});
  waitUntil(3.05);
  EXPECT_EQ(playedCount("BOY LAUGH.mp3"), 1);
  EXPECT_EQ(playedCount("GIRL HAPPY.mp3"), 0);
}

TEST_F(Level4, WelcomeOnceAndTheCapHintOfLaterChildren) {
  enter();
  waitUntil(1.6);
  EXPECT_EQ(playedCount("TIME TO DRESS UP NOW.mp3"), 1);
  waitUntil(2.7);
  EXPECT_LT(level->hintAnimation->hand->getPositionX(), 9000);  // the cap hint slides
  waitUntil(31);
  EXPECT_FALSE(level->isScheduled("Phase4::rand_Hint"));  // never for child 1

  // Child 2: no welcome, the cap hint 30 s later while the cap is not worn.
  enter();
  EXPECT_EQ(welcomeSound_Phase4, 2);
  waitUntil(3);
  EXPECT_EQ(playedCount("TIME TO DRESS UP NOW.mp3"), 0);
  EXPECT_TRUE(level->isScheduled("Phase4::rand_Hint"));
  waitUntil(32);
  EXPECT_LT(level->hintAnimation->hand->getPositionX(), 9000);

  // After the first cycle the hint never comes.
  setFirstCycleDone(true);
  enter({0, 0});
  waitUntil(32);
  EXPECT_GT(level->hintAnimation->hand->getPositionX(), 9000);
}

TEST_F(Level4, BackKeyOnlyAfterTwoSeconds) {
  enter();
  waitUntil(1.9);
  backKey();
  EXPECT_EQ(d->transitionKind(), "");
  EXPECT_EQ(current(), level);
  waitUntil(2.1);
  backKey();
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_GE(stopAllCount(), 1);
  d->advance(1.1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}

TEST_F(Level4, NextChildDroppedWhileTheBackKeysFadeRuns) {
  enter();
  waitUntil(2.4);
  giveWithPanel(2);
  d->advance(4.7);  // the check has passed: the next child is 0.3 s away
  ASSERT_TRUE(level->isScheduled("Phase4::navigate"));
  backKey();
  d->advance(0.6);
  EXPECT_EQ(character, 1);  // the next child was never built
  int refused = 0;
  for (auto& r : d->trace().records("log"))
    refused += r["text"].get<std::string>().find("scene change refused") != std::string::npos;
  EXPECT_EQ(refused, 1);
  d->advance(1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}

TEST_F(Level4, TowelPanelDoneWithoutAPickKeepsTheFirstTowel) {
  setFirstCycleDone(true);
  character = 2;                // child 3, a boy
  enter({3, 7 - 1});            // shape 4 from 7: ball, towel, mask, flippers
  waitUntil(2.4);
  giveWithPanel(8, 0);          // the towel panel in, then done
  d->advance(1.2);
  // The cap is not wanted: a towel panel opened with its designs.
  EXPECT_EQ(textureOf(static_cast<tide::Sprite*>(level->btnDesign[1]->getNormalImage())),
            "Pannel_towel01.png");
  EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(-300, 131));
  EXPECT_FLOAT_EQ(level->ImgWornTowel->getScaleX(), 1.2f);
  // Done without a pick keeps the first towel.
  EXPECT_EQ(textureOf(level->ImgWornTowel), "Ph4_Char_towel01.png");
}

TEST_F(Level4, CapPanelPagingPicksAndHiddenDesignsAnswerNothing) {
  setFirstCycleDone(true);
  character = 4;      // child 5, a boy
  enter({2, 1});      // shape 3 from 2: cap, bucket, spray
  waitUntil(2.4);
  giveItem(2);
  d->advance(1.5);
  EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(518, 131));
  EXPECT_EQ(level->designPanel.page, 0);
  EXPECT_EQ(level->menuPanelLeft->getOpacity(), 100);
  shot("6-design-panel");

  d->trace().clear();
  tap(centre(level->btnPanelLeft));  // dimmed: nothing, not even the sound
  EXPECT_EQ(playedCount("Other button.mp3"), 0);
  // Two quick presses reach the last page. A still tap on the right arrow only
  // pages: hidden design 4 behind it (on the first page) is not picked.
  const int cap = level->capDesign;
  tap(centre(level->btnPanelRight));
  EXPECT_EQ(level->capDesign, cap);
  tap(centre(level->btnPanelRight));
  EXPECT_EQ(level->designPanel.page, 2);
  d->advance(0.6);
  EXPECT_EQ(level->designContainer->getPosition(), Vec2(-770, 0));
  EXPECT_EQ(level->menuPanelRight->getOpacity(), 100);
  EXPECT_EQ(playedCount("Other button.mp3"), 2);
  tap(centre(level->btnPanelRight));
  EXPECT_EQ(playedCount("Other button.mp3"), 2);

  // A pick: the preview shows the first girl's series, the boy wears his own.
  pickDesign(7);
  EXPECT_EQ(level->capDesign, 7);
  EXPECT_EQ(textureOf(level->ImgCapPreview), "girl01-cap07.png");
  d->advance(1.05);
  EXPECT_EQ(textureOf(level->ImgWornCap), "boy01-cap07.png");
  EXPECT_EQ(playedCount("object selection sticker.mp3"), 1);

  // Back on page 1, a still tap on the left arrow only pages: design 3, hidden
  // behind the window's left edge, is not picked.
  tap(centre(level->btnPanelLeft));
  d->advance(0.6);
  ASSERT_EQ(level->designPanel.page, 1);
  tap(centre(level->btnPanelLeft));
  EXPECT_EQ(level->designPanel.page, 0);
  EXPECT_EQ(level->capDesign, 7);
  d->advance(1.2);
  EXPECT_EQ(playedCount("object selection sticker.mp3"), 1);
}

TEST_F(Level4, SecondPickWithinASecondAppliesTheLatestOnce) {
  enter();
  waitUntil(2.4);
  giveItem(2);
  d->advance(2.2);
  d->trace().clear();
  pickDesign(2);
  d->advance(0.5);
  pickDesign(3);
  d->advance(0.55);
  EXPECT_EQ(textureOf(level->ImgWornCap), "girl01-cap03.png");
  d->advance(1);
  EXPECT_EQ(playedCount("object selection sticker.mp3"), 1);
}

TEST_F(Level4, PickingAnotherItemClosesThePanelAndBothFlagsComeBack) {
  setFirstCycleDone(true);
  character = 1;   // child 2
  enter({2, 1});   // cap, bucket, spray
  waitUntil(2.4);
  giveItem(2);
  d->advance(1.6);
  down(home(3));
  d->advance(0.15);
  EXPECT_FALSE(level->capPanelOpen);
  up(home(3));
  d->advance(0.5);
  EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(-500, 131));
  d->advance(0.6);
  EXPECT_FLOAT_EQ(level->ImgDesignPanel->getScaleX(), 0);
  EXPECT_TRUE(level->capPanelOpen);
  EXPECT_TRUE(level->towelPanelOpen);  // whichever panel was open
}

TEST_F(Level4, ShapeTwoWaitsForBothIconsAtZero) {
  setFirstCycleDone(true);
  character = 0;
  enter({1, 2});  // shape 2 from 3: bucket, spray
  waitUntil(2.4);
  level->ImgHintTool[1]->setScale(0);
  level->ImgHintTool[2]->setScale(0.05f);
  level->check_Complete();
  EXPECT_FALSE(level->isScheduled("Phase4::navigate"));
  level->ImgHintTool[2]->setScale(0);
  level->check_Complete();
  EXPECT_TRUE(level->isScheduled("Phase4::navigate"));
}

TEST_F(Level4, OutOfRangeChildCounterBuildsChildOne) {
  character = 9;
  enter();
  EXPECT_EQ(character, 1);
  EXPECT_NE(level->characterSkeleton, nullptr);
  EXPECT_NE(level->butterflyOrange, nullptr);
}

class Level4Phone : public Level4 {
 protected:
  void SetUp() override {
    tide::HeadlessConfig c = bvtest::gameConfig();
    c.frame = tide::Size(1136, 640);
    startWith(c, [] { return Phase4::scene(); });
  }
};

TEST_F(Level4Phone, PhoneFrameShiftsTheSceneryAndCarriesHigher) {
  ASSERT_TRUE(isIphone5);
  EXPECT_EQ(textureOf(level->ImgBackground), "Ph4_bg-iphone.png");
  EXPECT_EQ(level->ImgBackground->getPosition(), Vec2(556, 384));
  EXPECT_EQ(level->settingPanel->getPositionX(), 44);
  EXPECT_EQ(level->butterflyOrange->getPositionX(), 264);
  EXPECT_EQ(level->ImgCapPreview->getPosition(), Vec2(560, 219));
  EXPECT_EQ(level->shelfItem[3]->getPosition(), home(3));  // the shelves do not move
  waitUntil(2.4);
  // Items 80 above the finger; a tube on its way to the pump 50.
  down(home(3));
  move(Vec2(600, 300));
  EXPECT_EQ(level->ImgUsedTool[4]->getPosition(), Vec2(600, 380));
  up(Vec2(600, 300));
  // The cap's panel opens 44 further right.
  drag(home(2), Vec2(502, 686 - 80));
  d->advance(1.5);
  EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(562, 131));
  // A wanted tube on its way to the pump follows 50 above the finger.
  setFirstCycleDone(true);
  enter({0, 5});  // shape 1 from 6: tube 01
  waitUntil(2.4);
  down(home(6));
  move(Vec2(600, 300));
  EXPECT_EQ(level->ImgUsedTool[9]->getPosition(), Vec2(600, 350));
  up(Vec2(600, 300));
}

TEST_F(Level4, EveryOpeningStartsOnTheFirstPage) {
  enter();
  waitUntil(2.4);
  giveItem(2);
  d->advance(1.5);
  tap(centre(level->btnPanelRight));
  d->advance(0.6);
  tap(centre(level->btnPanelRight));
  d->advance(0.6);
  ASSERT_EQ(level->designPanel.page, 2);
  // A second opening (here the towel's, called as its timer would) rebuilds
  // the panel and starts on page 0; its right arrow leads to page 1.
  level->towel_ScrollEntry();
  d->advance(1.1);
  EXPECT_EQ(level->designPanel.page, 0);
  EXPECT_EQ(textureOf(static_cast<tide::Sprite*>(level->btnDesign[1]->getNormalImage())),
            "Pannel_towel01.png");
  tap(centre(level->btnPanelRight));
  d->advance(0.6);
  EXPECT_EQ(level->designPanel.page, 1);
  EXPECT_EQ(level->designContainer->getPosition(), Vec2(-450, 0));
}

TEST_F(Level4, TwoItemsWithinTheIconPopsWaitLeaveTheSecondUnpopped) {
  setFirstCycleDone(true);
  enter({5, 7});  // shape 6 from 8: towel, mask, flippers in slots 9 to 11
  waitUntil(2.4);
  d->trace().clear();
  giveItem(9);
  d->advance(0.2);
  giveItem(10);
  d->advance(1.5);
  EXPECT_TRUE(iconGone(9));
  EXPECT_TRUE(iconGone(10));
  EXPECT_EQ(level->iconPopped[10], 1);  // the mask's slot
  EXPECT_EQ(level->iconPopped[11], 0);  // the flippers' icon had not reached 0
}

TEST_F(Level4, ACompletedChildStillTakingTouchesRunsTheCompletionAgain) {
  enter();
  waitUntil(2.4);
  giveWithPanel(2);
  d->advance(1.1);
  ASSERT_TRUE(level->isScheduled("Phase4::navigate"));
  Phase4* done = level;
  // The panel flags are still set, so a pick arms the check again.
  drag(home(3), Vec2(600, 300));
  d->advance(1.1);
  int fired = 0;
  for (auto& r : bvtest::recordsWhere(*d, "timer", "key", "Phase4::check_Complete"))
    fired += r["op"] == "fire";
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(level->shelfItem[3]->getPosition(), home(3));
  // The next child still comes at the first check's time.
  d->advance(2.6);  // 4.9 s after the first check
  EXPECT_EQ(current(), done);
  d->advance(0.3);
  EXPECT_NE(current(), done);
}

TEST_F(Level4, TowelDesignFliesToTheChildAndIsWorn) {
  setFirstCycleDone(true);
  enter({0, 7});  // shape 1 from 8: the towel
  waitUntil(2.4);
  giveItem(8);
  d->advance(1.5);
  d->trace().clear();
  pickDesign(5);
  EXPECT_EQ(textureOf(level->ImgTowelPreview), "Ph4_Char_towel05.png");
  d->advance(0.9);  // half-way through its flight
  EXPECT_GT(level->ImgTowelPreview->getScaleX(), 0.5f);
  d->advance(0.15);
  EXPECT_EQ(textureOf(level->ImgWornTowel), "Ph4_Char_towel05.png");
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "Ideal_Left_around_EB_Normal");
  EXPECT_FLOAT_EQ(level->ImgTowelPreview->getScaleX(), 0);
  bool burst = false;
  for (tide::Node* n : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(n))
      burst = burst || (p->getFile() == "ToolCompleteParticle.plist" &&
                        p->getPosition() == Vec2(541, 466) && p->getLocalZOrder() == 10000);
  EXPECT_TRUE(burst);
  pressDone();
  d->advance(1.1);
  EXPECT_TRUE(level->isScheduled("Phase4::navigate"));
}
