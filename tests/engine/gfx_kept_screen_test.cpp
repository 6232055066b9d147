// The screen kept from frame to frame (OpenGL): each frame draws again only
// where its draws differ from the previous frame's, and must show exactly what
// drawing the frame whole shows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "actions/actions.h"
#include "core/scene.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx_support.h"

using namespace tide;

namespace {

constexpr int kW = 160, kH = 120;
constexpr Color4B kBlack{0, 0, 0, 255};

// A patterned picture, so that sampling differences would show; some of its
// pixels see-through unless `opaque`.
std::vector<uint8_t> pattern(int w, int h, int seed, bool opaque = false) {
  return gfxtest::picture(w, h, [seed, opaque](int x, int y) {
    return gfxtest::Px{uint8_t(x * 37 + seed * 50), uint8_t(y * 23 + seed * 90),
                       uint8_t((x ^ y) * 11 + seed),
                       uint8_t(opaque || (x + y + seed) % 5 ? 255 : 90)};
  });
}

class KeptScreenTest : public gfxtest::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (SdlRenderContext::openGLDisabled()) GTEST_SKIP() << "OpenGL switched off by BV_RENDERER";
    ctx_ = SdlRenderContext::createHeadless(RendererKind::OpenGL, kW, kH);
    if (!ctx_) GTEST_SKIP() << "no OpenGL renderer";
    Director::get().setDesignResolutionSize(kW, kH);
    scene_ = Scene::create();
    Director::get().runWithScene(scene_);
    Director::get().stepFrame();
  }
  void TearDown() override {
    if (whole_) whole_->release();
    Director::reset();
    for (Texture2D* t : owned_) t->release();
    TextureCache::get().removeAllTextures();
    ctx_.reset();
    PictureTest::TearDown();
  }

  Texture2D* texture(int w, int h, int seed, bool opaque = false) {
    auto* t = new Texture2D();
    std::vector<uint8_t> px = pattern(w, h, seed, opaque);
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                                Size(float(w), float(h))));
    owned_.push_back(t);
    return t;
  }
  Sprite* sprite(int w, int h, int seed, float x, float y, int z = 0, bool opaque = false) {
    Sprite* s = Sprite::createWithTexture(texture(w, h, seed, opaque));
    s->setPosition(x, y);
    scene_->addChild(s, z);
    return s;
  }

  // One frame on the kept screen, read back (rows top-down).
  std::vector<uint8_t> kept(Color4B clear = kBlack) {
    ctx_->beginScreen(kW, kH, clear);
    Director::get().drawScene(*ctx_);
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, px.data()));
    return px;
  }
  // The same scene drawn whole into a canvas laid out as the screen.
  std::vector<uint8_t> whole(Color4B clear = kBlack) {
    if (!whole_) {
      whole_ = new Texture2D();
      EXPECT_TRUE(whole_->initAsRenderTarget(*ctx_, kW, kH));
    }
    ctx_->pushTarget(whole_, 1, 1, true);
    ctx_->clearTarget(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, 1);
    Director::get().drawScene(*ctx_);
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, px.data()));
    ctx_->popTarget();
    return px;
  }
  // Pixels that differ between the two.
  static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
  }

  std::unique_ptr<SdlRenderContext> ctx_;
  Scene* scene_ = nullptr;
  Texture2D* whole_ = nullptr;
  std::vector<Texture2D*> owned_;
};

constexpr uint64_t kAll = uint64_t(kW) * kH;

