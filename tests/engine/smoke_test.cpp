#include <gtest/gtest.h>

#include "core/director.h"
#include "core/scene.h"

TEST(Smoke, EmptySceneRuns) {
  tide::Director& d = tide::Director::get();
  d.runWithScene(tide::Scene::create());
  EXPECT_EQ(d.getRunningScene(), nullptr);
  d.stepFrame();
  EXPECT_NE(d.getRunningScene(), nullptr);
  tide::Director::reset();
}

// A windowed run leaves the director on the measured clock; a reset brings back
// the fixed headless step, so the next run's frames advance by dt again.
TEST(Smoke, ResetBringsBackTheHeadlessClock) {
  tide::Director::reset();
  tide::Director& d = tide::Director::get();
  d.setHeadless(false);
  tide::Director::reset();
  EXPECT_TRUE(d.isHeadless());
  d.stepFrame();
  EXPECT_DOUBLE_EQ(d.time(), 1.0 / 60.0);
  tide::Director::reset();
}
