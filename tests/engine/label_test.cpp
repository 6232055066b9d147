/*
 * Checks how a label finds its font, measures and wraps its text, places the ink in its picture
 * and draws it. The fixture copies the fallback font under three names, so named fonts differ in
 * path but not in glyphs, and no real font pack is needed. Layout is checked through content size
 * and lines, alignment by scanning the alpha of the texture's pixels, and drawing through a
 * context that records the vertices it receives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "engine/recording_context.h"
#include "gfx/label.h"
#include "gfx/texture.h"
#include "gfx_support.h"

using tide::Label;
using tide::Size;
using tide::TextHAlign;
using tide::TextVAlign;

namespace {

class LabelTest : public gfxtest::PictureTest {
 protected:
  // Overriding SetUp replaces the base's version, so that one is called explicitly before dir_ is
  // used. Overwriting lets the copy succeed when the file is already there, where a plain
  // copy_file would throw.
  void SetUp() override {
    PictureTest::SetUp();
    // The pack's font names: one file per name, whatever the case the game asks in.
    for (const char* f : {"cars.ttf", "GROBOLD.ttf", "Arial Rounded MT Bold.ttf"})
      std::filesystem::copy_file(Label::fallbackFontPath(), dir_ / f,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  static tide::Director& Director() { return tide::Director::get(); }

  // Ink bounds of a label's picture: columns and rows (row 0 at the top) with alpha.
  struct Ink {
    // The bounds start inverted so that the first ink pixel replaces them. A picture without ink
    // leaves x1 at -1, which callers can test.
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
  };
  static Ink ink(Label* l) {
    Ink k;
    tide::Texture2D* t = l->getTexture();
    if (!t) return k;
    const auto& px = t->pixels();
    int w = t->getPixelsWide(), h = t->getPixelsHigh();
    // Pixels are four bytes each with alpha last: in a picture 300 wide, column 2 of row 1 has its
    // alpha at (300 + 2) * 4 + 3 = 1211. The threshold of 128 leaves out the faint edge pixels of
    // smoothed glyphs.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[(std::size_t(y) * w + x) * 4 + 3] > 128) {
          k.x0 = std::min(k.x0, x);
          k.x1 = std::max(k.x1, x);
          k.y0 = std::min(k.y0, y);
          k.y1 = std::max(k.y1, y);
        }
    return k;
  }
};

TEST_F(LabelTest, FontNamesResolveWithoutRegardToCaseAndMissingOnesFallBackOnce) {
  struct Case {
    const char* name;
    const char* file;  // "" = the fallback
  } cases[] = {
      {"cars", "cars.ttf"},
      {"Cars", "cars.ttf"},
      {"GROBOLD", "GROBOLD.ttf"},
      {"grobold", "GROBOLD.ttf"},
      {"Arial Rounded MT Bold", "Arial Rounded MT Bold.ttf"},
      {"Arial", ""},
      {"Comic Neue", ""},
  };
  // "Arial" begins the name of an installed font and still expects the fallback, so a name has to
  // match as a whole.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string want = *c.file ? (dir_ / c.file).string() : Label::fallbackFontPath();
    EXPECT_EQ(Label::resolveFont(c.name), want);
  }
  // Each missing name is logged (and counted) once, however often it is asked for.
  EXPECT_EQ(records("log").size(), 2u);
  EXPECT_EQ(tide::failureCount(), 2);
  Label* l = Label::create("Hello", "Arial", 40);
  EXPECT_EQ(l->getFontFile(), Label::fallbackFontPath());
  EXPECT_GT(l->getContentSize().width, 0);
  const std::vector<std::string> logs = records("log");
  // Creating the label asked for "Arial" again and added no third entry. Its entry is first
  // because the table asks for it before "Comic Neue".
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("Arial"), std::string::npos);
}

TEST_F(LabelTest, WithoutABoxTheLabelTakesItsTextsSize) {
  Label* one = Label::create("GOOD", "cars", 70);
  Label* two = Label::create("GOOD\nGOOD", "cars", 70);
  Label* longer = Label::create("GOOD GOOD", "cars", 70);
  Label* empty = Label::create("", "cars", 70);
  EXPECT_EQ(one->getContentSize().height, 70);
  EXPECT_EQ(two->getContentSize().height, 140);
  EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
  // More than twice the width, because the space between the two words takes room as well.
  EXPECT_GT(longer->getContentSize().width, 2 * one->getContentSize().width);
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
  EXPECT_EQ(one->getAnchorPoint(), tide::Vec2(0.5f, 0.5f));
  // The size is the line height: the picture is one line tall, the ink inside it.
  Ink k = ink(one);
  EXPECT_EQ(one->getTexture()->getPixelsHigh(), 70);
  EXPECT_GT(k.y1 - k.y0, 70 / 2);
  // A new text resizes it.
  one->setString("GOOD GOOD");
  EXPECT_EQ(one->getContentSize(), longer->getContentSize());
  EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(LabelTest, ABoxWrapsAtItsWidthAndSizesTheLabel) {
  Label* l = Label::create("Sign here please with your best name", "Arial Rounded MT Bold", 30,
                           {200, 150});
  EXPECT_EQ(l->getContentSize(), Size(200, 150));
  ASSERT_GT(l->getLines().size(), 1u);
  // Joining the lines with single spaces has to give back the text, so wrapping may drop only the
  // space at a break.
  std::string joined;
  for (auto& line : l->getLines()) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "Sign here please with your best name");
  // Having no box, the probe takes the natural width of whatever line it is given, in the same
  // font and size as the wrapped label.
  Label* probe = Label::create("", "Arial Rounded MT Bold", 30);
  for (auto& line : l->getLines()) {
    probe->setString(line);
    EXPECT_LE(probe->getContentSize().width, 200) << line;
  }
  // A zero box height takes the wrapped text's height.
  Label* open = Label::create("Sign here please with your best name", "Arial Rounded MT Bold", 30,
                              {200, 0});
  EXPECT_EQ(open->getContentSize().height, 30.0f * float(open->getLines().size()));
  // A word wider than the box breaks between characters, never inside one.
  Label* word = Label::create("ééééééééééééééé", "cars", 30, {60, 0});
  ASSERT_GT(word->getLines().size(), 1u);
  std::string all;
  for (auto& line : word->getLines()) {
    // Each é takes two bytes in UTF-8, so an odd byte count would mean a character was cut in
    // half.
    EXPECT_EQ(line.size() % 2, 0u) << line;
    all += line;
  }
  EXPECT_EQ(all, "ééééééééééééééé");
}

TEST_F(LabelTest, TextIsAlignedInsideItsBox) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
    bool left, right, top, bottom;  // ink near each edge
  } cases[] = {
      {TextHAlign::Left, TextVAlign::Top, true, false, true, false},
      {TextHAlign::Right, TextVAlign::Bottom, false, true, false, true},
      {TextHAlign::Center, TextVAlign::Center, false, false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.h) * 10 + int(c.v));
    Label* l = Label::create("Hi", "GROBOLD", 40, {300, 200}, c.h, c.v);
    Ink k = ink(l);
    // Without this check a blank picture would pass the four edge comparisons of the centred case,
    // since its inverted bounds make them all false.
    ASSERT_GE(k.x1, 0);
    EXPECT_EQ(k.x0 < 10, c.left);
    EXPECT_EQ(k.x1 > 290, c.right);
    EXPECT_EQ(k.y0 < 20, c.top);
    EXPECT_EQ(k.y1 > 180, c.bottom);
    if (!c.left && !c.right) {
      EXPECT_NEAR((k.x0 + k.x1) / 2.0, 150, 6);
    }
    // The vertical tolerance is wider than the horizontal one: "Hi" has no descenders, so its ink
    // need not sit at the middle of its line.
    if (!c.top && !c.bottom) {
      EXPECT_NEAR((k.y0 + k.y1) / 2.0, 100, 12);
    }
  }
}

TEST_F(LabelTest, DrawsOneTintedQuadCentredOnItsPosition) {
  tide::Scene* scene = tide::Scene::create();
  Director().runWithScene(scene);
  Director().stepFrame();
  Label* l = Label::create("GOOD", "GROBOLD", 40);
  l->setPosition(512, 600);
  l->setTextColor({0, 0, 255});
  l->setOpacity(128);
  scene->addChild(l);
  tide::testing::RecordingContext ctx;
  Director().drawScene(ctx);
  ASSERT_EQ(ctx.draws.size(), 1u);
  const auto& d = ctx.draws[0];
  EXPECT_EQ(d.texture, l->getTexture());
  // Text colour and opacity arrive as the vertex colour, with the opacity of 128 as its alpha.
  EXPECT_EQ(d.vertices[0].color, (tide::Color4B{0, 0, 255, 128}));
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (auto& v : d.vertices) {
    minX = std::min(minX, v.pos.x);
    maxX = std::max(maxX, v.pos.x);
    minY = std::min(minY, v.pos.y);
    maxY = std::max(maxY, v.pos.y);
  }
  EXPECT_NEAR((minX + maxX) / 2, 512, 1);
  EXPECT_NEAR((minY + maxY) / 2, 600, 1);
  // The quad is as tall as the 40 unit line, so it covers the whole picture and not just the ink.
  EXPECT_NEAR(maxY - minY, 40, 1e-3);
  // The null renderer takes it too; an empty text draws nothing.
  tide::NullRenderContext null;
  Director().drawScene(null);
  EXPECT_EQ(null.drawCalls(), 1u);
  l->setString("");
  // A fresh context, because ctx still holds the draw recorded earlier.
  tide::testing::RecordingContext none;
  Director().drawScene(none);
  EXPECT_TRUE(none.draws.empty());
}

}  // namespace
