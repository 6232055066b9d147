/*
 * Checks the channel between the game and its host: static calls going out, and callbacks posted
 * back in and run by the frame loop. The Director and the channel are process-wide singletons, so
 * the fixture resets both around a test. A trace sink parses each trace line as JSON and keeps the
 * "host" and "callback" events. Tests can then compare two views of the same activity: what
 * handlers did to local variables, and what was recorded.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/director.h"
#include "core/host.h"
#include "core/scene.h"
#include "core/trace.h"
#include "input/dispatcher.h"
#include "input/listener.h"

using tide::Director;
using tide::HostChannel;

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    HostChannel::get().reset();
    HostChannel::get().install();
    // Added after the resets and install, so nothing they trace lands in records. The lambda holds
    // the fixture's address and the trace is global, so TearDown has to remove it before the
    // fixture is destroyed.
    sink = tide::Trace::get().addSink([this](const std::string& l) {
      auto j = nlohmann::json::parse(l);
      if (j["ev"] == "host" || j["ev"] == "callback") records.push_back(j);
    });
  }
  void TearDown() override {
    tide::Trace::get().removeSink(sink);
    HostChannel::get().reset();
    Director::reset();
  }
  static HostChannel& host() { return HostChannel::get(); }
  std::vector<nlohmann::json> records;
  int sink = 0;
};

TEST_F(HostTest, StaticCallsAnswerWhetherTheMethodExistsAndAreAllRecorded) {
  int shareCalls = 0;
  std::optional<std::string> shareArg;
  host().setCallHandler("AppActivity", "shareImage", [&](const std::optional<std::string>& a) {
    ++shareCalls;
    shareArg = a;
  });
  host().markMissing("AppActivity", "rateApp");
  // shareImage is a prefix of this name, yet the first case below still expects it to be found:
  // marks apply to the whole method name.
  host().markMissing("AppActivity", "shareImage2");

  struct Case {
    const char* cls;
    const char* method;
    std::optional<std::string> arg;
    bool found;
  };
  const Case cases[] = {
      {"AppActivity", "shareImage", std::string("/tmp/Image_Save.png"), true},  // the game's handler
      {"AppActivity", "anythingElse", std::nullopt, true},                      // exists, does nothing
      {"AppActivity", "rateApp", std::string("x"), false},                      // marked missing
      {"OtherClass", "rateApp", std::nullopt, true},                            // missing is per class
  };
  ASSERT_EQ(std::size(cases), 4u);
  for (const auto& c : cases)
    EXPECT_EQ(host().callStatic(c.cls, c.method, "(Ljava/lang/String;)V", c.arg), c.found) << c.method;
  EXPECT_EQ(shareCalls, 1);
  EXPECT_EQ(shareArg, std::optional<std::string>("/tmp/Image_Save.png"));

  // Four calls give four records, the one to the missing method included. The loop below indexes
  // cases by record number, so a wrong count has to stop the test here.
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i]["ev"], "host");
    EXPECT_EQ(records[i]["class"], cases[i].cls);
    EXPECT_EQ(records[i]["call"], cases[i].method);
    // An absent argument is traced as JSON null, which keeps it distinct from an empty string.
    EXPECT_EQ(records[i]["arg"], cases[i].arg ? nlohmann::json(*cases[i].arg) : nlohmann::json(nullptr));
    EXPECT_EQ(records[i]["found"], cases[i].found);
  }

  // A missing method runs no handler; unmarking brings it back.
  host().markMissing("AppActivity", "shareImage");
  EXPECT_FALSE(host().callStatic("AppActivity", "shareImage", "()V"));
  EXPECT_EQ(shareCalls, 1);
  host().markMissing("AppActivity", "shareImage", false);
  EXPECT_TRUE(host().callStatic("AppActivity", "shareImage", "()V"));
  EXPECT_EQ(shareCalls, 2);
  // The last call passed no argument, so the handler overwrote the earlier path with nullopt.
  EXPECT_EQ(shareArg, std::nullopt);
}

TEST_F(HostTest, MultitouchCallsSwitchTheDispatcher) {
  tide::EventDispatcher& disp = Director::get().dispatcher();
  EXPECT_FALSE(disp.isMultiTouchEnabled());
  EXPECT_TRUE(host().callStatic("EngineSurfaceView", "multitouchon", "()V"));
  EXPECT_TRUE(disp.isMultiTouchEnabled());
  EXPECT_TRUE(host().callStatic("EngineSurfaceView", "multitouchoff", "()V"));
  EXPECT_FALSE(disp.isMultiTouchEnabled());
  // Only that class's methods switch it.
  host().callStatic("OtherView", "multitouchon", "()V");
  EXPECT_FALSE(disp.isMultiTouchEnabled());
  // Marked missing, the call is skipped and the switch stays.
  host().markMissing("EngineSurfaceView", "multitouchon");
  // The switch is already off here, so it would turn on if a call to a missing method still had
  // its effect.
  EXPECT_FALSE(host().callStatic("EngineSurfaceView", "multitouchon", "()V"));
  EXPECT_FALSE(disp.isMultiTouchEnabled());
}

// A callback posted during a frame runs at step 2 of the next frame: after
// that frame's clock, before its input; queued callbacks run in posting order.
TEST_F(HostTest, CallbacksRunAtTheNextFramesSecondStep) {
  std::vector<std::string> order;
  // Reads the frame number when the callback runs, not when it was posted, which gives entries
  // such as "key@2".
  auto stamp = [](const std::string& what) {
    return what + "@" + std::to_string(Director::get().frame());
  };
  host().setCallback("saveShareCallback", [&](const std::string& arg) {
    order.push_back(stamp("share:" + arg));
    // Posted from a callback: waits for the next frame too.
    if (arg == "first") host().post("ScaleMyView", "again");
  });
  host().setCallback("ScaleMyView", [&](const std::string& arg) { order.push_back(stamp("scale:" + arg)); });

  auto* scene = tide::Scene::create();
  Director::get().runWithScene(scene);
  Director::get().stepFrame();  // frame 1: the scene enters
  auto* keys = tide::KeyboardListener::create();
  keys->onKeyPressed = [&](int, tide::Event*) {
    order.push_back(stamp("key"));
    host().post("saveShareCallback", "first");
  };
  Director::get().dispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

  Director::get().dispatcher().queueKey(tide::kKeyBack, true);
  Director::get().stepFrame();  // frame 2: the key posts
  // The callback step of frame 2 was over before its input was handled, so the post is still
  // waiting.
  EXPECT_EQ(host().pendingCallbacks(), 1u);
  Director::get().dispatcher().queueKey(tide::kKeyBack, false);
  Director::get().dispatcher().queueKey(tide::kKeyBack, true);
  // Frame 3 runs "first", which posts "again", and then the key press posts a second "first".
  // Frame 4 therefore runs "again" and then "first", and that "first" posts the "again" of frame
  // 5.
  Director::get().stepFrame();  // frame 3
  Director::get().stepFrame();  // frame 4
  // Queued behind the "again" posted during frame 4, so it comes last in frame 5.
  host().post("isAdColonyAdAvailable", "1");  // nobody handles it; still run and recorded
  Director::get().stepFrame();  // frame 5
  EXPECT_EQ(order, (std::vector<std::string>{"key@2", "share:first@3", "key@3", "scale:again@4",
                                             "share:first@4", "scale:again@5"}));
  EXPECT_EQ(host().pendingCallbacks(), 0u);

  std::vector<std::string> runs;
  // No static call is made in this test, so callback events are the only ones the sink can have
  // kept.
  for (const auto& r : records) {
    ASSERT_EQ(r["ev"], "callback");
    runs.push_back(r["name"].get<std::string>() + ":" + r["arg"].get<std::string>() + "@" +
                   std::to_string(r["f"].get<int>()));
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"saveShareCallback:first@3", "ScaleMyView:again@4",
                                            "saveShareCallback:first@4", "ScaleMyView:again@5",
                                            "isAdColonyAdAvailable:1@5"}));
  EXPECT_EQ(records.back()["handled"], false);
}

}  // namespace
