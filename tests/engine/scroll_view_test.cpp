/*
 * Checks how a scroll view places and clips its content, first through recorded draw calls and
 * then through real pixels. The first fixture runs a fresh scene under the global director; its
 * clip tests draw that scene into a recording context and compare the clip rectangles with ones
 * worked out by hand. The second fixture needs no scene: it visits a panel directly on a headless
 * renderer, once for each renderer kind, and compares the red pixels with an expected box. Both
 * fixtures reset the director before and after a test, since it is shared state.
 */
#include <gtest/gtest.h>

#include "core/director.h"
#include "core/scene.h"
#include "engine/recording_context.h"
#include "gfx/scroll_view.h"
#include "input/dispatcher.h"

using tide::Director;
using tide::Rect;
using tide::ScrollView;
using tide::Size;
using tide::Vec2;
using tide::testing::RecordingContext;

namespace {

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    scene_ = tide::Scene::create();
    Director::get().runWithScene(scene_);
    // The scene is entered during this first frame, so each test body starts with it running.
    Director::get().stepFrame();
  }
  void TearDown() override { Director::reset(); }
  // A panel holding a 430 x 450 window at (100, -100) with one colour block in it.
  ScrollView* panelWithWindow(tide::Node*& panel) {
    // The panel keeps its default place in the scene, so the window's (100, -100) is also its
    // world position until a test moves the panel.
    panel = tide::Node::create();
    scene_->addChild(panel);
    ScrollView* sv = ScrollView::create({430, 450});
    sv->setPosition(100, -100);
    panel->addChild(sv);
    // At 2000 wide the block reaches far past the 430 of the window, so there is something for the
    // clip to cut.
    sv->getContainer()->addChild(tide::LayerColor::create({255, 0, 0, 255}, 2000, 50));
    return sv;
  }
  static void expectRect(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.minX(), b.minX(), 1e-3);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
  }
  tide::Scene* scene_ = nullptr;
};

