// Level 2's opening picture on both screen classes, its timeline (intro
// voice, the tabs' attention pulse, the back key) and the overlay's arrows.
#include "audio/audio_engine.h"
#include "level2_fixture.h"
#include "screens/setting_panel.h"
#include "skeleton/skeleton_node.h"

using namespace l2test;
using leveltest::currentAnimation;
using tide::Vec2;

namespace {

std::string pictureOf(const tide::Sprite* s) { return s->textureSourceName(); }

// Which tabs are pulsing (an action running on them).
std::vector<int> pulsingTabs(phase_2* level) {
  // Indices go in ascending order, so a test can compare the whole vector at once: {1} means tab 1
  // is pulsing and tabs 0 and 2 are still.
  std::vector<int> out;
  for (int c = 0; c < 3; ++c)
    if (level->tabOf(static_cast<OutfitCategory>(c))->getNumberOfRunningActions() > 0)
      out.push_back(c);
  return out;
}

}  // namespace

TEST_F(Level2, OpeningPictureShowsTabsAndCleanerOnly) {
  const phase_2& p = *level;
  EXPECT_EQ(pictureOf(p.background), "phase2_dress_bg-ipad.png");
  EXPECT_EQ(p.background->getPosition(), Vec2(512, 384));
  EXPECT_FLOAT_EQ(p.itemPanel->getScaleX(), 0);
  EXPECT_FLOAT_EQ(p.itemPanel->getScaleY(), 0);
  EXPECT_FLOAT_EQ(p.upArrow->getScaleX(), 0);
  EXPECT_FLOAT_EQ(p.downArrow->getScaleX(), 0);
  // Opacity is set apart from scale: up is dimmed and down is bright although both arrows are
  // still scaled to 0.
  EXPECT_EQ(p.upMenu->getOpacity(), 150);
  EXPECT_EQ(p.downMenu->getOpacity(), 255);
  for (const tide::Sprite* s : {p.dressPreview, p.apronFrontPreview, p.apronBackPreview,
                                p.shoesPreview})
    EXPECT_FLOAT_EQ(s->getScaleX(), 0);
  for (int c = 0; c < 3; ++c) {
    auto* tab = p.tabOf(static_cast<OutfitCategory>(c));
    EXPECT_FLOAT_EQ(tab->getScaleX(), 1) << c;
    EXPECT_TRUE(tab->isEnabled()) << c;
  }
  // Both containers wait far above the 768-high picture, so only the dress items can come into
  // view first.
  EXPECT_EQ(p.capContainer->getPosition(), Vec2(1222, 2112));
  EXPECT_EQ(p.shoesContainer->getPosition(), Vec2(1222, 2112));
  EXPECT_TRUE(p.dressPanelOpen && !p.capPanelOpen && !p.shoesPanelOpen);
  EXPECT_EQ(p.cleaner->getPosition(), Vec2(685, 70));
  EXPECT_EQ(currentAnimation(p.cleaner), "Ideal");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(wears(static_cast<OutfitCategory>(c)), 0) << c;
  // The dress panel is built behind the closed item panel and drops in.
  ASSERT_NE(p.dressItems[6], nullptr);
  EXPECT_EQ(p.dressMenu->getPosition(), Vec2(53, 370));
  // The checks above read the opening state; this one needs time to pass, because the container
  // moves to its place first.
  waitUntil(1.1);
  EXPECT_EQ(p.dressContainer->getPosition(), Vec2(0, -370));
  EXPECT_EQ(p.nextSign->getPosition(), Vec2(100000, 100000));
}

