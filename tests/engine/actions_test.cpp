// Actions: the manager's order and timing, additive moves, absolute kinds and
// their exact ends, composites (sequence, spawn, repeat), early stops, easings.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "actions/action_manager.h"
#include "actions/actions.h"
#include "actions/easing.h"
#include "core/director.h"
#include "core/node.h"
#include "core/scene.h"
#include "engine/frame_fixture.h"

using namespace tide;

namespace {

// An interval action that records what it is told, as the game's sound action is
// built: start, update and stop overridden.
struct Calls {
  // A probe that is running has starts one ahead of stops, and a finished or stopped one has them
  // equal. finals counts updates with t exactly 1, so it tells a natural end from an early stop.
  int starts = 0, stops = 0, finals = 0, updates = 0;
  std::vector<float> ts;
  std::vector<double> firstElapsed;  // elapsed at each start's first update
};

// The probe borrows its Calls record and writes to it up to its last stop, so the record must
// outlive the action.
class Probe : public ActionInterval {
 public:
  static Probe* create(double d, Calls* calls) {
    auto* p = new Probe();
    p->initWithDuration(d);
    p->calls_ = calls;
    p->autorelease();
    return p;
  }
  void startWithTarget(Node* t) override {
    ActionInterval::startWithTarget(t);
    ++calls_->starts;
    // Marks the next update as the first of this start. A repeated probe is started once per cycle
    // and so adds one firstElapsed entry for each.
    fresh_ = true;
  }
  void update(float t) override {
    ++calls_->updates;
    calls_->ts.push_back(t);
    // The comparison is exact on purpose: an action has to deliver 1 itself at its end, not a
    // value rounded close to it.
    if (t == 1.0f) ++calls_->finals;
    if (fresh_) calls_->firstElapsed.push_back(elapsed_);
    fresh_ = false;
  }
  void stop() override {
    ++calls_->stops;
    ActionInterval::stop();
  }
  // A clone shares the record of its original, so the counts of both add up in one place.
  Probe* clone() const override { return create(duration_, calls_); }

 private:
  Calls* calls_ = nullptr;
  bool fresh_ = false;
};

class Actions : public FrameFixture {
 protected:
  // Runs the action from input and steps `n` more frames.
  void run(Node* n, Action* a, int more) {
    // The frame that carries the input also steps the action, at elapsed 0. After `more` further
    // frames the action therefore stands at more/60 s: 30 means 0.5 s.
    fromInput([=] { n->runAction(a); });
    frames(more);
  }

  // Probe records outlive the director's reset, which stops what still runs.
  Calls& newCalls() { return callsStore.emplace_back(); }

  // A deque, because newCalls hands out references and probes keep pointers: adding at the end of
  // a deque does not move the elements already there, as growing a vector would.
  std::deque<Calls> callsStore;
};

// ---- timing and order -------------------------------------------------------------

TEST_F(Actions, TimeOriginFromInputAndFromATimer) {
  // A frame runs input, then actions, then timers. An action begun by input is thus stepped in the
  // same frame, at times 0/60 to 30/60, which makes 31 updates. One begun by a timer has missed
  // that frame's step and gets 1/60 to 30/60, which makes 30.
  Node* n = child();
  Calls& fromIn = newCalls();
  Calls& fromTimer = newCalls();
  uint64_t inputFrame = 0, timerFrame = 0;
  std::vector<uint64_t> inputUpdates, timerUpdates;
  fromInput([&] {
    inputFrame = d().frame();
    n->runAction(Probe::create(0.5, &fromIn));
    n->scheduleOnce({[&](float) {
                       timerFrame = d().frame();
                       n->runAction(Probe::create(0.5, &fromTimer));
                     },
                     "later"},
                    0.25f);
  });
  // Enough for both probes: the timer fires at frame 15, and the probe it starts ends at frame 45.
  frames(60);
  // From input: first step in the same frame with elapsed 0, done 30 frames on.
  ASSERT_FALSE(fromIn.ts.empty());
  EXPECT_EQ(fromIn.firstElapsed, std::vector<double>{0.0});
  EXPECT_EQ(fromIn.ts.size(), 31u);
  // From a timer: first step next frame with elapsed dt, still done 30 frames on.
  ASSERT_EQ(fromTimer.firstElapsed.size(), 1u);
  EXPECT_NEAR(fromTimer.firstElapsed[0], 1.0 / 60.0, 1e-12);
  EXPECT_EQ(fromTimer.ts.size(), 30u);
  EXPECT_EQ(fromIn.finals, 1);
  EXPECT_EQ(fromTimer.finals, 1);
  EXPECT_EQ(fromIn.stops, 1);
  EXPECT_EQ(fromTimer.stops, 1);
}

TEST_F(Actions, ActionFinishesBeforeATimerOfEqualDuration) {
  // A preview scales to full size over 0.5 s while a handler armed 0.5 s ahead sets
  // it to 0: both fall due in one frame, and the handler runs last.
  Node* n = child();
  n->setScale(0.2f);
  fromInput([&] {
    n->runAction(ScaleTo::create(0.5, 1.0f));
    n->scheduleOnce({[&](float) { n->setScale(0); }, "hide"}, 0.5f);
  });
  frames(29);
  // At frame 29 the scale is 0.2 + 0.8 · 29/30, about 0.97. In frame 30 the action writes 1 and
  // the timer then writes 0; the other order would leave the node at full size.
  EXPECT_GT(n->getScale(), 0.9f);
  d().stepFrame();
  EXPECT_EQ(n->getScale(), 0.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, LaterActionOnANodeWritesLast) {
  Node* n = child();
  fromInput([&] {
    // Both actions start from scale 1 and write absolute values, so they do not add up. Halfway
    // the first writes 2.5, and the second then replaces it with 1.5.
    n->runAction(ScaleTo::create(1.0, 4.0f));
    n->runAction(ScaleTo::create(1.0, 2.0f));
  });
  frames(30);
  EXPECT_FLOAT_EQ(n->getScale(), 1.5f);  // 1 + (2 - 1)·0.5
  frames(30);
  EXPECT_EQ(n->getScale(), 2.0f);
}

TEST_F(Actions, TargetsStepInTheOrderTheyFirstGotAnAction) {
  // The order goes by target, not by runAction call or by the order in which the nodes were made:
  // b got an action first, and its second action joins the first ahead of a.
  Node* a = child();
  Node* b = child();
  std::vector<std::string> log;
  fromInput([&] {
    // A call-function lasts 0 s, and repeating it forever fires it once per frame. The input frame
    // alone is therefore enough to fill the log.
    b->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("b"); })));
    a->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("a"); })));
    b->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("b2"); })));
  });
  EXPECT_EQ(log, (std::vector<std::string>{"b", "b2", "a"}));
}

