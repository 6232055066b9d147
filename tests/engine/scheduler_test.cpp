// Timers: re-arm, cancel, delay 0, the fixed grid, same-frame order, callbacks that
// cancel or arm, pausing with the node and the director, lifetime.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "core/director.h"
#include "core/node.h"
#include "core/scene.h"
#include "core/scheduler.h"
#include "core/trace.h"
#include "engine/frame_fixture.h"

using namespace tide;

namespace {

class Timers : public FrameFixture {
 protected:
  // A callback that notes "name@frame".
  TimerCallback note(const std::string& key, std::string name = "") {
    if (name.empty()) name = key;
    return {[this, name](float) { fired.push_back(name + "@" + std::to_string(d().frame())); },
            key};
  }
  std::vector<uint64_t> framesOf(const std::string& name) const {
    std::vector<uint64_t> out;
    for (const auto& f : fired)
      if (f.compare(0, name.size() + 1, name + "@") == 0) out.push_back(std::stoull(f.substr(name.size() + 1)));
    return out;
  }

  std::vector<std::string> fired;
};

// ---- re-arming and cancelling ---------------------------------------------------

struct RearmCase {
  const char* name;
  bool repeat;            // first arming: repeat (interval 1.0) or one-shot (delay 1.0)
  bool cancelFirst;       // cancel before arming again
  double secondInterval;  // the second arming, 30 frames later
  std::vector<uint64_t> fireOffsets;  // frames after the first arming, within 150
};

void PrintTo(const RearmCase& c, std::ostream* os) { *os << c.name; }

class Rearm : public Timers, public ::testing::WithParamInterface<RearmCase> {};

TEST_P(Rearm, KeepsDueTimeUnlessCancelled) {
  const RearmCase& c = GetParam();
  Node* n = child();
  uint64_t armedAt = 0;
  auto arm = [&](double value) {
    if (c.repeat) n->schedule(note("k"), float(value));
    else n->scheduleOnce(note("k"), float(value));
  };
  fromInput([&] {
    armedAt = d().frame();
    arm(1.0);
  });
  frames(29);
  fromInput([&] {
    if (c.cancelFirst) n->unschedule("k");
    arm(c.secondInterval);
  });
  frames(150 - 30);
  std::vector<uint64_t> got;
  for (uint64_t f : framesOf("k")) got.push_back(f - armedAt);
  EXPECT_EQ(got, c.fireOffsets) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Timers, Rearm,
    ::testing::Values(
        // A pending one-shot armed again keeps its due time: one firing, at 1 s.
        RearmCase{"once re-armed", false, false, 1.0, {60}},
        RearmCase{"once re-armed shorter", false, false, 0.1, {60}},
        // A repeat keeps its next due time; only the interval changes after it.
        RearmCase{"repeat re-armed", true, false, 0.25, {60, 75, 90, 105, 120, 135, 150}},
        // Cancel then arm starts afresh from the second arming.
        RearmCase{"once cancel and arm", false, true, 1.0, {90}},
        RearmCase{"repeat cancel and arm", true, true, 0.5, {60, 90, 120, 150}}),
    caseName<RearmCase>);

TEST_F(Timers, RearmedTimerKeepsItsKindAndOrderPlace) {
  Node* a = child();
  Node* b = child();
  fromInput([&] {
    a->scheduleOnce(note("first"), 1.0f);
    b->scheduleOnce(note("second"), 1.0f);
  });
  // Re-arming "first" (as a repeat, even) keeps it a one-shot ahead of "second".
  fromInput([&] { a->schedule(note("first"), 0.1f); });
  frames(200);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].substr(0, 6), "first@");
  EXPECT_EQ(fired[1].substr(0, 7), "second@");
  EXPECT_EQ(framesOf("first"), framesOf("second"));
}

