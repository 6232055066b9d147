#pragma once
// Plays one level headless over the placeholder pack: the level started as the
// picker starts it, fingers in design units, the clips heard, waits in level
// time or until something happens, and optional screenshots.
//
//   class Level2 : public leveltest::LevelFixture<phase_2> {
//     void SetUp() override { startLevel(2); }
//   };
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "input/listener.h"
#include "screens/level_entries.h"
#include "gfx/texture.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_data.h"
#include "skeleton/skeleton_node.h"
#include "gfx/scroll_view.h"
#include "toolkit/menu_touch_down.h"

namespace leveltest {

using tide::Vec2;

// A node's centre in the scene.
inline Vec2 centre(const tide::Node* n) {
  const tide::Size s = n->getContentSize();
  return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// Whether a panel item's centre shows through the clipping windows it lies in
// (only what shows answers a tap).
inline bool shownInWindow(const tide::Node* n) { return tide::insideClippingWindows(n, centre(n)); }

// The animation on a skeleton's track, or "".
inline std::string currentAnimation(tide::SkeletonNode* k, int track = 1) {
  const tide::AnimationState::Entry* e = k->getState().current(track);
  return e && e->animation ? e->animation->name : std::string();
}

// What a skeleton's slot shows: the picture file of its attachment ("" for
// the skeleton's own pages, "<none>" for no attachment) and its rotation.
struct SlotView {
  std::string picture;
  float rotation = 0;
};
inline SlotView slotOf(tide::SkeletonNode* k, const char* slot) {
  tide::Slot* s = k->findSlot(slot);
  if (!s || !s->getAttachment()) return {"<none>", 0};
  tide::RegionAttachment* a = s->getAttachment();
  tide::Texture2D* t = a->texture();
  return {t ? t->sourceName() : std::string(), a->getRotation()};
}

// The smallest box holding the points.
inline tide::Rect boxAround(const std::vector<Vec2>& points) {
  if (points.empty()) return {};
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
inline tide::Rect unite(const tide::Rect& a, const tide::Rect& b) {
  if (a.size.width <= 0 && a.size.height <= 0) return b;
  if (b.size.width <= 0 && b.size.height <= 0) return a;
  return boxAround({a.origin, Vec2(a.maxX(), a.maxY()), b.origin, Vec2(b.maxX(), b.maxY())});
}

// Where a skeleton draws in the scene: the corners of what each slot shows,
// through its bone and the node; one slot only when `slot` is given. Empty when
// nothing is drawn.
inline tide::Rect drawnBox(tide::SkeletonNode* k, const char* slot = nullptr) {
  std::vector<Vec2> corners;
  const tide::Affine node = k->getNodeToWorldTransform();
  for (tide::Slot& s : k->getSkeleton()->slots()) {
    if (slot && s.getName() != slot) continue;
    const tide::RegionAttachment* a = s.getAttachment();
    if (!a || s.getColor().a == 0) continue;
    const tide::Affine m = node * s.getBone().worldTransform();
    for (int i = 0; i < 4; ++i) corners.push_back(m.apply(a->corners()[i]));
  }
  return boxAround(corners);
}

// A node's bounding box in the scene.
inline tide::Rect sceneBox(const tide::Node* n) {
  const tide::Rect b = n->getBoundingBox();
  const tide::Node* p = n->getParent();
  if (!p) return b;
  return boxAround({p->convertToWorldSpace(b.origin), p->convertToWorldSpace(Vec2(b.maxX(), b.minY())),
                    p->convertToWorldSpace(Vec2(b.maxX(), b.maxY())),
                    p->convertToWorldSpace(Vec2(b.minX(), b.maxY()))});
}

template <class L>
class LevelFixture : public ::testing::Test {
 protected:
  // The globals start afresh before the test body, which may then set what
  // its level should start with.
  LevelFixture() { bvtest::resetGlobals(); }
  void TearDown() override {
    d.reset();
    bvtest::resetGlobals();
  }

  // Launches the game, then opens level p as the level picker would (its
  // globals set, its scene from the level table) and clears the trace.
  void startLevel(int p, tide::HeadlessConfig config = bvtest::gameConfig()) {
    startWith(config, [p] {
      levels::enterLevel(p);
      return levels::makeScene(p);
    });
  }
  // The same with a scene of the test's own making.
  void startWith(tide::HeadlessConfig config, const std::function<tide::Scene*()>& scene) {
    d = bvtest::makeDriver(std::move(config), false);
    ASSERT_TRUE(d->launch());
    d->step(1);  // the first scene (the splash) is entered
    tide::Scene* s = scene();
    ASSERT_NE(s, nullptr);
    tide::Director::get().replaceScene(s);
    d->step(1);
    level = current();
    ASSERT_NE(level, nullptr);
    d->trace().clear();
    t0 = d->time();
  }

  // The running level layer, or null once another scene runs.
  L* current() const {
    tide::Scene* s = d->runningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<L*>(s->getChildren()[0]);
  }

  // Seconds since the level was made.
  double since() const { return d->time() - t0; }
  void waitUntil(double levelSeconds) {
    if (levelSeconds > since()) d->advance(levelSeconds - since());
  }
  // Steps until `what` holds; false after `seconds`.
  bool waitFor(const std::function<bool()>& what, double seconds = 10) {
    return d->runUntil(what, d->framesFor(seconds));
  }

  void down(Vec2 p) {
    d->touchDown(p);
    d->step();
  }
  void move(Vec2 p) {
    d->touchMove(p);
    d->step();
  }
  void up(Vec2 p) {
    d->touchUp(p);
    d->step();
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // Down at `from`, `moves` moves evenly on the way to `to` (the last at `to`), up there.
  void drag(Vec2 from, Vec2 to, int moves = 2) {
    down(from);
    for (int i = 1; i <= moves; ++i) {
      const float f = float(i) / float(moves);
      move(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
    }
    up(to);
  }
  void backKey() {
    d->key(tide::kKeyBack);
    d->step();
  }

  // Clips started, in order, since the last clear.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (auto& r : d->trace().records("sound"))
      if (r["op"] == "play") out.push_back(r["file"].template get<std::string>());
    return out;
  }
  int playedCount(const std::string& file) const {
    int n = 0;
    for (const std::string& f : played()) n += f == file;
    return n;
  }
  int stopAllCount() const {
    int n = 0;
    for (auto& r : d->trace().records("sound")) n += r["op"] == "stopAll";
    return n;
  }
  // Steps until the clip starts; false after `seconds`.
  bool waitForClip(const std::string& file, double seconds = 10) {
    const int before = playedCount(file);
    return waitFor([&] { return playedCount(file) > before; }, seconds);
  }

  // Skeleton animations set or queued since the last clear, in order.
  std::vector<std::string> animationsQueued() const {
    std::vector<std::string> out;
    for (auto& r : d->trace().records("skeleton"))
      if (r["op"] == "add" || r["op"] == "set") out.push_back(r["name"].template get<std::string>());
    return out;
  }

  // An idle-look timer's rows as it plays them: one draw queued before each
  // firing (the first at `first` level seconds, then every `every`); each row's
  // firing draws once, plays its clip (null: none) and queues its one-shot, then
  // `idleLoop`.
  struct LookRow {
    uint32_t draw;
    const char* clip;
    const char* animation;
  };
  void expectLooks(const std::vector<LookRow>& rows, double first, double every,
                   const char* idleLoop) {
    double at = first;
    for (const LookRow& r : rows) {
      SCOPED_TRACE(r.animation);
      waitUntil(at - 0.05);
      d->trace().clear();
      d->queueRandom({r.draw});
      waitUntil(at + 0.05);
      EXPECT_EQ(d->trace().count("random"), 1u);
      EXPECT_EQ(animationsQueued(), (std::vector<std::string>{r.animation, idleLoop}));
      EXPECT_EQ(played(), r.clip ? std::vector<std::string>{r.clip} : std::vector<std::string>{});
      at += every;
    }
  }

  // The back key: ignored until `enabledAt` level seconds, then one press (and
  // a second while fading) fades once to the level picker.
  void expectBackKeyWaitsThenLeavesOnce(double enabledAt = 2) {
    waitUntil(enabledAt - 0.1);
    backKey();
    d->advance(0.1);
    EXPECT_FALSE(d->inTransition());
    waitUntil(enabledAt + 0.1);
    backKey();
    EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
    backKey();
    d->advance(1.2);
    EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
    EXPECT_EQ(d->trace().count("transition"), 1u);
  }

  // Optional screenshots for a person to look at (BV_LEVEL_SHOTS=DIR).
  void shot(const std::string& name) {
    if (const char* dir = std::getenv(shotsVariable()))
      d->screenshot(std::string(dir) + "/" + name + ".png");
  }
  virtual const char* shotsVariable() const { return "BV_LEVEL_SHOTS"; }

  std::unique_ptr<tide::HeadlessDriver> d;
  L* level = nullptr;
  double t0 = 0;
};

}  // namespace leveltest
