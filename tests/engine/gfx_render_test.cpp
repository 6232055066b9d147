// Pixels drawn by both renderers (OpenGL on Mesa offscreen, and software):
// unscaled, unrotated pictures drawn 1:1 come out exact; render textures keep
// their rows bottom-first and composite semi-transparent pixels without darkening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/scene.h"
#include "gfx/render_texture.h"
#include "gfx/sdl_render_context.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx_support.h"

using namespace tide;
using gfxtest::Px;

namespace {

constexpr Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0}, kGrey{90, 90, 90, 255};

// 4 x 3 picture, row 0 at the top: distinct opaque colours, two transparent pixels.
Px sample(int x, int y) {
  if ((x == 3 && y == 0) || (x == 0 && y == 2)) return kClear;
  return Px{uint8_t(40 * x + 10), uint8_t(60 * y + 20), uint8_t(x == y ? 255 : 7), 255};
}

class RenderTest : public gfxtest::PictureTest,
                   public ::testing::WithParamInterface<RendererKind> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (GetParam() == RendererKind::OpenGL && SdlRenderContext::openGLDisabled())
      GTEST_SKIP() << "OpenGL switched off by BV_RENDERER";
    ctx_ = SdlRenderContext::createHeadless(GetParam(), 64, 64);
    ASSERT_NE(ctx_, nullptr) << "no renderer of this kind";
    ASSERT_EQ(SdlRenderContext::current(), ctx_.get());
  }
  void TearDown() override {
    TextureCache::get().removeAllTextures();
    Director::reset();  // drops autoreleased nodes before the renderer goes
    ctx_.reset();
    PictureTest::TearDown();
  }

  Texture2D* texture(int w, int h, const std::vector<uint8_t>& rgba) {
    auto* t = new Texture2D();
    EXPECT_TRUE(t->initWithData(rgba.data(), rgba.size(), PixelFormat::RGBA8888, w, h,
                                Size(float(w), float(h))));
    t->autorelease();
    return t;
  }
  Texture2D* sampleTexture() { return texture(4, 3, gfxtest::picture(4, 3, sample)); }

  // Canvas pixels read back bottom-first, so pixel(x, y) is visit point (x, y).
  struct Canvas {
    std::vector<uint8_t> px;
    int w = 0;
    Px operator()(int x, int y) const { return gfxtest::at(px.data(), w, x, y); }
  };
  Canvas read(RenderTexture* rt, bool flip = false) {
    Canvas c;
    c.w = rt->pixelsWide();
    Image* img = rt->newImage(flip);
    EXPECT_NE(img, nullptr);
    if (img) {
      c.px.assign(img->getData(), img->getData() + img->getDataLen());
      img->release();
    }
    return c;
  }
  RenderTexture* canvas(int w, int h, Px fill) {
    RenderTexture* rt = RenderTexture::create(float(w), float(h));
    EXPECT_NE(rt, nullptr);
    rt->clear(fill.r / 255.f, fill.g / 255.f, fill.b / 255.f, fill.a / 255.f);
    return rt;
  }
  Sprite* placed(Texture2D* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    return s;
  }

  std::unique_ptr<SdlRenderContext> ctx_;
};

TEST_P(RenderTest, PicturesDrawnOneToOneAreExact) {
  RenderTexture* rt = canvas(8, 6, kBlue);
  rt->visit(placed(sampleTexture(), 1, 1));
  Canvas c = read(rt);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      Px want = kBlue;
      int px = x - 1, py = 3 - y;  // picture row 0 is the top row, drawn at canvas y = 3
      if (px >= 0 && px < 4 && py >= 0 && py < 3 && sample(px, py).a == 255) want = sample(px, py);
      EXPECT_EQ(c(x, y), want) << "at " << x << "," << y;
    }
}