TEST_F(Timers, OneShotRearmedInsideItsCallbackIsNew) {
  Node* n = child();
  int count = 0;
  TimerCallback cb;
  cb.key = "again";
  cb.fn = [&](float) {
    ++count;
    if (count < 3) n->scheduleOnce(cb, 0.5f);  // not pending while it runs
  };
  fromInput([&] { n->scheduleOnce(cb, 0.5f); });
  frames(200);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(n->isScheduled("again"));
}

// ---- delay 0 --------------------------------------------------------------------

TEST_F(Timers, DelayZeroRunsAtTheNextTimerStep) {
  Node* n = child();
  struct Case {
    const char* where;
    int frameOffset;  // frame of firing minus frame of arming
  };
  std::vector<std::pair<Case, uint64_t>> armed;
  // From input: the same frame's timer step.
  fromInput([&] {
    armed.push_back({{"input", 0}, d().frame()});
    n->scheduleOnce(note("input"), 0);
  });
  // From an action's call-function (step 4): the same frame.
  fromInput([&] {
    n->runAction(CallFunc::create([&] {
      armed.push_back({{"callfunc", 0}, d().frame()});
      n->scheduleOnce(note("callfunc"), 0);
    }));
  });
  // From a timer (step 7): the next frame, never inside the call.
  fromInput([&] {
    n->scheduleOnce({[&](float) {
                       armed.push_back({{"timer", 1}, d().frame()});
                       n->scheduleOnce(note("timer"), 0);
                       EXPECT_TRUE(framesOf("timer").empty());
                     },
                     "outer"},
                    0);
  });
  frames(3);
  ASSERT_EQ(armed.size(), 3u);
  for (auto& [c, at] : armed) {
    auto got = framesOf(c.where);
    ASSERT_EQ(got.size(), 1u) << c.where;
    EXPECT_EQ(got[0], at + c.frameOffset) << c.where;
  }
}

// ---- the fixed grid -------------------------------------------------------------

TEST_F(Timers, RepeatFollowsAFixedGridWithCatchUp) {
  // A 0.02 s tick at 60 frames a second: 62 ticks after 1.24 s, 81 after 1.62 s,
  // 90 at 1.8 s. Resetting on each firing would stretch this to 2 s and more.
  Node* n = child();
  int ticks = 0;
  fromInput([&] { n->schedule({[&](float) { ++ticks; }, "tick"}, 0.02f); });
  std::vector<int> perFrame(1, 0);  // ticks after k frames
  for (int k = 1; k <= 120; ++k) {
    d().stepFrame();
    perFrame.push_back(ticks);
  }
  struct Mark {
    int ticks;
    int frame;  // first frame (after arming) with at least that many ticks
  };
  for (Mark m : {Mark{62, 75}, Mark{81, 98}, Mark{90, 108}}) {
    EXPECT_GE(perFrame[m.frame], m.ticks) << m.ticks;
    EXPECT_LT(perFrame[m.frame - 1], m.ticks) << m.ticks;
  }
  // Every frame fires once per grid point passed: floor(k / 60 / 0.02).
  for (int k = 1; k <= 120; ++k) EXPECT_EQ(perFrame[k], k * 5 / 6) << k;
}

