/*
 * Implements the application object that is created at start-up and then driven by callbacks. The
 * launch settles the language, the dictionary and the screen class in the shared globals before it
 * switches to the design resolution and runs the first scene. Going to the background pauses the
 * director and mutes the sound; coming back resumes it and consults the sound switches. A flag in
 * the key-value store links these two callbacks.
 */
#include "app/game_application.h"

#include <memory>

#include "app/create_app.h"
#include "app/globals.h"
#include "app/language.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "core/scene.h"
#include "driver/command_line.h"
#include "screens/level_entries.h"
#include "screens/splash_screen.h"
#include "store/key_value_store.h"
#include "store/plist.h"
#include "toolkit/skeleton_data_cache.h"

namespace {

// Phone-class frames, landscape; the portrait ones are the same exchanged.
struct ScreenClass {
  float width, height;
  bool iphone6;
};
constexpr ScreenClass kPhoneFrames[] = {
    {568, 320, false},  {2208, 1242, true}, {1334, 750, true},
    {1704, 960, true},  {1136, 640, true},
};

// Orders the sides first, so orientation does not matter: 750 x 1334 is compared as 1334 x 750,
// matches the third entry and sets both flags and an I5_Width of 44. The match is exact, and an
// unlisted frame leaves the globals untouched, so the caller clears them beforehand.
void classifyScreen(float w, float h) {
  float longSide = w >= h ? w : h;
  float shortSide = w >= h ? h : w;
  for (const ScreenClass& c : kPhoneFrames) {
    if (longSide == c.width && shortSide == c.height) {
      isIphone5 = true;
      isIphone6 = c.iphone6;
      I5_Width = 44;
      return;
    }
  }
}

}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::initContextAttributes() {
  setContextAttributes(tide::ContextAttributes{8, 8, 8, 8, 24, 8});
}

tide::Scene* GameApplication::createFirstScene() { return SplashScreen::createScene(); }

bool GameApplication::applicationDidFinishLaunching() {
  tide::Director& director = tide::Director::get();
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  if (!director.hasSurface()) director.setSurfaceName("AndroidSampleProject");

  if (const int picked = storedLanguageChoice(); picked >= 0) {
    LanguageID = picked;
  } else {
    int device = getCurrentLanguageID();
    // A device language outside the offered set falls back to English: "it" is id 25, which is not
    // offered, so 13 is stored.
    LanguageID = isOfferedLanguage(device) ? device : kEnglishId;
  }
  demoClass::My_LanguageCodeIs(LanguageID);

  SkeletonDataCache::ResetMarkers();

  if (towerPositions) towerPositions->release();
  towerPositions = tide::PlistDict::createWithFile("MultiLanguage.plist");
  // The global holds its own reference, which the release above gives back if the launch runs
  // again.
  if (towerPositions) towerPositions->retain();

  // Must be read before setDesignResolutionSize, after which the window size is the 1024 x 768
  // design space and no longer the device frame.
  tide::Size frame = director.getWinSize();
  GlobalSizeX = frame.width;
  GlobalSizeY = frame.height;
  isIphone5 = false;
  isIphone6 = false;
  I5_Width = 0;
  classifyScreen(GlobalSizeX, GlobalSizeY);

  store.setFloat("AdScaleRatio", 1.0f);
  store.flush();
  store.setFloat("Scale_Ratio", 1.0f);
  store.flush();
  store.setBool("Ad_Gravity_Bottom", true);
  store.flush();

  director.setDisplayStats(false);
  setAnimationInterval(1.0 / 60);
  director.setDesignResolutionSize(1024, 768);

  // The desktop host: a window's Escape on the main menu closes the game.
  installDesktopHost(!director.isHeadless());
  levels::registerScenes();
  director.runWithScene(createFirstScene());

  demoClass::Initialize_AdmobBanner();
  demoClass::LoadWEXPromotion();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  store.setBool("isResumeOnLangChange", false);
  store.flush();
  tide::Director::get().pause();
  tide::AudioEngine& audio = tide::AudioEngine::get();
  audio.pauseAllEffects();
  audio.setEffectsVolume(0);
  audio.setBackgroundMusicVolume(0);
}

void GameApplication::applicationWillEnterForeground() {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  // Going to the background clears the flag, so the next return finds it false and just sets it. A
  // further return with no background in between finds it true, clears it and runs the callback.
  if (store.getBool("isResumeOnLangChange")) {
    store.setBool("isResumeOnLangChange", false);
    store.flush();
    demoClass::engineResumeCallback();
  } else {
    store.setBool("isResumeOnLangChange", true);
    store.flush();
  }
  tide::Director::get().resume();
  tide::AudioEngine& audio = tide::AudioEngine::get();
  audio.resumeAllEffects();
  if (music == 1) audio.setBackgroundMusicVolume(1.0f);
  if (vocal_Sound == 1) audio.setEffectsVolume(1.0f);
}

int GameApplication::getCurrentLanguage() { return getCurrentLanguageID(); }

int GameApplication::getCurrentLanguageID() { return languageIdFromCode(getCurrentLanguageCode()); }

void GameApplication::ShowFullScreenAd() {
  tide::HostChannel::get().callStatic("EngineActivity", "showInterstitialAd", "()V");
}

std::unique_ptr<tide::Application> createApplication() {
  return std::make_unique<GameApplication>();
}

tide::LaunchOptions gameLaunchDefaults() {
  tide::LaunchOptions o;
  o.productName = "brightvilla";
  o.dataFolder = "brightvilla";
  o.windowTitle = "Bright Villa";  // the surface name the host sees stays as it is
  // Built from dataFolder, which therefore has to be set first.
  o.dataDir = tide::defaultDataDir(o.dataFolder);
  o.assetDirs = {BV_DEFAULT_ASSETS};
  return o;
}
