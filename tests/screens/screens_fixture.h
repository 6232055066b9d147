#pragma once
// Playing the screens headless: the game's globals put back, the running layer,
// and what the player would notice (sounds, music, host calls, scene changes).
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "app/globals.h"
#include "bridge/android_jni.h"
#include "core/director.h"
#include "core/scene.h"
#include "screens/level_entries.h"
#include "screens/setting_panel.h"

// A small level (outside the namespace, so that its class reads "TestLevel"):
// the overlay at z 1000, built as every level builds it, and a timer of its own
// that counts its ticks.
class TestLevel : public tide::Layer {
 public:
  static inline int ticks = 0;
  static tide::Scene* scene() {
    tide::Scene* s = tide::Scene::create();
    if (auto* l = tide::makeAutoreleased<TestLevel>()) s->addChild(l);
    return s;
  }
  bool init() override {
    if (!Layer::init()) return false;
    panel = SettingPanel::create();
    addChild(panel, 1000);
    panel->setSettingPanel(true, true, 1);
    schedule(TIDE_TIMER(TestLevel::tick), 0.25f);
    return true;
  }
  void tick(float) { ++ticks; }
  SettingPanel* panel = nullptr;
};

namespace screenstest {

inline void resetAllGlobals() { bvtest::resetGlobals(); }

inline std::unique_ptr<tide::HeadlessDriver> driver(tide::HeadlessConfig c = bvtest::gameConfig()) {
  auto d = bvtest::makeDriver(std::move(c));
  resetAllGlobals();
  return d;
}

// The running scene's first child as a T (a transition's incoming scene), or null.
template <class T>
T* layer(tide::HeadlessDriver& d) {
  tide::Scene* s = d.runningScene();
  if (s && s->isTransition()) s = static_cast<tide::TransitionScene*>(s)->getInScene();
  if (!s || s->getChildren().empty()) return nullptr;
  return dynamic_cast<T*>(s->getChildren().front());
}

// Steps until the layer class runs with no transition; false after `seconds`.
inline bool reach(tide::HeadlessDriver& d, const std::string& layerClass, double seconds = 5) {
  return d.runUntil(
      [&] { return d.runningLayerClass() == layerClass && !d.inTransition() && !d.pendingScene().size(); },
      d.framesFor(seconds));
}

inline std::size_t sounds(tide::HeadlessDriver& d, const std::string& file) {
  std::size_t n = 0;
  for (auto& r : d.trace().records("sound"))
    if (r["op"] == "play" && r["file"] == file) ++n;
  return n;
}

inline std::size_t hostCalls(tide::HeadlessDriver& d, const std::string& cls,
                             const std::string& call) {
  std::size_t n = 0;
  for (auto& r : d.trace().records("host"))
    if (r["class"] == cls && r["call"] == call) ++n;
  return n;
}

// Scene change requests and dropped ones, by the incoming layer's class.
inline std::vector<std::string> requests(tide::HeadlessDriver& d, const std::string& ev = "request") {
  std::vector<std::string> out;
  for (auto& r : d.trace().records(ev)) out.push_back(r["name"].get<std::string>());
  return out;
}

// The picture file a sprite shows (the end of its texture's name).
inline std::string pictureOf(const tide::Node* n) {
  if (!n) return "";
  tide::NodeInfo info = tide::describeNode(n);
  if (!info.details.is_object() || !info.details.contains("texture")) return "";
  std::string name = info.details["texture"].get<std::string>();
  std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Gives levels the test level's scene for the test's life.
class TestLevels {
 public:
  explicit TestLevels(std::vector<int> which) : which_(std::move(which)) {
    TestLevel::ticks = 0;
    for (int p : which_) {
      before_.push_back(levels::entry(p)->scene);
      levels::setSceneEntry(p, &TestLevel::scene);
    }
  }
  ~TestLevels() {
    for (std::size_t i = 0; i < which_.size(); ++i) levels::setSceneEntry(which_[i], before_[i]);
  }

 private:
  std::vector<int> which_;
  std::vector<tide::Scene* (*)()> before_;
};

}  // namespace screenstest