TEST_F(Timers, RepeatWithDelayAndCount) {
  Node* n = child();
  uint64_t start = 0;
  fromInput([&] {
    start = d().frame();
    // 1.5 s, then every 1 s, three firings in all.
    n->schedule(note("r"), 1.0f, 2, 1.5f);
  });
  frames(400);
  std::vector<uint64_t> got;
  for (uint64_t f : framesOf("r")) got.push_back(f - start);
  EXPECT_EQ(got, (std::vector<uint64_t>{90, 150, 210}));
  EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(Timers, OneShotFiresOnceEvenWhenLate) {
  Node* n = child();
  d().setFixedStep(0.5);
  fromInput([&] {
    n->scheduleOnce(note("once"), 0.1f);
    n->schedule(note("rep"), 0.1f);
  });
  // The frame at +0.5 s passes five grid points of the repeat.
  d().stepFrame();
  EXPECT_EQ(framesOf("once").size(), 1u);
  EXPECT_EQ(framesOf("rep").size(), 5u);
  frames(3);
  EXPECT_EQ(framesOf("once").size(), 1u);
  EXPECT_EQ(framesOf("rep").size(), 20u);
}

// ---- same-frame order -----------------------------------------------------------

TEST_F(Timers, SameFrameOrderIsDueTimeThenArmingAcrossNodes) {
  Node* a = child();
  Node* b = child();
  Node* c = child();
  fromInput([&] { a->scheduleOnce(note("a2.0"), 2.0f); });           // due 2.0, seq 1
  frames(29);
  fromInput([&] { c->scheduleOnce(note("c1.5"), 1.5f); });           // due 2.0, seq 2
  frames(19);
  fromInput([&] { b->scheduleOnce(note("b1.15"), 1.1583f); });       // due 1.9917, earlier
  fromInput([&] { a->scheduleOnce(note("a2.0", "a-rearmed"), 0.1f); });  // keeps seq 1
  frames(200);
  ASSERT_EQ(fired.size(), 3u);
  auto frameOf = [](const std::string& s) { return s.substr(s.find('@')); };
  EXPECT_EQ(frameOf(fired[0]), frameOf(fired[2])) << "all due in one frame";
  EXPECT_EQ(fired[0].substr(0, 6), "b1.15@");
  EXPECT_EQ(fired[1].substr(0, 10), "a-rearmed@");
  EXPECT_EQ(fired[2].substr(0, 5), "c1.5@");
}

TEST_F(Timers, OneShotArmedAgainAfterFiringGetsANewPlace) {
  Node* a = child();
  Node* b = child();
  fromInput([&] { a->scheduleOnce(note("x"), 0.5f); });  // offset 0, fires at 30
  fromInput([&] { b->scheduleOnce(note("y"), 1.5f); });  // offset 1, due at 91
  frames(29);
  ASSERT_EQ(framesOf("x").size(), 1u);
  // Offset 31: armed again after firing, due at 91 like "y", but behind it.
  fromInput([&] { a->scheduleOnce(note("x", "x2"), 1.0f); });
  frames(100);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[1].substr(0, 2), "y@");
  EXPECT_EQ(fired[2].substr(0, 3), "x2@");
  EXPECT_EQ(framesOf("y"), framesOf("x2"));
}

TEST_F(Timers, TimersArmedDuringTheStepWaitForTheNextFrame) {
  Node* n = child();
  fromInput([&] {
    n->scheduleOnce({[&](float) {
                       // Due already (an earlier due time than now), yet it waits.
                       n->schedule(note("rep"), 0.001f);
                       n->scheduleOnce(note("late"), 0);
                     },
                     "arming"},
                    0.5f);
  });
  frames(29);
  EXPECT_TRUE(fired.empty());
  d().stepFrame();  // "arming" fires here
  EXPECT_TRUE(fired.empty());
  uint64_t next = d().frame() + 1;
  d().stepFrame();
  EXPECT_EQ(framesOf("late"), std::vector<uint64_t>{next});
  EXPECT_EQ(framesOf("rep").size(), 16u);  // 1/60 s of 0.001 s grid points
}

// ---- callbacks that cancel or arm -----------------------------------------------

TEST_F(Timers, CancelInsideTheStep) {
  Node* a = child();
  Node* b = child();
  int selfCount = 0;
  fromInput([&] {
    // A fast repeat passing several grid points in one frame cancels itself at
    // its first firing: no catch-up firings follow.
    a->schedule({[&](float) {
                   ++selfCount;
                   a->unschedule("self");
                 },
                 "self"},
                0.004f);
    // An earlier timer cancels a later one that is due in the same frame.
    a->scheduleOnce({[&](float) { b->unschedule("victim"); }, "killer"}, 0.5f);
    b->scheduleOnce(note("victim"), 0.5f);
    b->scheduleOnce(note("survivor"), 0.5f);
  });
  frames(60);
  EXPECT_EQ(selfCount, 1);
  EXPECT_TRUE(framesOf("victim").empty());
  EXPECT_EQ(framesOf("survivor").size(), 1u);
}

