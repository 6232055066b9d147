// The splash, the main screen, its characters and title voice, and the language
// popup, played through the headless driver.
#include <gtest/gtest.h>

#include "audio/audio_engine.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "screens/language_selection.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "screens_fixture.h"
#include "store/key_value_store.h"
#include "toolkit/skeleton_texture.h"

using namespace screenstest;

namespace {

const tide::Vec2 kPlay{552, 334};
const tide::Vec2 kMusic{965, 580};
const tide::Vec2 kVoice{968, 470};
const tide::Vec2 kTitle{573, 575};

// Launch, then the main screen with its buttons slid in and its title spoken.
Main_Screen* mainScreen(tide::HeadlessDriver& d) {
  EXPECT_TRUE(d.launch());
  EXPECT_TRUE(reach(d, "Main_Screen"));
  d.advance(1.4);
  return layer<Main_Screen>(d);
}

}  // namespace

TEST(Splash, ShowsForOneSecondThenTheMainScreenWithoutAFade) {
  auto d = driver();
  ASSERT_TRUE(d->launch());
  d->step(1);
  ASSERT_EQ(d->runningLayerClass(), "SplashScreen");
  EXPECT_EQ(hostCalls(*d, "AppActivity", "hideMore"), 1u);
  // It takes no input: a touch and the back key change nothing.
  d->tap({512, 384});
  d->key(6);
  d->advance(0.9);
  EXPECT_EQ(d->runningLayerClass(), "SplashScreen");
  EXPECT_TRUE(d->trace().records("request").empty());
  d->advance(0.12);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"Main_Screen"});
  EXPECT_EQ(d->runningLayerClass(), "Main_Screen");
  EXPECT_TRUE(d->trace().records("transition").empty());
  EXPECT_EQ(hostCalls(*d, "AppActivity", "showMore"), 1u);
  EXPECT_EQ(tide::AudioEngine::get().currentMusic(), "MAIN SCREEN.mp3");
  EXPECT_EQ(bvtest::recordsWhere(*d, "host", "arg", "brightvilla_Main_Screen").size(), 1u);
}

TEST(MainScreen, EveryEntryPutsBackTheLevelsStartState) {
  tide::HeadlessConfig c = bvtest::gameConfig();
  c.store = {{"IsLocalAppLanguage", true}, {"MyMultiLanguageID", 26}};
  auto d = driver(c);
  dress_check = cap_check = shose_check = 6;
  ASSERT_TRUE(d->launch());
  character = 3;
  Phase3_enter = true;
  LanguageID = 13;
  ASSERT_TRUE(reach(*d, "Main_Screen"));
  EXPECT_EQ(dress_check, 4);
  EXPECT_EQ(cap_check, 5);
  EXPECT_EQ(shose_check, 1);
  EXPECT_EQ(character, 0);
  EXPECT_FALSE(Phase3_enter);
  EXPECT_TRUE(isMainScreen);
  EXPECT_EQ(LanguageID, 26);
  EXPECT_EQ(bvtest::logCount(*d, "LanguageID IsLocalAppLanguage true 26"), 1u);
  EXPECT_EQ(bvtest::recordsWhere(*d, "host", "arg", "26").size(), 2u);  // launch and main screen
}

TEST(MainScreen, PlayWorksOnceAndLeadsThroughTheRoundFade) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  tide::MenuItemImage* play = m->playItem();
  d->trace().clear();
  d->tap(kPlay);
  d->step(2);
  EXPECT_EQ(play->getTag(), Main_Screen::kPlayUsedTag);
  EXPECT_EQ(sounds(*d, "PARTICLE.mp3"), 1u);
  EXPECT_EQ(bvtest::recordsWhere(*d, "particles", "file", "Tool_Completion_Particle.plist").size(),
            1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "hideMore"), 1u);
  // A second press before the change does nothing, not even a sound; nor does
  // the back key, switched off by the press.
  d->tap(kPlay);
  d->key(6);
  d->advance(0.2);
  EXPECT_EQ(sounds(*d, "PARTICLE.mp3"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "getInstance"), 0u);
  EXPECT_TRUE(d->trace().records("request").empty());
  d->advance(0.35);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"LevelScreen"});
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  ASSERT_TRUE(reach(*d, "LevelScreen", 1.2));
  EXPECT_FALSE(isMainScreen);
}

TEST(MainScreen, BackKeyOnlyAfterTheFirstSecondAndOncePerPress) {
  auto d = driver();
  ASSERT_TRUE(d->launch());
  ASSERT_TRUE(reach(*d, "Main_Screen"));
  d->key(6);
  d->advance(0.9);
  d->key(6);
  d->step(1);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "getInstance"), 0u);
  d->advance(0.2);
  d->key(6);
  d->step(1);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "getInstance"), 1u);
  // Headless the host only records it: the scene stays.
  d->advance(0.5);
  EXPECT_EQ(d->runningLayerClass(), "Main_Screen");
  EXPECT_TRUE(d->trace().records("request").size() == 1u);  // the splash's
}

