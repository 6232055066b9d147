#pragma once
// The game's door to the host application: static calls, each finding one
// static method of a host class and calling it. A method the host lacks is
// skipped silently.
class demoClass {
 public:
  demoClass() = delete;

  // AppActivity.call_multilang with the language id as decimal text.
  static void My_LanguageCodeIs(int id);
  // AndroidJNI.engineResumeCallback: the game came back to the foreground.
  static void engineResumeCallback();
  // Through the application object: EngineActivity.showInterstitialAd.
  static void ShowFullScreenAd();
  // Launch hooks; the host needs nothing from them.
  static void Initialize_AdmobBanner();
  static void LoadWEXPromotion();
};