TEST_F(KeptScreenTest, EachChangeRedrawsOnlyAroundItAndShowsTheWholeFrame) {
  Sprite* back = sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1);
  Sprite* a = sprite(20, 14, 1, 30.5f, 40.25f);
  Sprite* b = sprite(18, 22, 2, 90, 70);
  Sprite* c = sprite(12, 12, 3, 130, 30);
  Sprite* e = sprite(16, 10, 4, 60, 100);
  ScrollView* view = ScrollView::create({40, 30});
  view->setPosition(100, 80);
  Sprite* inside = Sprite::createWithTexture(texture(30, 30, 5));
  inside->setPosition(20, 15);
  view->getContainer()->addChild(inside);
  scene_->addChild(view);
  Sprite* added = nullptr;
  (void)back;

  enum class Redraw { Nothing, Part, All };
  struct Step {
    const char* what;
    std::function<void()> change;
    Redraw expect;
    Color4B clear = kBlack;
  };
  const std::vector<Step> steps = {
      {"first frame", [] {}, Redraw::All},
      {"nothing changed", [] {}, Redraw::Nothing},
      {"a sprite moved", [&] { a->setPosition(33.5f, 41.75f); }, Redraw::Part},
      {"a sprite turned", [&] { b->setRotation(30); }, Redraw::Part},
      {"a sprite faded", [&] { c->setOpacity(100); }, Redraw::Part},
      {"a sprite added under others",
       [&] {
         added = Sprite::createWithTexture(texture(14, 14, 6));
         added->setPosition(35, 42);
         scene_->addChild(added, -1);
       },
       Redraw::Part},
      {"a sprite removed", [&] { b->removeFromParent(); }, Redraw::Part},
      {"a picture's pixels changed",
       [&] {
         std::vector<uint8_t> px = pattern(16, 10, 9);
         owned_[4]->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, 16, 10, Size(16, 10));
       },
       Redraw::Part},
      {"a clipped child moved", [&] { inside->setPosition(12, 9); }, Redraw::Part},
      {"a sprite hidden", [&] { added->setVisible(false); }, Redraw::Part},
      {"another clear colour", [] {}, Redraw::All, Color4B{20, 40, 60, 255}},
      {"nothing changed again", [] {}, Redraw::Nothing, Color4B{20, 40, 60, 255}},
      {"the screen switched off and on",
       [&] {
         ctx_->setKeptScreen(false);
         ctx_->setKeptScreen(true);
       },
       Redraw::All, Color4B{20, 40, 60, 255}},
  };
  (void)e;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept(s.clear);
    const uint64_t redrawn = ctx_->redrawnPixels();
    EXPECT_EQ(differing(shown, whole(s.clear)), 0);
    switch (s.expect) {
      case Redraw::Nothing: EXPECT_EQ(redrawn, 0u); break;
      case Redraw::Part: EXPECT_GT(redrawn, 0u); EXPECT_LT(redrawn, kAll / 4); break;
      case Redraw::All: EXPECT_EQ(redrawn, kAll); break;
    }
  }
}

// A grid of sprites over the screen: a draw added, gone or moved in the
// middle of the draw order redraws only its own box, not every draw after it.
TEST_F(KeptScreenTest, ADrawAddedGoneOrMovedInTheMiddleRedrawsOnlyItsOwnBox) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1);
  std::vector<Sprite*> grid;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 8; ++c)
      grid.push_back(sprite(12, 12, 1 + (r * 8 + c) % 6, 10.f + 20.f * c, 12.f + 24.f * r));
  Sprite* added = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"one added in the middle",
       [&] {
         added = Sprite::createWithTexture(texture(12, 12, 7));
         added->setPosition(20, 24);
         scene_->addChild(added);
         for (int i = 10; i < int(grid.size()); ++i) grid[std::size_t(i)]->setLocalZOrder(1);
       }},
      {"one gone from the middle", [&] { grid[12]->removeFromParent(); }},
      {"one moved to the end of the draw order", [&] { grid[5]->setLocalZOrder(2); }},
      {"the added one gone", [&] { added->removeFromParent(); }},
  };
  kept();
  kept();
  ASSERT_EQ(ctx_->redrawnPixels(), 0u);
  // The sprite's box with a pixel to spare on each side, once or (old and new) twice.
  constexpr uint64_t kOwnBox = 2 * 14 * 14;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept();
    EXPECT_GT(ctx_->redrawnPixels(), 0u);
    EXPECT_LE(ctx_->redrawnPixels(), kOwnBox);
    EXPECT_EQ(differing(shown, whole()), 0);
  }
}