// Many nodes destroyed at once (a scene teardown) leave the survivors stepping
// in their first-action order, counted right, also when destroyed mid-step.
TEST_F(Actions, SurvivorsOfAMassRemovalKeepTheirOrderAndCount) {
  // Of 300 logging nodes, 180 are removed between frames and 90 during a step, which leaves the 30
  // with a number divisible by ten. The node that does the removing carries one more action, so
  // the totals are 301 before and 31 after.
  std::vector<Node*> nodes;
  std::vector<int> log;
  bool removeInStep = false;
  fromInput([&] {
    // First in the step order: removes a third of the nodes during a step, once asked.
    child()->runAction(RepeatForever::create(CallFunc::create([&] {
      if (!removeInStep) return;
      // The flag is dropped before the removals because `nodes` keeps raw pointers to nodes that
      // are then gone. A second pass over the list would use them again.
      removeInStep = false;
      for (int i = 0; i < 300; ++i)
        if (i % 10 && i % 3 == 0) nodes[std::size_t(i)]->removeFromParent();
    })));
    for (int i = 0; i < 300; ++i) {
      Node* n = child();
      nodes.push_back(n);
      n->runAction(RepeatForever::create(CallFunc::create([&log, i] { log.push_back(i); })));
    }
  });
  ActionManager& m = Director::get().actionManager();
  EXPECT_EQ(m.totalCount(), 301u);
  // Every node but each tenth goes: most of them between frames, the rest
  // during the action step, before their turn.
  for (int i = 0; i < 300; ++i)
    if (i % 10 && i % 3) nodes[std::size_t(i)]->removeFromParent();
  removeInStep = true;
  // The input frame has already logged each number once, so the log is emptied before the frame
  // that is compared.
  log.clear();
  frames(1);
  std::vector<int> expected;
  for (int i = 0; i < 300; i += 10) expected.push_back(i);
  EXPECT_EQ(log, expected);
  log.clear();
  frames(1);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(m.totalCount(), expected.size() + 1);
  // New targets after the purge go last.
  fromInput([&] { child()->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back(-1); }))); });
  log.clear();
  frames(1);
  expected.push_back(-1);
  EXPECT_EQ(log, expected);
}

TEST_F(Actions, ActionsRunDuringTheStepBeginNextFrameAndStoppedOnesStop) {
  Node* n = child();
  Calls& later = newCalls();
  Calls& victim = newCalls();
  Action* victimAction = nullptr;
  fromInput([&] {
    // This sequence was put on the node before the victim, so in the shared step its call runs
    // first and can stop the victim ahead of the victim's turn.
    n->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                     n->runAction(Probe::create(1.0, &later));
                                     n->stopAction(victimAction);
                                   })}));
    // The call-function captured this variable by reference and reads it when the 0.1 s are over,
    // long after it has been set here.
    victimAction = n->runAction(Probe::create(1.0, &victim));
  });
  // Five frames make 0.083 s, just short of the delay. The sixth reaches 0.1 s and makes the call.
  frames(5);
  int victimUpdates = victim.updates;
  EXPECT_TRUE(later.ts.empty());
  d().stepFrame();  // the call-function runs here
  EXPECT_TRUE(later.ts.empty()) << "run during the step: waits for the next frame";
  EXPECT_EQ(victim.updates, victimUpdates) << "stopped during the step: not stepped";
  EXPECT_EQ(victim.stops, 1);
  d().stepFrame();
  ASSERT_EQ(later.firstElapsed.size(), 1u);
  // The time of the new probe counts from the frame in which it was run, so its first step one
  // frame later already shows 1/60 s.
  EXPECT_NEAR(later.firstElapsed[0], 1.0 / 60.0, 1e-12);
}

