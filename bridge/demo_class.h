#pragma once
// The game's door to the host application: static calls, each finding one
// static method of a host class and calling it. A method the host lacks is
// skipped silently. On the desktop every call shows in the trace as a host
// record and does nothing else, unless a handler is installed for it.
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

  // AppActivity.getInstance: the main screen's back key (the host decides).
  static void getInstance();
  // AppActivity.showMore / hideMore: the cross-promotion button.
  static void WEXPromotion_ShowMoreButton();
  static void WEXPromotion_HideMoreButton();
  // AppActivity.mainScreenTrue / mainScreenFalse: the main-screen promotion popup.
  static void WEXPromotion_ShowHomeScreenPopup(bool on);
  // EngineSurfaceView.multitouchon / multitouchoff.
  static void setMultiTouchOn(bool on);
  // AndroidJNI.SaveImageAndroidJNI with the snapshot's file name.
  static void Open_Share_Sheet();
  // The banner squeeze of the running scene to ScalePixels percent of its height.
  static void ScaleMyView_Global();

  // The snapshot's file name in the writable directory.
  static constexpr const char* kSnapshotFile = "Image_Save.png";
};

// What the desktop host does beyond recording the calls: the share call logs
// the snapshot's full path; in the window build getInstance from the main
// screen closes the game (a player's Escape on the main menu). Installed at
// launch, after the host channel was set up.
void installDesktopHost(bool windowed);