// Moving, turning, fading sprites and running particles over many frames, over
// a see-through or an opaque background (what lies under an opaque picture is
// not drawn again): every frame equals the whole redraw.
class KeptScreenOverTest : public KeptScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptScreenOverTest, AnimatedSceneMatchesTheWholeRedrawEveryFrame) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1, GetParam());
  // An opaque picture turning in front of the others.
  sprite(30, 24, 7, 70, 60, 5, true)->runAction(RepeatForever::create(RotateBy::create(1.1, 90)));
  for (int i = 0; i < 12; ++i) {
    Sprite* s = sprite(10 + i, 8 + i % 5, i + 1, 12.f + 11.f * i, 20.f + 7.f * (i % 9));
    if (i % 3 == 0) s->runAction(RepeatForever::create(RotateBy::create(0.7, 90)));
    if (i % 3 == 1) s->runAction(RepeatForever::create(Sequence::create(
                        {MoveBy::create(0.4, {9.3f, 4.1f}), MoveBy::create(0.4, {-9.3f, -4.1f})})));
    if (i % 4 == 2) s->runAction(RepeatForever::create(Sequence::create(
                        {FadeTo::create(0.3, 60), FadeTo::create(0.3, 255)})));
  }
  ParticleConfig pc;
  pc.maxParticles = 30;
  pc.rate = 40;
  pc.duration = -1;
  pc.life = 0.6f;
  pc.speed = 50;
  pc.angleVar = 60;
  pc.startSize = 6;
  pc.endSize = 2;
  pc.blend = kBlendAdditive;
  std::vector<uint8_t> dot(8 * 8 * 4, 255);
  pc.textureData = encodePNG(dot.data(), 8, 8, true);
  ParticleSystem* p = ParticleSystem::createWithConfig(pc, "test");
  ASSERT_NE(p, nullptr);
  p->setPosition(80, 40);
  scene_->addChild(p);

  uint64_t redrawn = 0;
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept();
    if (frame > 0) redrawn += ctx_->redrawnPixels();
    ASSERT_EQ(differing(shown, whole()), 0);
  }
  EXPECT_LT(redrawn, kAll * 89);  // not every frame whole
}
INSTANTIATE_TEST_SUITE_P(Background, KeptScreenOverTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Opaque" : "SeeThrough";
                         });

// Another target drawn in the middle of a screen frame: the screen shows what
// was drawn before and after it, and the next frame is right too.
TEST_F(KeptScreenTest, AnotherTargetInTheMiddleOfAFrame) {
  Texture2D* canvas = new Texture2D();
  ASSERT_TRUE(canvas->initAsRenderTarget(*ctx_, 20, 20));
  owned_.push_back(canvas);
  Texture2D* pic = texture(20, 20, 2);
  auto frame = [&](float x) {
    ctx_->beginScreen(kW, kH, kBlack);
    ctx_->drawQuad(pic, Affine{}, Rect(x, 10, 20, 20), 0, 1, 1, 0, Color4B{255, 255, 255, 255},
                   kBlendAlpha);
    ctx_->pushTarget(canvas);
    ctx_->clearTarget(0, 1, 0, 1);
    ctx_->popTarget();
    ctx_->drawQuad(canvas, Affine{}, Rect(x + 40, 10, 20, 20), 0, 0, 1, 1,
                   Color4B{255, 255, 255, 255}, kBlendAlpha);
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, px.data()));
    return px;
  };
  for (float x : {10.f, 10.f, 30.f}) {
    SCOPED_TRACE(x);
    std::vector<uint8_t> px = frame(x);
    const int row = kH - 20;  // design y 20, rows top-down
    EXPECT_EQ(gfxtest::at(px.data(), kW, int(x) + 50, row), (gfxtest::Px{0, 255, 0, 255}));
    EXPECT_NE(gfxtest::at(px.data(), kW, int(x) + 10, row), (gfxtest::Px{0, 0, 0, 255}));
    EXPECT_EQ(gfxtest::at(px.data(), kW, int(x) - 5, row), (gfxtest::Px{0, 0, 0, 255}));
    EXPECT_EQ(ctx_->redrawnPixels(), kAll) << "the frame after another target is drawn whole";
  }
}

// Presenting copies the kept screen to the output the right way up.
TEST_F(KeptScreenTest, PresentShowsTheScreenTheRightWayUp) {
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    ctx_->beginScreen(kW, kH, kBlack);
    ctx_->fillRect(Affine{}, Rect(0, 0, 20, 10), Color4B{255, 0, 0, 255});
    ctx_->fillRect(Affine{}, Rect(kW - 20.f, kH - 10.f, 20, 10), Color4B{0, 255, 0, 255});
    ctx_->present();
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    ASSERT_TRUE(ctx_->readPixels(kW, kH, px.data()));  // the output, top row first
    EXPECT_EQ(gfxtest::at(px.data(), kW, 5, kH - 5), (gfxtest::Px{255, 0, 0, 255}));
    EXPECT_EQ(gfxtest::at(px.data(), kW, kW - 5, 5), (gfxtest::Px{0, 255, 0, 255}));
    EXPECT_EQ(gfxtest::at(px.data(), kW, kW / 2, kH / 2), (gfxtest::Px{0, 0, 0, 255}));
  }
}

