// Level 1's opening picture on both screen classes, its intro and ambience,
// the back key and the overlay's navigation.
#include <cmath>

#include "audio/audio_engine.h"
#include "level1_fixture.h"

using namespace l1test;
using tide::Vec2;

TEST_F(Level1, OpeningPictureShowsOnlyTheCleanUp) {
  const Phase1& p = *level;
  // A node counts as hidden in three ways: zero horizontal scale, the visible flag off, or parked
  // at least 2000 from x = 0. Only the node itself is examined, so a hidden parent would not be
  // noticed.
  auto hidden = [](const tide::Node* n) {
    return n->getScaleX() == 0 || !n->isVisible() || std::abs(n->getPositionX()) >= 2000;
  };
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(hidden(p.child(k))) << "child " << k;
    EXPECT_TRUE(hidden(p.kidTowel[k])) << k;
    EXPECT_TRUE(hidden(p.chairHint[k]) && hidden(p.moveChair[k]) && hidden(p.umbrellaShadow[k]) &&
                hidden(p.umbrellaArrow[k]))
        << k;
    EXPECT_FALSE(hidden(p.towel[k]) || hidden(p.umbrella[k]) || hidden(p.chair[k])) << k;
    EXPECT_FLOAT_EQ(p.chair[k]->getScaleX(), 1.1f);
  }
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(hidden(p.garbage[k])) << k;
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(hidden(p.panelToy[k]) && hidden(p.toyHint[k]) && hidden(p.useToy[k])) << k;
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(hidden(p.kidArrow[k])) << k;
  EXPECT_TRUE(hidden(p.designPanel) && hidden(p.moveUmbrella) && hidden(p.moveTowel) &&
              hidden(p.pointerHand));
  EXPECT_FALSE(p.basketMarker->isVisible());

  // The bins bounce in from outside between 1.5 and 2 s.
  EXPECT_EQ(p.basketBack->getPosition(), Vec2(1600, 202));
  // The lambda above would not call these pieces hidden by position, since 1600 and -100 lie
  // within its 2000 limit. Their exact places are therefore compared just before and just after
  // the bounce.
  waitUntil(1.45);
  EXPECT_EQ(p.dustbinFront->getPosition(), Vec2(-100, 215));
  waitUntil(2.05);
  EXPECT_EQ(p.basketBack->getPosition(), Vec2(732, 133));
  EXPECT_EQ(p.dustbinFront->getPosition(), Vec2(257, 135));
}

TEST_F(Level1, IntroVoicesAndTheGarbageInstruction) {
  // Butterfly 3 starts flying left, mirrored; butterfly 1 starts to the right.
  waitUntil(0.1);
  EXPECT_TRUE(level->butterfly3->isFlippedX());
  EXPECT_FALSE(level->butterfly1->isFlippedX());
  waitUntil(1.45);
  // Nothing may sound before the bins move. The exact list checked at 1.55 s then fixes both the
  // order of the two sounds and the absence of others.
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(currentAnimation(level->sun), "Ideal");
  waitUntil(1.55);
  EXPECT_EQ(played(), (std::vector<std::string>{"dustbin & bucket come in-out.mp3",
                                                "TIME TO CLEAN THE SWIMMING POOL AREA.mp3"}));
  // The sun queues a look around at 3 s and its idle loop after it.
  waitUntil(2.95);
  EXPECT_EQ(level->sun->getState().queued(1), 0u);
  waitUntil(3.05);
  // Going from 0 to 2 shows that both animations are queued in the same step, not one after the
  // other has played.
  EXPECT_EQ(level->sun->getState().queued(1), 2u);
  waitUntil(3.95);
  EXPECT_EQ(playedCount("PUT THE GARBAGE IN THE DUST BINN.mp3"), 0);
  waitUntil(4.05);
  EXPECT_EQ(playedCount("PUT THE GARBAGE IN THE DUST BINN.mp3"), 1);
  // Looping, and stopped by its action at 6.5 s.
  int id = -1;
  // The playing state can only be asked for by effect id, so the id is taken from the trace record
  // of the play call. The count of 1 just above means a single record can match.
  for (auto& r : d->trace().records("sound"))
    if (r["op"] == "play" && r["file"] == "PUT THE GARBAGE IN THE DUST BINN.mp3") {
      EXPECT_TRUE(r["loop"].get<bool>());
      id = r["id"].get<int>();
    }
  // The loop would go on for good by itself, so the checks on either side of 6.5 s show that it is
  // the timed stop that ends it.
  waitUntil(6.45);
  EXPECT_TRUE(tide::AudioEngine::get().isEffectPlaying(id));
  waitUntil(6.55);
  EXPECT_FALSE(tide::AudioEngine::get().isEffectPlaying(id));

  EXPECT_TRUE(level->butterfly1->isFlippedX());  // flying back to the left since 5 s
  // Butterfly 1 turns more often than butterfly 3. It was mirrored at 6.55 s and is back to
  // unmirrored here, while butterfly 3 goes from mirrored at 0.1 s to unmirrored now and mirrored
  // again at 20.2 s.
  waitUntil(10.2);
  EXPECT_FALSE(level->butterfly1->isFlippedX());
  EXPECT_FALSE(level->butterfly3->isFlippedX());  // flying back to the right
  waitUntil(20.2);
  EXPECT_TRUE(level->butterfly3->isFlippedX());
}

