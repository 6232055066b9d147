#pragma once
// A running scene whose frames the test steps by hand with Director::stepFrame().
// Code "from input" runs in the host-callback pump, which runs after the clock and
// before the actions and timers of the same frame, exactly where touch handlers run.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/director.h"
#include "core/node.h"
#include "core/scene.h"

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tide::Director::reset();
    scene = tide::Scene::create();
    d().runWithScene(scene);
    d().stepFrame();  // frame 1 enters the scene
    d().setHostCallbackPump([this] {
      auto fns = std::move(inputQueue);
      inputQueue.clear();
      for (auto& f : fns) f();
    });
  }
  void TearDown() override { tide::Director::reset(); }

  static tide::Director& d() { return tide::Director::get(); }

  // Runs fn during the next frame, before its actions and timers (as input does).
  void fromInput(std::function<void()> fn) {
    inputQueue.push_back(std::move(fn));
    d().stepFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) d().stepFrame();
  }
  // A fresh node in the running scene.
  tide::Node* child() {
    tide::Node* n = tide::Node::create();
    scene->addChild(n);
    return n;
  }

  tide::Scene* scene = nullptr;
  std::vector<std::function<void()>> inputQueue;
};

// A parameterised case's name as a test name: every other character becomes '_'.
template <class T>
std::string caseName(const ::testing::TestParamInfo<T>& info) {
  std::string s = info.param.name;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}