TEST_F(Timers, CancelAllThenArmInTheSameCallback) {
  Node* n = child();
  Node* kid = Node::create();
  n->addChild(kid);
  uint64_t at = 0;
  fromInput([&] {
    n->schedule(note("rep"), 0.25f);
    n->scheduleUpdate();
    kid->schedule(note("kid"), 0.25f);
    n->runAction(RepeatForever::create(RotateBy::create(1.0, 360)));
    n->scheduleOnce({[&](float) {
                       n->unscheduleAllCallbacks();
                       at = d().frame();
                       n->scheduleOnce(note("after"), 3.0f);
                     },
                     "reset"},
                    1.0f);
  });
  frames(60);
  ASSERT_NE(at, 0u);
  std::size_t repBefore = framesOf("rep").size();
  std::size_t kidBefore = framesOf("kid").size();
  frames(200);
  EXPECT_EQ(framesOf("rep").size(), repBefore) << "own repeat cancelled";
  EXPECT_GT(framesOf("kid").size(), kidBefore) << "children keep their timers";
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "actions are not timers";
  EXPECT_EQ(framesOf("after"), std::vector<uint64_t>{at + 180});
  auto info = d().scheduler().timersOf(n);
  EXPECT_TRUE(info.empty());
}

// ---- per-frame updates ----------------------------------------------------------

