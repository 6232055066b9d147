// Sprite rules: creation, the rect kept across swaps, re-initialisation,
// missing pictures, and frame animation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "gfx/animation.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "gfx_support.h"

using namespace tide;
using gfxtest::Px;

namespace {

// Checks sprites built from small PNG files that are written to a temporary directory before each
// test. The pictures differ in size where a swap is tested, so the texture rect and content size
// show whether a sprite kept its old rect or took the new texture's. A sprite's state is gathered
// into one comparable value before and after each swap. The bad-name test reads the trace lines
// captured by the base fixture, and clears them before each call it examines.
class SpriteTest : public gfxtest::PictureTest {
 protected:
  // The base SetUp must run first: it creates the directory that addPicture writes into and puts
  // it on the search path.
  void SetUp() override {
    PictureTest::SetUp();
    addPicture("Phase1_umbrella.png", 100, 140, flat(100, 140));
    addPicture("Phase1_move_umbrella001.png", 100, 140, flat(100, 140));
    addPicture("big.png", 300, 200, flat(300, 200));
    addPicture("small.png", 20, 10, flat(20, 10));
  }
  static std::vector<uint8_t> flat(int w, int h) {
    return gfxtest::picture(w, h, [](int, int) { return Px{1, 2, 3, 255}; });
  }
};

struct Snapshot {
  Rect rect;
  Size size;
  Vec2 position, anchor;
  float scaleX, scaleY, rotation;
  bool flipX, flipY, visible;
  Color3B color;
  uint8_t opacity;
  int z;
  // Compares every member, floats exactly. That suits a check that a swap leaves the stored values
  // untouched.
  bool operator==(const Snapshot&) const = default;
};
// The braces fill Snapshot by position, so a new member needs its getter at the same place in this
// list.
Snapshot snap(const Sprite* s) {
  return {s->getTextureRect(), s->getContentSize(), s->getPosition(), s->getAnchorPoint(),
          s->getScaleX(), s->getScaleY(), s->getRotation(), s->isFlippedX(), s->isFlippedY(),
          s->isVisible(), s->getColor(), s->getOpacity(), s->getLocalZOrder()};
}

TEST_F(SpriteTest, CreationSetsRectSizeAndAnchor) {
  Sprite* s = Sprite::create("Phase1_umbrella.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 100, 140));
  EXPECT_EQ(s->getContentSize(), Size(100, 140));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(s->textureSourceName(), "Phase1_umbrella.png");
  // The content size comes from the rect, 30 x 40, and not from the 100 x 140 texture behind it.
  Sprite* part = Sprite::createWithTexture(s->getTexture(), Rect(10, 20, 30, 40));
  EXPECT_EQ(part->getContentSize(), Size(30, 40));
  EXPECT_EQ(part->getTexture(), s->getTexture());
}

// The assertion's second line names the picture, so one missing picture reads
// as one clear pair of lines.
TEST_F(SpriteTest, BadNamesRaiseTheAssertionNamingThePictureAndGiveNull) {
  for (const std::string name : {"", "no such picture.png"}) {
    SCOPED_TRACE(name);
    // Without this, the search below could find the assertion logged for the previous name.
    lines_.clear();
    resetFailures();
    EXPECT_EQ(Sprite::create(name), nullptr);
    std::vector<std::string> logs;
    for (const auto& l : lines_) {
      // Parsing undoes the JSON escaping, so the quotes around the picture name can be compared as
      // plain characters.
      auto j = nlohmann::json::parse(l);
      if (j["ev"] == "log") logs.push_back(j["text"]);
    }
    auto it = std::find(logs.begin(), logs.end(), "Assert failed: Invalid filename for sprite");
    ASSERT_NE(it, logs.end());
    ASSERT_NE(it + 1, logs.end());
    const std::string quoted = "\"" + name + "\"";
    // The line has to end in a colon, a space and the quoted name. For the empty name the quoted
    // text is 2 characters, so the last 4 are compared.
    EXPECT_EQ((it + 1)->substr((it + 1)->size() - quoted.size() - 2), ": " + quoted);
    EXPECT_GE(failureCount(), 1);
  }
}

TEST_F(SpriteTest, SwapsKeepTheRectAndEveryProperty) {
  // Lambdas without captures convert to the plain function pointer; source is the name the sprite
  // must report after the swap.
  struct Swap { const char* what; void (*apply)(Sprite*); const char* source; };
  const Swap swaps[] = {
      {"bigger texture", [](Sprite* s) { s->setTexture(TextureCache::get().addImage("big.png")); }, "big.png"},
      {"smaller by name", [](Sprite* s) { s->setTexture(std::string("small.png")); }, "small.png"},
      {"picture by name", [](Sprite* s) { s->setSpriteFrame("Phase1_move_umbrella001.png"); },
       "Phase1_move_umbrella001.png"},
      {"null texture", [](Sprite* s) { s->setTexture(static_cast<Texture2D*>(nullptr)); }, ""},
      {"missing picture", [](Sprite* s) { s->setTexture(std::string("gone.png")); }, ""},
  };
  for (const Swap& sw : swaps) {
    SCOPED_TRACE(sw.what);
    Node* parent = Node::create();
    Sprite* s = Sprite::create("Phase1_umbrella.png");
    parent->addChild(s, 5);
    // These values differ from those of a fresh sprite, as does the z order of 5 above, so a swap
    // that reset one of them would show in the snapshot.
    s->setPosition(12, 34);
    s->setScale(1.4f, 1.5f);
    s->setRotation(30);
    s->setFlippedX(true);
    s->setColor({10, 20, 30});
    s->setOpacity(90);
    Snapshot before = snap(s);
    sw.apply(s);
    // The rect stays 100 x 140 even with small.png, which is only 20 x 10, and with no texture at
    // all.
    EXPECT_EQ(snap(s), before);
    EXPECT_EQ(s->textureSourceName(), sw.source);
  }
}

TEST_F(SpriteTest, ReinitialisationResetsRectAnchorAndFlipsOnly) {
  Sprite* s = Sprite::create("Phase1_umbrella.png");
  Node* child = Node::create();
  s->addChild(child);
  Node* parent = Node::create();
  parent->addChild(s, 3);
  s->setPosition(5, 6);
  s->setScale(2);
  s->setRotation(45);
  s->setVisible(false);
  s->setOpacity(77);
  s->setAnchorPoint(Vec2(0, 1));
  s->setFlippedX(true);
  s->setFlippedY(true);
  Texture2D* big = TextureCache::get().addImage("big.png");
  // Initialises a sprite already in use. The rect and size come from the arguments, the anchor
  // returns to the middle and the flips are cleared; the checks from the position on cover what
  // must survive, including the parent's z order and the child.
  EXPECT_TRUE(s->initWithTexture(big, Rect(1, 2, 50, 60)));
  EXPECT_EQ(s->getTexture(), big);
  EXPECT_EQ(s->getTextureRect(), Rect(1, 2, 50, 60));
  EXPECT_EQ(s->getContentSize(), Size(50, 60));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(s->isFlippedX());
  EXPECT_FALSE(s->isFlippedY());
  EXPECT_EQ(s->getPosition(), Vec2(5, 6));
  EXPECT_EQ(s->getScale(), 2);
  EXPECT_EQ(s->getRotation(), 45);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(s->getOpacity(), 77);
  EXPECT_EQ(s->getLocalZOrder(), 3);
  EXPECT_EQ(s->getChildrenCount(), 1u);
}

TEST_F(SpriteTest, WithoutATextureNothingIsDrawn) {
  NullRenderContext ctx;
  Sprite* none = Sprite::create();
  none->visit(ctx, DrawState{});
  Sprite* lost = Sprite::create("Phase1_umbrella.png");
  lost->setTexture(static_cast<Texture2D*>(nullptr));
  // The sprite still has a size here, so it is the lack of a texture that keeps it from drawing.
  EXPECT_EQ(lost->getContentSize(), Size(100, 140));
  lost->visit(ctx, DrawState{});
  EXPECT_EQ(ctx.drawCalls(), 0u);
  // A sprite that never had a rect takes the whole picture when given one.
  none->setTexture(TextureCache::get().addImage("small.png"));
  EXPECT_EQ(none->getTextureRect(), Rect(0, 0, 20, 10));
  none->visit(ctx, DrawState{});
  // The context counts across visits, so 1 means that only this last visit drew.
  EXPECT_EQ(ctx.drawCalls(), 1u);
}

TEST_F(SpriteTest, AnimateShowsFrameKFromKTimesDelayAndTheSizeFollows) {
  TextureCache& c = TextureCache::get();
  FrameAnimation* anim = FrameAnimation::create();
  anim->addFrameWithFile("small.png");
  anim->addFrameWithFile("big.png");
  anim->addFrameWithFile("no such frame.png");  // logged and skipped
  anim->addFrameWithFile("Phase1_umbrella.png");
  anim->setDelayPerUnit(0.1f);
  // Four files were added, but the missing one takes no place, so the umbrella picture is frame 2.
  ASSERT_EQ(anim->frameCount(), 3u);
  Animate* a = Animate::create(anim);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
  Sprite* s = Sprite::create("Phase1_move_umbrella001.png");
  s->setPosition(7, 8);
  a->startWithTarget(s);
  struct Step { double seconds; const char* picture; Size size; };
  // Each frame lasts 0.1 s: 0.0999 still shows frame 0 and 0.1 already shows frame 1. The step
  // from 0.2 back to 0.15 checks that time may run backwards, and 0.3, the very end, stays on the
  // last frame.
  const Step steps[] = {{0, "small.png", {20, 10}},      {0.0999, "small.png", {20, 10}},
                        {0.1, "big.png", {300, 200}},     {0.2, "Phase1_umbrella.png", {100, 140}},
                        {0.15, "big.png", {300, 200}},    {0.3, "Phase1_umbrella.png", {100, 140}}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.seconds);
    // update takes the progress from 0 to 1, not seconds: 0.15 s of 0.3 s is 0.5, inside the
    // second of three frames.
    a->update(float(st.seconds / 0.3));
    // addImage gives back the cached texture for a known name, so comparing pointers is enough.
    EXPECT_EQ(s->getTexture(), c.addImage(st.picture));
    EXPECT_EQ(s->getContentSize(), st.size);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, st.size.width, st.size.height));
  }
  a->stop();
  EXPECT_EQ(s->getTexture(), c.addImage("Phase1_umbrella.png"));  // no restore
  EXPECT_EQ(s->getPosition(), Vec2(7, 8));
}

}  // namespace