TEST(MainScreen, TitleSpeaksAt1_3sAndATapIsHonouredFrom3_3sAtMostEveryTwoSeconds) {
  auto d = driver();
  ASSERT_TRUE(d->launch());
  ASSERT_TRUE(reach(*d, "Main_Screen"));
  Main_Screen* m = layer<Main_Screen>(*d);
  ASSERT_NE(m, nullptr);
  d->tap(kTitle);  // too early
  d->advance(1.35);
  EXPECT_EQ(sounds(*d, "BRIGHTVILLA.mp3"), 1u);  // the title voice
  d->tap(kTitle);
  d->advance(1.8);
  EXPECT_EQ(sounds(*d, "BRIGHTVILLA.mp3"), 1u);
  EXPECT_FALSE(m->titleTapOn());
  d->advance(0.3);
  EXPECT_TRUE(m->titleTapOn());
  d->tap(kTitle);
  d->step(2);
  EXPECT_EQ(sounds(*d, "BRIGHTVILLA.mp3"), 2u);
  d->tap(kTitle);  // within 2 s of the first
  d->advance(1.5);
  EXPECT_EQ(sounds(*d, "BRIGHTVILLA.mp3"), 2u);
  // The pulse is over for good: the title rests at full design scale.
  EXPECT_EQ(m->title()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(m->title()->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(m->title()->getScaleY(), 1.0f);
  d->advance(0.6);
  d->tap(kTitle);
  d->step(2);
  EXPECT_EQ(sounds(*d, "BRIGHTVILLA.mp3"), 3u);
}

TEST(MainScreen, MusicAndVoiceSwitches) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  tide::AudioEngine& audio = tide::AudioEngine::get();
  d->trace().clear();

  d->tap(kMusic);
  d->step(2);
  EXPECT_EQ(music, 0);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_EQ(pictureOf(m->musicItem()->getNormalImage()), "Setting_sound-off.png");
  EXPECT_EQ(pictureOf(m->musicItem()->getSelectedImage()), "Setting_sound-off.png");
  d->advance(0.3);
  d->tap(kMusic);
  d->step(2);
  EXPECT_EQ(music, 1);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 2u);
  EXPECT_EQ(pictureOf(m->musicItem()->getNormalImage()), "Setting_3.png");

  // Voice: off is silent, on clicks; the selected picture stays as it was.
  d->tap(kVoice);
  d->step(2);
  EXPECT_EQ(vocal_Sound, 0);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 2u);
  EXPECT_EQ(pictureOf(m->voiceItem()->getNormalImage()), "Setting_vocal-off.png");
  EXPECT_EQ(pictureOf(m->voiceItem()->getSelectedImage()), "Setting_4.png");
  d->tap(kVoice);
  d->step(2);
  EXPECT_EQ(vocal_Sound, 1);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 3u);
  EXPECT_EQ(pictureOf(m->voiceItem()->getNormalImage()), "Setting_4.png");
}

TEST(MainScreen, SwitchedOffPicturesHoldOnTheNextEntry) {
  auto d = driver();
  music = 0;
  vocal_Sound = 0;
  ASSERT_TRUE(d->launch());
  ASSERT_TRUE(reach(*d, "Main_Screen"));
  Main_Screen* m = layer<Main_Screen>(*d);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(pictureOf(m->musicItem()->getNormalImage()), "Setting_sound-off.png");
  EXPECT_EQ(pictureOf(m->voiceItem()->getNormalImage()), "Setting_vocal-off.png");
}

TEST(MainScreen, CharactersIdleAndQueueAnExpressionEveryFourSeconds) {
  auto d = driver();
  ASSERT_TRUE(d->launch());
  ASSERT_TRUE(reach(*d, "Main_Screen"));
  Main_Screen* m = layer<Main_Screen>(*d);
  ASSERT_NE(m, nullptr);
  const char* idle[4] = {"Ideal", "idle_stand", "Idel", "idle_stand"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(m->characterNode(i), nullptr);
    auto tracks = tide::describeNode(m->characterNode(i)).details["tracks"];
    ASSERT_EQ(tracks.size(), 1u) << i;
    EXPECT_EQ(tracks[0]["track"], 1);
    EXPECT_EQ(tracks[0]["name"], idle[i]) << i;
  }
  auto added = [&] {
    std::vector<std::string> names;
    for (auto& r : d->trace().records("skeleton"))
      if (r["op"] == "add") names.push_back(r["name"].get<std::string>() + (r["loop"] ? "*" : ""));
    return names;
  };
  struct Case {
    std::vector<uint32_t> draws;  // boy, girl with the ball, sea girl, beach girl
    std::vector<std::string> voices;
    std::vector<std::string> queued;  // a trailing * marks a loop
  };
  const Case cases[] = {
      {{3, 0, 3, 2},
       {"BOY EYE ROTATE LEFT.mp3", "EYE DOWN.mp3", "EYE LEFT.mp3"},
       {"Lookaround_Down_Left_Happy", "Ideal*", "idel_EB", "idel*", "Lookaround_Down_Happy",
        "Ideal*", "idle_stand_looking_left_side", "idle_stand*"}},
      // The largest draws wrap to the first row; the beach girl keeps two bits.
      {{11, 21, 9, 7},
       {"EYE RIGHT.mp3"},
       {"Ideal_Happy_EB", "Ideal*", "idel_EB", "idel*", "Ideal_EB", "Ideal*",
        "idle_stand_looking_right_side", "idle_stand*"}},
      {{10, 20, 8, 1},
       {"BOY EYE ROTATE RIGHT.mp3"},
       {"Jump_happy", "Ideal*", "idel_up_side_looking_happy_EB", "idel*", "Lookaround_Up_Happy",
        "Ideal*", "idle_stand_looking_arround", "idle_stand*"}},
  };
  // The first expressions come 1.5 s after the set-up, then every 4 s.
  double wait = 1.5;
  for (const Case& c : cases) {
    d->trace().clear();
    d->queueRandom(c.draws);
    d->advance(wait - 0.1);
    EXPECT_TRUE(added().empty());
    d->advance(0.1);
    std::vector<std::string> voices;
    for (auto& r : d->trace().records("sound"))
      if (r["op"] == "play" && r["file"] != "BRIGHTVILLA.mp3")
        voices.push_back(r["file"].get<std::string>());
    EXPECT_EQ(voices, c.voices);
    EXPECT_EQ(added(), c.queued);
    wait = 4.0;
  }
}