// Each variant shows picture pixel src(x, y) at canvas pixel (x, y) counted from
// the sprite's lower-left, rows of the sprite counted from its top.
struct Variant {
  const char* name;
  Rect rect;
  bool flipX, flipY;
  Color3B tint;
  int w, h;
  Px (*expect)(int x, int row, Color3B tint);
};
Px tinted(Px p, Color3B t) {
  return {uint8_t(p.r * t.r / 255), uint8_t(p.g * t.g / 255), uint8_t(p.b * t.b / 255), p.a};
}
const Variant kVariants[] = {
    {"whole", Rect(0, 0, 4, 3), false, false, {255, 255, 255}, 4, 3,
     [](int x, int r, Color3B) { return sample(x, r); }},
    {"rect from the top-left", Rect(1, 0, 2, 2), false, false, {255, 255, 255}, 2, 2,
     [](int x, int r, Color3B) { return sample(x + 1, r); }},
    {"flip x", Rect(0, 0, 4, 3), true, false, {255, 255, 255}, 4, 3,
     [](int x, int r, Color3B) { return sample(3 - x, r); }},
    {"flip y", Rect(0, 0, 4, 3), false, true, {255, 255, 255}, 4, 3,
     [](int x, int r, Color3B) { return sample(x, 2 - r); }},
    {"flip both on a rect", Rect(1, 1, 3, 2), true, true, {255, 255, 255}, 3, 2,
     [](int x, int r, Color3B) { return sample(3 - x, 2 - r); }},
    {"tint multiplies rgb", Rect(0, 0, 4, 3), false, false, {255, 0, 255}, 4, 3,
     [](int x, int r, Color3B t) { return tinted(sample(x, r), t); }},
};

TEST_P(RenderTest, RectsFlipsAndTint) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    RenderTexture* rt = canvas(6, 5, kGrey);
    Sprite* s = Sprite::createWithTexture(sampleTexture(), v.rect);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(1, 1);
    s->setFlippedX(v.flipX);
    s->setFlippedY(v.flipY);
    s->setColor(v.tint);
    EXPECT_EQ(s->getContentSize(), v.rect.size);
    rt->visit(s);
    Canvas c = read(rt);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        int sx = x - 1, row = v.h - 1 - (y - 1);
        Px want = kGrey;
        if (sx >= 0 && sx < v.w && row >= 0 && row < v.h) {
          Px p = v.expect(sx, row, v.tint);
          if (p.a == 255) want = p;
        }
        EXPECT_EQ(c(x, y), want) << "at " << x << "," << y;
      }
  }
}

TEST_P(RenderTest, QuarterTurnsKeepTheirOrientation) {
  // Quadrants of an 8 x 8 picture: top-left red, top-right green, bottom-left
  // blue, bottom-right white. A clockwise quarter turn moves each one on.
  Texture2D* t = texture(8, 8, gfxtest::picture(8, 8, [](int x, int y) {
    return y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
  }));
  struct Case { float degrees; Px topLeft, topRight, bottomLeft, bottomRight; };
  const Case cases[] = {{0, kRed, kGreen, kBlue, kWhite},
                        {90, kBlue, kRed, kWhite, kGreen},
                        {180, kWhite, kBlue, kGreen, kRed},
                        {-90, kGreen, kWhite, kRed, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    RenderTexture* rt = canvas(8, 8, kClear);
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(4, 4);
    s->setRotation(c.degrees);
    rt->visit(s);
    Canvas px = read(rt);
    EXPECT_EQ(px(2, 5), c.topLeft);
    EXPECT_EQ(px(5, 5), c.topRight);
    EXPECT_EQ(px(2, 2), c.bottomLeft);
    EXPECT_EQ(px(5, 2), c.bottomRight);
  }
}

TEST_P(RenderTest, ZeroOpacityNoTextureAndHiddenDrawNothing) {
  RenderTexture* rt = canvas(4, 3, kGrey);
  Sprite* hidden = placed(sampleTexture(), 0, 0);
  hidden->setOpacity(0);
  rt->visit(hidden);
  Sprite* none = Sprite::createWithTexture(nullptr);
  none->setTextureRect(Rect(0, 0, 4, 3));
  rt->visit(none);
  Sprite* invisible = placed(sampleTexture(), 0, 0);
  invisible->setVisible(false);
  rt->visit(invisible);
  Canvas c = read(rt);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(c(x, y), kGrey);
}

TEST_P(RenderTest, SwapKeepsTheRectAndLeavesTheRestTransparent) {
  RenderTexture* rt = canvas(6, 5, kGrey);
  Sprite* s = placed(sampleTexture(), 1, 1);
  s->setScale(1);
  Texture2D* small = texture(2, 2, gfxtest::picture(2, 2, [](int x, int) { return x ? kGreen : kRed; }));
  s->setTexture(small);
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 3));
  EXPECT_EQ(s->getContentSize(), Size(4, 3));
  rt->visit(s);
  Canvas c = read(rt);
  // The sprite covers canvas x 1..4, y 1..3; the picture's 2 x 2 sits at its top-left.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      int sx = x - 1, row = 3 - y;  // row 0 of the sprite is canvas y = 3
      Px want = kGrey;
      if (sx >= 0 && sx < 2 && row >= 0 && row < 2) want = sx ? kGreen : kRed;
      EXPECT_EQ(c(x, y), want) << "at " << x << "," << y;
    }
}

