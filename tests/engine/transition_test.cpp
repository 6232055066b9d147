// Scene changes through a transition: both scenes tick, input is held back
// without touching the game's switch, and only one change happens at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "input/dispatcher.h"
#include "input/listener.h"

using namespace tide;

namespace {

// A layer that notes its timer firings (with the clock) and the touches it gets.
class Probe : public Layer {
 public:
  static Probe* make(const std::string& name, double timer) {
    auto* p = new Probe;
    p->init();
    p->setName(name);
    if (timer > 0) p->scheduleOnce(timerCallback(p, &Probe::fire, "Probe::fire"), float(timer));
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [p](Touch*, Event*) {
      ++p->touches;
      return true;
    };
    Director::get().dispatcher().addEventListenerWithSceneGraphPriority(l, p);
    p->autorelease();
    return p;
  }
  void fire(float) { firedAt.push_back(Director::get().time()); }
  std::vector<double> firedAt;
  int touches = 0;
};

Scene* sceneOf(Layer* layer) {
  Scene* s = Scene::create();
  s->addChild(layer);
  return s;
}

struct TransitionTest : ::testing::Test {
  void SetUp() override {
    setLogToStderr(false);
    sink = Trace::get().addSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    Trace::get().removeSink(sink);
    Director::reset();
    setLogToStderr(true);
  }
  int count(const std::string& needle) const {
    int n = 0;
    for (auto& l : lines) n += l.find(needle) != std::string::npos;
    return n;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::get().stepFrame();
  }
  int sink = 0;
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(TransitionTest, BothScenesTickAndTheIncomingOneCountsFromTheStart) {
  Director& d = Director::get();
  // Entered at the first frame (1/60 s), so due 0.2 s + 1/60 s into a fade that starts at 1.0 s.
  Probe* out = Probe::make("out", 1.2);
  RefGuard keepOut(out);  // inspected after its scene has gone
  d.runWithScene(sceneOf(out));
  frames(59);  // T = 59/60
  Probe* in = Probe::make("in", 0.3);  // armed at set-up, before the fade starts
  d.replaceScene(TransitionFade::create(1.0f, sceneOf(in)));
  frames(1);  // T = 1.0: the fade starts, the incoming scene is entered
  ASSERT_NE(d.getRunningTransition(), nullptr);
  EXPECT_TRUE(in->isRunning());
  frames(60);
  ASSERT_EQ(out->firedAt.size(), 1u);  // the outgoing scene's timer ran mid-fade
  EXPECT_NEAR(out->firedAt[0], 1.2 + 1.0 / 60, 1e-9);
  ASSERT_EQ(in->firedAt.size(), 1u);   // counted from the fade's start, not from the swap
  EXPECT_NEAR(in->firedAt[0], 1.3, 1e-9);
  frames(1);
  EXPECT_EQ(d.getRunningTransition(), nullptr);
  EXPECT_EQ(d.getRunningScene(), in->getParent());
  EXPECT_FALSE(out->isRunning());
  EXPECT_EQ(count("\"ev\":\"scene\",\"name\":\"(anonymous namespace)::Probe\""), 2);
}

TEST_F(TransitionTest, InputIsHeldBackWithoutTouchingTheGlobalSwitch) {
  Director& d = Director::get();
  EventDispatcher& disp = d.dispatcher();
  Probe* out = Probe::make("out", 0);
  RefGuard keepOut(out);
  d.runWithScene(sceneOf(out));
  frames(1);
  Probe* in = Probe::make("in", 0);
  d.replaceScene(TransitionFade::create(1.0f, sceneOf(in)));
  frames(1);
  // A touch at every quarter of the fade reaches nobody.
  for (int q = 0; q < 4; ++q) {
    disp.queueTouch(TouchPhase::Began, {7, {100, 100}, {100, 668}});
    frames(1);
    disp.queueTouch(TouchPhase::Ended, {7, {100, 100}, {100, 668}});
    frames(14);
    EXPECT_TRUE(disp.isEnabled());
  }
  frames(1);
  ASSERT_EQ(d.getRunningTransition(), nullptr);
  EXPECT_EQ(out->touches + in->touches, 0);
  disp.queueTouch(TouchPhase::Began, {8, {100, 100}, {100, 668}});
  frames(1);
  EXPECT_EQ(in->touches, 1);

  // A game that switched input off keeps it off through a transition.
  disp.setEnabled(false);
  d.replaceScene(TransitionFade::create(1.0f, sceneOf(Probe::make("third", 0))));
  frames(70);
  EXPECT_EQ(d.getRunningTransition(), nullptr);
  EXPECT_FALSE(disp.isEnabled());
}

TEST_F(TransitionTest, OneChangeAtATime) {
  Director& d = Director::get();
  d.runWithScene(sceneOf(Probe::make("first", 0)));
  frames(1);
  // Three requests in one frame: the first wins, the others are dropped.
  Probe* home = Probe::make("home", 0);
  d.replaceScene(TransitionFade::create(1.0f, sceneOf(home)));
  d.replaceScene(sceneOf(Probe::make("pick", 0)));
  d.replaceScene(TransitionFade::create(1.0f, sceneOf(Probe::make("again", 0))));
  EXPECT_EQ(count("\"ev\":\"drop\""), 2);
  frames(1);
  ASSERT_NE(d.getRunningTransition(), nullptr);
  // A request made while the fade runs (a level's own timer, say) is dropped too.
  frames(20);
  d.replaceScene(sceneOf(Probe::make("late", 0)));
  EXPECT_EQ(count("\"ev\":\"drop\""), 3);
  EXPECT_GE(count("dropped"), 3);  // each drop is logged
  frames(45);
  EXPECT_EQ(d.getRunningScene(), home->getParent());
  EXPECT_EQ(d.getPendingScene(), nullptr);
  EXPECT_EQ(count("\"ev\":\"transition\""), 1);
}
