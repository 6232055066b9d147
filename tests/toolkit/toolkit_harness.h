/*
 * Builds a headless game around one empty scene and tears it down again with the test's scope.
 * Constructing the fixture launches the app, runs one step and stores the running scene, to which
 * tests add nodes before driving time through the fixture's pointer operators. Log text is read
 * back from the driver's trace, while stderr logging is off for the fixture's lifetime.
 */
#pragma once
// A launched headless game with an empty 1024 x 768 scene, for the toolkit's
// components: tests add their nodes to the scene, then touch, step and look.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "input/dispatcher.h"
#include "input/listener.h"

namespace toolkit_test {

class EmptySceneApp : public tide::Application {
 public:
  bool applicationDidFinishLaunching() override {
    tide::Director::get().setDesignResolutionSize(1024, 768);
    tide::Director::get().runWithScene(tide::Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

struct Game {
  std::unique_ptr<tide::HeadlessDriver> driver;
  // Set once by the constructor and not updated if a test replaces the scene.
  tide::Scene* scene = nullptr;

  explicit Game(tide::Size frame = {1024, 768}, double dt = 1.0 / 60.0,
                std::vector<std::string> firstDirs = {}) {
    tide::setLogToStderr(false);
    tide::HeadlessConfig cfg;
    cfg.frame = frame;
    cfg.assetDirs = std::move(firstDirs);
    // Goes last, so the directories passed by a test come before the pack in the list.
    cfg.assetDirs.push_back(BV_PACK_DIR);
    cfg.seed = 7;
    cfg.dt = dt;
    driver = std::make_unique<tide::HeadlessDriver>(
        cfg, [] { return std::make_unique<EmptySceneApp>(); });
    driver->launch();
    driver->step(1);
    scene = driver->runningScene();
  }
  ~Game() {
    // The driver goes first, so that whatever its teardown logs still stays off stderr.
    driver.reset();
    tide::setLogToStderr(true);
  }
  tide::HeadlessDriver& operator*() { return *driver; }
  tide::HeadlessDriver* operator->() { return driver.get(); }

  // Log lines written so far, in order.
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const auto& r : driver->trace().records("log")) out.push_back(r.value("text", ""));
    return out;
  }
  // Matches a whole line exactly; a part of a line does not count.
  bool logged(const std::string& line) {
    for (const auto& l : logLines())
      if (l == line) return true;
    return false;
  }
};

// A level-like listener under everything: claims every touch, records phases.
struct LevelListener {
  std::vector<std::string> seen;
  tide::Node* node = nullptr;
  // The listener follows the scene graph, so the z order of -100 puts it behind siblings with
  // higher values. Its callbacks capture this object, which must therefore stay alive and in place
  // while touches can arrive.
  void attach(tide::Node* parent) {
    node = tide::Node::create();
    parent->addChild(node, -100);
    auto* l = tide::TouchOneByOneListener::create();
    l->onTouchBegan = [this](tide::Touch*, tide::Event*) {
      seen.push_back("down");
      // Claiming the touch is what makes its later move and end phases arrive here.
      return true;
    };
    l->onTouchMoved = [this](tide::Touch*, tide::Event*) { seen.push_back("move"); };
    l->onTouchEnded = [this](tide::Touch*, tide::Event*) { seen.push_back("up"); };
    tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(l, node);
  }
};

}  // namespace toolkit_test
