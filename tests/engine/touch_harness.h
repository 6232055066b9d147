#pragma once
// The base of the touch tests' harnesses: a fresh director running an empty scene
// that has been entered, and a log of what the listeners saw. The director is torn
// down before the log goes, so handlers that run during the teardown still log.
#include <string>
#include <vector>

#include "core/director.h"
#include "core/scene.h"

namespace touchtest {

using Log = std::vector<std::string>;

// The entries separated by spaces.
inline std::string join(const Log& log) {
  std::string s;
  for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
  return s;
}

struct TouchHarness {
  tide::Director& d = tide::Director::get();
  tide::Scene* scene = nullptr;
  Log log;

  TouchHarness() {
    tide::Director::reset();
    scene = tide::Scene::create();
    d.runWithScene(scene);
    d.stepFrame();
  }
  ~TouchHarness() { tide::Director::reset(); }

  // The entries so far, joined; the log starts again empty.
  std::string take() {
    std::string s = join(log);
    log.clear();
    return s;
  }
};

}  // namespace touchtest