TEST_P(RenderTest, CanvasReadBackWithAndWithoutFlip) {
  // A 4 x 3 canvas: bottom row red, middle green, top white.
  RenderTexture* rt = canvas(4, 3, kClear);
  std::vector<uint8_t> rows = gfxtest::picture(4, 3, [](int, int y) {
    return y == 0 ? kWhite : y == 1 ? kGreen : kRed;
  });
  rt->visit(placed(texture(4, 3, rows), 0, 0));
  Canvas bottomFirst = read(rt, false), topFirst = read(rt, true);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(bottomFirst(x, 0), kRed);
    EXPECT_EQ(bottomFirst(x, 2), kWhite);
    EXPECT_EQ(topFirst(x, 0), kWhite);
    EXPECT_EQ(topFirst(x, 1), kGreen);
    EXPECT_EQ(topFirst(x, 2), kRed);
  }
}

TEST_P(RenderTest, SpriteOnCanvasMeasuresRectsFromTheBottom) {
  RenderTexture* rt = canvas(4, 3, kClear);
  rt->visit(placed(texture(4, 3, gfxtest::picture(4, 3, [](int x, int y) {
                                    return y == 2 ? (x < 2 ? kRed : kGreen) : kWhite;
                                  })),
                   0, 0));
  // Rect (0, 0, 2, 1) of the canvas texture is its bottom-left two pixels: red.
  RenderTexture* out = canvas(2, 1, kClear);
  Sprite* piece = Sprite::createWithTexture(rt->getTexture(), Rect(2, 0, 2, 1));
  piece->setAnchorPoint(Vec2(0, 0));
  out->visit(piece);
  Canvas c = read(out);
  EXPECT_EQ(c(0, 0), kGreen);
  EXPECT_EQ(c(1, 0), kGreen);
  // The render texture's own display is upright: drawn into a canvas it copies it.
  RenderTexture* copy = canvas(4, 3, kClear);
  rt->setPosition(2, 1.5f);
  copy->visit(rt);
  Canvas a = read(rt), b = read(copy);
  EXPECT_EQ(a.px, b.px);
}

TEST_P(RenderTest, SemiTransparentPixelsDoNotDarken) {
  const Px half{200, 100, 50, 128};
  Texture2D* t = texture(1, 1, gfxtest::picture(1, 1, [&](int, int) { return half; }));
  RenderTexture* rt = canvas(1, 1, kClear);
  rt->visit(placed(t, 0, 0));
  auto near = [](Px a, Px b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 &&
           std::abs(a.a - b.a) <= 2;
  };
  Px once = read(rt)(0, 0);
  EXPECT_TRUE(near(once, half)) << once;
  // Drawing twice blends twice: alpha grows, colour stays.
  rt->visit(placed(t, 0, 0));
  Px twice = read(rt)(0, 0);
  EXPECT_TRUE(near(twice, Px{200, 100, 50, 192})) << twice;
  // A canvas drawn into another canvas keeps its colour too.
  RenderTexture* other = canvas(1, 1, kClear);
  RenderTexture* first = canvas(1, 1, kClear);
  first->visit(placed(t, 0, 0));
  first->setPosition(0.5f, 0.5f);
  other->visit(first);
  Px copied = read(other)(0, 0);
  EXPECT_TRUE(near(copied, half)) << copied;
  // A render texture shown at half opacity fades, without darkening either.
  RenderTexture* red = canvas(1, 1, kRed);
  red->setPosition(0.5f, 0.5f);
  red->setOpacity(128);
  RenderTexture* faded = canvas(1, 1, kClear);
  faded->visit(red);
  Px f = read(faded)(0, 0);
  EXPECT_TRUE(near(f, Px{255, 0, 0, 128})) << f;
}

