// Level 7's opening room on both screen classes, its timeline (welcome voice,
// the start hint, the category buttons' prompt) and the back key.
#include "level7_fixture.h"
#include "skeleton/skeleton_node.h"

using namespace l7test;
using leveltest::currentAnimation;
using tide::Vec2;

TEST_F(Level7, OpeningRoomAndHiddenDesignPanel) {
  const Phase7& p = *level;
  struct Shown {
    const char* what;
    const tide::Sprite* s;
    const char* picture;
    Vec2 at;
    float scale;
  };
  const Shown room[] = {
      {"floor", p.floorSprite, "Phase7_floor05.png", {512, 384}, 1},
      {"wall", p.wallSprite, "Phase7_wall09.png", {512, 384}, 1},
      {"window", p.windowSprite, "Phase7_window01.png", {522, 705}, 1},
      {"bed", p.bedSprite, "Phase7_bed01.png", {483, 341}, 1},
      {"lower lamp right", p.lowerLampRight, "Phase7_lamp01.png", {675, 454}, 1},
      {"upper lamp left", p.upperLampLeft, "Phase7_lamp05.png", {305, 524}, 0},
      {"door", p.doorSprite, "Phase7_door01.png", {36, 455}, 1},
      {"table", p.tableSprite, "Phase7_table01.png", {30, 145}, 1},
      {"side table", p.sideTableSprite, "Phase7_table05.png", {-20, 432}, 0},
      {"design panel", p.designPanel, "Phase7_panel.png", {809, 414}, 0},
      {"bed preview", p.bedPreview, "Phase7_bed01.png", {952, 342}, 0},
      {"floor preview", p.floorPreview, "Phase7_floor01.png", {952, 342}, 0},
  };
  for (const Shown& r : room) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(pictureOf(r.s), r.picture);
    EXPECT_EQ(r.s->getPosition(), r.at);
    EXPECT_FLOAT_EQ(r.s->getScaleX(), r.scale);
  }
  EXPECT_EQ(p.bedPreview->getLocalZOrder(), 20);
  EXPECT_FLOAT_EQ(p.cleaner->getScaleX(), -0.85f);
  EXPECT_FLOAT_EQ(p.cleaner->getScaleY(), 0.85f);
  EXPECT_EQ(p.cleaner->getPosition(), Vec2(139, 85));
  EXPECT_EQ(currentAnimation(p.cleaner), "Ideal");
  EXPECT_FLOAT_EQ(p.designList.forward.item->getScaleX(), 0);
  EXPECT_EQ(p.designList.forward.menu->getOpacity(), 255);
  EXPECT_EQ(p.designList.back.menu->getOpacity(), 100);
  EXPECT_EQ(p.categoryList.forward.menu->getOpacity(), 255);
  EXPECT_EQ(p.categoryList.back.menu->getOpacity(), 100);
  EXPECT_TRUE(p.categoryActive[kBed]);
  // The category list slides in during the first second; the bed's designs
  // wait behind the hidden panel.
  waitUntil(1.05);
  EXPECT_EQ(p.categoryList.window.container->getPosition(), Vec2(0, -290));
  EXPECT_EQ(p.designList.window.container->getPosition(), Vec2(0, -30));
  EXPECT_EQ(pictureOf(static_cast<tide::Sprite*>(p.designList.items[1]->getNormalImage())),
            "Phase7_Pannel_bed01.png");
  // A tap where the hidden design panel's items would be picks nothing.
  d->trace().clear();
  tap(Vec2(809, 469));
  EXPECT_FALSE(p.categoryChanged[kBed]);
  EXPECT_TRUE(played().empty());
}

TEST_F(Level7, WidePhonesShiftTheMarkedObjectsOnly) {
  tide::HeadlessConfig wide = bvtest::gameConfig();
  wide.frame = {1136, 640};
  start(wide);
  ASSERT_EQ(I5_Width, 44);
  const Phase7& p = *level;
  EXPECT_EQ(pictureOf(p.floorSprite), "Phase7_iphonefloor05.png");
  EXPECT_EQ(pictureOf(p.wallSprite), "Phase7_iphonewall09.png");
  struct Place {
    const char* what;
    const tide::Node* node;
    Vec2 at;
  };
  const Place places[] = {
      {"floor", p.floorSprite, {556, 384}},      {"window", p.windowSprite, {566, 705}},
      {"bed", p.bedSprite, {527, 341}},          {"upper lamp", p.upperLampRight, {683, 524}},
      {"category panel", p.categoryPanel, {998, 416}},
      {"design next", p.designList.forward.menu, {852, 177}},
      {"floor preview", p.floorPreview, {996, 342}},
      {"overlay", p.settingPanel, {44, 0}},
      // not shifted
      {"door", p.doorSprite, {36, 455}},         {"table", p.tableSprite, {30, 145}},
      {"cleaner", p.cleaner, {139, 85}},         {"bed preview", p.bedPreview, {952, 342}},
  };
  for (const Place& pl : places) EXPECT_EQ(pl.node->getPosition(), pl.at) << pl.what;
  EXPECT_FLOAT_EQ(p.floorSprite->getScaleX(), 1);
  // The phone pictures change; the previews fly the plain ones to shifted
  // targets, the bursts stay where they are.
  waitUntil(1.1);
  openCategory(kFloor);
  pickDesign(3, 0.35);
  EXPECT_EQ(pictureOf(p.floorPreview), "Phase7_floor03.png");
  EXPECT_EQ(p.floorPreview->getPosition(), Vec2(479 + 44, 300));
  d->advance(0.25);
  EXPECT_EQ(pictureOf(p.floorSprite), "Phase7_iphonefloor03.png");
  EXPECT_EQ(particlesAt("ToolCompleteParticle.plist", Vec2(479, 177)), 1);
}

TEST_F(Level7, WelcomeHintAndTheCategoryPrompt) {
  waitUntil(1.45);
  EXPECT_TRUE(played().empty());
  waitUntil(1.55);
  EXPECT_EQ(played(), std::vector<std::string>{"TIME TO DECORATE THE ROOM.mp3"});
  // The start hint: the hand turned to 250, resting 50 right of (900, 630).
  HintAnimation* hint = level->hintAnimation;
  EXPECT_FLOAT_EQ(hint->hand->getRotation(), 250);
  EXPECT_EQ(hint->hand->getPosition(), Vec2(950, 630));
  EXPECT_TRUE(hint->hand->isVisible());
  // The prompt pulses buttons 1, 2, 3 ... a second apart, from 1.5 s.
  for (int k = 1; k <= 7; ++k) {
    waitUntil(1.5 + (k - 1) + 0.05);
    const int b = (k - 1) % kCategories + 1;
    EXPECT_EQ(level->categoryList.items[b]->getNumberOfRunningActions(), 1u) << k;
  }
  // The first category pick ends it and hides the hint.
  openCategory(kWindow);
  EXPECT_FALSE(level->isScheduled("Phase7::idle_Effect"));
  EXPECT_EQ(hint->hand->getOpacity(), 0);
}

TEST_F(Level7, BackKeyWaitsTwoSecondsThenFadesOnceToThePicker) {
  expectBackKeyWaitsThenLeavesOnce();
}