TEST_F(Actions, CountStopAndTags) {
  Node* n = child();
  Node* offstage = Node::create();
  // No parent holds this node until it is added to the scene near the end, so the test keeps its
  // own reference and gives it back in the last line.
  offstage->retain();
  Calls& c1 = newCalls();
  Calls& c2 = newCalls();
  Calls& c3 = newCalls();
  fromInput([&] {
    n->runAction(Probe::create(1.0, &c1))->setTag(7);
    n->runAction(Probe::create(1.0, &c2))->setTag(8);
    n->runAction(RepeatForever::create(DelayTime::create(0.2)));
    offstage->runAction(Probe::create(0.1, &c3));
  });
  // Untagged and endless actions count as well. A composite counts once, whatever it contains.
  EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
  // A node that is not running keeps its actions, counted, paused.
  frames(30);
  EXPECT_EQ(offstage->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(c3.ts.empty());
  ASSERT_NE(n->getActionByTag(8), nullptr);
  n->stopActionByTag(8);
  // Stopping takes effect within the call itself, with no frame in between: stop() has run, and
  // neither the tag nor the count finds the action any more.
  EXPECT_EQ(c2.stops, 1);
  EXPECT_EQ(n->getActionByTag(8), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  n->stopAllActions();
  EXPECT_EQ(c1.stops, 1);
  // An early stop does not deliver a last update with t = 1.
  EXPECT_EQ(c1.finals, 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // Its time starts when it enters.
  fromInput([&] { scene->addChild(offstage); });
  // The 0.1 s begin with the frame that adds the node: five more frames make 0.083 s and the sixth
  // ends it. Had the 30 frames offstage counted, the probe would be over already.
  frames(5);
  EXPECT_EQ(c3.finals, 0);
  d().stepFrame();
  EXPECT_EQ(c3.finals, 1);
  offstage->release();
}

TEST_F(Actions, PausedWhileOffstageOrDirectorPaused) {
  // The move covers 60 units in 60 frames, so the position reads as the number of frames that
  // counted. The retain keeps the node alive while it has no parent.
  Node* n = child();
  n->retain();
  fromInput([&] { n->runAction(MoveBy::create(1.0, Vec2(60, 0))); });
  frames(10);
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
  // Taking the node out without cleanup keeps its action, merely paused. With cleanup the move
  // would be stopped and could not go on after the return.
  fromInput([&] { n->removeFromParentAndCleanup(false); });
  frames(20);
  fromInput([&] { scene->addChild(n); });  // the 21 frames away do not count
  EXPECT_FLOAT_EQ(n->getPositionX(), 11);
  // With the director paused the frames pass without moving the node, so 49 more after resume
  // complete the 60.
  d().pause();
  frames(50);
  EXPECT_FLOAT_EQ(n->getPositionX(), 11);
  d().resume();
  frames(49);
  EXPECT_EQ(n->getPositionX(), 60);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  n->release();
}

// ---- additive moves ---------------------------------------------------------------

TEST_F(Actions, BobCarriesAnOutsidePlacement) {
  // A move adds its own change to wherever the node stands and does not write a position of its
  // own. A placement from outside is therefore kept, and the rest of the move goes on from there.
  Node* n = child();
  n->setPosition(100, 100);
  fromInput([&] {
    n->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5, Vec2(0, 10)), MoveBy::create(0.5, Vec2(0, -10))})));
  });
  frames(15);  // half the up-move: y = 105
  EXPECT_FLOAT_EQ(n->getPositionY(), 105);
  // The placement comes before the action step of the same frame, which then adds one frame of the
  // up-move: 10 units over 30 frames, so 1/3.
  fromInput([&] { n->setPosition(500, 300); });  // placed between input and the step
  EXPECT_FLOAT_EQ(n->getPositionX(), 500);
  EXPECT_FLOAT_EQ(n->getPositionY(), 300 + 1.0f / 3.0f);
  frames(44);  // to the end of the cycle: +5 then -10 from the placement
  EXPECT_FLOAT_EQ(n->getPositionY(), 295);
  // A full cycle adds +10 and -10, so from now on the node comes back to 295, not to its first
  // height.
  frames(60);
  EXPECT_FLOAT_EQ(n->getPositionY(), 295);
  EXPECT_EQ(n->getPositionX(), 500);
}

TEST_F(Actions, ParkedNodeIsCarriedBackByTheNextMoveTo) {
  Node* n = child();
  n->setPosition(0, 0);
  fromInput([&] {
    n->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(0.7, Vec2(100, 0)), MoveTo::create(0.7, Vec2(0, 0))})));
  });
  frames(20);
  fromInput([&] { n->setPosition(100000, 100000); });  // parked mid-move
  EXPECT_GT(n->getPositionX(), 99000);                  // the running move keeps it
  // The first move-to lasts 42 frames and ends near (100052, 100000), since it adds just its
  // remaining distance. The second takes its start there and lands exactly on its target at frame
  // 84, which is 20 + 1 + 63.
  frames(63);  // to the end of the following move-to
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