TEST_F(Level2, WidePhonesShiftTheCleanerPreviewsAndOverlayOnly) {
  tide::HeadlessConfig wide = bvtest::gameConfig();
  wide.frame = {1136, 640};
  start(wide);
  ASSERT_EQ(I5_Width, 44);
  // Bound only after start(wide), so the checks below read the level opened on the wide frame.
  const phase_2& p = *level;
  EXPECT_EQ(pictureOf(p.background), "phase2_dress_bg-iphone.png");
  // The centre moves by I5_Width: 512 + 44 = 556, with the height unchanged.
  EXPECT_EQ(p.background->getPosition(), Vec2(556, 384));
  EXPECT_FLOAT_EQ(p.background->getScaleX(), 1);
  struct Place {
    const char* what;
    const tide::Node* node;
    Vec2 at;
  };
  // The cleaner and the overlay show the same 44: 685 + 44 = 729 and 0 + 44 = 44, while their
  // heights stay.
  const Place places[] = {
      {"cleaner", p.cleaner, {729, 70}},
      {"dress preview", p.dressPreview, {99, 350}},
      {"apron front preview", p.apronFrontPreview, {92, 340}},
      {"apron back preview", p.apronBackPreview, {160, 373}},
      {"shoes preview", p.shoesPreview, {143, 31}},
      {"overlay", p.settingPanel, {44, 0}},
      {"tab strip", p.tabStrip, {96, 365}},
      {"item panel", p.itemPanel, {249, 368}},
      {"up arrow", p.upMenu, {250, 605}},
      {"shoes tab", p.tabMenu[2], {95, 235}},
  };
  for (const Place& pl : places) EXPECT_EQ(pl.node->getPosition(), pl.at) << pl.what;
  // A pick flies the preview to the shifted landing and bursts there.
  openTab(OutfitCategory::Shoes);
  tap(itemAt(OutfitCategory::Shoes, 3));
  // By 0.35 s the preview has landed; the burst is looked for 0.1 s later, at the same point.
  d->advance(0.35);
  EXPECT_EQ(p.shoesPreview->getPosition(), Vec2(745, 115));
  d->advance(0.1);
  // Children are of mixed types, so the cast picks out the particle systems, and the exact
  // position leaves out bursts elsewhere.
  int bursts = 0;
  for (tide::Node* c : p.getChildren())
    if (auto* b = dynamic_cast<tide::ParticleSystem*>(c)) bursts += b->getPosition() == Vec2(745, 115);
  EXPECT_EQ(bursts, 1);
}

TEST_F(Level2, IntroVoiceAndTheTabsTakingTurnsToPulse) {
  // 1.45 and 1.55 bracket the start: silence and still tabs just before, the voice and the first
  // pulse just after.
  waitUntil(1.45);
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(pulsingTabs(level).empty());
  struct Beat {
    double at;
    std::vector<int> pulsing;
  };
  // The turn passes on once a second and wraps from tab 2 to tab 0. Each beat lists a single tab,
  // so the previous one must have stopped by then.
  const Beat beats[] = {{1.55, {0}}, {2.55, {1}}, {3.55, {2}}, {4.55, {0}}};
  for (const Beat& b : beats) {
    waitUntil(b.at);
    EXPECT_EQ(pulsingTabs(level), b.pulsing) << b.at;
  }
  EXPECT_EQ(playedCount("TIME TO DRES UP NOW .mp3"), 1);
  // After the fourth beat pulsed tab 0 the step already holds the next turn, tab 1, which the
  // check at 5.55 then finds pulsing.
  EXPECT_EQ(level->tabPulseStep, 1);

  // The first tab tap ends the pulses for good; plain touches do not.
  tap(Vec2(500, 600));
  waitUntil(5.55);
  EXPECT_EQ(pulsingTabs(level), std::vector<int>{1});
  tap(tabAt(OutfitCategory::Shoes));
  // Waiting until 9 spans the turns that would have come at about 6.5, 7.5 and 8.5.
  waitUntil(9);
  EXPECT_EQ(pulsingTabs(level), std::vector<int>{2});  // only the open tab breathes
  EXPECT_FALSE(level->isScheduled("phase_2::idle_Effect"));
}

TEST_F(Level2, AFirstTabTapBeforeTheFirstPulseMeansNone) {
  // Half a second before the first pulse is due; waiting until 5 then covers four turns that must
  // not happen.
  waitUntil(1);
  tap(tabAt(OutfitCategory::Apron));
  waitUntil(5);
  EXPECT_EQ(pulsingTabs(level), std::vector<int>{1});
  // The dress tab would have pulsed first, so its untouched scale shows that the cycle never
  // began.
  EXPECT_FLOAT_EQ(level->dressTab->getScaleX(), 1);
}

TEST_F(Level2, BackKeyWaitsTwoSecondsThenFadesOnceToThePicker) {
  expectBackKeyWaitsThenLeavesOnce();
  EXPECT_GE(stopAllCount(), 1);
  EXPECT_EQ(d->trace().count("drop"), 0u);
}