// Headless, a present copies to the output only what was drawn since the last
// one: after each present the output shows the whole frame, also after frames
// read but not presented, and after something drawn straight into the output.
TEST_F(KeptScreenTest, EachPresentShowsTheWholeFrame) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1);
  Sprite* a = sprite(20, 14, 1, 30, 40);
  Sprite* b = sprite(18, 22, 2, 120, 80);
  a->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
  b->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.3, {-40, 10}), MoveBy::create(0.3, {40, -10})})));
  auto output = [&] {
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, px.data()));  // after a present: the output
    return px;
  };
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    kept();
    if (frame % 7 == 3) continue;  // read, not presented
    ctx_->present();
    ASSERT_EQ(differing(output(), whole()), 0);
    if (frame % 9 == 5) {  // straight into the output, over what it shows
      ctx_->fillRect(Affine{}, Rect(0, 0, kW, kH), Color4B{255, 0, 255, 255});
      ASSERT_NE(differing(output(), whole()), 0);
    }
  }
}

}  // namespace

// A picture drawn on the screen and let go before the frame is shown (its
// last holder dropped it): the frame still shows it where it was drawn, even
// when its place in a shared page is taken by a picture drawn after it.
TEST_F(KeptScreenTest, APictureLetGoAfterItWasDrawnStillShowsInThatFrame) {
  const Color4B white{255, 255, 255, 255};
  auto solid = [](int w, int h, gfxtest::Px c) {
    auto* t = new Texture2D();
    std::vector<uint8_t> px = gfxtest::picture(w, h, [c](int, int) { return c; });
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                                Size(float(w), float(h))));
    return t;
  };
  const gfxtest::Px red{255, 0, 0, 255}, green{0, 255, 0, 255};
  struct Case {
    const char* what;
    int w, h;           // a picture too big for a shared page has its own texture
    bool drawAnother;  // a new small picture drawn after the first is let go
  };
  const Case cases[] = {
      {"its own texture", 300, 20, false},
      {"a shared page, its place taken", 20, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int frame = 0; frame < 2; ++frame) {
      ctx_->beginScreen(kW, kH, kBlack);
      Texture2D* gone = solid(c.w, c.h, red);
      ctx_->drawQuad(gone, Affine{}, Rect(5, 10, float(c.w), float(c.h)), 0, 1, 1, 0, white,
                     kBlendAlpha);
      gone->release();
      if (c.drawAnother) {
        Texture2D* next = solid(20, 20, green);
        ctx_->drawQuad(next, Affine{}, Rect(5, 80, 20, 20), 0, 1, 1, 0, white, kBlendAlpha);
        owned_.push_back(next);
      }
      std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
      ASSERT_TRUE(ctx_->readPixels(kW, kH, px.data()));
      EXPECT_EQ(gfxtest::at(px.data(), kW, 12, kH - 20), red) << "frame " << frame;
      if (c.drawAnother) {
        EXPECT_EQ(gfxtest::at(px.data(), kW, 12, kH - 90), green);
      }
    }
  }
}

