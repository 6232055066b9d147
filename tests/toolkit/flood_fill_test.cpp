// The colouring layer: loading a line-art picture, the tap fill walked through
// the touch lock, the brush stroke, the colour state, undo and the restores.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "input/listener.h"
#include "tests/toolkit/toolkit_harness.h"
#include "toolkit/flood_fill.h"
#include "toolkit/texture2d_mutable.h"

using namespace tide;
using toolkit_test::Game;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{51, 51, 255, 255};    // fill swatch 7
constexpr Color4B kGreen{153, 255, 51, 255};  // swatch 5

// Pictures made for one test, in a folder searched before the pack.
struct PictureDir {
  std::string path;
  PictureDir() {
    char name[] = "/tmp/floodfill-XXXXXX";
    path = std::string(mkdtemp(name)) + "/";
  }
  ~PictureDir() { std::filesystem::remove_all(path); }
  // colour(x, y) with y counted from the bottom, as the layer counts.
  void write(const std::string& file, int w, int h, const std::function<Color4B(int, int)>& colour) {
    Image image;
    image.initWithSize(w, h);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        Color4B c = colour(x, h - 1 - row);
        uint8_t* p = image.getData() + (std::size_t(row) * w + x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    ASSERT_TRUE(image.saveToFile(path + file));
  }
};

// The paint popup's side of the layer: the modes it sets, and a listener under
// the layer that forwards every touch-up to the tap fill (the popup does so for
// touches that end over the picture while fill mode is on).
struct PaintFixture : ::testing::Test {
  std::unique_ptr<Game> game;
  FloodFill* layer = nullptr;
  bool forwardTaps = true;

  void SetUp() override { start({}); }
  void start(std::vector<std::string> dirs, const char* lineArt = "big-pic01.png") {
    flood_fil = true;
    rand_texture_work = false;
    rand_color = false;
    paint_work_problem_solve = true;
    flood_fill_color_choise = 7;
    rand_color_choise = 0;
    game.reset();  // one game at a time
    game = std::make_unique<Game>(Size{1024, 768}, 1.0 / 60.0, std::move(dirs));
    Node* popup = Node::create();
    game->scene->addChild(popup, -10);
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [this](Touch*, Event*) {
      if (forwardTaps && flood_fil) layer->Touch_Action();
    };
    Director::get().dispatcher().addEventListenerWithSceneGraphPriority(l, popup);
    layer = FloodFill::create();
    ASSERT_NE(layer, nullptr);
    game->scene->addChild(layer, 15);
    layer->createTexture(lineArt);
    layer->choise_color();
    (*game)->step(1);
  }
  void TearDown() override {
    game.reset();
    flood_fil = true;
    rand_texture_work = false;
    rand_color = true;
    paint_work_problem_solve = false;
    flood_fill_color_choise = rand_color_choise = 0;
  }