class Ticker : public Node {
 public:
  static Ticker* create(std::vector<std::string>* log, std::string name) {
    auto* t = makeAutoreleased<Ticker>();
    t->log_ = log;
    t->name_ = std::move(name);
    return t;
  }
  void update(float dt) override {
    log_->push_back(name_);
    lastDt = dt;
  }
  float lastDt = 0;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

TEST_F(Timers, UpdatesRunEveryFrameInRegistrationOrder) {
  std::vector<std::string> log;
  Ticker* a = Ticker::create(&log, "a");
  Ticker* b = Ticker::create(&log, "b");
  scene->addChild(a);
  scene->addChild(b);
  b->scheduleUpdate();
  a->scheduleUpdate();
  a->scheduleUpdate();  // already registered: keeps its place, runs once a frame
  frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a"}));
  EXPECT_FLOAT_EQ(a->lastDt, float(1.0 / 60.0));
  log.clear();
  b->unscheduleUpdate();
  b->scheduleUpdate();  // registered again: now last
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// ---- pausing --------------------------------------------------------------------

TEST_F(Timers, TimersWaitForTheirNodeToRun) {
  Node* n = Node::create();
  n->retain();
  std::vector<std::string> log;
  Ticker* t = Ticker::create(&log, "u");
  t->retain();
  // Armed at set-up, before the node is in the scene: time starts at entry.
  n->scheduleOnce(note("once"), 1.0f);
  n->schedule(note("rep"), 0.5f);
  t->scheduleUpdate();
  frames(30);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(log.empty());
  uint64_t entered = 0;
  fromInput([&] {
    entered = d().frame();
    scene->addChild(n);
    scene->addChild(t);
  });
  frames(20);
  // Exit pauses; 40 frames away do not count.
  fromInput([&] {
    n->removeFromParentAndCleanup(false);
    t->removeFromParentAndCleanup(false);
  });
  std::size_t updatesWhileIn = log.size();
  frames(40);
  EXPECT_EQ(log.size(), updatesWhileIn);
  fromInput([&] {
    scene->addChild(n);
    scene->addChild(t);
  });
  frames(100);
  // In the scene 21 frames, out 41, then back: 1 s of running is 41 + 20 frames later.
  EXPECT_EQ(framesOf("once"), std::vector<uint64_t>{entered + 60 + 41});
  std::vector<uint64_t> rep = framesOf("rep");
  ASSERT_GE(rep.size(), 2u);
  EXPECT_EQ(rep[0], entered + 30 + 41);
  EXPECT_EQ(rep[1], entered + 60 + 41);
  n->release();
  t->release();
}

TEST_F(Timers, DirectorPauseFreezesTimersAndUpdates) {
  Node* n = child();
  std::vector<std::string> log;
  Ticker* t = Ticker::create(&log, "u");
  scene->addChild(t);
  t->scheduleUpdate();
  uint64_t start = 0;
  fromInput([&] {
    start = d().frame();
    n->scheduleOnce(note("once"), 0.5f);
  });
  frames(10);
  d().pause();
  std::size_t updates = log.size();
  frames(100);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(log.size(), updates);
  d().resume();
  frames(30);
  EXPECT_EQ(framesOf("once"), std::vector<uint64_t>{start + 30 + 100});
}

// ---- lifetime -------------------------------------------------------------------

TEST_F(Timers, NodeRemovedInItsOwnCallbackStaysAliveAndDestroyedNodesNeverFire) {
  Node* n = child();
  Node* doomed = child();
  bool sawAlive = false;
  fromInput([&] {
    n->scheduleOnce({[&](float) {
                       n->removeFromParent();  // last reference but for the callback
                       sawAlive = n->referenceCount() > 0;
                       n->setPosition(1, 2);  // still a valid node
                     },
                     "self"},
                    0.1f);
    doomed->scheduleOnce(note("doomed"), 0.5f);
    doomed->schedule(note("doomedRep"), 0.1f);
  });
  frames(10);
  fromInput([&] { doomed->removeFromParent(); });
  frames(60);
  EXPECT_TRUE(sawAlive);
  EXPECT_TRUE(framesOf("doomed").empty());
  EXPECT_EQ(d().scheduler().timerCount(), 0u);
}

// ---- trace ----------------------------------------------------------------------

TEST_F(Timers, TraceRecordsEveryOperation) {
  std::vector<std::string> lines;
  int sink = Trace::get().addSink([&](const std::string& l) {
    if (l.find("\"ev\":\"timer\"") != std::string::npos) lines.push_back(l);
  });
  Node* n = child();
  n->setName("clock");
  fromInput([&] {
    n->scheduleOnce(note("a"), 0);
    n->schedule(note("b"), 1.0f);
    n->schedule(note("b"), 2.0f);
    n->unschedule("b");
    n->schedule(note("c"), 1.0f);
    n->unscheduleAllCallbacks();
  });
  Trace::get().removeSink(sink);
  std::vector<std::string> ops;
  for (const auto& l : lines) {
    EXPECT_NE(l.find("\"node\":\"clock\""), std::string::npos) << l;
    auto p = l.find("\"op\":\"");
    ASSERT_NE(p, std::string::npos);
    ops.push_back(l.substr(p + 6, l.find('"', p + 6) - p - 6));
  }
  // "a" was cancelled by the cancel-all before the timer step.
  EXPECT_EQ(ops, (std::vector<std::string>{"arm", "arm", "rearm", "cancel", "arm", "cancelAll"}));
  EXPECT_NE(lines[0].find("\"key\":\"a\""), std::string::npos);
}

TEST_F(Timers, TraceRecordsFiring) {
  std::vector<std::string> lines;
  int sink = Trace::get().addSink([&](const std::string& l) {
    if (l.find("\"op\":\"fire\"") != std::string::npos) lines.push_back(l);
  });
  Node* n = child();
  fromInput([&] { n->scheduleOnce(note("a"), 0); });
  Trace::get().removeSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"key\":\"a\""), std::string::npos);
}

}  // namespace
