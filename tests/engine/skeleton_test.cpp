/*
 * Checks skeletal animation from the track queue up to files on disk. Text constants describe a
 * small rig, which is parsed into shared atlas and skeleton data; nodes built on that data are
 * advanced by hand, and the tests read back bone values, slot pictures and recorded draw calls.
 * Errors are observed through a trace sink that collects log lines and skeleton records. Later
 * tests write files to a scratch directory, then load the generated skeletons and compare them
 * with an inventory held here. Objects are reference counted, so the order of releasing and
 * draining the autorelease pool matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "gfx/render_context.h"
#include "gfx/image.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "skeleton/skeleton_node.h"
#include "store/files.h"

using namespace tide;
namespace fs = std::filesystem;

namespace {

// A small rig: hip turned 90 degrees, an arm on it with scale x 2, and three
// slots (the hat slot starts empty).
const char* kAtlas =
    "# test rig\n"
    "page rig page.png\n"
    "size 64 32\n"
    "region body\n"
    "bounds 0 0 20 30\n"
    "region head\r\n"
    "  bounds 20 0 16 16\n"
    "region hat\n"
    "bounds 40 0 10 10\n";

// Tests reach slots and bones by index too, so the order here matters: slot 1 is the head and bone
// 1 the hip. The cap names its region, hat, while the other attachments use the region that shares
// their name. The animation grow gives no duration and gets 0.5 from its last key.
const char* kSkeleton = R"({
  "name": "rig",
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "x": 10, "y": 20, "rotation": 90},
    {"name": "arm", "parent": "hip", "x": 5, "y": 0, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "head", "bone": "arm", "attachment": "head", "color": [255, 128, 0, 255]},
    {"name": "hat", "bone": "arm"}
  ],
  "attachments": [
    {"slot": "body", "name": "body", "width": 20, "height": 30},
    {"slot": "head", "name": "head", "x": 3, "y": 4, "rotation": 30, "scaleX": 1.5, "width": 16, "height": 16},
    {"slot": "head", "name": "cap", "region": "hat"},
    {"slot": "hat", "name": "hat"}
  ],
  "animations": [
    {"name": "spin", "duration": 1, "timelines": [
      {"bone": "arm", "property": "rotate", "keys": [[0, 0], [1, 90]]}]},
    {"name": "slide", "duration": 1, "timelines": [
      {"bone": "hip", "property": "translate", "keys": [[0, 0, 0], [1, 10, 0]]}]},
    {"name": "grow", "timelines": [
      {"bone": "arm", "property": "scale", "curve": "stepped", "keys": [[0, 1, 1], [0.25, 2, 3], [0.5, 1, 1]]}]},
    {"name": "wear", "duration": 1, "timelines": [
      {"slot": "head", "property": "attachment", "keys": [[0.25, "cap"], [0.75, null]]}]}
  ]
})";

// Log lines as the trace records them.
class LogCapture {
 public:
  // Stderr logging is off while a capture lives. The sink holds this object's address, so a
  // capture must stay where it was built.
  LogCapture() {
    setLogToStderr(false);
    id_ = Trace::get().addSink([this](const std::string& line) {
      // Parsing with exceptions off turns a line that is not JSON into a discarded value;
      // is_object() is then false and the line is passed over.
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("ev", "") == "log") lines.push_back(j.value("text", ""));
      if (j.is_object() && j.value("ev", "") == "skeleton") records.push_back(j);
    });
  }
  ~LogCapture() {
    // The sink goes first, so no later log line can be written into vectors that are being
    // destroyed.
    Trace::get().removeSink(id_);
    setLogToStderr(true);
  }
  // The whole line must match; a text that merely contains the wanted one does not count.
  bool has(const std::string& s) const {
    return std::find(lines.begin(), lines.end(), s) != lines.end();
  }
  std::vector<std::string> lines;
  // Trace records of the skeleton kind, in the order they were emitted. Tests index into them, so
  // the order is part of what is checked.
  std::vector<nlohmann::json> records;

 private:
  int id_;
};

// A blank picture of w x h pixels (autoreleased).
Texture2D* makeTexture(int w, int h) {
  // The pool takes over the reference that new created. A picture needed after the next drain must
  // have been retained by someone else.
  auto* t = new Texture2D;
  std::vector<uint8_t> px(std::size_t(w * h * 4), 255);
  EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h, Size(float(w), float(h))));
  t->autorelease();
  return t;
}

// Owns one parsed atlas and the skeleton data built on it. Fatal assertions cannot be used in a
// constructor, so a failed parse is only reported here and the destructor has to allow for null
// pointers.
struct Rig {
  Rig() {
    std::string error;
    atlas = Atlas::parse(kAtlas, "dir/", &error);
    EXPECT_NE(atlas, nullptr) << error;
    data = SkeletonData::parse(kSkeleton, atlas, 1, &error);
    EXPECT_NE(data, nullptr) << error;
  }
  ~Rig() {
    if (data) data->release();
    if (atlas) atlas->release();
    // Nodes and attachments made during a test are autoreleased; draining here keeps them from
    // leaking into the next test's reference counts.
    AutoreleasePool::get().drain();
  }
  Atlas* atlas = nullptr;
  SkeletonData* data = nullptr;
};

// ---- tracks --------------------------------------------------------------------

Animation makeAnimation(const char* name, float duration) {
  // Has no timelines: the queue tests depend on the duration and on the object's address alone.
  Animation a;
  a.name = name;
  a.duration = duration;
  return a;
}

// One way to fill track 1 before C is added, and the time C then has to wait.
struct QueueCase {
  const char* what;
  // Before the add: set A (loop or not), advance, optionally clear, queue more.
  bool aLoops;
  double before;
  bool clearFirst;
  bool queueBFirst;  // B (0.5 s) is queued and unstarted when C is added
  // C starts this long after the add (0 = at once).
  double startsAfter;
};

TEST(SkeletonTracks, QueuedEntryStartsPerTheQueueRule) {
  // The state refers to these animations by address, as the comparison with &C shows, so they are
  // declared before it and outlive it.
  const Animation A = makeAnimation("A", 1.0), B = makeAnimation("B", 0.5),
                  C = makeAnimation("C", 1.0);
  // Behind a loop, C waits for the current cycle to end: 1.3 s into a 1 s loop leaves 0.7 s, and
  // on the first frame a whole cycle remains. Behind a one-shot it waits for the rest of the run,
  // 1 - 0.4 = 0.6 s, or not at all once that has ended. An unstarted B adds its own 0.5 s: at 2.25
  // s the third cycle has 0.75 s left, so C starts after 1.25 s.
  const QueueCase cases[] = {
      {"empty track", false, 0, true, false, 0},
      {"right after clear tracks", true, 0.3, true, false, 0},
      {"behind a loop mid-cycle", true, 1.3, false, false, 0.7},
      {"behind a loop on its first frame", true, 0.0, false, false, 1.0},
      {"behind a running one-shot", false, 0.4, false, false, 0.6},
      {"behind an ended one-shot", false, 1.5, false, false, 0},
      {"behind an unstarted entry behind a one-shot", false, 0.2, false, true, 0.8 + 0.5},
      {"behind an unstarted entry behind a loop", true, 2.25, false, true, 0.75 + 0.5},
  };
  const double dt = 0.01;
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationState st;
    st.set(1, &A, c.aLoops);
    // The small margin absorbs rounding in the summed steps. Without it, a sum that ends just
    // below the target would cause one step too many.
    for (double t = 0; t < c.before - 1e-9; t += dt) st.update(dt);
    if (c.clearFirst) st.clear();
    if (c.queueBFirst) st.add(1, &B, false);
    st.add(1, &C, true);
    // No update has run since the add, so the add itself must have made C current, at time 0
    // exactly.
    if (c.startsAfter == 0) {
      ASSERT_NE(st.current(1), nullptr);
      EXPECT_EQ(st.current(1)->animation, &C);
      EXPECT_DOUBLE_EQ(st.current(1)->time, 0);
      continue;
    }
    double elapsed = 0;
    // The cap of 10 s ends the loop if C never starts; the check on elapsed then fails instead of
    // the test hanging.
    while (st.current(1)->animation != &C && elapsed < 10) {
      st.update(dt);
      elapsed += dt;
    }
    EXPECT_NEAR(elapsed, c.startsAfter, dt / 2);
    // The overshoot past the start is kept, so the queue keeps exact time.
    EXPECT_NEAR(st.current(1)->time, 0, dt);
  }
}

TEST(SkeletonTracks, SetReplacesAndEmptiesTheQueue) {
  const Animation A = makeAnimation("A", 1.0), B = makeAnimation("B", 1.0);
  AnimationState st;
  st.set(0, &A, true);
  st.add(0, &B, false);
  st.add(0, &A, false);
  // The running entry is not part of the count: A plays while B and the second A wait.
  EXPECT_EQ(st.queued(0), 2u);
  st.update(0.4);
  st.set(0, &B, true);
  EXPECT_EQ(st.queued(0), 0u);
  EXPECT_EQ(st.current(0)->animation, &B);
  EXPECT_EQ(st.current(0)->time, 0);
  EXPECT_EQ(st.current(1), nullptr);  // other tracks untouched
}

// ---- the node over the rig ---------------------------------------------------------

TEST(SkeletonNode, BoneWorldValuesUnderAParentChainAndMirroring) {
  Rig rig;
  struct Case {
    const char* what;
    bool flipped;
    float nodeScale;
    float spinAt;  // seconds into "spin", < 0 for the setup pose
    float x, y, rotation;
  } cases[] = {
      // arm at hip + R(90)(5, 0) = (10, 25)
      {"setup pose", false, 1, -1, 10, 25, 0},
      {"mirrored", true, 1, -1, -10, 25, 0},
      {"node scale does not enter bone space", false, 3, -1, 10, 25, 0},
      {"animated local rotation", false, 1, 0.5f, 10, 25, 45},
      {"mirrored keeps the local rotation", true, 1, 0.5f, -10, 25, 45},
  };
  // Spin runs linearly from 0 to 90 degrees in one second, so half a second gives 45. In the setup
  // cases nothing is advanced, so the world values have to be valid as soon as the node exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkeletonNode* node = SkeletonNode::createWithData(rig.data);
    node->setScale(c.nodeScale);
    node->setFlippedX(c.flipped);
    if (c.spinAt >= 0) {
      ASSERT_TRUE(node->setAnimation(1, "spin", false));
      node->advanceAnimation(c.spinAt);
    }
    Bone* arm = node->findBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->getWorldX(), c.x, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), c.y, 1e-4);
    // getRotation is the bone's own angle, without the 90 degrees inherited from the hip; that is
    // why the setup pose expects 0.
    EXPECT_NEAR(arm->getRotation(), c.rotation, 1e-4);
    // The scale stays positive when mirrored and leaves out the node's own scale of 3, so it is 2
    // by 1 in every case.
    EXPECT_NEAR(arm->getWorldScaleX(), 2, 1e-5);
    EXPECT_NEAR(arm->getWorldScaleY(), 1, 1e-5);
  }
  EXPECT_EQ(SkeletonNode::createWithData(rig.data)->findBone("leg"), nullptr);
}

TEST(SkeletonNode, TimeScaleAndFrameStepDriveTheTracks) {
  Rig rig;
  Director& d = Director::get();
  Scene* scene = Scene::create();
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  scene->addChild(node);
  node->setTimeScale(0.5f);
  node->setAnimation(0, "slide", true);
  d.runWithScene(scene);
  // The 60 frames after the first make up one second, which the time scale turns into 0.5 s of
  // animation. Slide moves the hip by 10 in one second, so it reaches 10 + 5 = 15.
  for (int i = 0; i < 61; ++i) d.stepFrame();  // the first frame enters the scene
  // one second at half speed: half-way through "slide"
  EXPECT_NEAR(node->findBone("hip")->getWorldX(), 15, 1e-3);
  // The director lets go of the scene and its node here, while the rig they were built on still
  // exists.
  Director::reset();
}

TEST(SkeletonNode, OneShotHoldsItsLastPoseAndClearTracksKeepsThePose) {
  Rig rig;
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  node->setAnimation(1, "spin", false);
  node->advanceAnimation(3);
  EXPECT_FLOAT_EQ(node->findBone("arm")->getRotation(), 90);  // held, not wrapped

  node->setAnimation(1, "spin", true);
  // A quarter of spin is 22.5 degrees. The advance after clearTracks must not change that, neither
  // moving on nor falling back to the setup pose.
  node->advanceAnimation(0.25f);
  node->clearTracks();
  node->advanceAnimation(0.5f);
  EXPECT_FLOAT_EQ(node->findBone("arm")->getRotation(), 22.5f);
  EXPECT_EQ(node->getState().current(1), nullptr);
  // With nothing playing, a queued entry starts at once.
  node->addAnimation(1, "slide", false);
  node->advanceAnimation(0.5f);
  EXPECT_NEAR(node->findBone("hip")->getWorldX(), 15, 1e-4);
}

TEST(SkeletonNode, TrackOneIsAppliedOverTrackZero) {
  Rig rig;
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  node->setAnimation(0, "grow", true);
  node->setAnimation(1, "spin", true);
  // At 0.4 s spin gives 0.4 * 90 = 36 degrees. Grow is stepped, so its key (2, 3) from 0.25 s
  // holds unblended until 0.5 s.
  node->advanceAnimation(0.4f);
  Bone* arm = node->findBone("arm");
  EXPECT_FLOAT_EQ(arm->getRotation(), 36);   // track 1
  EXPECT_FLOAT_EQ(arm->getScaleX(), 4);      // track 0, stepped: 2 x setup 2
  EXPECT_FLOAT_EQ(arm->getScaleY(), 3);
  node->setAnimation(0, "slide", true);  // "grow" no longer keys the arm: back to rest
  node->advanceAnimation(0.1f);
  EXPECT_FLOAT_EQ(arm->getScaleX(), 2);
}

TEST(SkeletonNode, SlotSwapsBelongToOneNodeAndSetupPoseDropsThem) {
  Rig rig;
  SkeletonNode* a = SkeletonNode::createWithData(rig.data);
  SkeletonNode* b = SkeletonNode::createWithData(rig.data);
  // The setup attachment belongs to the data that both nodes share, so a swap on one node must
  // leave this pointer alone.
  RegionAttachment* setupHead = rig.data->slots()[1].attachment;
  RegionPlacement p;
  p.width = 8;
  p.height = 8;
  RegionAttachment* swap = RegionAttachment::createFromTexture("head", makeTexture(8, 8), {8, 8}, p);
  // Taken before the swap is handed over, and no drain may come between this and the later
  // comparisons, since the pool's own reference is included.
  unsigned before = swap->referenceCount();
  ASSERT_TRUE(a->setAttachment("head", swap));
  EXPECT_EQ(swap->referenceCount(), before + 1);  // the node keeps it alive
  // An unknown slot name is refused with false.
  EXPECT_FALSE(a->setAttachment("tail", swap));

  EXPECT_EQ(a->findSlot("head")->getAttachment(), swap);
  EXPECT_EQ(b->findSlot("head")->getAttachment(), setupHead);
  EXPECT_EQ(rig.data->slots()[1].attachment, setupHead);

  // The tracks keep playing through a setup pose; the swap does not come back.
  a->setAnimation(0, "slide", true);
  a->advanceAnimation(0.5f);
  a->setToSetupPose();
  EXPECT_EQ(a->findSlot("head")->getAttachment(), setupHead);
  EXPECT_EQ(swap->referenceCount(), before);
  // The setup pose takes effect at once: the 5 units that slide had added are gone before the next
  // advance.
  EXPECT_FLOAT_EQ(a->findBone("hip")->getWorldX(), 10);
  // The track kept its time of 0.5 s, so this brings it to 0.75 s and the hip to 10 + 7.5.
  a->advanceAnimation(0.25f);
  EXPECT_FLOAT_EQ(a->findBone("hip")->getWorldX(), 17.5f);
  EXPECT_EQ(b->findBone("hip")->getWorldX(), 10);  // poses are per node too

  // Null shows nothing.
  ASSERT_TRUE(b->setAttachment("head", nullptr));
  EXPECT_EQ(b->findSlot("head")->getAttachment(), nullptr);
}

TEST(SkeletonNode, AttachmentKeysOverrideSwaps) {
  Rig rig;
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  // The picture may be null here, because nothing is drawn and only the attachment pointer is
  // compared.
  RegionAttachment* swap = RegionAttachment::createFromTexture("head", nullptr, {8, 8}, {});
  node->setAttachment("head", swap);
  node->setAnimation(0, "wear", true);
  node->advanceAnimation(0.1f);  // before the first key: the swap stays
  EXPECT_EQ(node->findSlot("head")->getAttachment(), swap);
  // Now at 0.3 s, past the key at 0.25 s that shows the cap. The next advance reaches 0.8 s, past
  // the null key at 0.75 s, which empties the slot.
  node->advanceAnimation(0.2f);
  EXPECT_EQ(node->findSlot("head")->getAttachment(), rig.data->findAttachment(1, "cap"));
  node->advanceAnimation(0.5f);
  EXPECT_EQ(node->findSlot("head")->getAttachment(), nullptr);
}

TEST(SkeletonNode, UnknownAnimationNamesChangeNothing) {
  Rig rig;
  LogCapture logs;
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  node->setAnimation(1, "spin", true);
  node->addAnimation(1, "slide", false);
  EXPECT_FALSE(node->setAnimation(1, "Nope", true));
  EXPECT_FALSE(node->addAnimation(1, "Nope", true));
  // Names are compared exactly, so the trailing space makes this an unknown animation.
  EXPECT_FALSE(node->setAnimation(0, "spin ", true));
  EXPECT_TRUE(logs.has("animation not found: Nope"));
  EXPECT_TRUE(logs.has("animation not found: spin "));
  // The failed calls must leave track 1 with its running entry and its queue, and must not open
  // track 0.
  EXPECT_EQ(node->getState().current(1)->animation->name, "spin");
  EXPECT_EQ(node->getState().queued(1), 1u);
  EXPECT_EQ(node->getState().current(0), nullptr);
  // Only the two good calls were traced.
  ASSERT_EQ(logs.records.size(), 2u);
  node->clearTracks();
  ASSERT_EQ(logs.records.size(), 3u);
  EXPECT_EQ(logs.records[2]["op"], "clear");
}

TEST(SkeletonNode, TraceRecordsSetAndAdd) {
  Rig rig;
  SkeletonNode* node = SkeletonNode::createWithData(rig.data);
  // Created after the node, so that only the two calls below can add records.
  LogCapture logs;
  node->setAnimation(1, "spin", true);
  node->addAnimation(0, "slide", false);
  ASSERT_EQ(logs.records.size(), 2u);
  EXPECT_EQ(logs.records[0]["op"], "set");
  EXPECT_EQ(logs.records[0]["track"], 1);
  EXPECT_EQ(logs.records[0]["name"], "spin");
  EXPECT_EQ(logs.records[0]["loop"], true);
  EXPECT_EQ(logs.records[1]["op"], "add");
  EXPECT_EQ(logs.records[1]["track"], 0);
  EXPECT_EQ(logs.records[1]["loop"], false);
}

// Keeps each triangle batch for inspection and ignores clipping, indices and blending. Calls are
// stored in drawing order, which is how the tests see what lies on top.
class RecordingContext : public RenderContext {
 public:
  struct Call {
    Texture2D* texture;
    std::vector<Vertex> vertices;
  };
  // The vertices are copied, since the caller's array need not outlive the call. This override has
  // to raise the base class's counter itself.
  void drawTriangles(Texture2D* t, const Vertex* v, int n, const int*, int, BlendFunc) override {
    ++drawCalls_;
    calls.push_back({t, std::vector<Vertex>(v, v + n)});
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  std::vector<Call> calls;
};

// A child that draws one flat triangle, to see where children come.
class Marker : public Node {
 public:
  // The null texture is what sets this call apart from those of the slots, which have pictures.
  void draw(RenderContext& ctx, const DrawState&) override {
    Vertex v[3];
    int idx[3] = {0, 1, 2};
    ctx.drawTriangles(nullptr, v, 3, idx, 3, kBlendAlpha);
  }
};

// The mean of the corners, which for a quad is its middle. The list must not be empty, as the sum
// is divided by its size.
Vec2 centre(const std::vector<Vertex>& v) {
  Vec2 c;
  for (const Vertex& p : v) c += p.pos;
  return c * (1.0f / float(v.size()));
}

TEST(SkeletonNode, DrawsSlotsInOrderWithOwnTexturesAndTints) {
  Rig rig;
  Texture2D* page = makeTexture(64, 32);
  // The page's file does not exist, so a picture is put in its place before anything draws.
  rig.atlas->pages()[0]->setTexture(page);
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "mirrored" : "plain");
    SkeletonNode* node = SkeletonNode::createWithData(rig.data);
    EXPECT_EQ(node->getContentSize(), Size());
    node->setPosition(100, 0);
    node->setColor({255, 128, 64});
    node->setOpacity(128);
    node->setFlippedX(flipped);
    Texture2D* picture = makeTexture(8, 8);
    // Gives the body a picture of its own while the head stays on the atlas page, so one node has
    // to draw from two textures.
    node->setAttachment("body", RegionAttachment::createFromTexture("body", picture, {8, 8}, {}));
    auto* marker = new Marker;
    node->addChild(marker);
    // The node holds its own reference after addChild, so the one from new is given up here.
    marker->release();

    RecordingContext ctx;
    node->visit(ctx, DrawState());
    ASSERT_EQ(ctx.calls.size(), 3u);  // body, head, then the child; the hat slot is empty
    EXPECT_EQ(ctx.calls[0].texture, picture);
    EXPECT_EQ(ctx.calls[1].texture, page);
    EXPECT_EQ(ctx.calls[2].texture, nullptr);
    EXPECT_EQ(ctx.calls[0].vertices[0].color, (Color4B{255, 128, 64, 128}));
    // Node and slot colours multiply per channel: green is 128 * 128 / 255, about 64, and blue is
    // 64 * 0 = 0. The node's opacity of 128 stays, as the slot is opaque.
    EXPECT_EQ(ctx.calls[1].vertices[0].color, (Color4B{255, 64, 0, 128}));  // x slot colour
    // The head sits at (3, 4) in the arm's space: (6, 31) in the skeleton's.
    Vec2 c = centre(ctx.calls[1].vertices);
    // The arm doubles x, so (3, 4) becomes (6, 4); turned 90 degrees that is (-4, 6), and added to
    // the arm's (10, 25) it gives (6, 31). The node stands at x = 100, so the head is at 106, or
    // at 94 when mirrored.
    EXPECT_NEAR(c.x, flipped ? 94 : 106, 1e-3);
    EXPECT_NEAR(c.y, 31, 1e-3);
    // The head's region starts at x 20 on a page 64 wide and covers the upper 16 of its 32 rows,
    // so v runs from 0 at the top to 0.5 at the bottom.
    EXPECT_FLOAT_EQ(ctx.calls[1].vertices[0].u, 20.0f / 64);
    EXPECT_FLOAT_EQ(ctx.calls[1].vertices[0].v, 0.5f);  // the bottom edge
    EXPECT_FLOAT_EQ(ctx.calls[1].vertices[2].v, 0);
  }
}

// ---- attachments ---------------------------------------------------------------------

TEST(SkeletonAttachments, RunTimeRegionFromAPicture) {
  RegionPlacement p;
  p.x = 5;
  p.y = 6;
  p.scaleX = 2;
  p.rotation = 90;
  p.width = 10;
  p.height = 20;
  Texture2D* picture = makeTexture(10, 20);
  // Fractions are cut off, not rounded: a size of 10.9 by 20.2 becomes 10 by 20 and the offset 1.7
  // becomes 1.
  RegionAttachment* a = RegionAttachment::createFromTexture("Dress", picture, {10.9f, 20.2f}, p, 1.7f, 0);
  EXPECT_EQ(a->texture(), picture);
  const AtlasRegion& r = a->getRegion();
  EXPECT_EQ(a->getName(), "Dress");
  EXPECT_EQ(r.page->width, 10);
  EXPECT_EQ(r.page->height, 20);
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(r.originalHeight, 20);
  EXPECT_EQ(r.offsetX, 1);
  EXPECT_EQ(r.offsetY, 0);
  EXPECT_EQ(r.u, 0);
  EXPECT_EQ(r.v2, 1);
  // A 20 x 20 quad (10 x 20 scaled by (2, 1)) shifted right by the 1-pixel offset
  // (2 units), turned 90 degrees counter-clockwise and centred on (5, 6).
  const Vec2 want[4] = {{15, -2}, {15, 18}, {-5, 18}, {-5, -2}};
  // Corners run from bottom left counter-clockwise as seen before the turn. The first is (-10 + 2,
  // -10) = (-8, -10); turned it is (10, -8), and moved to the centre it is (15, -2).
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(a->corners()[i].x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(a->corners()[i].y, want[i].y, 1e-4) << i;
  }
  AutoreleasePool::get().drain();
}

TEST(SkeletonAttachments, LoadedRegionsAndScale) {
  std::string error;
  Atlas* atlas = Atlas::parse(kAtlas, "assets/", &error);
  ASSERT_NE(atlas, nullptr) << error;
  ASSERT_EQ(atlas->pages().size(), 1u);
  // The folder given to parse is put in front of the page name, and the space inside that name is
  // kept.
  EXPECT_EQ(atlas->pages()[0]->path, "assets/rig page.png");
  const AtlasRegion* head = atlas->findRegion("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->x, 20);
  EXPECT_FLOAT_EQ(head->u, 20.0f / 64);
  EXPECT_FLOAT_EQ(head->v2, 0.5f);
  EXPECT_EQ(head->originalWidth, 16);

  // The load scale applies to lengths only: positions, sizes and translate keys are halved, while
  // rotations and scale factors stay as written.
  SkeletonData* half = SkeletonData::parse(kSkeleton, atlas, 0.5f, &error);
  ASSERT_NE(half, nullptr) << error;
  EXPECT_FLOAT_EQ(half->bones()[1].x, 5);
  EXPECT_FLOAT_EQ(half->bones()[1].rotation, 90);
  RegionAttachment* h = half->findAttachment(1, "head");
  EXPECT_FLOAT_EQ(h->getWidth(), 8);
  EXPECT_FLOAT_EQ(h->getX(), 1.5f);
  EXPECT_FLOAT_EQ(h->getScaleX(), 1.5f);
  // A timeline's key values lie in one flat list, x and y for each key, so index 2 is the x of the
  // second key: 10 halved to 5.
  EXPECT_FLOAT_EQ(half->findAnimation("slide")->bones[0].values[2], 5);
  EXPECT_FLOAT_EQ(half->findAnimation("grow")->duration, 0.5f);
  EXPECT_EQ(half->slots()[1].color, (Color4B{255, 128, 0, 255}));
  EXPECT_EQ(half->slots()[2].attachment, nullptr);
  half->release();
  atlas->release();
}

// ---- bad input -----------------------------------------------------------------------

// What a file may hold is capped: at each limit it reads, one past it does not,
// and the reason names the limit.
TEST(SkeletonFiles, FilesPastTheirLimitsDoNotRead) {
  using L = tide::SkeletonLimits;
  // Builds a valid atlas with the given number of regions. All may share the same pixel, so a
  // small page is enough and only the count can be at fault.
  auto atlasOf = [](std::size_t regions) {
    std::string t = "page p.png\nsize 64 64\n";
    for (std::size_t i = 0; i < regions; ++i) t += "region r" + std::to_string(i) + "\nbounds 0 0 1 1\n";
    return t;
  };
  // Always writes the bone root and the slot s0, so the first two counts must be at least 1. Every
  // attachment sits on s0 and uses r0, so an atlas with a single region serves all cases.
  auto skeletonOf = [](std::size_t bones, std::size_t slots, std::size_t attachments) {
    std::string t = R"({"bones": [{"name": "root"})";
    for (std::size_t i = 1; i < bones; ++i) t += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "root"})";
    t += R"(], "slots": [{"name": "s0", "bone": "root"})";
    for (std::size_t i = 1; i < slots; ++i) t += R"(, {"name": "s)" + std::to_string(i) + R"(", "bone": "root"})";
    t += R"(], "attachments": [)";
    for (std::size_t i = 0; i < attachments; ++i)
      t += std::string(i ? ", " : "") + R"({"slot": "s0", "name": "a)" + std::to_string(i) + R"(", "region": "r0"})";
    return t + "]}";
  };
  struct AtlasCase {
    const char* what;
    std::string text;
    const char* error;  // null: it reads
  };
  // The messages spell the limits out as numbers, so a changed limit needs new texts here as well.
  // The oversized file is padded with a comment, which leaves its size as the only reason to
  // refuse it.
  const AtlasCase atlases[] = {
      {"regions at the limit", atlasOf(L::kRegions), nullptr},
      {"one region too many", atlasOf(L::kRegions + 1), "more than 8192 regions"},
      {"a file past the size limit", "page p.png\nsize 4 4\n#" + std::string(L::kAtlasFileBytes, 'x'),
       "larger than the limit of 2097152 bytes"},
  };
  for (const AtlasCase& c : atlases) {
    SCOPED_TRACE(c.what);
    std::string error;
    Atlas* a = Atlas::parse(c.text, "", &error);
    if (!c.error) {
      ASSERT_NE(a, nullptr) << error;
      // Finding the last region proves that the list was read to its end and not cut short.
      EXPECT_EQ(a->findRegion("r" + std::to_string(L::kRegions - 1))->name, "r8191");
      a->release();
    } else {
      EXPECT_EQ(a, nullptr);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  Atlas* atlas = Atlas::parse(atlasOf(1), "", &error);
  ASSERT_NE(atlas, nullptr);
  struct SkeletonCase {
    const char* what;
    std::string text;
    const char* error;
  };
  // Spaces after the closing brace are valid JSON, so the padded file too can fail only because of
  // its size.
  const SkeletonCase skeletons[] = {
      {"every count at its limit", skeletonOf(L::kBones, L::kSlots, L::kAttachments), nullptr},
      {"one bone too many", skeletonOf(L::kBones + 1, 1, 0), "more than 1024 bones"},
      {"one slot too many", skeletonOf(1, L::kSlots + 1, 0), "more than 1024 slots"},
      {"one attachment too many", skeletonOf(1, 1, L::kAttachments + 1), "more than 8192 attachments"},
      {"a file past the size limit", skeletonOf(1, 1, 0) + std::string(L::kSkeletonFileBytes, ' '),
       "larger than the limit of 8388608 bytes"},
  };
  for (const SkeletonCase& c : skeletons) {
    SCOPED_TRACE(c.what);
    SkeletonData* d = SkeletonData::parse(c.text, atlas, 1, &error);
    if (!c.error) {
      ASSERT_NE(d, nullptr) << error;
      EXPECT_EQ(d->bones().size(), L::kBones);
      EXPECT_NE(d->findAttachment(0, "a8191"), nullptr);
      d->release();
    } else {
      EXPECT_EQ(d, nullptr);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  atlas->release();
}

// Page pictures load at first draw; a strict run loads them when the atlas is
// read, so one that never draws still finds a missing or broken page.
TEST(SkeletonFiles, StrictRunsLoadThePagePicturesWithTheAtlas) {
  fs::path dir = fs::path(BV_BINARY_DIR) / "skeleton_test_pages";
  fs::create_directories(dir);
  {
    std::vector<uint8_t> rgba(64 * 32 * 4, 255);
    std::vector<uint8_t> png = tide::encodePNG(rgba.data(), 64, 32, true);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before an atlas refers to it.
    std::ofstream(dir / "rig page.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(dir / "broken page.png", std::ios::binary) << "\x89PNG not really";
  }
  // Writes an atlas next to the pictures, since page names are resolved against the atlas file's
  // folder, and returns its path.
  auto atlasFor = [&](const std::string& page) {
    const fs::path file = dir / (page + ".atlas");
    std::ofstream(file) << "page " << page << "\nsize 64 32\nregion body\nbounds 0 0 20 30\n";
    return file.string();
  };
  struct Case {
    const char* page;
    bool strict;
    int failures;
  } cases[] = {
      {"rig page.png", true, 0},       {"missing page.png", true, 1},
      {"broken page.png", true, 1},    {"missing page.png", false, 0},
      {"broken page.png", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.strict ? " strict" : ""));
    // Starts each case with an empty texture cache, so a picture loaded for an earlier case cannot
    // stand in for a read from disk.
    TextureCache::get().removeAllTextures();
    LogCapture logs;
    resetFailures();
    setStrictChecks(c.strict);
    Atlas* atlas = Atlas::create(atlasFor(c.page));
    // Switched off before the assertion below, which could leave the test early and pass strict
    // mode on to the tests that follow.
    setStrictChecks(false);
    // A missing or broken page does not stop the atlas itself from being created; it only counts
    // as a failure in a strict run.
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(failureCount(), c.failures);
    // Without strict checks even the log line must be absent, which shows that the picture was not
    // tried at all.
    EXPECT_EQ(logs.has("cannot load image " + (dir / c.page).string()), c.failures > 0);
  }
  TextureCache::get().removeAllTextures();
  AutoreleasePool::get().drain();
}

TEST(SkeletonFiles, FilesThatFailToReadGiveAnEmptyNode) {
  fs::path dir = fs::path(BV_BINARY_DIR) / "skeleton_test_files";
  fs::create_directories(dir);
  // Writes a file in binary mode, so line ends stay as given, and returns its full path for use in
  // the table.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  std::string goodAtlas = write("good.atlas", kAtlas);
  std::string goodJson = write("good.json", kSkeleton);
  // The edited cases work on copies of this text. The first place where \"hat\" is followed by a
  // closing brace is the cap's region, so that is what becomes wig; the other edit swaps the two
  // key times of spin.
  std::string s(kSkeleton);
  struct Case {
    const char* what;
    std::string json, atlas;
    const char* firstLine;
    std::string fileLine;
  } cases[] = {
      {"missing atlas", goodJson, (dir / "none.atlas").string(), "Error reading atlas file.",
       (dir / "none.atlas").string()},
      {"atlas with an unknown key", goodJson, write("bad1.atlas", "page a.png\nsize 4 4\nfoo 1\n"),
       "Error reading atlas file.", (dir / "bad1.atlas").string()},
      {"region outside its page", goodJson,
       write("bad2.atlas", "page a.png\nsize 4 4\nregion r\nbounds 2 2 4 4\n"),
       "Error reading atlas file.", (dir / "bad2.atlas").string()},
      {"empty atlas", goodJson, write("bad3.atlas", ""), "Error reading atlas file.",
       (dir / "bad3.atlas").string()},
      {"missing skeleton", (dir / "none.json").string(), goodAtlas,
       "Error reading skeleton data file.", (dir / "none.json").string()},
      {"not JSON", write("bad1.json", "{\"bones\": ["), goodAtlas,
       "Error reading skeleton data file.", (dir / "bad1.json").string()},
      {"unknown region", write("bad2.json", std::string(s).replace(s.find("\"hat\"}"), 6, "\"wig\"}")),
       goodAtlas, "Error reading skeleton data file.", (dir / "bad2.json").string()},
      {"parent after child",
       write("bad3.json", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}], "slots": []})"),
       goodAtlas, "Error reading skeleton data file.", (dir / "bad3.json").string()},
      {"keys out of order",
       write("bad4.json", std::string(s).replace(s.find("[[0, 0], [1, 90]]"), 17, "[[1, 0], [0, 90]]")),
       goodAtlas, "Error reading skeleton data file.", (dir / "bad4.json").string()},
      {"wrong type", write("bad5.json", R"({"bones": [{"name": 3}], "slots": []})"), goodAtlas,
       "Error reading skeleton data file.", (dir / "bad5.json").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture logs;
    resetFailures();
    SkeletonNode* node = SkeletonNode::createWithFiles(c.json, c.atlas, 1);
    // One bad file counts as one failure, although several lines are logged for it.
    EXPECT_EQ(failureCount(), 1);  // a strict run fails on it
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isEmpty());
    EXPECT_EQ(node->getContentSize(), Size());
    // The reason and the path are two separate log lines, and the path must come directly after
    // the reason.
    auto it = std::find(logs.lines.begin(), logs.lines.end(), c.firstLine);
    ASSERT_NE(it, logs.lines.end());
    ASSERT_NE(it + 1, logs.lines.end());
    EXPECT_EQ(*(it + 1), c.fileLine);
    EXPECT_TRUE(logs.has("empty skeleton node for " + c.json));
    // The empty node takes every call and does nothing; a missing animation
    // names its skeleton.
    EXPECT_FALSE(node->setAnimation(1, "spin", true));
    EXPECT_TRUE(logs.has("animation not found: spin in " + c.json));
    EXPECT_EQ(node->findBone("hip"), nullptr);
    EXPECT_EQ(node->findSlot("head"), nullptr);
    node->advanceAnimation(0.1f);
    NullRenderContext ctx;
    node->visit(ctx, DrawState());
    EXPECT_EQ(ctx.drawCalls(), 0u);
  }
  AutoreleasePool::get().drain();

  // A node from files owns what it read; a node on shared data leaves it alive.
  std::size_t live = Ref::liveCount();
  SkeletonNode* good = SkeletonNode::createWithFiles(goodJson, goodAtlas, 1);
  EXPECT_FALSE(good->isEmpty());
  EXPECT_EQ(good->getSkeletonData()->getName(), "rig");
  SkeletonData* shared = good->getSkeletonData();
  // Without this reference the data would go together with its node in the drain below.
  shared->retain();
  AutoreleasePool::get().drain();  // the node goes
  EXPECT_GT(Ref::liveCount(), live);
  // The new node is left to the pool. When it goes, the count must be back to the single reference
  // held here, so a node gives back exactly what it took.
  SkeletonNode::createWithData(shared);
  AutoreleasePool::get().drain();
  EXPECT_EQ(shared->referenceCount(), 1u);
  shared->release();
  EXPECT_EQ(Ref::liveCount(), live);
}

}  // namespace

// ---- the generated placeholder skeletons -----------------------------------------

namespace pack {

// These names are lookup keys and must match the generated files letter for letter, unusual
// spellings included.
const std::vector<std::string> kChildBones{"Body",   "Head",    "Lips",    "L_Leg3",
                                           "R_Leg3", "L_Leg1",  "R_Leg2",  "L_Hand3",
                                           "R_Hand1", "R_Hand2", "R_Hand3"};

// A complete list, not a sample: the number of names is compared with the number of animations in
// each file, so an animation added to the files must be added here too.
const std::vector<std::string> kChildAnimations{
    "Ideal_p1", "Ideal_EB_p1", "Ideal_Happy_p1", "Ideal_Happy_EB_p1", "Ideal_Sad_p1",
    "Ideal_Sad_EB_p1", "Lookaround_Down_p1", "Lookaround_Left_p1", "Lookaround_Right_p1",
    "Lookaround_Up_p1", "Lookaround_Down_Sad_p1", "Lookaround_Left_Sad_p1",
    "Lookaround_Right_Sad_p1", "Lookaround_Up_Sad_p1", "Claping_EB_P1", "Lipsing_P1", "Drink",
    "Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB", "Ideal_Sad", "Ideal_Sad_EB", "No", "Gun",
    "Ideal_Down_around_EB_Normal", "Ideal_Left_around_EB_Normal", "Ideal_Right_around_EB_Normal",
    "Ideal_Up_around_EB_Normal", "Ideal_Up_Left_around_EB_Normal",
    "Ideal_Up_Right_around_EB_Normal", "Ideal_Left_around_EB_Sad", "Ideal_Right_around_EB_Sad",
    "Ideal_Up_Left_around_EB_Sad", "Ideal_Up_Right_around_EB_Sad", "Lookaround_Down_Happy",
    "Lookaround_Down_Left_Happy", "Lookaround_Down_Right_Happy", "Lookaround_Left_Happy",
    "Lookaround_Right_Happy", "Lookaround_Up_Happy", "Lookaround_Down_Left_Normal",
    "Lookaround_Down_Right_Normal", "Lookaround_Down_Sad", "Lookaround_Down_Left_Sad",
    "Lookaround_Down_Right_Sad", "Lookaround_Left_Sad", "Lookaround_Right_Sad",
    "Lookaround_Up_Sad", "Ideal_EB_Mouth", "Ideal_Sad_EB_With", "Jump_happy"};

// Seven fixed names and two for each of eight directions make 23, for example
// idel_up_side_looking_EB and idel_up_side_looking_happy_EB.
std::vector<std::string> beachGirlAnimations() {
  std::vector<std::string> names{"idle_stand", "idel", "idel_EB", "idel_happy", "idel_happy_EB",
                                 "idel_looking_arround_EB", "idel_looking_arround_happy_EB"};
  for (const char* side : {"down_left_side", "down_right_side", "down_side", "left_side",
                           "left_side_up", "right_side", "right_side_up", "up_side"}) {
    names.push_back(std::string("idel_") + side + "_looking_EB");
    names.push_back(std::string("idel_") + side + "_looking_happy_EB");
  }
  return names;
}

// What one pair of .json and .atlas files must contain. Empty bones or slots mean that nothing is
// checked for them, while animations must be complete.
struct Stem {
  std::string stem;
  std::vector<std::string> bones, slots, animations;
};

// The stem is the file name without its extension, so spaces and capitals count.
std::vector<Stem> inventory() {
  std::vector<Stem> out;
  for (const char* c : {"Boy_01", "Boy_02", "Girl_01", "Girl_02", "Girl_03", "Girl_04"})
    out.push_back({c, kChildBones, {}, kChildAnimations});
  for (const char* c : {"Boy_01_P6", "Boy_02_P6", "Girl_01_P6", "Girl_02_P6", "Girl_03_P6",
                        "Girl_04_P6"})
    out.push_back({c,
                   {"L_Hand3", "R_Hand3"},
                   {},
                   {"Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB", "Ideal_Sad_EB",
                    "Lookaround_Down", "Lookaround_Down_Sad", "Lookaround_Left",
                    "Lookaround_Left_Sad", "Lookaround_Right", "Lookaround_Right_Sad",
                    "Lookaround_Up", "Lookaround_Up_Sad", "Looking_At_Bags"}});
  out.push_back({"cleaner",
                 {"Leg"},
                 {"Dress", "Dress_Back_Part", "R_Slive", "Aron_Front", "Aron_Back", "L_shoes",
                  "R_Shoes"},
                 {"Ideal", "Ideal_EB", "Happy", "Happy_EB", "Lookaround_Down",
                  "Lookaround_Down_EB", "Lookaround_Left", "Lookaround_Left_EB",
                  "Lookaround_Left_EB_LIPS", "Lookaround_Right", "Lookaround_Right_EB",
                  "Lookaround_Up", "Sad", "Sad_EB"}});
  out.push_back({"Sun", {}, {}, {"Ideal", "Lookaround"}});
  out.push_back({"orange_Butterfly", {}, {}, {"Fly"}});
  out.push_back({"orangeBlue1", {}, {}, {"Fly"}});
  out.push_back({"pinkBlueButterfly1png", {}, {}, {"animation"}});
  out.push_back({"Girl_Standing_On_Beach_With_Ball", {}, {}, beachGirlAnimations()});
  out.push_back({"Sitting In The sea",
                 {},
                 {},
                 {"Idel", "Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB",
                  "Lookaround_Down_Happy", "Lookaround_Down_Left_Happy",
                  "Lookaround_Down_Right_Happy", "Lookaround_Left_Happy", "Lookaround_Right_Happy",
                  "Lookaround_Up_Happy"}});
  out.push_back({"Sitting_Beach_Girl",
                 {},
                 {},
                 {"idle_stand", "idle_stand_iblink", "idle_stand_looking_arround",
                  "idle_stand_looking_left_side", "idle_stand_looking_right_side"}});
  return out;
}

bool isIdleCycle(const std::string& n) {
  return n == "Ideal" || n == "Ideal_p1" || n == "Idel" || n == "idel" || n == "idle_stand" ||
         n == "Fly" || n == "animation";
}

// Where the bones are a quarter, half and three quarters into an animation.
std::vector<float> poseTrace(SkeletonNode* node, const std::string& name) {
  // Clearing the tracks keeps the last pose, so the setup pose has to be restored as well, or the
  // previous animation would show up in this trace.
  node->clearTracks();
  node->setToSetupPose();
  node->setAnimation(0, name, false);
  // The name must exist, as the result is used without a check; the caller has asserted that
  // beforehand.
  float d = node->getSkeletonData()->findAnimation(name)->duration;
  std::vector<float> out;
  float t = 0;
  // Samples at fractions of the duration, advancing by the difference each time. Traces of one
  // node therefore have equal length and can be compared entry by entry, whatever their durations.
  for (float f : {0.2f, 0.45f, 0.5f, 0.55f, 0.8f}) {
    node->advanceAnimation(f * d - t);
    t = f * d;
    for (Bone& b : node->getSkeleton()->bones()) {
      out.push_back(b.getWorldX());
      out.push_back(b.getWorldY());
      // Scales are multiplied by 50 to weigh like distances: a change of 0.04 in scale counts as
      // much as 2 units of movement.
      out.push_back(b.getWorldScaleX() * 50);
      out.push_back(b.getWorldScaleY() * 50);
    }
  }
  return out;
}

}  // namespace pack

class GeneratedSkeletons : public ::testing::Test {
 protected:
  // Files are found by bare name through this search path, so TearDown must reset it for the other
  // tests.
  void SetUp() override { Files::get().setSearchPaths({std::string(BV_PACK_DIR) + "/"}); }
  void TearDown() override {
    Files::get().reset();
    AutoreleasePool::get().drain();
  }
};

TEST_F(GeneratedSkeletons, EveryStemHasItsBonesSlotsAndAnimations) {
  for (const pack::Stem& s : pack::inventory()) {
    SCOPED_TRACE(s.stem);
    LogCapture logs;
    SkeletonNode* node = SkeletonNode::createWithFiles(s.stem + ".json", s.stem + ".atlas", 1);
    ASSERT_FALSE(node->isEmpty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    SkeletonData* data = node->getSkeletonData();
    for (const auto& page : data->getAtlas()->pages())
      EXPECT_TRUE(Files::isRegularFile(page->path)) << page->path;
    for (const std::string& b : s.bones) EXPECT_NE(node->findBone(b), nullptr) << b;
    for (const std::string& sl : s.slots) {
      Slot* slot = node->findSlot(sl);
      ASSERT_NE(slot, nullptr) << sl;
      EXPECT_NE(slot->getAttachment(), nullptr) << sl;
    }
    std::size_t named = 0;
    for (const std::string& a : s.animations) {
      const Animation* anim = data->findAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      ++named;
      // An animation without bone timelines would pass the name check and still move nothing.
      EXPECT_FALSE(anim->bones.empty()) << a;
      if (pack::isIdleCycle(a))
        EXPECT_FLOAT_EQ(anim->duration, 1.0f) << a;
      else
        EXPECT_TRUE(anim->duration >= 1.0f && anim->duration <= 1.5f) << a;
    }
    // Every expected name was found above, so equal counts mean that the file holds no animation
    // missing from the list.
    EXPECT_EQ(named, data->animations().size());
    // Every animation looks different from every other somewhere in its run.
    std::vector<std::vector<float>> traces;
    for (const std::string& a : s.animations) traces.push_back(pack::poseTrace(node, a));
    for (std::size_t i = 0; i < traces.size(); ++i)
      for (std::size_t j = i + 1; j < traces.size(); ++j) {
        // The largest difference at any sampled value decides. Since sampling follows the
        // duration, two animations that differ only in speed would count as the same and fail
        // here.
        float most = 0;
        for (std::size_t k = 0; k < traces[i].size(); ++k)
          most = std::max(most, std::fabs(traces[i][k] - traces[j][k]));
        EXPECT_GT(most, 2.0f) << s.animations[i] << " vs " << s.animations[j];
      }
  }
}

TEST_F(GeneratedSkeletons, ChildRestPositionsAndUprightCleanerPieces) {
  // Positions in the skeleton's own space with no animation playing. In these samples the girls'
  // bones lie 20 higher than the boys': 246 against 226 for Body, 420 against 400 for Head.
  struct Rest {
    const char* stem;
    const char* bone;
    float x, y;
  } rests[] = {
      {"Boy_01", "Head", 3, 400},    {"Boy_02", "L_Hand3", -113, 286}, {"Boy_01", "L_Leg1", -35, 254},
      {"Boy_02", "R_Leg2", 25, 161}, {"Boy_01", "R_Hand2", 84, 351},  {"Boy_02", "R_Hand3", 109, 312},
      {"Boy_01", "Body", -12, 226},  {"Boy_01", "Lips", -5, 455},     {"Boy_02", "R_Hand1", 43, 403},
      {"Boy_01", "L_Leg3", 22, 115}, {"Boy_01", "R_Leg3", -22, 115},  {"Girl_03", "Body", -12, 246},
      {"Girl_02", "Head", 3, 420},   {"cleaner", "Leg", 0, 370},
  };
  for (const Rest& r : rests) {
    SCOPED_TRACE(std::string(r.stem) + " " + r.bone);
    SkeletonNode* node = SkeletonNode::createWithFiles(std::string(r.stem) + ".json",
                                                       std::string(r.stem) + ".atlas", 1);
    Bone* b = node->findBone(r.bone);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->getWorldX(), r.x, 1e-3);
    EXPECT_NEAR(b->getWorldY(), r.y, 1e-3);
  }
  // The dress-up swaps pictures in at these rotations; with the bone turned the
  // other way, both the swapped and the setup pieces stand upright.
  struct Upright {
    const char* slot;
    float swapRotation;
  } pieces[] = {{"Dress", -90}, {"Dress_Back_Part", -90}, {"R_Slive", 80}, {"Aron_Front", 90},
                {"Aron_Back", 90}, {"L_shoes", 90}, {"R_Shoes", 90}};
  SkeletonNode* cleaner = SkeletonNode::createWithFiles("cleaner.json", "cleaner.atlas", 1);
  for (const Upright& u : pieces) {
    SCOPED_TRACE(u.slot);
    Slot* slot = cleaner->findSlot(u.slot);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->getAttachment(), nullptr);
    EXPECT_FLOAT_EQ(slot->getAttachment()->getRotation(), u.swapRotation);
    // The angle is that of the bone's x axis in the world, so it includes the turns of all parent
    // bones.
    Affine w = slot->getBone().worldTransform();
    float boneWorld = float(std::atan2(w.b, w.a) * 180 / M_PI);
    // Bone and picture have to cancel out: a Dress turned by -90 needs its bone at +90, and
    // R_Slive at 80 needs -80.
    EXPECT_NEAR(boneWorld + u.swapRotation, 0, 1e-3);
  }
}