  HeadlessDriver& d() { return **game; }
  void tap(Vec2 p) {
    d().touchDown(p);
    d().step(1);
    d().touchUp(p);
    d().step(1);
  }
  int plays(const std::string& file) {
    int n = 0;
    for (const auto& r : d().trace().records("sound"))
      n += r.value("op", "") == "play" && r.value("file", "") == file;
    return n;
  }
  // What the screen shows at a layer point (the layer sits at the origin).
  Color4B shown(int x, int y) {
    const std::string file = d().writableDir() + "shot.png";
    EXPECT_TRUE(d().screenshot(file));
    Image shot;
    EXPECT_TRUE(shot.initWithImageFile(file));
    const uint8_t* p = shot.getData() + (std::size_t(767 - y) * shot.getWidth() + x) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
  }
  bool all(int x0, int x1, int y0, int y1, Color4B c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (layer->picturePixels(x, y) != c) return false;
    return true;
  }
};

// Points of "big-pic01.png" over the paint background, in layer space.
constexpr Vec2 kUpperRight{560, 380};  // the right column above the diagonal
constexpr Vec2 kLowerRight{450, 100};  // the right column below it
constexpr Vec2 kLine{430, 380};        // on the right vertical line

TEST_F(PaintFixture, TheLoadedPictureIsShownPixelForPixel) {
  EXPECT_EQ(layer->pictureSize, Size(666, 460));
  EXPECT_EQ(layer->picturePixels(int(kUpperRight.x), int(kUpperRight.y)), kWhite);
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(layer->linePixels(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(layer->pictureTexture->pixelAt(kLine), kBlack);
  EXPECT_EQ(shown(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(shown(int(kUpperRight.x), int(kUpperRight.y)), kWhite);
  EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(PaintFixture, ATapFillsTheRegionThenLocksTouchForTheTapDelay) {
  tap(kUpperRight);
  EXPECT_EQ(plays("color fill tap.mp3"), 1);
  EXPECT_TRUE(layer->filled);
  // Every white pixel of a box well inside the region took the colour; the
  // outline and the other regions did not.
  EXPECT_TRUE(all(480, 600, 250, 400, kBlue));
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(layer->picturePixels(int(kLowerRight.x), int(kLowerRight.y)), kWhite);
  EXPECT_EQ(shown(560, 380), kBlue);
  EXPECT_EQ(shown(int(kLowerRight.x), int(kLowerRight.y)), kWhite);
  EXPECT_EQ(layer->lastFillPixels(560, 380), kBlue);
  EXPECT_EQ(layer->lastFillColor, kBlue);

  // Locked for 0.6 s: a tap in that window does not reach the layer, and the
  // popup's forwarded fill starts from the old point, which has the colour now.
  EXPECT_FALSE(layer->isTouchEnabled());
  tap(kLowerRight);
  EXPECT_EQ(layer->touchLocation, kUpperRight);
  EXPECT_EQ(plays("color fill tap.mp3"), 2);
  EXPECT_FALSE(layer->filled);
  EXPECT_EQ(layer->picturePixels(int(kLowerRight.x), int(kLowerRight.y)), kWhite);
  d().advance(0.5);
  EXPECT_FALSE(layer->isTouchEnabled());
  d().advance(0.1);
  EXPECT_TRUE(layer->isTouchEnabled());
  tap(kLowerRight);
  EXPECT_EQ(layer->picturePixels(int(kLowerRight.x), int(kLowerRight.y)), kBlue);
}

TEST_F(PaintFixture, SeedColourAtTouchDownAndSeedPointAtTouchUp) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool fills;
  };
  const Case cases[] = {
      // Down on the black outline: a seed with a zero channel never fills.
      {"down on the line, up in a white region", kLine, kUpperRight, false},
      {"a tap on the black outline", kLine, kLine, false},
      // Down in one white region, lifted in another: the region under the lift fills.
      {"down in one region, up in another", kUpperRight, kLowerRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->Restore_Texture();
    d().advance(1);
    d().touchDown(c.down);
    d().step(1);
    d().touchMove(c.up);
    d().step(1);
    d().touchUp(c.up);
    d().step(1);
    EXPECT_EQ(layer->filled, c.fills);
    EXPECT_EQ(layer->picturePixels(int(c.up.x), int(c.up.y)),
              c.fills ? kBlue : layer->linePixels(int(c.up.x), int(c.up.y)));
    EXPECT_EQ(layer->picturePixels(int(kUpperRight.x), int(kUpperRight.y)), kWhite)
        << "the region under the touch-down is left alone";
    EXPECT_EQ(layer->isTouchEnabled(), !c.fills);
  }
}

TEST_F(PaintFixture, ATapOnTheFillColourOnlyPlaysTheSound) {
  tap(kUpperRight);
  d().advance(1);
  const uint64_t revision = layer->pictureTexture->revision();
  tap(kUpperRight);
  EXPECT_EQ(plays("color fill tap.mp3"), 2);
  EXPECT_FALSE(layer->filled);
  EXPECT_EQ(layer->pictureTexture->revision(), revision) << "nothing uploaded";
  EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(PaintFixture, TheFrameOfTheBorderOffsetIsNeverFilled) {
  tap({10, 10});  // the white margin round the picture's frame
  ASSERT_TRUE(layer->filled);
  // Lattice points through (10, 10) at x <= 4 are skipped; the blocks of x = 5
  // reach column 1 but never column 0.
  const int h = layer->fillHeight(), w = layer->fillWidth();
  for (int y = 0; y < h; ++y) EXPECT_EQ(layer->picturePixels(0, y), kWhite) << y;
  for (int x = 0; x < w; ++x) EXPECT_EQ(layer->picturePixels(x, 0), kWhite) << x;
  EXPECT_EQ(layer->picturePixels(1, 100), kBlue);
  EXPECT_EQ(layer->picturePixels(100, 1), kBlue);
  EXPECT_EQ(layer->picturePixels(int(kUpperRight.x), int(kUpperRight.y)), kWhite);
}

TEST_F(PaintFixture, TheColourStateFollowsThePalettes) {
  struct Case {
    bool brush, fill;
    int brushIndex, fillIndex;
    Color4B expected;
    bool logs;
  };
  const Color4B start{1, 2, 3, 255};
  const Case cases[] = {
      {false, true, 0, 7, kBlue, true},
      {false, true, 0, 3, {204, 30, 204, 255}, true},
      {false, true, 0, 10, {102, 255, 178, 255}, true},
      {false, true, 0, 1, start, true},   // the random swatch has no table colour
      {false, true, 0, 11, start, true},
      {true, true, 5, 7, kGreen, false},  // brush mode reads the brush palette
      {true, false, 2, 7, start, false},
      {false, false, 5, 7, start, false},  // neither mode: nothing, no log line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brush << c.fill << c.brushIndex << "/" << c.fillIndex);
    rand_texture_work = c.brush;
    flood_fil = c.fill;
    rand_color_choise = c.brushIndex;
    flood_fill_color_choise = c.fillIndex;
    layer->setColor(start, false);
    d().trace().clear();
    layer->choise_color();
    EXPECT_EQ(layer->getColor(), c.expected);
    EXPECT_EQ(game->logged("flood fill  =" + std::to_string(c.fillIndex)), c.logs);
  }
  layer->setColor(kGreen, true);
  EXPECT_EQ(layer->getColor(), (Color4B{254, 255, 255, 255})) << "the eraser's near-white";
  layer->setBorderOffset(1);
  EXPECT_EQ(layer->borderOffset, 4);
  layer->setBorderOffset(2);
  EXPECT_EQ(layer->borderOffset, 2);
}

TEST_F(PaintFixture, RandomColourModeDrawsANewColourAtEveryTouchUp) {
  rand_color = true;
  forwardTaps = false;
  d().queueRandom({0, 200, 401, 7, 8, 9});
  tap({300, 300});
  EXPECT_EQ(layer->getColor(), (Color4B{50, 250, 250, 255}));
  tap({300, 300});
  EXPECT_EQ(layer->getColor(), (Color4B{57, 58, 59, 255}));
}

TEST_F(PaintFixture, ABrushStrokePaintsAlongTheFingerAndSparesTheLineArt) {
  rand_texture_work = true;
  rand_color_choise = 5;
  layer->choise_color();
  layer->brushCursor->setScale(2);  // the big brush: 16 x 16 stamps
  forwardTaps = false;

  d().touchDown({200, 380});
  d().step(1);
  EXPECT_TRUE(layer->brushCursor->isVisible());
  // The first move only starts the stroke, wherever the finger is.
  d().touchMove({220, 380});
  d().step(1);
  EXPECT_TRUE(all(200, 230, 380, 395, kWhite));
  EXPECT_TRUE(all(240, 260, 380, 395, kWhite));
  // Then 60 stamps from (220, 380) to (279, 380), across the vertical line at x 233..239.
  d().touchMove({280, 380});
  d().step(1);
  EXPECT_EQ(layer->picturePixels(219, 380), kWhite);
  EXPECT_TRUE(all(220, 230, 380, 395, kGreen));
  EXPECT_TRUE(all(242, 294, 380, 395, kGreen));
  EXPECT_EQ(layer->picturePixels(295, 380), kWhite);
  EXPECT_EQ(layer->picturePixels(250, 396), kWhite);
  EXPECT_EQ(layer->picturePixels(236, 385), kBlack) << "the line art is never painted";
  EXPECT_EQ(shown(250, 385), kGreen);
  // Inside the sound rectangle: one clip, cut after 0.5 s.
  EXPECT_EQ(plays("color paint.mp3"), 1);
  d().advance(0.5);
  EXPECT_EQ(layer->brushSoundBusy, 0);
  bool stopped = false;
  for (const auto& r : d().trace().records("sound")) stopped |= r.value("op", "") == "stop";
  EXPECT_TRUE(stopped);

  // Small moves add up until the finger is more than 1 unit from the last stamp's end.
  const uint64_t revision = layer->pictureTexture->revision();
  d().touchMove({280.8f, 380});
  d().step(1);
  EXPECT_GT(layer->pictureTexture->revision(), revision) << "uploads every move";
  EXPECT_EQ(layer->picturePixels(295, 380), kWhite);
  d().touchMove({281.5f, 380});
  d().step(1);
  EXPECT_EQ(layer->picturePixels(295, 380), kGreen) << "one stamp at (280, 380)";
  EXPECT_EQ(layer->picturePixels(296, 380), kWhite);

  d().touchUp({281.5f, 380});
  d().step(1);
  EXPECT_FALSE(layer->brushCursor->isVisible());
}

TEST_F(PaintFixture, UndoRefillsTheLastStoredFillAndTheListIsARing) {
  tap(kUpperRight);
  layer->Add_Action();
  EXPECT_TRUE(game->logged("Stored Undo_  : 51"));
  EXPECT_TRUE(game->logged("Stored Points : 560.000000,380.000000"));
  d().advance(1);
  flood_fill_color_choise = 5;
  layer->choise_color();
  layer->seedColor = kBlue;  // a new touch-down on the blue region would sample this
  layer->Touch_Action();
  ASSERT_EQ(layer->picturePixels(560, 380), kGreen);
  d().advance(1);
  layer->UndoColor();
  EXPECT_EQ(layer->undoCount, 0);
  EXPECT_TRUE(all(480, 600, 250, 400, kBlue));
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack) << "the line art comes back";
  EXPECT_EQ(shown(560, 380), kBlue);
  EXPECT_FALSE(layer->isTouchEnabled());

  const uint64_t revision = layer->pictureTexture->revision();
  layer->UndoColor();  // empty: nothing
  EXPECT_EQ(layer->pictureTexture->revision(), revision);
  for (int i = 0; i < 1000; ++i) layer->Add_Action();
  EXPECT_EQ(layer->undoCount, 1000);
  layer->lastFillPoint = Vec2(7, 7);
  layer->Add_Action();
  EXPECT_EQ(layer->undoCount, 1);
  EXPECT_EQ(layer->undoPoints[0], Vec2(7, 7));
}

TEST_F(PaintFixture, RestoreAndFillWithoutTheTap) {
  tap(kUpperRight);
  layer->Restore_Texture();
  EXPECT_EQ(layer->picturePixels(560, 380), kWhite);
  EXPECT_EQ(shown(560, 380), kWhite);
  EXPECT_EQ(layer->lastFillPixels(560, 380), kBlue) << "the last fill is kept";

  d().advance(1);
  layer->touchLocation = kLowerRight;
  layer->seedColor = kWhite;
  const int sounds = plays("color fill tap.mp3");
  layer->rand_compelt();
  EXPECT_EQ(plays("color fill tap.mp3"), sounds);
  EXPECT_EQ(layer->picturePixels(int(kLowerRight.x), int(kLowerRight.y)), kBlue);
  EXPECT_FALSE(layer->isTouchEnabled());
}

TEST_F(PaintFixture, RefreshRecapturesTheBackgroundAtThePicturesSize) {
  layer->touchLocation = Vec2(-5, -5);
  layer->RefreshTexture();
  EXPECT_EQ(layer->pictureTexture->getPixelsWide(), 666);
  EXPECT_EQ(layer->pictureTexture->getContentSize(), Size(666, 460));
  EXPECT_EQ(layer->pictureTexture->pixelAt(kLine), kWhite) << "the background alone";
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack) << "the arrays stay";
}

TEST_F(PaintFixture, ASecondPictureReplacesTheFirst) {
  ASSERT_EQ(shown(300, 283), kWhite);
  layer->setColor(kGreen, false);
  const std::size_t children = layer->getChildrenCount();
  const unsigned first = layer->pictureTexture->getName();
  layer->createTexture("big-pic02.png");
  d().step(1);
  EXPECT_EQ(layer->getChildrenCount(), children);
  EXPECT_NE(layer->pictureTexture->getName(), first);
  EXPECT_EQ(layer->getColor(), kGreen);
  // Picture 2 has a horizontal line where picture 1 had white; only it shows.
  EXPECT_EQ(layer->picturePixels(300, 283), kBlack);
  EXPECT_EQ(shown(300, 283), kBlack);
  EXPECT_EQ(layer->linePixels(300, 283), kBlack);
}

TEST_F(PaintFixture, PatternModeShowsTheTintedPatternInsideFilledAreas) {
  const Color4B tint{200, 100, 50, 255};
  layer->createTexture("WhiteBoard_plain.png", "big-pic01.png", tint, true);
  d().advance(1);
  ASSERT_TRUE(layer->patternMode);
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(layer->patternPixels(560, 380), tint) << "the white pattern picture, tinted";
  tap(kUpperRight);
  ASSERT_TRUE(layer->filled);
  // The filled pixels (red 51) show the pattern instead of the fill colour.
  EXPECT_TRUE(all(480, 600, 250, 400, tint));
  EXPECT_EQ(shown(560, 380), tint);
  EXPECT_EQ(layer->picturePixels(int(kLowerRight.x), int(kLowerRight.y)), kWhite);
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack);

  // Undo refills with the stored colour's own pattern: the white picture tinted blue.
  layer->Add_Action();
  layer->UndoColor();
  EXPECT_TRUE(all(480, 600, 250, 400, kBlue));
  EXPECT_EQ(layer->undoPatternPixels(560, 380), kBlue);
  EXPECT_EQ(layer->picturePixels(int(kLine.x), int(kLine.y)), kBlack);
  EXPECT_EQ(shown(560, 380), kBlue);
}

TEST(FloodFillBeforeAPicture, ATapOnlyPlaysTheSound) {
  Game game;
  paint_work_problem_solve = true;
  FloodFill* layer = FloodFill::create();
  game.scene->addChild(layer);
  game->step(1);
  layer->seedColor = Color4B{9, 9, 9, 9};
  game->tap({300, 300});
  game->step(1);
  EXPECT_EQ(layer->seedColor, (Color4B{9, 9, 9, 9}));
  layer->Touch_Action();
  EXPECT_FALSE(layer->filled);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_EQ(game->trace().count("sound"), 1u);
  EXPECT_FALSE(layer->brushCursor->isVisible());
  paint_work_problem_solve = false;
}

// A 200 x 100 picture of our own: a 5-px frame round x 25..174, y 25..74, split
// by a 3-px line at x 101..103, its left part painted `area` (transparent: white).
struct OwnPicture : PaintFixture {
  PictureDir dir;
  void SetUp() override {}
  void load(Color4B area = {0, 0, 0, 0}) {
    dir.write("phase3_back_ground_picbg01 (2).png", 200, 100, [](int, int) { return kWhite; });
    dir.write("lines.png", 200, 100, [area](int x, int y) {
      bool frame = (x >= 20 && x < 180 && y >= 20 && y < 80) &&
                   (x < 25 || x >= 175 || y < 25 || y >= 75);
      if (frame || (x >= 101 && x <= 103 && y >= 20 && y < 80)) return kBlack;
      if (x >= 25 && x < 101 && y >= 25 && y < 75) return area;
      return Color4B{0, 0, 0, 0};
    });
    start({dir.path}, "lines.png");
  }
};

TEST_F(OwnPicture, TheLatticeJumpsLinesThinnerThanItsStep) {
  load();
  struct Case {
    float seedX;
    bool crosses;
  };
  // From x = 290 - 200 = 90 the lattice has 100 and 105 on both sides of the
  // line; from 92 it lands on 102, in the line, and stops there.
  const Case cases[] = {{90, true}, {92, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seedX);
    layer->Restore_Texture();
    d().advance(1);
    tap({c.seedX, 50});
    EXPECT_EQ(layer->picturePixels(60, 50), kBlue);
    EXPECT_EQ(layer->picturePixels(150, 50), c.crosses ? kBlue : kWhite);
    EXPECT_EQ(layer->picturePixels(102, 50), kBlack);
    EXPECT_EQ(layer->picturePixels(10, 50), kWhite) << "outside the frame";
  }
}

TEST_F(OwnPicture, DarkAreasColourDuringTheFillAndComeBackWithTheLineArt) {
  const Color4B teal{40, 200, 200, 255};
  load(teal);
  ASSERT_EQ(layer->picturePixels(60, 50), teal);
  tap({60, 50});
  // Coloured, then restored because its loaded red is below 50: no change shows,
  // yet the fill counts as done.
  EXPECT_TRUE(layer->filled);
  EXPECT_EQ(layer->picturePixels(60, 50), teal);
  EXPECT_EQ(shown(60, 50), teal);
  EXPECT_FALSE(layer->isTouchEnabled());
}

TEST_F(OwnPicture, ASeedColourWithAZeroChannelNeverFills) {
  struct Case {
    Color4B area;
    bool fills;
  };
  const Case cases[] = {{{255, 0, 0, 255}, false}, {{0, 0, 255, 255}, false}, {{255, 1, 1, 255}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.area.g));
    load(c.area);
    tap({60, 50});
    EXPECT_EQ(layer->filled, c.fills);
    EXPECT_EQ(layer->picturePixels(60, 50), c.fills ? kBlue : c.area);
    EXPECT_EQ(layer->isTouchEnabled(), !c.fills);
  }
}

TEST_F(OwnPicture, ALargerPictureIsCroppedToTheArrays) {
  dir.write("phase3_back_ground_picbg01 (2).png", 1100, 800, [](int, int) { return kWhite; });
  dir.write("lines.png", 10, 10, [](int, int) { return Color4B{0, 0, 0, 0}; });
  start({dir.path}, "lines.png");
  EXPECT_TRUE(game->logged("picture of 1100x800 is larger than 1030x770: cropped"));
  EXPECT_EQ(layer->fillWidth(), 1030);
  EXPECT_EQ(layer->fillHeight(), 770);
  layer->touchLocation = Vec2(1050, 100);
  layer->seedColor = kWhite;
  layer->Touch_Action();
  EXPECT_FALSE(layer->filled) << "beyond the arrays";
  layer->touchLocation = Vec2(500, 400);
  layer->Touch_Action();
  ASSERT_TRUE(layer->filled);
  EXPECT_EQ(layer->picturePixels(1020, 700), kBlue);
  EXPECT_EQ(layer->picturePixels(1029, 700), kBlue) << "the last column of the arrays";
  EXPECT_EQ(layer->pictureTexture->pixelAt({1060, 700}), kWhite) << "the texture keeps the rest";
}

}  // namespace