struct SpawnCase {
  const char* name;
  double moveTime, jumpTime;
  Vec2 start, target;
  float height;
  int jumps;
};
// gtest finds this by argument-dependent lookup and prints the case name where it would otherwise
// show the raw bytes of the struct. It must stay in the namespace of the struct.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }
// Actions is already a gtest fixture, so just the parameter interface is added. TestWithParam
// would bring in a second test base.
class SpawnJump : public Actions, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnJump, HopsAndEndsExactlyOnTarget) {
  const SpawnCase& c = GetParam();
  Node* n = child();
  n->setPosition(c.start);
  fromInput([&] {
    // The jump has no displacement of its own, so the two children share the work: the move
    // supplies the straight line and the jump the height above it.
    n->runAction(Spawn::create({MoveTo::create(c.moveTime, c.target),
                                JumpBy::create(c.jumpTime, Vec2(0, 0), c.height, c.jumps)}));
  });
  // Mid-way through the first hop it is above the straight line.
  int frameOfHopTop = int(std::lround(c.jumpTime / c.jumps / 2 * 60));
  frames(frameOfHopTop);
  double t = std::min(1.0, frameOfHopTop / 60.0 / c.moveTime);
  double lineY = c.start.y + (c.target.y - c.start.y) * t;
  EXPECT_GT(n->getPositionY(), lineY + c.height * 0.9);
  frames(int(std::max(c.moveTime, c.jumpTime) * 60));
  // An exact comparison, though both children add many small float steps to the same position. The
  // targets with fractions would show a leftover from rounding.
  EXPECT_EQ(n->getPosition(), c.target);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SpawnJump,
    ::testing::Values(SpawnCase{"one hop", 1.0, 1.0, {-300, 219}, {512, 384}, 80, 1},
                      SpawnCase{"three hops", 1.5, 1.5, {10.3f, 20.7f}, {700.1f, 90.9f}, 40, 3},
                      SpawnCase{"jump shorter", 2.0, 0.5, {0, 0}, {333.3f, -77.7f}, 60, 1},
                      SpawnCase{"jump longer", 0.5, 1.0, {900, 700}, {100, 100}, 30, 2}),
    caseName<SpawnCase>);

TEST_F(Actions, TwoMoveTosTogetherEndAtTheSumOfTheirDeltas) {
  Node* n = child();
  // Each move-to turns its target into a distance when it starts: (100, 0) and (0, 50) from (10,
  // 10). Both distances are added, so the node ends at (110, 60) and on neither target.
  n->setPosition(10, 10);
  run(n, Spawn::create({MoveTo::create(1.0, Vec2(110, 10)), MoveTo::create(1.0, Vec2(10, 60))}),
      60);
  EXPECT_EQ(n->getPosition(), Vec2(110, 60));
}

