/*
 * Passes the game's requests to the host as named static calls through the host channel, and sets
 * up what the desktop does with some of them. ScaleMyView_Global is the exception: it works on the
 * running scene, taking its scale from ScalePixels, so that global must be set before the call.
 */
#include "bridge/demo_class.h"

#include <string>

#include "app/game_application.h"
#include "bridge/android_jni.h"
#include "core/application.h"
#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "core/scene.h"
#include "actions/actions.h"
#include "store/files.h"
#include "store/key_value_store.h"

namespace {

// The default signature is that of a method without arguments or result. What callStatic returns
// is dropped, so callers here don't learn whether the call was made.
void callHost(const char* cls, const char* method, const char* signature = "()V") {
  tide::HostChannel::get().callStatic(cls, method, signature);
}

}  // namespace

void demoClass::My_LanguageCodeIs(int id) {
  tide::HostChannel::get().callStatic("AppActivity", "call_multilang", "(Ljava/lang/String;)V",
                                      std::to_string(id));
}

void demoClass::engineResumeCallback() { callHost("AndroidJNI", "engineResumeCallback"); }

void demoClass::ShowFullScreenAd() {
  // The cast gives null when there is no application object or it is of another class; the request
  // is then dropped.
  if (auto* app = dynamic_cast<GameApplication*>(tide::Application::getInstance()))
    app->ShowFullScreenAd();
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadWEXPromotion() {}

void demoClass::getInstance() {
  callHost("AppActivity", "getInstance", "()LAppActivity;");
}

void demoClass::WEXPromotion_ShowMoreButton() {
  callHost("AppActivity", "showMore", "()LAppActivity;");
}

void demoClass::WEXPromotion_HideMoreButton() {
  callHost("AppActivity", "hideMore", "()LAppActivity;");
}

void demoClass::WEXPromotion_ShowHomeScreenPopup(bool on) {
  callHost("AppActivity", on ? "mainScreenTrue" : "mainScreenFalse",
           "()LAppActivity;");
}

void demoClass::setMultiTouchOn(bool on) {
  callHost("EngineSurfaceView", on ? "multitouchon" : "multitouchoff");
}

void demoClass::Open_Share_Sheet() {
  tide::HostChannel::get().callStatic("AndroidJNI", "SaveImageAndroidJNI",
                                      "(Ljava/lang/String;)V", std::string(kSnapshotFile));
}

void demoClass::ScaleMyView_Global() {
  tide::Scene* scene = tide::Director::get().getRunningScene();
  if (!scene) return;
  // Scaling holds the anchor point still, so with y = 1 the squeeze draws in the opposite edge.
  scene->setAnchorPoint(tide::Vec2(0.5f, 1.0f));
  float s = ScalePixels / 100.0f;
  tide::log("demoClass", "Scale : %f", s);
  // A scene already at this scale gets no new action and no store write. Otherwise the height goes
  // back to 1 first, because ScaleTo reads its start from the node: ScalePixels of 91 animates
  // from 1 to 0.91 in half a second.
  if (scene->getScaleY() != s) {
    scene->setScaleY(1);
    scene->runAction(tide::ScaleTo::create(0.5, 1.0f, s));
    tide::KeyValueStore& store = tide::KeyValueStore::get();
    store.setFloat("Scale_Ratio", s);
    store.flush();
  }
}

void installDesktopHost(bool windowed) {
  tide::HostChannel& host = tide::HostChannel::get();
  host.setCallHandler("AndroidJNI", "SaveImageAndroidJNI",
                      [](const std::optional<std::string>& arg) {
                        std::string path = tide::Files::get().writablePath() + arg.value_or("");
                        tide::logLine("host", "share " + path);
                      });
  // Without a window no quit handler is installed, so a getInstance call doesn't end a headless
  // run.
  if (windowed) {
    host.setCallHandler("AppActivity", "getInstance", [](const std::optional<std::string>&) {
      tide::Director::get().requestQuit();
    });
  }
  installNativeCallbacks();
}