// ---- language popup ---------------------------------------------------------------

namespace {

// The popup, opened the only way there is: the language item's tag through
// menu_Action (the item itself lies outside the window).
LanguageSelection* openPopup(tide::HeadlessDriver& d, Main_Screen* m) {
  m->menu_Action(m->languageItem());
  d.step(1);
  return m->languagePopup();
}

}  // namespace

// The press sequence ends 0.1 larger than it started (the popup's close cuts it
// short, so the close timer is held off here).
TEST(LanguagePopup, PressBounceEndsLargerThanItStarted) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  LanguageSelection* popup = openPopup(*d, m);
  ASSERT_NE(popup, nullptr);
  struct Case {
    tide::MenuItemImage* item;
    float before;
  };
  const Case cases[] = {{popup->closeButton(), 1.0f}, {popup->languageButton(3), 0.6f}};
  for (const Case& c : cases) {
    popup->Button_TouchMethod(c.item);
    popup->unscheduleAllCallbacks();
    d->advance(0.2);
    EXPECT_NEAR(c.item->getScaleX(), c.before - 0.1f, 1e-4);
    d->advance(0.25);
    EXPECT_NEAR(c.item->getScaleX(), c.before + 0.1f, 1e-4);
    EXPECT_NEAR(c.item->getScaleY(), c.before + 0.1f, 1e-4);
  }
}

TEST(LanguagePopup, NoTouchReachesTheLanguageButton) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  EXPECT_GT(m->languageItem()->convertToWorldSpace({0, 0}).x, 10000);
  EXPECT_EQ(m->languagePopup(), nullptr);
}

TEST(LanguagePopup, APickIsStoredToldToTheHostAndReloadsTheMainScreen) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  d->trace().clear();
  LanguageSelection* popup = openPopup(*d, m);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 2000);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "mainScreenFalse"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "hideMore"), 1u);

  // A tap on the cover, away from the buttons, does nothing and stays in the popup.
  d->tap({150, 100});
  d->step(1);
  EXPECT_EQ(bvtest::logCount(*d, "ccp(POSX*150,POSY*100)"), 0u);

  d->tap({605, 393});  // tag 6: Japanese
  d->tap({269, 594});  // a second pick: the menu is off by now
  d->step(3);
  EXPECT_EQ(LanguageID, 26);
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  store.reload();
  EXPECT_TRUE(store.getBool("IsLocalAppLanguage"));
  EXPECT_EQ(store.getInt("MyMultiLanguageID"), 26);
  EXPECT_EQ(sounds(*d, "Tap button.mp3"), 1u);
  EXPECT_EQ(bvtest::recordsWhere(*d, "host", "arg", "26").size(), 1u);
  d->advance(0.3);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"Main_Screen"});
  EXPECT_TRUE(d->trace().records("transition").empty());
  d->step(1);
  EXPECT_NE(layer<Main_Screen>(*d), m);
  EXPECT_EQ(LanguageID, 26);
}

TEST(LanguagePopup, CloseBouncesShowsTheHostButtonsAgainAndRemovesIt) {
  auto d = driver();
  Main_Screen* m = mainScreen(*d);
  ASSERT_NE(m, nullptr);
  LanguageSelection* popup = openPopup(*d, m);
  ASSERT_NE(popup, nullptr);
  d->trace().clear();
  d->tap({880, 691});
  d->step(1);
  EXPECT_EQ(sounds(*d, "Tap button.mp3"), 1u);
  EXPECT_FALSE(popup->buttonsMenu()->isEnabled());
  d->advance(0.25);
  EXPECT_NE(m->languagePopup(), nullptr);
  d->advance(0.05);
  EXPECT_EQ(m->languagePopup(), nullptr);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "showMore"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "mainScreenTrue"), 1u);
  EXPECT_TRUE(d->trace().records("request").empty());
}