TEST_F(Actions, JumpToAndPlace) {
  Node* n = child();
  n->setPosition(0, 0);
  // The jump ends at 0.5 s and the delay at 0.6 s, so the checks fall at frames 15, 30 and 36. At
  // frame 15 the first hop is back on the line, halfway from 0 to 20.
  run(n,
      Sequence::create({JumpTo::create(0.5, Vec2(50, 20), 30, 2), DelayTime::create(0.1),
                        Place::create(Vec2(7, 8))}),
      15);
  EXPECT_NEAR(n->getPositionY(), 10, 1e-4);  // t = 0.5: between the two hops
  frames(15);
  EXPECT_EQ(n->getPosition(), Vec2(50, 20));
  frames(6);
  EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

// ---- rotate-to ----------------------------------------------------------------------

struct RotateCase {
  const char* name;
  // The start is reduced to within one turn, and a difference beyond 180 either way is corrected
  // by a single turn. So 0 to 3600 still turns by 3240, 0 to -270 becomes +90, and 270 to 0 goes
  // up by 90 and ends at 360, not at 0.
  float start, target, end;
};
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }
class RotateToTable : public Actions, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToTable, EndsWhereTheRuleSays) {
  const RotateCase& c = GetParam();
  Node* n = child();
  n->setRotation(c.start);
  run(n, RotateTo::create(0.7, c.target), 21);  // t = 0.5 after 21 of 42 frames
  // fmod keeps the sign: a start of -450 becomes -90, and halfway to 0 the node stands at -45.
  float s = std::fmod(c.start, 360.0f);
  EXPECT_FLOAT_EQ(n->getRotation(), s + (c.end - s) / 2);
  frames(21);
  EXPECT_EQ(n->getRotation(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Actions, RotateToTable,
                         ::testing::Values(RotateCase{"nine turns", 0, 3600, 3240},
                                           RotateCase{"one turn", 0, 720, 360},
                                           RotateCase{"minus 270", 0, -270, 90},
                                           RotateCase{"short way down", 90, 30, 30},
                                           RotateCase{"270 to 0", 270, 0, 360},
                                           RotateCase{"negative start", -450, 0, 0}),
                         caseName<RotateCase>);

// ---- absolute kinds: exact ends, truncated opacity ------------------------------------

struct AbsoluteCase {
  const char* name;
  std::function<void(Node*)> setup;
  // A function, not a ready action: the table is built before the test body and its fixture are
  // set up, so each action is made when its test runs.
  std::function<Action*()> make;
  int frames;  // after the first (input) frame
  std::function<void(Node*)> check;
};
void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << c.name; }
class Absolute : public Actions, public ::testing::WithParamInterface<AbsoluteCase> {};

TEST_P(Absolute, Writes) {
  const AbsoluteCase& c = GetParam();
  Node* n = child();
  // A case without a setup takes the node as child() delivers it.
  if (c.setup) c.setup(n);
  run(n, c.make(), c.frames);
  c.check(n);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Absolute,
    ::testing::Values(
        AbsoluteCase{"scale to 0 is exact",
                     [](Node* n) { n->setScale(0.7f); },
                     [] { return ScaleTo::create(0.3, 0.0f); }, 18,
                     [](Node* n) {
                       // Compared with ==, so a tiny scale left over from rounding would fail. The
                       // 18 frames are the action's 0.3 s.
                       EXPECT_EQ(n->getScaleX(), 0.0f);
                       EXPECT_EQ(n->getScaleY(), 0.0f);
                     }},
        AbsoluteCase{"scale by 0 is exact",
                     [](Node* n) { n->setScale(0.7f, 1.3f); },
                     [] { return ScaleBy::create(0.3, 0.0f); }, 18,
                     [](Node* n) {
                       // The end is start times factor on each axis, so 0.7 and 1.3 both come to
                       // exactly 0.
                       EXPECT_EQ(n->getScaleX(), 0.0f);
                       EXPECT_EQ(n->getScaleY(), 0.0f);
                     }},
        AbsoluteCase{"scale to negative per axis",
                     [](Node* n) { n->setScale(-1.0f, 1.0f); },
                     [] { return ScaleTo::create(0.5, -0.85f, 0.85f); }, 30,
                     [](Node* n) {
                       // The x scale goes from -1 to -0.85 and keeps its sign all the way, so a
                       // mirrored node stays mirrored and does not pass through zero width.
                       EXPECT_EQ(n->getScaleX(), -0.85f);
                       EXPECT_EQ(n->getScaleY(), 0.85f);
                     }},
        AbsoluteCase{"scale by ends at start times factor",
                     [](Node* n) { n->setScale(0.3f); },
                     [] { return ScaleBy::create(0.5, 1.1f); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getScale(), 0.3f * 1.1f); }},
        AbsoluteCase{"rotate by",
                     [](Node* n) { n->setRotation(10); },
                     [] { return RotateBy::create(1.0, -725); }, 60,
                     [](Node* n) { EXPECT_EQ(n->getRotation(), -715.0f); }},
        AbsoluteCase{"fade in over 0 s is 255 at once",
                     [](Node* n) { n->setOpacity(0); },
                     [] { return FadeIn::create(0); }, 0,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        AbsoluteCase{"fade in truncates",
                     [](Node* n) { n->setOpacity(0); },
                     [] { return FadeIn::create(1.0); }, 1,  // t = 1/60: 4.25
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 4); }},
        AbsoluteCase{"fade out truncates",
                     [](Node* n) { n->setOpacity(255); },
                     [] { return FadeOut::create(1.0); }, 1,  // 255 - 4.25
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 250); }},
        AbsoluteCase{"fade to from the opacity at start",
                     [](Node* n) { n->setOpacity(100); },
                     [] { return FadeTo::create(0.5, 150); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        AbsoluteCase{"hide and show",
                     nullptr,
                     [] { return Sequence::create({Hide::create(), Show::create(), Hide::create()}); },
                     0, [](Node* n) { EXPECT_FALSE(n->isVisible()); }}),
    caseName<AbsoluteCase>);

TEST_F(Actions, BlinkFollowsItsSlicesAndRestoresTheStartVisibility) {
  // Two blinks in 1 s make slices of 0.5 s, hidden in the first half and shown in the second
  // whatever the node was before. The start visibility matters again just at the end, so both
  // values are tried.
  for (bool startVisible : {true, false}) {
    Node* n = child();
    n->setVisible(startVisible);
    fromInput([&] { n->runAction(Blink::create(1.0, 2)); });
    // fmod(t, 0.5) > 0.25: hidden at t = 0.1, shown at t = 0.3.
    frames(6);
    EXPECT_FALSE(n->isVisible());
    frames(12);
    EXPECT_TRUE(n->isVisible());
    frames(42);
    EXPECT_EQ(n->isVisible(), startVisible);
    // Stopped early too.
    fromInput([&] { n->runAction(Blink::create(1.0, 2)); });
    // At 17/60, about 0.283 s, the blink is showing the node. In the pass that began hidden, the
    // stop has to hide it again.
    frames(17);
    n->stopAllActions();
    EXPECT_EQ(n->isVisible(), startVisible);
  }
}

// ---- sequence and spawn ---------------------------------------------------------------

