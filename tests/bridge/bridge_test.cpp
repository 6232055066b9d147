// The host bridge on the desktop: host calls in the trace, the native callbacks
// (run at the start of the next frame) and the analytics forwarder.
#include <gtest/gtest.h>

#include "../screens/screens_fixture.h"
#include "bridge/android_jni.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "store/key_value_store.h"

using namespace screenstest;

namespace {

// Launched, the main screen running.
void onMainScreen(tide::HeadlessDriver& d) {
  // A failed ASSERT returns from this helper alone, so the calling test carries on with its next
  // line even when the main screen was not reached.
  ASSERT_TRUE(d.launch());
  ASSERT_TRUE(reach(d, "Main_Screen"));
  // Whatever launching recorded is dropped here, so the exact lists and counts in the tests hold
  // just what came after this point.
  d.trace().clear();
}

// Flattens each host record to "Class.call", or "Class.call(arg)" when the argument is a string.
// An argument of another type is left out of the text, so a mismatch there would not show in the
// comparison.
std::vector<std::string> calls(tide::HeadlessDriver& d) {
  std::vector<std::string> out;
  for (auto& r : d.trace().records("host")) {
    std::string c = r["class"].get<std::string>() + "." + r["call"].get<std::string>();
    if (r["arg"].is_string()) c += "(" + r["arg"].get<std::string>() + ")";
    out.push_back(c);
  }
  return out;
}

}  // namespace

// The whole list is compared, so order counts and an extra record fails the test. Fourteen calls
// give twelve records: the list holds no entry for Initialize_AdmobBanner or LoadWEXPromotion. A
// bool argument picks the method, as with mainScreenTrue and mainScreenFalse, while the language
// code travels as the string "13".
TEST(Bridge, EveryCallIsAHostRecord) {
  auto d = driver();
  onMainScreen(*d);
  demoClass::getInstance();
  demoClass::WEXPromotion_ShowMoreButton();
  demoClass::WEXPromotion_HideMoreButton();
  demoClass::WEXPromotion_ShowHomeScreenPopup(true);
  demoClass::WEXPromotion_ShowHomeScreenPopup(false);
  demoClass::My_LanguageCodeIs(13);
  demoClass::setMultiTouchOn(true);
  EXPECT_TRUE(d->multiTouch());
  demoClass::setMultiTouchOn(false);
  EXPECT_FALSE(d->multiTouch());
  demoClass::Open_Share_Sheet();
  demoClass::engineResumeCallback();
  demoClass::ShowFullScreenAd();
  demoClass::Initialize_AdmobBanner();
  demoClass::LoadWEXPromotion();
  GoogleAnalytics::sendScreen("brightvilla_Phase4");
  EXPECT_EQ(calls(*d), (std::vector<std::string>{
                           "AppActivity.getInstance", "AppActivity.showMore",
                           "AppActivity.hideMore", "AppActivity.mainScreenTrue",
                           "AppActivity.mainScreenFalse", "AppActivity.call_multilang(13)",
                           "EngineSurfaceView.multitouchon", "EngineSurfaceView.multitouchoff",
                           "AndroidJNI.SaveImageAndroidJNI(Image_Save.png)",
                           "AndroidJNI.engineResumeCallback", "EngineActivity.showInterstitialAd",
                           "AnalyticsHelper.sendScreen(brightvilla_Phase4)"}));
  // Headless, getInstance is only recorded: the game goes on.
  d->step(2);
  EXPECT_EQ(d->runningLayerClass(), "Main_Screen");
}

// Two sends in a row show that a failed lookup does not switch the forwarder off: the second logs
// "called" and the failure again. Both attempts still reach the trace, marked as not found.
TEST(Bridge, AnalyticsLogsAMissingHostMethodAndGoesOn) {
  tide::HeadlessConfig c = bvtest::gameConfig();
  c.missingHostMethods = {"AnalyticsHelper.sendScreen"};
  auto d = driver(c);
  onMainScreen(*d);
  GoogleAnalytics::sendScreen("brightvilla_Phase4");
  GoogleAnalytics::sendScreen("brightvilla_Phase4");
  EXPECT_EQ(bvtest::logCount(*d, "called"), 2u);
  EXPECT_EQ(bvtest::logCount(*d, "Failed to find static method of sendScreen"), 2u);
  auto r = d->trace().records("host");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["found"], false);
}

// The scale in per cent is the message's number plus one: 89 gives 90, so a ratio of 0.9. With the
// anchor at (0.5, 1) the top edge stays put while the height shrinks.
TEST(Bridge, BannerSqueezeShrinksTheRunningSceneTowardsItsTop) {
  auto d = driver();
  onMainScreen(*d);
  tide::Scene* scene = d->runningScene();
  d->hostCallback("ScaleMyView", "89");
  EXPECT_FLOAT_EQ(ScalePixels, 100.0f);  // posted: it runs with the next frame
  d->step(1);
  EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
  EXPECT_FLOAT_EQ(scene->getAnchorPoint().x, 0.5f);
  EXPECT_FLOAT_EQ(scene->getAnchorPoint().y, 1.0f);
  EXPECT_EQ(bvtest::logCount(*d, "89 View Scale"), 1u);
  EXPECT_EQ(bvtest::logCount(*d, "Scale : 0.900000"), 1u);
  // The squeeze is animated: after 0.25 s the height is still on its way from 1 to 0.9, and by
  // 0.55 s it has arrived. The width is left at 1.
  d->advance(0.25);
  EXPECT_GT(scene->getScaleY(), 0.9f);
  EXPECT_LT(scene->getScaleY(), 1.0f);
  d->advance(0.3);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
  tide::KeyValueStore::get().reload();
  EXPECT_FLOAT_EQ(tide::KeyValueStore::get().getFloat("Scale_Ratio"), 0.9f);

  // The same message again: anchored again, but no scaling and no store.
  d->trace().clear();
  d->hostCallback("ScaleMyView", "89");
  d->step(2);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(bvtest::recordsWhere(*d, "store", "key", "Scale_Ratio").empty());
}