// Draws that stay put are composed once into the still layer, and an area
// starts from it when that gives the same pixels: sprites moving under and
// over still ones, a still one that starts moving, one that goes, one whose
// picture changes, a new clear colour and another layer of stills. Every frame
// equals the whole redraw, and the layer is used.
TEST_F(KeptScreenTest, TheStillLayerGivesTheWholeRedrawsPixels) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -2);  // see-through background
  std::vector<Sprite*> still;
  for (int i = 0; i < 6; ++i) still.push_back(sprite(26, 20, 2 + i, 14.f + 26.f * i, 30.f, -1));
  for (int i = 0; i < 4; ++i) still.push_back(sprite(30, 16, 8 + i, 20.f + 38.f * i, 90.f, 2));
  // Under the row of stills at the bottom and over the one at the top.
  Sprite* under = sprite(16, 16, 12, 10, 90, 1);
  under->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(1.0, {130.f, 6.f}), MoveBy::create(1.0, {-130.f, -6.f})})));
  Sprite* over = sprite(18, 14, 13, 20, 32, 3);
  over->runAction(RepeatForever::create(RotateBy::create(0.9, 90)));
  over->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.8, {110.f, 3.f}), MoveBy::create(0.8, {-110.f, -3.f})})));
  Texture2D* changing = still[2]->getTexture();
  Color4B clear = kBlack;
  struct Event {
    int frame;
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Event> events = {
      {100, "a still sprite starts moving",
       [&] { still[4]->runAction(RepeatForever::create(RotateBy::create(1.3, 90))); }},
      {150, "a still sprite goes", [&] { still[7]->removeFromParent(); }},
      {200, "a still picture changes",
       [&] {
         std::vector<uint8_t> px = pattern(26, 20, 40);
         ASSERT_TRUE(changing->updateWithData(px.data(), px.size()));
       }},
      {250, "a new clear colour", [&] { clear = Color4B{30, 60, 90, 255}; }},
      {300, "more stills", [&] {
         for (int i = 0; i < 3; ++i) sprite(20, 20, 20 + i, 30.f + 50.f * i, 60.f, 4);
       }},
  };
  std::size_t next = 0;
  int layered = 0, layeredAfterLast = 0;
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    if (next < events.size() && events[next].frame == frame) events[next++].apply();
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept(clear);
    layered += ctx_->layeredAreas();
    if (frame > 300) layeredAfterLast += ctx_->layeredAreas();
    ASSERT_EQ(differing(shown, whole(clear)), 0);
  }
  EXPECT_GT(layered, 0);
  EXPECT_GT(layeredAfterLast, 0);  // composed again after the changes
}

// The still layer is there soon after a screen starts, and a draw of it that
// starts moving is taken out of it where it lay: the areas round the mover go
// on starting from the layer (a copy, then the mover) instead of drawing every
// picture under it again until the layer is next composed.
TEST_F(KeptScreenTest, AStillThatStartsMovingLeavesTheRestOfTheLayerOfUse) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -2);  // see-through background
  for (int i = 0; i < 4; ++i) sprite(44, 34, 2 + i, 60.f + 3.f * i, 60.f + 2.f * i, -1);
  Sprite* mover = sprite(24, 18, 7, 62, 62, 1);
  Sprite* spinner = sprite(10, 10, 8, 140, 15, 1);  // far from the rest, moving throughout
  spinner->runAction(RepeatForever::create(RotateBy::create(0.7, 90)));
  int firstLayered = -1;
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 30) mover->runAction(RepeatForever::create(RotateBy::create(1.1, 90)));
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept();
    ASSERT_EQ(differing(shown, whole()), 0);
    if (firstLayered < 0 && ctx_->layeredAreas() > 0) firstLayered = frame;
    if (frame > 31) {
      EXPECT_GT(ctx_->layeredAreas(), 0);
      // The mover's area: copied once, the mover drawn over it, and the spinner's.
      EXPECT_LT(ctx_->drawnPixels(), 5 * ctx_->redrawnPixels() / 2);
    }
  }
  EXPECT_GE(firstLayered, 0);
  EXPECT_LE(firstLayered, 20);  // not a second later
}