TEST_P(RenderTest, VisitIgnoresAncestorsButCountsOwnVisibility) {
  Node* parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(3);
  parent->setRotation(30);
  parent->setOpacity(10);
  parent->setCascadeOpacityEnabled(true);
  parent->setVisible(false);
  Node* holder = Node::create();
  holder->setPosition(1, 1);
  parent->addChild(holder);
  Sprite* s = placed(sampleTexture(), 1, 0);  // descendants keep their transforms
  holder->addChild(s);
  RenderTexture* rt = canvas(8, 6, kBlue);
  rt->visit(holder);
  Canvas c = read(rt);
  EXPECT_EQ(c(2, 3), sample(0, 0));
  EXPECT_EQ(c(3, 1), sample(1, 2));
  holder->setVisible(false);
  RenderTexture* none = canvas(8, 6, kBlue);
  none->visit(holder);
  EXPECT_EQ(read(none)(2, 3), kBlue);
}

TEST_P(RenderTest, ClipsLimitDrawing) {
  RenderTexture* rt = canvas(4, 3, kClear);
  Texture2D* red = texture(4, 3, gfxtest::picture(4, 3, [](int, int) { return kRed; }));
  rt->begin();
  ctx_->pushClip(Rect(1, 1, 2, 1));
  rt->visit(placed(red, 0, 0));
  ctx_->popClip();
  rt->end();
  Canvas c = read(rt);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(c(x, y), (y == 1 && (x == 1 || x == 2)) ? kRed : kClear) << x << "," << y;
}

TEST_P(RenderTest, SavedPngsRoundTrip) {
  RenderTexture* rt = canvas(4, 3, kClear);
  rt->visit(placed(sampleTexture(), 0, 0));
  Canvas upright = read(rt, true);
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    lines_.clear();
    ASSERT_TRUE(rt->saveToFile("Image_Save.png", alpha));
    EXPECT_TRUE(logged("Image_Save.png"));
    std::vector<std::string> saves = records("rendertexture");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].find(std::string("\"w\":4,\"h\":3,\"alpha\":") + (alpha ? "true" : "false") +
                            ",\"result\":true"),
              std::string::npos)
        << saves[0];
    Image img;
    ASSERT_TRUE(img.initWithImageFile(Files::get().writablePath() + "Image_Save.png"));
    ASSERT_EQ(img.getWidth(), 4);
    ASSERT_EQ(img.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        Px want = upright(x, y);
        if (!alpha) want.a = 255;
        EXPECT_EQ(gfxtest::at(img.getData(), 4, x, y), want) << x << "," << y;
      }
  }
}

TEST_P(RenderTest, ScreenshotShowsTheRunningSceneUpright) {
  Scene* scene = Scene::create();
  LayerColor* bg = LayerColor::create(Color4B{0, 0, 255, 255});
  scene->addChild(bg);
  Texture2D* t = texture(2, 2, gfxtest::picture(2, 2, [](int, int y) { return y ? kGreen : kRed; }));
  scene->addChild(placed(t, 0, 0));  // lower-left corner of the screen
  Director::get().runWithScene(scene);
  Director::get().stepFrame();
  std::string file = path("shot.png");
  ASSERT_TRUE(saveScreenshot(file));
  Image img;
  ASSERT_TRUE(img.initWithImageFile(file));
  ASSERT_EQ(img.getWidth(), 1024);
  ASSERT_EQ(img.getHeight(), 768);
  EXPECT_EQ(gfxtest::at(img.getData(), 1024, 0, 767), kGreen);  // bottom row: the picture's lower row
  EXPECT_EQ(gfxtest::at(img.getData(), 1024, 1, 766), kRed);
  EXPECT_EQ(gfxtest::at(img.getData(), 1024, 2, 767), kBlue);
  EXPECT_EQ(gfxtest::at(img.getData(), 1024, 512, 0), kBlue);
}