TEST_F(ScrollViewTest, DefaultsAndNoListener) {
  ScrollView* sv = ScrollView::create();
  EXPECT_EQ(sv->getViewSize(), Size(200, 200));
  EXPECT_EQ(sv->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(sv->isTouchEnabled());
  ASSERT_NE(sv->getContainer(), nullptr);
  EXPECT_EQ(sv->getContainer()->getParent(), sv);
  scene_->addChild(sv);
  sv->setTouchEnabled(false);
  EXPECT_FALSE(sv->isTouchEnabled());
  sv->setTouchEnabled(true);
  // A frame is stepped before looking, so a listener registered only during a frame would be found
  // too.
  Director::get().stepFrame();
  EXPECT_TRUE(Director::get().dispatcher().listenersFor(sv).empty());
  EXPECT_TRUE(Director::get().dispatcher().listenersFor(sv->getContainer()).empty());

  // A drag across the window leaves the container where it was.
  sv->setContentOffset({-450, 0});
  auto& d = Director::get().dispatcher();
  // A touch carries its point twice, the second time with y mirrored: 50 + 718 and 60 + 708 both
  // make 768. Each phase gets a frame of its own.
  d.queueTouch(tide::TouchPhase::Began, {0, {50, 50}, {50, 718}});
  Director::get().stepFrame();
  d.queueTouch(tide::TouchPhase::Moved, {0, {150, 60}, {150, 708}});
  Director::get().stepFrame();
  d.queueTouch(tide::TouchPhase::Ended, {0, {150, 60}, {150, 708}});
  Director::get().stepFrame();
  EXPECT_EQ(sv->getContentOffset(), Vec2(-450, 0));
}

TEST_F(ScrollViewTest, ContainerOffsetAndContentSize) {
  tide::Node* own = tide::Node::create();
  ScrollView* sv = ScrollView::create({430, 450}, own);
  EXPECT_EQ(sv->getContainer(), own);
  sv->setContentSize({1200, 450});
  EXPECT_EQ(own->getContentSize(), Size(1200, 450));
  EXPECT_EQ(sv->getContentSize(), Size(1200, 450));
  sv->setContentOffset({-430, 0});
  EXPECT_EQ(own->getPosition(), Vec2(-430, 0));
  // A new container replaces the old one.
  tide::Node* next = tide::Node::create();
  sv->setContainer(next);
  EXPECT_EQ(own->getParent(), nullptr);
  EXPECT_EQ(sv->getContainer(), next);
  // The old container must have left the child list, or this would be 2.
  EXPECT_EQ(sv->getChildrenCount(), 1u);
}

// The clip is the bounds of the window taken through the full world transform.
TEST_F(ScrollViewTest, ClipsItsSubtreeToTheWindowThroughTheWorldTransform) {
  // Scaled: x is 10 + 0.5 * 100 = 60 and y is 20 + 2 * -100 = -180, with a size of 430 * 0.5 by
  // 450 * 2. Turned: node rotation runs clockwise, so (x, y) goes to (y, -x); the corners (100,
  // -100) and (530, 350) land on (-100, -100) and (350, -530), which swaps width and height.
  struct Case {
    const char* what;
    Vec2 panelAt;
    float scaleX, scaleY, rotation;
    Vec2 anchor;  // the scroll view's; ignored for its position
    Rect clip;
  } cases[] = {
      {"plain", {0, 0}, 1, 1, 0, {0, 0}, {100, -100, 430, 450}},
      {"slid", {518, 131}, 1, 1, 0, {0, 0}, {618, 31, 430, 450}},
      {"anchor ignored", {518, 131}, 1, 1, 0, {0.5f, 0.5f}, {618, 31, 430, 450}},
      {"scaled", {10, 20}, 0.5f, 2, 0, {0, 0}, {60, -180, 215, 900}},
      {"turned", {0, 0}, 1, 1, 90, {0, 0}, {-100, -530, 450, 430}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    tide::Node* panel = nullptr;
    ScrollView* sv = panelWithWindow(panel);
    panel->setPosition(c.panelAt);
    panel->setScale(c.scaleX, c.scaleY);
    panel->setRotation(c.rotation);
    sv->setAnchorPoint(c.anchor);
    RecordingContext ctx;
    Director::get().drawScene(ctx);
    ASSERT_EQ(ctx.pushes.size(), 1u);
    expectRect(ctx.pushes[0], c.clip);
    ASSERT_EQ(ctx.draws.size(), 1u);
    ASSERT_TRUE(ctx.draws[0].clip.has_value());
    expectRect(*ctx.draws[0].clip, c.clip);
    // Every pushed clip must have been popped again by the end of the draw.
    EXPECT_EQ(ctx.depth(), 0u);
    // Without this the next case would draw two windows and fail the count of one push.
    panel->removeFromParent();
  }
}

TEST_F(ScrollViewTest, NestedWindowsIntersectAndAScaleZeroPanelShowsNothing) {
  tide::Node* panel = nullptr;
  ScrollView* outer = panelWithWindow(panel);  // (100, -100) 430 x 450
  ScrollView* inner = ScrollView::create({100, 1000});
  inner->setPosition(400, 0);
  outer->getContainer()->addChild(inner);
  inner->getContainer()->addChild(tide::LayerColor::create({0, 255, 0, 255}, 50, 50));
  // Drawn after the window: nothing else is clipped.
  scene_->addChild(tide::LayerColor::create({0, 0, 255, 255}, 10, 10));

  RecordingContext ctx;
  Director::get().drawScene(ctx);
  ASSERT_EQ(ctx.draws.size(), 3u);
  // The inner window spans x 500 to 600 and y -100 to 900 in the world, the outer one x 100 to 530
  // and y -100 to 350. What they share is 30 wide and 450 high.
  expectRect(*ctx.draws[1].clip, {500, -100, 30, 450});
  EXPECT_FALSE(ctx.draws[2].clip.has_value());

  struct Case {
    // One axis at scale 0 is enough to hide the panel: no clip is pushed and neither of its two
    // blocks is drawn.
    float sx, sy;
  } hidden[] = {{0, 0}, {0, 1}, {1, 0}};
  for (auto& h : hidden) {
    panel->setScale(h.sx, h.sy);
    RecordingContext none;
    Director::get().drawScene(none);
    EXPECT_TRUE(none.pushes.empty());
    EXPECT_EQ(none.draws.size(), 1u);  // only the block outside the panel
  }
  panel->setScale(1);
  // A window without width hides its content as well, the nested window included.
  outer->setViewSize({0, 450});
  RecordingContext empty;
  Director::get().drawScene(empty);
  EXPECT_EQ(empty.draws.size(), 1u);
}

}  // namespace

// ---- pixels, on both renderers ----------------------------------------------------------

#include "gfx/sdl_render_context.h"
#include "gfx_support.h"

namespace {

class ScrollViewPixels : public ::testing::TestWithParam<tide::RendererKind> {
 protected:
  void SetUp() override {
    Director::reset();
    ctx_ = tide::SdlRenderContext::createHeadless(GetParam(), 40, 40);
    // A skip in SetUp keeps the test body from running, so the tests can use ctx_ without a null
    // check.
    if (!ctx_) GTEST_SKIP() << "no renderer of this kind";
  }
  void TearDown() override {
    Director::reset();
    ctx_.reset();
  }
  // A red 64 x 64 block seen through a 16 x 16 window at (8, 8) of a panel; the
  // panel drawn on a black 40 x 40 screen. Returns which pixels are red, by
  // design point (row 0 at the bottom).
  std::vector<bool> redPixels(float panelScale, Vec2 offset) {
    tide::Node* panel = tide::Node::create();
    panel->setScale(panelScale);
    ScrollView* sv = ScrollView::create({16, 16});
    sv->setPosition(8, 8);
    sv->setContentOffset(offset);
    sv->getContainer()->addChild(tide::LayerColor::create({255, 0, 0, 255}, 64, 64));
    panel->addChild(sv);
    ctx_->beginScreen(40, 40, {0, 0, 0, 255});
    // The panel belongs to no scene; a default draw state stands for an unclipped, untransformed
    // start.
    panel->visit(*ctx_, tide::DrawState{});
    std::vector<uint8_t> px(40 * 40 * 4);
    std::vector<bool> red(40 * 40, false);
    EXPECT_TRUE(ctx_->readPixels(40, 40, px.data()));
    // Screen row r is stored as row 39 - r, so the window's lowest line, y = 8, is read from
    // screen row 31. Only the first of a pixel's four bytes is looked at.
    for (int row = 0; row < 40; ++row)  // screen rows run top-down
      for (int x = 0; x < 40; ++x) red[(39 - row) * 40 + x] = px[(row * 40 + x) * 4] > 128;
    return red;
  }
  std::unique_ptr<tide::SdlRenderContext> ctx_;
};

TEST_P(ScrollViewPixels, OnlyTheWindowShowsItsContent) {
  // With offset (10, 0) the block starts at 8 + 10 = 18 and the window still ends at 24. With
  // offset (-30, -30) it runs from -22 to 42 and fills the window. Scale 1.5 turns the edges 8 and
  // 24 into 12 and 36.
  struct Case {
    const char* what;
    float scale;
    Vec2 offset;
    int x0, y0, x1, y1;  // red region, exclusive ends; empty when x0 == x1
  } cases[] = {
      {"window", 1, {0, 0}, 8, 8, 24, 24},
      {"scrolled content stays inside", 1, {-30, -30}, 8, 8, 24, 24},
      {"content partly out of view", 1, {10, 0}, 18, 8, 24, 24},
      {"scaled panel", 1.5f, {0, 0}, 12, 12, 36, 36},
      {"scale 0", 0, {0, 0}, 0, 0, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> red = redPixels(c.scale, c.offset);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        bool want = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        // Every wrong pixel is counted, but only the first three are reported, which keeps a
        // broken render from flooding the log.
        if (red[y * 40 + x] != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScrollViewPixels, gfxtest::bothRenderers(),
                         gfxtest::rendererName);

}  // namespace