// Pictures with see-through margins: where a draw can change pixels is its
// picture's visible box carried through the quad, a texel to spare, so a
// moving picture with wide margins redraws about its visible part only, and
// turning, scaled, half-pixel and wholly see-through ones still give the whole
// redraw's pixels.
TEST_F(KeptScreenTest, SeeThroughMarginsRedrawOnlyTheVisiblePart) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1);
  const auto margined = [&](int w, int h, int margin, int seed) {
    auto* t = new Texture2D();
    std::vector<uint8_t> px = pattern(w, h, seed);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < margin || y < margin || x >= w - margin || y >= h - margin)
          std::memset(&px[(std::size_t(y) * w + x) * 4], 0, 4);
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                                Size(float(w), float(h))));
    owned_.push_back(t);
    Sprite* s = Sprite::createWithTexture(t);
    scene_->addChild(s, 1);
    return s;
  };
  Sprite* wide = margined(60, 50, 22, 1);  // a 16 x 6 middle in a 60 x 50 picture
  wide->setPosition(40, 60);
  kept();
  kept();
  wide->setPosition(41, 60);
  Director::get().stepFrame();
  std::vector<uint8_t> shown = kept();
  EXPECT_GT(ctx_->redrawnPixels(), 0u);
  EXPECT_LE(ctx_->redrawnPixels(), uint64_t(22 * 12));  // old and new, a texel and a pixel to spare
  // The clear colour, the background and the picture, each within the area:
  // the picture's margins and the rest of the background shade nothing.
  EXPECT_GT(ctx_->drawnPixels(), 2 * ctx_->redrawnPixels());
  EXPECT_LE(ctx_->drawnPixels(), 3 * ctx_->redrawnPixels());
  EXPECT_EQ(differing(shown, whole()), 0);

  Sprite* turning = margined(40, 30, 9, 2);
  turning->setPosition(100.5f, 40.5f);
  turning->runAction(RepeatForever::create(RotateBy::create(1.7, 90)));
  Sprite* growing = margined(24, 24, 5, 3);
  growing->setPosition(70.25f, 90.75f);
  growing->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(0.5, 2.3f), ScaleTo::create(0.5, 0.6f)})));
  Sprite* clear = margined(20, 20, 10, 4);  // nothing visible at all
  clear->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.4, {30.f, 7.f}), MoveBy::create(0.4, {-30.f, -7.f})})));
  wide->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.6, {53.3f, 11.1f}), MoveBy::create(0.6, {-53.3f, -11.1f})})));
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    std::vector<uint8_t> px = kept();
    ASSERT_EQ(differing(px, whole()), 0);
  }
}

namespace {

// One draw of separate quads of one picture, as particles and a label's
// glyphs are drawn: each quad a `side`-pixel square at its place.
class Quads : public Node {
 public:
  static Quads* create(Texture2D* t, float side) {
    auto* q = new Quads();
    q->texture_ = t;
    q->side_ = side;
    q->autorelease();
    return q;
  }
  std::vector<Vec2> at;
  void draw(RenderContext& ctx, const DrawState& self) override {
    std::vector<Vertex> v;
    std::vector<int> idx;
    const Color4B c{255, 255, 255, self.opacity};
    for (const Vec2& p : at) {
      const int base = int(v.size());
      v.push_back({self.world.apply(p), c, 0, 1});
      v.push_back({self.world.apply({p.x + side_, p.y}), c, 1, 1});
      v.push_back({self.world.apply({p.x + side_, p.y + side_}), c, 1, 0});
      v.push_back({self.world.apply({p.x, p.y + side_}), c, 0, 0});
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    ctx.drawTriangles(texture_, v.data(), int(v.size()), idx.data(), int(idx.size()),
                      kBlendAlpha);
  }

 private:
  Texture2D* texture_ = nullptr;
  float side_ = 0;
};

}  // namespace

// A draw of separate quads that changes redraws its quads' boxes, not the box
// round them all; over and under other pictures, every frame still gives the
// whole redraw's pixels.
TEST_F(KeptScreenTest, SeparateQuadsInOneDrawRedrawOnlyTheirOwnBoxes) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -1);
  Quads* quads = Quads::create(texture(8, 8, 5), 8);
  quads->at = {{4, 4}, {140, 100}, {70, 10}};
  scene_->addChild(quads);
  sprite(30, 20, 6, 75, 60, 1);  // over them
  sprite(10, 10, 7, -40, 60, 1);  // wholly off the screen: touches no pixel
  Quads* more = Quads::create(texture(6, 6, 8), 6);  // a second such draw after it
  more->at = {{120, 20}, {30, 70}};
  scene_->addChild(more, 2);
  kept();
  kept();
  quads->at[1] = {141, 101};
  Director::get().stepFrame();
  std::vector<uint8_t> shown = kept();
  EXPECT_GT(ctx_->redrawnPixels(), 0u);
  // The draw changed, so each quad's box is drawn again (the two near ones
  // as one area), the moved one's old and new: far less than the 147 x 107
  // box round them all.
  EXPECT_LE(ctx_->redrawnPixels(), 2000u);
  EXPECT_EQ(differing(shown, whole()), 0);

  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    quads->at[0] = {4.f + frame * 1.5f, 4.f + frame * 0.7f};
    quads->at[2] = {70.f - frame * 0.9f, 10.f + frame * 1.3f};  // under the sprite, then out
    if (frame >= 20) quads->setRotation(float(frame - 20) * 1.5f);  // turned quads
    more->at[0] = {120.f - frame * 0.8f, 20.f + frame * 0.4f};
    if (frame == 30) quads->at.push_back({20, 90});
    if (frame == 45) quads->at.erase(quads->at.begin() + 1);
    Director::get().stepFrame();
    std::vector<uint8_t> px = kept();
    ASSERT_EQ(differing(px, whole()), 0);
  }
}

