// Level 5: each sub-level's corridor and obstacles, the countdown, the
// phone-class layout, and a start that skipped the picker.
#include "gfx/label.h"
#include "level5_fixture.h"
#include "screens/level_entries.h"

using namespace l5test;
using tide::Vec2;

namespace {

std::string pictureOf(const tide::Sprite* s) { return s ? s->textureSourceName() : "null"; }

}  // namespace

struct SubLevelCase {
  int subLevel;
  std::vector<std::string> pictures;  // the obstacles, in test order
  std::vector<Vec2> at;
  bool instruction;
};

class Level5SubLevel : public Level5, public ::testing::WithParamInterface<SubLevelCase> {};

TEST_P(Level5SubLevel, BuildsOnlyItsObstacles) {
  const SubLevelCase& c = GetParam();
  enter(c.subLevel);
  const auto pieces = level->obstacles();
  ASSERT_EQ(pieces.size(), c.pictures.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    EXPECT_EQ(pictureOf(pieces[k]), c.pictures[k]) << k;
    EXPECT_EQ(pieces[k]->getPosition(), c.at[k]) << k;
  }
  EXPECT_EQ(level->obstacleTester(), c.subLevel == 1 ? level->boyCollider : level->roomBoy);
  int made = 0;
  for (tide::Node* n : level->getChildren())
    if (auto* s = dynamic_cast<tide::Sprite*>(n); s && s->getLocalZOrder() == 1) ++made;
  // The obstacles, the collider, the boy, the mark, the ghost (and sub-level
  // 4's centre piece).
  EXPECT_EQ(made, static_cast<int>(pieces.size()) + 4 + (c.subLevel == 4));
  EXPECT_EQ(level->centrePiece != nullptr, c.subLevel == 4);

  // Straight away: the countdown clip, and in sub-level 1 the instruction with it.
  d->step();
  EXPECT_EQ(playedCount("HELP THE ROOM BOY TO REACH TO THE CORRECT ROOM.mp3"), c.instruction);
  EXPECT_EQ(playedCount("321 go.mp3"), 1);
  // Sub-levels 2 to 6 keep the ghost over the boy until the first grab.
  d->advance(8);
  EXPECT_EQ(level->ghostBoy->getPosition() == level->startPoint(), !c.instruction);
  EXPECT_TRUE(level->ghostBoy->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Corridor, Level5SubLevel,
    ::testing::Values(
        SubLevelCase{1,
                     std::vector<std::string>(7, "phase5_level02-01.png"),
                     {{390, 376}, {434, 453}, {516, 469}, {590, 417}, {595, 336}, {524, 284}, {433, 296}},
                     true},
        SubLevelCase{2, {"phase5_level03.png"}, {{494, 472}}, false},
        SubLevelCase{3,
                     {"phase5level05-01.png", "phase5level05-01.png", "phase5_level04-01.png"},
                     {{777, 538}, {191, 186}, {495, 260}},
                     false},
        SubLevelCase{4,
                     std::vector<std::string>(4, "phase5_level02-02.png"),
                     {{754, 542}, {757, 186}, {216, 186}, {216, 542}},
                     false},
        SubLevelCase{5, {"phase5_level04-01.png", "phase5_level04-01.png"}, {{776, 260}, {320, 470}}, false},
        SubLevelCase{6, {"level06-01.png", "new6.png", "level06-02.png"}, {{568, 570}, {722, 506}, {244, 223}},
                     false}),
    [](const auto& info) { return "SubLevel" + std::to_string(info.param.subLevel); });

TEST_F(Level5, CountdownShowsOneLabelASecond) {
  tide::Label* labels[4] = {level->countdown3, level->countdown2, level->countdown1,
                            level->countdownGo};
  const char* texts[4] = {"3", "2", "1", "Go"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(labels[k]->getString(), texts[k]);
    EXPECT_EQ(labels[k]->getFontSize(), 130);
    EXPECT_EQ(labels[k]->getTextColor(), (tide::Color3B{255, 0, 0}));
    EXPECT_EQ(labels[k]->getPosition(), Vec2(512, 520));
    EXPECT_EQ(labels[k]->getLocalZOrder(), 30);
  }
  for (int second = 0; second < 4; ++second) {
    waitUntil(second + 0.5);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(labels[k]->isVisible(), k == second) << second << " " << k;
  }
  waitUntil(4.1);
  for (tide::Label* l : labels) EXPECT_FALSE(l->isVisible());
}

// A start that skipped the picker and the overlay finds the counter at 0 (or
// anything else out of range): sub-level 1, stored back.
TEST_F(Level5, CounterOutOfRangeStartsSubLevelOne) {
  for (int bad : {0, 7, -3}) {
    enter(bad);
    EXPECT_EQ(level->subLevel, 1) << bad;
    EXPECT_EQ(keyLevelValue, 1) << bad;
    EXPECT_EQ(level->obstacles().size(), 7u) << bad;
  }
}

TEST_F(Level5, LevelTableOpensTheCorridor) {
  const LevelEntry* e = levels::entry(5);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->layerClass, "phase5");
  EXPECT_EQ(e->scene, &phase5::scene);
}

class Level5Phone : public Level5 {
 protected:
  void SetUp() override {
    tide::HeadlessConfig c = bvtest::gameConfig();
    c.frame = {1136, 640};
    startWith(std::move(c), [] {
      keyLevelValue = 6;
      return phase5::scene();
    });
  }
};

// Phone-class frames: the whole corridor shifted right by 44, the door on the
// left edge, sub-level 6's first piece nudged, the boy 80 above a moving finger.
TEST_F(Level5Phone, CorridorShiftsRightAndTheBoyRidesHigher) {
  ASSERT_TRUE(isIphone5);
  EXPECT_EQ(pictureOf(level->background), "phase5_iphn_bg01.png");
  EXPECT_EQ(level->background->getPosition(), Vec2(556, 384));
  EXPECT_EQ(pictureOf(level->Img_basic[4]), "phase5_bg-ipad02.png");
  EXPECT_EQ(level->Img_basic[4]->getPosition(), Vec2(86, 384));
  EXPECT_EQ(pictureOf(level->leftDoor), "phase5_iphn_door-L.png");
  EXPECT_EQ(level->leftDoorHome, Vec2(98, 436));
  EXPECT_EQ(level->rightDoorHome, Vec2(96, 370));
  EXPECT_EQ(level->SpriteForlevel6[1]->getPosition(), Vec2(615.25f, 571));
  EXPECT_EQ(level->startPoint(), Vec2(951, 464));
  EXPECT_EQ(level->settingPanel->getPositionX(), 44);

  down(level->startPoint());
  EXPECT_EQ(level->roomBoy->getPosition(), Vec2(951, 484));
  move(Vec2(946, 430));
  EXPECT_EQ(level->roomBoy->getPosition(), Vec2(946, 510));
  EXPECT_EQ(level->boyCollider->getPosition(), Vec2(946, 450));
}

// The phone corridor plays through too: the boy, drawn 80 above the finger,
// follows the shown way shifted right by 44 into the door.
TEST_F(Level5Phone, SubLevelOneWonOnThePhoneFrame) {
  enter(1);
  std::vector<Vec2> route = {level->startPoint()};  // the grab
  for (std::size_t k = 1; k < demonstrationRoute().size(); ++k)
    route.push_back(demonstrationRoute()[k] + Vec2(44, -60));
  walk(route);  // the finger 20 below these points: the boy 80 above the finger
  EXPECT_TRUE(level->doorReached);
  EXPECT_EQ(keyLevelValue, 2);
}
