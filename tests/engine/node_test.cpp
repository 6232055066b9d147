// Scene-graph rules: transforms, bounding boxes, conversions, draw order,
// cascade and the lifecycle hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/director.h"
#include "core/node.h"
#include "core/scene.h"

using namespace tide;

namespace {

struct NodeTest : ::testing::Test {
  // The director is a global reached through get(), so without this reset a scene run by one test
  // would still be there for the next.
  void TearDown() override { Director::reset(); }
};

// The default anchor puts the lower-left corner at the position, so an unscaled, unrotated box can
// be read off the arguments. The node comes back unretained: a test that steps a frame has to give
// it a parent first, or it is freed.
Node* makeNode(Vec2 pos, Size size, Vec2 anchor = {0, 0}) {
  Node* n = Node::create();
  n->setContentSize(size);
  n->setAnchorPoint(anchor);
  n->setPosition(pos);
  return n;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.minX(), x, 1e-3);
  EXPECT_NEAR(r.minY(), y, 1e-3);
  EXPECT_NEAR(r.size.width, w, 1e-3);
  EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST_F(NodeTest, BoundingBoxTable) {
  struct Case {
    const char* what;
    Vec2 pos, anchor;
    Size size;
    float sx, sy, rot;
    Rect expected;
  };
  // Scale, mirror and rotation pivot on the anchor, which stays at the position. In the first row
  // the left edge is 100 - 0.5 * 40 = 80; at scale 2 it is 100 - 0.5 * 80 = 60. Mirrored about
  // anchor (0, 0), the box covers x 60 to 100 instead of 100 to 140, and its width stays positive.
  const Case cases[] = {
      {"plain, centred anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 40, 40, 20}},
      {"scaled 2", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 2, 0, {60, 30, 80, 40}},
      {"mirrored x", {100, 50}, {0.5f, 0.5f}, {40, 20}, -1, 1, 0, {80, 40, 40, 20}},
      {"mirrored, off-centre anchor", {100, 50}, {0, 0}, {40, 20}, -1, 1, 0, {60, 50, 40, 20}},
      // A 45-degree turn of a 40 x 40 square grows its box to the diagonal.
      {"rotated 45", {0, 0}, {0.5f, 0.5f}, {40, 40}, 1, 1, 45,
       {-28.28427f, -28.28427f, 56.56854f, 56.56854f}},
      {"scale 0 is a point at the position", {300, 200}, {0.5f, 0.5f}, {40, 20}, 0, 0, 0,
       {300, 200, 0, 0}},
      {"scale x 0 is a vertical line", {300, 200}, {0.5f, 0.5f}, {40, 20}, 0, 1, 0,
       {300, 190, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = makeNode(c.pos, c.size, c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    expectRect(n->getBoundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
               c.expected.size.height);
  }
}

TEST_F(NodeTest, BoxIgnoresParentChildrenAndVisibility) {
  Node* parent = makeNode({500, 500}, {100, 100});
  // The box is in the parent's coordinates, so this scale must not show. In world space it would
  // be (530, 530, 60, 60), since 500 + 3 * 10 = 530.
  parent->setScale(3);
  Node* n = makeNode({10, 10}, {20, 20});
  parent->addChild(n);
  n->addChild(makeNode({1000, 1000}, {500, 500}));  // children do not count
  n->setVisible(false);
  n->setOpacity(0);
  expectRect(n->getBoundingBox(), 10, 10, 20, 20);
}

TEST_F(NodeTest, EdgesAreInclusiveEvenForDegenerateRects) {
  struct Case {
    Rect a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, true},    // touching edges overlap
      {{0, 0, 10, 10}, {10.01f, 0, 5, 5}, false},
      {{5, 5, 0, 0}, {0, 0, 5, 5}, true},       // a point on a corner
      {{5, 5, 0, 0}, {5, 5, 0, 0}, true},       // two equal points
      {{5, 0, 0, 10}, {0, 3, 10, 0}, true},     // crossing lines
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.intersectsRect(c.b), c.overlap);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.overlap);
  }
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.containsPoint({10, 10}));
  EXPECT_TRUE(r.containsPoint({0, 0}));
  EXPECT_FALSE(r.containsPoint({10.001f, 5}));
  EXPECT_TRUE(Rect(3, 4, 0, 0).containsPoint({3, 4}));
}

TEST_F(NodeTest, AnchorIsPivotAndPlacement) {
  // Anchor not ignored: the anchor sits at the position.
  Node* n = makeNode({100, 100}, {40, 20}, {0.5f, 0.5f});
  EXPECT_EQ(n->convertToWorldSpace({20, 10}), Vec2(100, 100));
  // Anchor ignored: the lower-left corner sits at the position at scale 1, and
  // scaling pivots on the anchor.
  Node* m = makeNode({100, 100}, {40, 20}, {0.5f, 0.5f});
  m->setIgnoreAnchorPointForPosition(true);
  EXPECT_EQ(m->convertToWorldSpace({0, 0}), Vec2(100, 100));
  m->setScale(2);
  // Local (20, 10) is the anchor. At scale 1 it lies at (120, 110), and as the pivot it must still
  // be there at scale 2, while the corner moves out to (80, 90).
  Vec2 centre = m->convertToWorldSpace({20, 10});
  EXPECT_NEAR(centre.x, 120, 1e-4);
  EXPECT_NEAR(centre.y, 110, 1e-4);
  // Rotation turns clockwise on screen: +x goes to -y after 90 degrees.
  Node* r = makeNode({0, 0}, {0, 0});
  r->setRotation(90);
  Vec2 p = r->convertToWorldSpace({10, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, ConversionThroughASingularChainIsFarAway) {
  Node* parent = makeNode({50, 50}, {100, 100});
  Node* child = makeNode({10, 10}, {10, 10});
  parent->addChild(child);
  // Each level takes off its own position: 65 - 50 = 15 in the parent, then 15 - 10 = 5 in the
  // child.
  Vec2 local = child->convertToNodeSpace({65, 65});
  EXPECT_NEAR(local.x, 5, 1e-4);
  EXPECT_NEAR(local.y, 5, 1e-4);
  // One flattened axis in an ancestor is enough to leave the child's world transform without an
  // inverse. The conversion then returns a fixed marker point, which can be compared exactly.
  parent->setScaleY(0);
  EXPECT_EQ(child->convertToNodeSpace({65, 65}), kSingularPoint);
  EXPECT_FALSE(child->hasInvertibleWorldTransform());
}

TEST_F(NodeTest, DrawOrderAndResort) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  a->setName("a");
  b->setName("b");
  c->setName("c");
  d->setName("d");
  parent->setName("p");
  parent->addChild(a, 0);
  parent->addChild(b, -1);
  parent->addChild(c, 0);
  parent->addChild(d, 5);
  auto order = [&] {
    std::string s;
    parent->forEachInDrawOrder([&](Node* n) { s += n->getName(); });
    return s;
  };
  // Children with negative z come before the parent itself, the others after it, and equal z keeps
  // the order of adding: a before c.
  EXPECT_EQ(order(), "bpacd");
  a->setLocalZOrder(0);  // same z: nothing changes
  EXPECT_EQ(order(), "bpacd");
  c->setLocalZOrder(-1);  // newest of its z group
  EXPECT_EQ(order(), "bcpad");
  c->setLocalZOrder(0);
  EXPECT_EQ(order(), "bpacd");
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenTheParentCascades) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(100);
  child->setOpacity(200);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  parent->setCascadeOpacityEnabled(true);
  // Integer arithmetic: 200 * 100 / 255 is 78.4, cut to 78.
  EXPECT_EQ(child->getDisplayedOpacity(), 200 * 100 / 255);
  EXPECT_EQ(child->getOpacity(), 200);  // reads return the own value
  parent->setColor({255, 0, 128});
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

namespace {
// Records lifecycle hooks into a shared log.
class HookNode : public Node {
 public:
  // Autoreleases the node, so a parent has to retain it. The log is borrowed and must outlive the
  // last hook call.
  static HookNode* make(std::vector<std::string>* log, const std::string& name) {
    auto* n = new HookNode();
    n->log_ = log;
    n->setName(name);
    n->autorelease();
    return n;
  }
  // Each hook logs before it calls the base, because the base passes the call on to the children.
  // The other way round, a child would be logged ahead of its parent.
  void onEnter() override { log_->push_back("enter " + getName()); Node::onEnter(); }
  void onEnterTransitionDidFinish() override {
    log_->push_back("finish " + getName());
    Node::onEnterTransitionDidFinish();
  }
  void onExit() override { log_->push_back("exit " + getName()); Node::onExit(); }
  void cleanup() override { log_->push_back("cleanup " + getName()); Node::cleanup(); }

 private:
  std::vector<std::string>* log_ = nullptr;
};
}  // namespace

TEST_F(NodeTest, LifecycleHooksRecurseAndRemovalCleansUp) {
  std::vector<std::string> log;
  Director& d = Director::get();
  Scene* scene = Scene::create();
  HookNode* parent = HookNode::make(&log, "parent");
  parent->addChild(HookNode::make(&log, "child"));
  scene->addChild(parent);
  d.runWithScene(scene);
  d.stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "finish parent",
                                           "finish child"}));
  EXPECT_TRUE(parent->isRunning());

  // Added to a running parent: entered at once.
  log.clear();
  parent->addChild(HookNode::make(&log, "late"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter late", "finish late"}));

  log.clear();
  parent->removeFromParent();
  // The whole subtree exits before the first cleanup, and both passes go parent first, then
  // children in the order of adding.
  EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child", "exit late",
                                           "cleanup parent", "cleanup child", "cleanup late"}));
}

TEST_F(NodeTest, ObjectsNobodyRetainedAreFreedAtTheEndOfTheFrame) {
  Director& d = Director::get();
  d.runWithScene(Scene::create());
  d.stepFrame();
  // Counted after a full frame, so that leftovers of the scene's creation do not blur the
  // differences below.
  std::size_t before = Ref::liveCount();
  // Nobody takes this one, so it lives just until the end of the frame; adding the other to the
  // scene retains it.
  Node::create();
  Node* kept = Node::create();
  d.getRunningScene()->addChild(kept);
  EXPECT_EQ(Ref::liveCount(), before + 2);
  d.stepFrame();
  EXPECT_EQ(Ref::liveCount(), before + 1);
}