// Consecutive draws of one picture with one blend go out together, in their
// order; small pictures share pages, so they merge too; a picture of its own
// (here too tall to share) splits the run.
TEST_P(RenderTest, DrawsOfOnePictureMergeAndKeepTheirOrder) {
  Texture2D* red = texture(2, 2, gfxtest::picture(2, 2, [](int, int) { return kRed; }));
  Texture2D* green = texture(2, 2, gfxtest::picture(2, 2, [](int, int) { return kGreen; }));
  Texture2D* tall = texture(2, 300, gfxtest::picture(2, 300, [](int, int) { return kWhite; }));
  struct Case {
    const char* what;
    std::vector<Texture2D*> order;  // each drawn one unit right of the one before
    std::size_t calls;              // on OpenGL
  };
  const Case cases[] = {
      {"one picture five times", {red, red, red, red, red}, 1},
      {"two small pictures alternating", {red, green, red, green}, 1},
      {"a picture of its own between", {red, green, tall, red, tall, tall}, 4},
  };
  auto colour = [&](Texture2D* t) { return t == red ? kRed : t == green ? kGreen : kWhite; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderTexture* rt = canvas(12, 4, kBlue);
    Node* root = Node::create();
    for (std::size_t i = 0; i < c.order.size(); ++i) root->addChild(placed(c.order[i], float(i), 1));
    const uint64_t before = ctx_->geometryCalls();
    rt->visit(root);
    if (GetParam() == RendererKind::OpenGL) {
      EXPECT_EQ(ctx_->geometryCalls() - before, c.calls);
    }
    Canvas px = read(rt);
    // Each picture covers x .. x + 1; the later one wins where two overlap.
    for (std::size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(px(int(i), 1), colour(c.order[i])) << i;
    EXPECT_EQ(px(int(c.order.size()), 1), colour(c.order.back()));
    EXPECT_EQ(px(int(c.order.size()) + 1, 1), kBlue);
  }
}

// A picture in a shared page samples as one of its own would: scaled and
// turned, its edges show nothing of the pictures beside it in the page.
TEST_P(RenderTest, APictureInASharedPageShowsNothingOfItsNeighbours) {
  std::vector<std::vector<uint8_t>> results;
  for (Px neighbour : {Px{255, 0, 255, 255}, Px{0, 255, 255, 255}}) {
    ctx_.reset();
    ctx_ = SdlRenderContext::createHeadless(GetParam(), 64, 64);
    ASSERT_NE(ctx_, nullptr);
    Texture2D* before = texture(3, 3, gfxtest::picture(3, 3, [&](int, int) { return neighbour; }));
    Texture2D* pic = sampleTexture();
    Texture2D* after = texture(3, 3, gfxtest::picture(3, 3, [&](int, int) { return neighbour; }));
    RenderTexture* rt = canvas(24, 24, kGrey);
    Node* root = Node::create();
    root->addChild(placed(before, 0, 20));  // placed in the page in this order
    Sprite* s = placed(pic, 4, 3);
    s->setScale(3.5f);
    s->setRotation(10);
    root->addChild(s);
    root->addChild(placed(after, 20, 20));
    rt->visit(root);
    Canvas c = read(rt);
    // Only the middle picture's area: the neighbours themselves differ.
    std::vector<uint8_t> middle;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 20; ++x) {
        Px p = c(x, y);
        middle.insert(middle.end(), {p.r, p.g, p.b, p.a});
      }
    results.push_back(middle);
    TextureCache::get().removeAllTextures();
    Director::reset();
  }
  EXPECT_EQ(results[0], results[1]);
}

