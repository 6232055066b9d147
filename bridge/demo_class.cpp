#include "bridge/demo_class.h"

#include <string>

#include "app/game_application.h"
#include "core/application.h"
#include "core/host.h"

void demoClass::My_LanguageCodeIs(int id) {
  tide::HostChannel::get().callStatic("AppActivity", "call_multilang", "(Ljava/lang/String;)V",
                                      std::to_string(id));
}

void demoClass::engineResumeCallback() {
  tide::HostChannel::get().callStatic("AndroidJNI", "engineResumeCallback", "()V");
}

void demoClass::ShowFullScreenAd() {
  if (auto* app = dynamic_cast<GameApplication*>(tide::Application::getInstance()))
    app->ShowFullScreenAd();
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadWEXPromotion() {}
