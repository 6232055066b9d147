// Entry point: until the driver lands, runs an empty scene for a few frames.
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"

int main() {
  tide::log("main", "brightvilla starting");
  tide::Director& d = tide::Director::get();
  d.runWithScene(tide::Scene::create());
  for (int i = 0; i < 3; ++i) d.stepFrame();
  tide::Director::reset();
  return 0;
}