TEST_F(Actions, SequencePassesSeveralBoundariesInOneStep) {
  Node* n = child();
  std::vector<std::string> log;
  Calls& probe = newCalls();
  fromInput([&] {
    // The children before the probe end at 0.095, 0.095, 0.096 and 0.097 s, all between frames 5
    // and 6. The null entry is passed over.
    n->runAction(Sequence::create(std::vector<Action*>{
        DelayTime::create(0.095), CallFunc::create([&] { log.push_back("a"); }), nullptr,
        DelayTime::create(0), CallFuncN::create([&](Node* t) {
          log.push_back(t == n ? "b" : "wrong target");
        }),
        MoveBy::create(0.001, Vec2(5, 0)), MoveBy::create(0.001, Vec2(5, 0)),
        CallFunc::create([&] { log.push_back("c"); }), Probe::create(0.5, &probe)}));
  });
  frames(5);
  EXPECT_TRUE(log.empty());
  d().stepFrame();  // T - origin = 0.1: the delay and both short moves pass
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  // Each short move gives its full 5 units although no frame fell inside it: a child that is
  // passed over still gets its start and its final update.
  EXPECT_EQ(n->getPositionX(), 10);
  // The probe started in the same step, with the time left over.
  ASSERT_EQ(probe.firstElapsed.size(), 1u);
  EXPECT_NEAR(probe.firstElapsed[0], 0.1 - 0.097, 1e-9);
  frames(30);
  EXPECT_EQ(probe.finals, 1);
  EXPECT_EQ(probe.stops, 1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceCapturesStartValuesAtItsTurn) {
  Node* n = child();
  fromInput([&] {
    n->runAction(Sequence::create({DelayTime::create(1.0), MoveTo::create(0.5, Vec2(0, 0))}));
  });
  frames(30);
  // The move-to takes its start when the delay ends, at frame 60, and so begins from the parked
  // position. Fixed at runAction, its distance would have come from the place before the parking.
  n->setPosition(400, 400);  // parked before the move's turn
  frames(30);
  EXPECT_EQ(n->getPosition(), Vec2(400, 400));
  frames(15);
  EXPECT_FLOAT_EQ(n->getPositionX(), 200);
  frames(15);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

TEST_F(Actions, SpawnPadsShorterChildrenAndUpdatesInListOrder) {
  Node* n = child();
  n->setScale(1);
  fromInput([&] { n->runAction(Spawn::create({ScaleTo::create(1.0, 2.0f), ScaleTo::create(0.5, 3.0f)})); });
  frames(15);
  EXPECT_FLOAT_EQ(n->getScale(), 2.0f);  // the second writes last: 1 + 2·0.5
  frames(15);
  // At 0.5 s the longer child writes 1.5 and the shorter one then its end value 3. After that the
  // shorter one writes no more, and the scale drops to the longer child's value.
  EXPECT_EQ(n->getScale(), 3.0f);
  frames(15);
  EXPECT_FLOAT_EQ(n->getScale(), 1.75f);  // only the first writes now
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  frames(15);
  EXPECT_EQ(n->getScale(), 2.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// ---- early stops --------------------------------------------------------------------

struct StopCase {
  const char* name;
  std::function<Action*(Calls*)> make;
  // Chosen so that a probe is in progress at the stop. With "repeat", 40 frames are 0.67 s, inside
  // the third 0.3 s cycle: three starts and two stops.
  int framesBeforeStop;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
class EarlyStop : public Actions, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EarlyStop, ReachesTheRunningChild) {
  const StopCase& c = GetParam();
  Node* n = child();
  Calls& calls = newCalls();
  fromInput([&] { n->runAction(c.make(&calls)); });
  frames(c.framesBeforeStop);
  // Without a running probe the test would prove nothing, so this is an ASSERT.
  ASSERT_EQ(calls.starts, calls.stops + 1) << "the probe runs";
  n->stopAllActions();
  EXPECT_EQ(calls.starts, calls.stops);
  // Two more seconds give the repeating cases time to begin another cycle, should one still be
  // active.
  frames(120);
  EXPECT_EQ(calls.starts, calls.stops) << "nothing restarts it";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EarlyStop,
    ::testing::Values(
        StopCase{"sequence", [](Calls* c) {
                   return Sequence::create({DelayTime::create(0.2), Probe::create(1.0, c)});
                 }, 20},
        StopCase{"spawn", [](Calls* c) {
                   return Spawn::create({DelayTime::create(0.2), Probe::create(1.0, c)});
                 }, 20},
        StopCase{"repeat", [](Calls* c) { return Repeat::create(Probe::create(0.3, c), 5); }, 40},
        StopCase{"repeat forever", [](Calls* c) {
                   return RepeatForever::create(Sequence::create({DelayTime::create(0.1), Probe::create(0.3, c)}));
                 }, 40},
        StopCase{"ease", [](Calls* c) { return EaseBounceOut::create(Probe::create(1.0, c)); }, 20},
        StopCase{"nested", [](Calls* c) {
                   return Repeat::create(
                       Spawn::create({EaseBackIn::create(Sequence::create({Probe::create(1.0, c)})),
                                      DelayTime::create(0.1)}),
                       2);
                 }, 20}),
    caseName<StopCase>);

TEST_F(Actions, NodeRemovedByItsOwnCallFunctionStaysAliveForTheCall) {
  Node* n = child();
  Calls& after = newCalls();
  bool ran = false;
  fromInput([&] {
    n->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                     // The parent gives up the node here, in the middle of the
                                     // node's own action step, and yet the next line still writes
                                     // to it. Something other than the parent has to hold the node
                                     // until the call returns.
                                     n->removeFromParent();  // cleanup stops this sequence
                                     n->setPosition(1, 1);  // still alive while the call runs
                                     ran = true;
                                   }),
                                   Probe::create(1.0, &after)}));
  });
  frames(30);
  EXPECT_TRUE(ran);
  // The probe's turn would come in this same step, right after the call. The sequence must notice
  // that it was stopped and not start it.
  EXPECT_EQ(after.starts, 0) << "nothing more is delivered";
  EXPECT_EQ(d().actionManager().totalCount(), 0u);
}

