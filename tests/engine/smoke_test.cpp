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