TEST_F(Level1, BackKeyIsIgnoredForTwoSecondsThenLeavesOnce) {
  waitUntil(1.9);
  d->key(tide::kKeyBack);
  // Two frames give the level time to handle the key, so the empty transition kind means the press
  // was ignored and not merely still waiting.
  d->step(2);
  EXPECT_EQ(d->transitionKind(), "");
  EXPECT_EQ(stopAllCount(), 0);

  waitUntil(4.5);  // the instruction loop is playing
  d->key(tide::kKeyBack);
  d->step();
  // A second press while the first one's transition is running. The transition count of 1 below
  // fails if it starts another.
  d->key(tide::kKeyBack);
  d->step();
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_GE(stopAllCount(), 1);
  EXPECT_TRUE(tide::AudioEngine::get().playingEffects().empty());  // the instruction too
  EXPECT_EQ(d->trace().count("transition"), 1u);
  d->advance(1.1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}

namespace {

tide::Scene* standIn() {
  tide::Scene* s = tide::Scene::create();
  s->addChild(tide::Layer::create());
  return s;
}

}  // namespace

// Plays each navigation button on a freshly started level, since leaving through one button would
// take away the overlay the next case needs.
TEST_F(Level1, OverlayNavigation) {
  struct Case {
    const char* button;
    std::string arrivesAt;  // "" stays in the level
    int page;
  };
  const Case cases[] = {
      {"home", "LevelScreen", 1},
      {"previous", "", 1},
      {"next", "tide::Layer", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    start(bvtest::gameConfig());
    levels::setSceneEntry(2, &standIn);
    waitUntil(2.5);
    SettingPanel* overlay = level->settingPanel;
    // Home is found by its tag, the other two through the overlay's own pointers. The cast gives
    // the branches a common node type.
    tide::Node* item = std::string(c.button) == "home"
                           ? static_cast<tide::Node*>(overlay->item(SettingPanel::kHomeTag))
                       : std::string(c.button) == "previous" ? overlay->previousButton
                                                             : overlay->nextButton;
    ASSERT_NE(item, nullptr);
    tap(centre(item));
    d->advance(1.2);
    // An empty arrivesAt means the level's own layer must still be running, which is the case for
    // "previous" on page 1.
    EXPECT_EQ(d->runningLayerClass(), c.arrivesAt.empty() ? "Phase1" : c.arrivesAt);
    EXPECT_EQ(Which_Page, c.page);
  }
}

TEST_F(Level1, WidePhonesMoveMarkedPlacesOnly) {
  tide::HeadlessConfig wide = bvtest::gameConfig();
  wide.frame = {1136, 640};
  start(wide);
  // These two are assertions because the marked positions below include the shift of 44. With
  // another value the whole table would fail without saying why.
  ASSERT_TRUE(isIphone5);
  ASSERT_EQ(I5_Width, 44);
  const Phase1& p = *level;
  EXPECT_EQ(textureOf(p.backgroundPart1), "Phase1_i5_bg-part01.png");
  EXPECT_EQ(textureOf(p.backgroundPart2), "Phase1_i5_bg-part02.png");
  EXPECT_EQ(p.backgroundPart1->getPosition(), Vec2(556, 384));
  EXPECT_FLOAT_EQ(p.backgroundPart1->getScaleX(), 1);

  struct Place {
    const char* what;
    const tide::Node* node;
    Vec2 at;
  };
  // The marked places are the default ones plus 44 in x only: garbage 4 goes from 61 to 105 and
  // chair 4 from 912 to 956. The unmarked group catches a shift applied where it does not belong,
  // such as the basket, which still starts at (1600, 202).
  const Place places[] = {
      // marked: 44 further right
      {"pool", p.pool, {563, 284}},
      {"tree 1", p.tree[1], {1014, 500}},
      {"umbrella 2", p.umbrella[2], {416, 597}},
      {"chair 4", p.chair[4], {956, 528}},
      {"garbage 4", p.garbage[4], {105, 436}},
      {"towel 1", p.towel[1], {952, 561}},
      {"basket marker", p.basketMarker, {773, 205}},
      {"kid arrow 8", p.kidArrow[8], {927, 585}},
      {"front grass 1", p.frontGrass[1], {1021, 66}},
      {"overlay", p.settingPanel, {44, 0}},
      // unmarked: where they are on every frame
      {"girl1", p.girl1, {-200, 419}},
      {"boy2", p.boy2, {1500, 435}},
      {"cloud 1", p.cloud[1], {-200, 715}},
      {"grass 2", p.grass[2], {693, 586}},
      {"tree 2", p.tree[2], {781, 601}},
      {"top grass", p.topGrass, {-10, 800}},
      {"chair outline", p.chairHint[1], {3000, 300}},
      {"tool bar", p.toolPanel, {-300, 123}},
      {"toy marker", p.toyHint[1], {-300, 219}},
      {"basket", p.basketBack, {1600, 202}},
  };
  for (const Place& pl : places) EXPECT_EQ(pl.node->getPosition(), pl.at) << pl.what;

  // On wide phones the carried piece rides 80 above the finger.
  down(Vec2(105, 436));
  // The finger's y of 500 plus 80 gives 580. On the default frame the carried piece is only 50
  // above.
  move(Vec2(400, 500));
  EXPECT_EQ(p.moveGarbage[4]->getPosition(), Vec2(400, 580));
  // This release is far from the dustbin, so the garbage must be found at its shifted home, not at
  // the default x of 61.
  up(Vec2(400, 500));
  EXPECT_EQ(p.garbage[4]->getPosition(), Vec2(105, 436));
}