TEST_F(Actions, DestroyingANodeStopsItsActions) {
  Node* n = child();
  Calls& calls = newCalls();
  fromInput([&] { n->runAction(Probe::create(1.0, &calls)); });
  // The test holds no reference of its own, so leaving the parent ends the node's life. Its action
  // has to go with it, since its target no longer exists.
  n->removeFromParentAndCleanup(false);  // no cleanup: destruction stops it
  d().stepFrame();
  EXPECT_EQ(calls.stops, 1);
  EXPECT_EQ(d().actionManager().totalCount(), 0u);
}

// ---- repeat -------------------------------------------------------------------------

TEST_F(Actions, RepeatStartsAndStopsEachCycleAndCarriesOvershoot) {
  Node* n = child();
  Calls& broom = newCalls();
  uint64_t start = 0, done = 0;
  fromInput([&] {
    start = d().frame();
    // 0.3 s, then three 0.41 s cycles: 1.53 s in all, so frame 92 (91.8). Cycles
    // that dropped their overshoot would end on whole frames: 18 + 3 × 25 = 93.
    n->runAction(Sequence::create({DelayTime::create(0.3), Repeat::create(Probe::create(0.41, &broom), 3),
                                   CallFunc::create([&] { done = d().frame(); })}));
  });
  frames(200);
  EXPECT_EQ(broom.starts, 3);
  EXPECT_EQ(broom.stops, 3);
  // The cycles end at 0.71, 1.12 and 1.53 s, all between two frames, and still each one receives
  // its exact t = 1.
  EXPECT_EQ(broom.finals, 3);
  EXPECT_EQ(done - start, 92u);
}