// A picture drawn under a later opaque one is drawn only round that one's
// opaque box: turning under it, moving out from under it and back, the frame
// stays the whole redraw's, and what lies under the box is not drawn.
TEST_F(KeptScreenTest, APictureUnderAnOpaqueOneIsDrawnOnlyRoundIt) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -2);  // see-through background
  Sprite* under = sprite(50, 40, 2, 80.5f, 60.25f, 0);
  under->runAction(RepeatForever::create(RotateBy::create(1.7, 90)));
  sprite(64, 56, 3, 80, 60, 1, true);  // opaque, still, over it
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept();
    ASSERT_EQ(differing(shown, whole()), 0);
    // The background and the opaque picture over the area, and a rim of the
    // turning one; drawn whole under it, the turning one adds most of the area.
    if (frame > 0) {
      EXPECT_LT(ctx_->drawnPixels(), 5 * ctx_->redrawnPixels() / 2);
    }
  }
  under->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.6, {-50.f, 30.f}), MoveBy::create(0.6, {50.f, -30.f})})));
  for (int frame = 0; frame < 80; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    std::vector<uint8_t> shown = kept();
    ASSERT_EQ(differing(shown, whole()), 0);
  }
}

// Where a moving picture paints every pixel opaque, an area that starts from
// the still layer copies only what lies round it: a solid picture, one with a
// see-through rim, a flipped and a scaled one and a faded one (which paints
// nothing opaque) still give the whole redraw's pixels, over and under stills.
TEST_F(KeptScreenTest, APicturePaintedOverIsNotCopiedFromTheLayer) {
  sprite(kW, kH, 0, kW / 2.f, kH / 2.f, -2);  // see-through background
  for (int i = 0; i < 5; ++i) sprite(30, 24, 2 + i, 16.f + 32.f * i, 40.f, -1);
  Sprite* solid = sprite(60, 40, 8, 50, 60, 1, true);
  solid->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(1.5, {30.f, 4.f}), MoveBy::create(1.5, {-30.f, -4.f})})));
  for (int i = 0; i < 70; ++i) {  // long enough for the stills to be composed
    Director::get().stepFrame();
    kept();
  }
  Director::get().stepFrame();
  std::vector<uint8_t> shown = kept();
  EXPECT_EQ(differing(shown, whole()), 0);
  EXPECT_EQ(ctx_->layeredAreas(), 1);
  // The copy is a rim round the picture's middle; without the hole it would
  // be the area again.
  EXPECT_LT(ctx_->drawnPixels(), ctx_->redrawnPixels() * 3 / 2);

  auto* rimmed = new Texture2D();  // opaque inside a see-through rim
  std::vector<uint8_t> px = pattern(40, 30, 9, true);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (x < 3 || y < 2 || x >= 37 || y >= 28) px[(std::size_t(y) * 40 + x) * 4 + 3] = 0;
  ASSERT_TRUE(rimmed->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, 40, 30,
                                   Size(40.f, 30.f)));
  owned_.push_back(rimmed);
  Sprite* rim = Sprite::createWithTexture(rimmed);
  rim->setPosition(110.5f, 70.25f);
  scene_->addChild(rim, 2);
  rim->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.7, {-60.f, -25.f}), MoveBy::create(0.7, {60.f, 25.f})})));
  solid->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(0.5, -1.3f, 0.8f), ScaleTo::create(0.5, 1.f, 1.f)})));
  Sprite* faded = sprite(44, 40, 10, 30, 90, 3, true);
  faded->setOpacity(200);
  faded->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.6, {80.f, -40.f}), MoveBy::create(0.6, {-80.f, 40.f})})));
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    Director::get().stepFrame();
    std::vector<uint8_t> now = kept();
    ASSERT_EQ(differing(now, whole()), 0);
  }
}
