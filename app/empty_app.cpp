// Until the game's launch exists: an application whose launch starts an empty
// scene, so the executable and the driver work.
#include "app/create_app.h"
#include "core/director.h"
#include "core/scene.h"

namespace {

class EmptyApp : public tide::Application {
 public:
  bool applicationDidFinishLaunching() override {
    tide::Director::get().runWithScene(tide::Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

std::unique_ptr<tide::Application> createApplication() { return std::make_unique<EmptyApp>(); }