TEST_F(Actions, RepeatOfAZeroDurationActionCompletesOneCycleAFrame) {
  Node* n = child();
  int calls = 0;
  fromInput([&] { n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5)); });
  // One cycle ran in the input frame and two more follow in the next two frames. Cycles of no
  // length use up no time, so without this limit all five would run in one step, and an endless
  // repeat would not leave it.
  EXPECT_EQ(calls, 1);
  frames(2);
  EXPECT_EQ(calls, 3);
  frames(10);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverRestartsFromTheLeadingDelay) {
  Node* n = child();
  Calls& c = newCalls();
  fromInput([&] {
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25), Probe::create(0.25, &c)})));
  });
  frames(14);
  EXPECT_EQ(c.starts, 0);
  d().stepFrame();  // 0.25 s
  EXPECT_EQ(c.starts, 1);
  // This is frame 44, 0.733 s. The first cycle ended at 0.5 s and the second is still in its
  // delay, so the probe is stopped and not yet started again.
  frames(29);
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.stops, 1);
  d().stepFrame();  // 0.75 s
  EXPECT_EQ(c.starts, 2);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatHalfABillionTimesCountsCyclesWithoutDrift) {
  Node* n = child();
  n->setPosition(0, 0);
  Calls& c = newCalls();
  Repeat* bob = nullptr;
  Repeat* counter = nullptr;
  fromInput([&] {
    bob = Repeat::create(Sequence::create({MoveBy::create(0.1, Vec2(0, 7.3f)), MoveBy::create(0.1, Vec2(0, -7.3f))}),
                         500000000u);
    // This count is above the largest signed 32-bit value, 2147483647, so the number of times has
    // to be kept unsigned.
    counter = Repeat::create(Probe::create(0.05, &c), 4000000000u);
    n->runAction(bob);
    n->runAction(counter);
  });
  EXPECT_EQ(bob->getTimes(), 500000000u);
  // 500000000 cycles of 0.2 s. At this size neighbouring floats lie 8 s apart, so the duration
  // needs a double.
  EXPECT_DOUBLE_EQ(bob->getDuration(), 1e8);
  for (int k = 1; k <= 20; ++k) {
    frames(600);  // 10 s: 50 bob cycles
    ASSERT_EQ(bob->completedCycles(), uint64_t(50 * k));
    // Exactly 0 after each block of 50 cycles: the up and down moves of 7.3 must cancel without a
    // remainder, or the error would grow with the cycles.
    ASSERT_EQ(n->getPositionY(), 0.0f) << "after " << k * 10 << " s";
  }
  EXPECT_EQ(counter->completedCycles(), 4000u);
  EXPECT_EQ(c.stops, 4000);
  // After 200 s, 4000 cycles of three frames are complete, and the next one starts in the same
  // step that ends the last. Hence one start more than stops.
  EXPECT_EQ(c.starts, 4001);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

// ---- easings ------------------------------------------------------------------------

struct EaseCase {
  const char* name;
  std::function<Action*(Action*)> wrap;
  // Values may leave the range 0..1. The out kinds mirror the in kinds: back out at 0.25 is 1
  // minus back in at 0.75, 1 - 0.18259 = 0.81741. In the period 0.6 case a quarter of the period,
  // 0.15, is taken off the time, so 0.25, 0.5 and 0.75 enter the sine as 0.1, 0.35 and 0.6.
  double at25, at50, at75;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
class Easing : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, ValuesAtQuarters) {
  const EaseCase& c = GetParam();
  Node* n = child();
  Calls& calls = newCalls();
  fromInput([&] { n->runAction(c.wrap(Probe::create(1.0, &calls))); });
  frames(60);
  // Sixty frames after the input frame give 61 updates, so ts[i] is the eased value at i/60 s. The
  // values between allow for rounding, but the two ends must be exact, since the probe's final
  // update depends on t being 1.
  ASSERT_EQ(calls.ts.size(), 61u);
  EXPECT_EQ(calls.ts[0], 0.0f);
  EXPECT_NEAR(calls.ts[15], c.at25, 1e-6);
  EXPECT_NEAR(calls.ts[30], c.at50, 1e-6);
  EXPECT_NEAR(calls.ts[45], c.at75, 1e-6);
  EXPECT_EQ(calls.ts[60], 1.0f);
  EXPECT_EQ(calls.stops, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Easing,
    ::testing::Values(
        EaseCase{"back in", [](Action* a) { return EaseBackIn::create(a); }, -0.064136563, -0.0876975, 0.182590312},
        EaseCase{"back out", [](Action* a) { return EaseBackOut::create(a); }, 0.817409688, 1.0876975, 1.064136563},
        EaseCase{"back in out", [](Action* a) { return EaseBackInOut::create(a); }, -0.099681844, 0.5, 1.099681844},
        EaseCase{"bounce in", [](Action* a) { return EaseBounceIn::create(a); }, 0.02734375, 0.234375, 0.52734375},
        EaseCase{"bounce out", [](Action* a) { return EaseBounceOut::create(a); }, 0.47265625, 0.765625, 0.97265625},
        EaseCase{"bounce in out", [](Action* a) { return EaseBounceInOut::create(a); }, 0.1171875, 0.5, 0.8828125},
        EaseCase{"elastic in", [](Action* a) { return EaseElasticIn::create(a); }, -0.005524272, -0.015625, 0.088388348},
        EaseCase{"elastic out", [](Action* a) { return EaseElasticOut::create(a); }, 0.911611652, 1.015625, 1.005524272},
        EaseCase{"elastic in out", [](Action* a) { return EaseElasticInOut::create(a); }, -0.0078125, 0.5, 1.0078125},
        EaseCase{"elastic out period 0.6", [](Action* a) { return EaseElasticOut::create(a, 0.6); },
                 1.0 + std::pow(2.0, -2.5) * std::sin(0.1 * 2 * M_PI / 0.6), 1.0 + std::pow(2.0, -5.0) * std::sin(0.35 * 2 * M_PI / 0.6),
                 1.0 + std::pow(2.0, -7.5) * std::sin(0.6 * 2 * M_PI / 0.6)}),
    caseName<EaseCase>);

TEST_F(Actions, EasedScaleDipsBelowZeroAndEndsExactly) {
  Node* n = child();
  n->setScale(0);
  // Scaling from 0 to 1 makes the scale equal to the eased time itself, about 0.088 at frame 45.
  // The scale action has to follow a t below 0 and not hold it at 0.
  run(n, EaseElasticIn::create(ScaleTo::create(1.0, 1.0f)), 45);
  EXPECT_LT(n->getScale(), 0.1f);
  bool dipped = false;
  for (int i = 0; i < 15; ++i) {
    d().stepFrame();
    // The dip lasts part of the last quarter second, so it is looked for after each frame and
    // remembered.
    dipped = dipped || n->getScale() < 0;
  }
  EXPECT_TRUE(dipped);
  EXPECT_EQ(n->getScale(), 1.0f);
}

TEST_F(Actions, EasedSequenceRoutesBelowItsSplitToTheFirstChild) {
  Node* n = child();
  Calls& first = newCalls();
  Calls& second = newCalls();
  fromInput([&] {
    n->runAction(EaseBackIn::create(Sequence::create({Probe::create(0.5, &first), Probe::create(0.5, &second)})));
  });
  frames(6);  // t = 0.1: back-in is negative
  ASSERT_FALSE(first.ts.empty());
  // Back-in gives about -0.014 at 0.1. That lies before the start of the sequence, and the first
  // child gets it as a negative t of its own.
  EXPECT_LT(first.ts.back(), 0.0f);
  EXPECT_EQ(second.starts, 0);
  frames(54);
  // When the eased time passes the middle, the first child still gets its exact end and a single
  // stop before the second takes over.
  EXPECT_EQ(first.finals, 1);
  EXPECT_EQ(first.stops, 1);
  EXPECT_EQ(second.finals, 1);
  EXPECT_EQ(second.stops, 1);
}

TEST_F(Actions, CloneGivesAFreshCopy) {
  Node* a = child();
  Node* b = child();
  Action* seq = Sequence::create({MoveBy::create(0.5, Vec2(10, 0)), RotateBy::create(0.5, 90)});
  fromInput([&] {
    a->runAction(seq);
    // One action object holds the progress for one target, so b needs its own. The copy is made
    // after the original was given to a, and it must carry over the distances and durations but
    // none of the run.
    b->runAction(seq->clone());
  });
  frames(60);
  EXPECT_EQ(a->getPosition(), b->getPosition());
  EXPECT_EQ(b->getPositionX(), 10);
  EXPECT_EQ(b->getRotation(), 90);
}

}  // namespace