// A picture drawn in two contexts and then gone leaves nothing behind that a
// new picture (likely at the same address) could be taken for.
TEST_P(RenderTest, ANewPictureNeverShowsAGoneOnesPixels) {
  auto solid = [](Px c) {
    auto* t = new Texture2D();
    std::vector<uint8_t> px = gfxtest::picture(2, 2, [c](int, int) { return c; });
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, 2, 2, Size(2, 2));
    return t;
  };
  auto drawOnce = [&](Texture2D* t) {
    RenderTexture* rt = canvas(4, 4, kBlue);
    Sprite* s = placed(t, 1, 1);
    rt->visit(s);
    Px p = read(rt)(1, 1);
    AutoreleasePool::get().drain();
    return p;
  };
  Texture2D* first = solid(kRed);
  EXPECT_EQ(drawOnce(first), kRed);  // in this test's context
  auto other = SdlRenderContext::createHeadless(GetParam(), 16, 16);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(drawOnce(first), kRed);  // and in another one
  first->release();
  other.reset();
  Texture2D* second = solid(kGreen);
  EXPECT_EQ(drawOnce(second), kGreen);
  second->release();
}

// A node drawing one picture, changing its pixels, and drawing it again.
class RepaintingNode : public Node {
 public:
  Texture2D* picture = nullptr;
  std::vector<uint8_t> next;
  void draw(RenderContext& ctx, const DrawState& self) override {
    ctx.drawQuad(picture, self.world, Rect(0, 0, 2, 2), 0, 1, 1, 0, {255, 255, 255, 255}, kBlendAlpha);
    picture->updateWithData(next.data(), next.size());
    ctx.drawQuad(picture, self.world, Rect(3, 0, 2, 2), 0, 1, 1, 0, {255, 255, 255, 255}, kBlendAlpha);
  }
};

TEST_P(RenderTest, APictureChangedBetweenTwoDrawsShowsEachItsOwnPixels) {
  auto* n = new RepaintingNode();
  n->init();
  n->autorelease();
  n->picture = texture(2, 2, gfxtest::picture(2, 2, [](int, int) { return kRed; }));
  n->next = gfxtest::picture(2, 2, [](int, int) { return kGreen; });
  RenderTexture* rt = canvas(6, 3, kBlue);
  rt->visit(n);
  Canvas px = read(rt);
  EXPECT_EQ(px(0, 0), kRed);
  EXPECT_EQ(px(1, 1), kRed);
  EXPECT_EQ(px(3, 0), kGreen);
  EXPECT_EQ(px(4, 1), kGreen);
  EXPECT_EQ(px(2, 0), kBlue);
}

// A picture given pixels of another size, after it was drawn, shows them whole
// at its new size (a picture too wide for a shared page has its own texture).
TEST_P(RenderTest, APictureGivenAnotherSizeShowsItsNewPixels) {
  struct Case {
    const char* what;
    int h0, h1;
  };
  const Case cases[] = {{"grown", 2, 6}, {"shrunk", 6, 2}};
  constexpr int kWide = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* t = new Texture2D();
    std::vector<uint8_t> before = gfxtest::picture(kWide, c.h0, [](int, int) { return kRed; });
    ASSERT_TRUE(t->initWithData(before.data(), before.size(), PixelFormat::RGBA8888, kWide, c.h0,
                                Size(float(kWide), float(c.h0))));
    RenderTexture* rt = canvas(kWide, 8, kBlue);
    rt->visit(placed(t, 0, 0));
    EXPECT_EQ(read(rt)(kWide / 2, c.h0 - 1), kRed);
    // Rows in green, the bottom one white, so a picture read with the old row
    // length or height shows.
    std::vector<uint8_t> after = gfxtest::picture(kWide, c.h1, [&](int, int y) {
      return y == c.h1 - 1 ? Px{255, 255, 255, 255} : kGreen;
    });
    ASSERT_TRUE(t->initWithData(after.data(), after.size(), PixelFormat::RGBA8888, kWide, c.h1,
                                Size(float(kWide), float(c.h1))));
    rt->clear(0, 0, 1, 1);
    rt->visit(placed(t, 0, 0));
    Canvas px = read(rt);
    for (int x : {0, kWide / 2, kWide - 1}) {
      EXPECT_EQ(px(x, 0), (Px{255, 255, 255, 255})) << x;  // the picture's bottom row
      EXPECT_EQ(px(x, c.h1 - 1), kGreen) << x;
      EXPECT_EQ(px(x, c.h1), kBlue) << x;
    }
    t->release();
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, RenderTest, gfxtest::bothRenderers(),
                         gfxtest::rendererName);

}  // namespace