TEST(Bridge, BannerTextIsReadByItsLeadingDigitsAndUnfitValuesAreIgnored) {
  struct Case {
    const char* text;
    float pixels;  // ScalePixels afterwards (100 when ignored)
    const char* log;
  };
  // The number may have leading blanks and trailing text. The range 50..100 applies before one is
  // added, so "100" is accepted and gives 101, a scale of 1.01. A number too long for 64 bits is
  // held at the largest signed value and then fails the range test.
  const Case cases[] = {
      {"89", 90, "89 View Scale"},
      {"95px", 96, "95 View Scale"},
      {" 50", 51, "50 View Scale"},
      {"100", 101, "100 View Scale"},
      {"", 100, "banner scale \"\" holds no number: ignored"},
      {"abc", 100, "banner scale \"abc\" holds no number: ignored"},
      {"0", 100, "banner scale 0 is outside 50..100: ignored"},
      {"49", 100, "banner scale 49 is outside 50..100: ignored"},
      {"101", 100, "banner scale 101 is outside 50..100: ignored"},
      {"-80", 100, "banner scale -80 is outside 50..100: ignored"},
      {"99999999999999999999", 100,
       "banner scale 9223372036854775807 is outside 50..100: ignored"},
  };
  // Each row launches anew, which puts ScalePixels back to 100. The ignored rows follow accepted
  // ones and would otherwise find the 101 left by "100".
  for (const Case& c : cases) {
    auto d = driver();
    onMainScreen(*d);
    d->hostCallback("ScaleMyView", std::string(c.text));
    // Long enough for the scaling to finish, so the final height can be compared.
    d->advance(0.6);
    EXPECT_FLOAT_EQ(ScalePixels, c.pixels) << c.text;
    EXPECT_EQ(bvtest::logCount(*d, c.log), 1u) << c.text;
    EXPECT_FLOAT_EQ(d->runningScene()->getScaleY(), c.pixels / 100.0f) << c.text;
  }
}

// The percentage is taken over even without a scene, but there is nothing to shrink: the host gets
// taskbarRemoveCallback, and the scene that then starts keeps its full height.
TEST(Bridge, BannerMessageBeforeAnySceneRunsGoesBackToTheHost) {
  auto d = driver();
  ASSERT_TRUE(d->launch());
  d->hostCallback("ScaleMyView", "89");
  // Clearing after the post loses nothing, because the callback is still waiting for the next
  // frame.
  d->trace().clear();
  d->step(1);  // the callback runs before the first scene does
  EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
  EXPECT_EQ(hostCalls(*d, "AndroidJNI", "taskbarRemoveCallback"), 1u);
  EXPECT_FLOAT_EQ(d->runningScene()->getScaleY(), 1.0f);
}

TEST(Bridge, RewardedVideoNoticesAreLoggedAndStored) {
  auto d = driver();
  onMainScreen(*d);
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  d->hostCallback("isAdColonyAdAvailable");
  d->step(1);
  store.reload();
  EXPECT_TRUE(store.getBool("isAdColonyAdAvailable"));
  d->hostCallback("AdColonyVideoShown");
  d->step(1);
  store.reload();
  // The key must still exist with the value false. Reading the bool alone could not tell a stored
  // false from a key that was erased.
  EXPECT_TRUE(store.has("isAdColonyAdAvailable"));
  EXPECT_FALSE(store.getBool("isAdColonyAdAvailable"));
  auto boxes = d->trace().records("messagebox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]["title"], "AdColony ad Available");
  EXPECT_EQ(boxes[0]["text"], "AdColony ad Available");
  EXPECT_EQ(boxes[1]["title"], "AdColony Video Compelte");
  d->hostCallback("saveShareCallback");
  d->step(1);
  EXPECT_EQ(bvtest::logCount(*d, "Sharing Done"), 1u);
  EXPECT_EQ(d->runningLayerClass(), "Main_Screen");
}

// In the window build the main screen's getInstance closes the game: it asks
// the engine to quit, and the window loop stops after the frame.
TEST(Bridge, WindowedGetInstanceAsksTheWindowToClose) {
  auto d = driver();
  onMainScreen(*d);
  demoClass::getInstance();
  EXPECT_FALSE(tide::Director::get().isQuitRequested());  // headless: only recorded
  // Switches the host to its window behaviour in the middle of the run, so the same call can be
  // compared in both modes. It is recorded in both, hence two records below.
  installDesktopHost(true);
  demoClass::getInstance();
  EXPECT_TRUE(tide::Director::get().isQuitRequested());
  EXPECT_EQ(hostCalls(*d, "AppActivity", "getInstance"), 2u);
  d->step(1);  // a headless run goes on by its script
  EXPECT_EQ(d->runningLayerClass(), "Main_Screen");
  ASSERT_TRUE(d->launch());  // a new launch starts without the request
  EXPECT_FALSE(tide::Director::get().isQuitRequested());
}
