// Level 8's treatments as the child sees them: where the tools land, what the
// marks do, the sounds and bursts of each.
#include "gfx/particles.h"
#include "level8_fixture.h"
#include "toolkit/skeleton_sprite.h"

using namespace l8test;

namespace {

// Compares whole clip names, including the space that some have before the dot.
bool isPraise(const std::string& clip) {
  for (const char* p : {"THAT MUST BE HURTING .mp3", "HAVE TO BE CAREFUL .mp3",
                        "THIS WILL HELP YOU .mp3", "GET WELL SOON .mp3",
                        "YOU FEEL GOOD AFTER THAT .mp3"})
    if (clip == p) return true;
  return false;
}

}  // namespace

TEST_F(Level8, IceBagLandsOnTheBumpHigherForGirls) {
  // A boy and a girl: the bag must settle 16 units higher on patient 3.
  for (int patient : {2, 3}) {
    visit(patient, kBump, kWound);
    seatPatient();
    drag(kUpper, kIceBagDrop);
    EXPECT_EQ(level->ice_bag_state, 2);
    EXPECT_EQ(level->tool_state, 2);
    drag(kUpper, kIceBagDrop);  // the contact is once: nothing more happens
    EXPECT_EQ(playedCount("ice bag.mp3"), 1);
    // The bag is checked twice: 0.3 s after contact it lies on the bump with the mark still
    // showing, and at 2.1 s the mark is gone and the bag is back in its slot, dimmed as used.
    d->advance(0.3);
    EXPECT_EQ(level->first_kit->getPosition(), Vec2(630, patient == 3 ? 616 : 600));
    EXPECT_TRUE(level->bump_mark->isVisible());
    d->advance(1.8);
    EXPECT_FALSE(level->bump_mark->isVisible());
    EXPECT_EQ(level->first_kit->getOpacity(), 150);
    EXPECT_EQ(level->first_kit->getPosition(), kUpper);
    // Ends this visit by hand so that the next patient starts afresh. gtest calls TearDown once
    // more after the body, so it has to bear a second call.
    TearDown();
  }
}

TEST_F(Level8, HammerBreaksTheJarWithThreeCracksAndTwoGlassBursts) {
  visit(1, kJar, kWound);
  seatPatient();
  drag(kUpper, kHammerDrop);
  d->advance(2.6);
  EXPECT_EQ(playedCount("jar break.mp3"), 3);
  // Counts by file and exact position among the level's direct children, which keeps other bursts,
  // such as the completion one at (525, 337), out of the total.
  int glass = 0;
  for (tide::Node* n : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(n))
      glass += p->getFile() == "Glass_Break1.plist" && p->getPosition() == Vec2(516, 350);
  EXPECT_EQ(glass, 2);
  EXPECT_EQ(level->tool_complete_particle->getPosition(), Vec2(525, 337));
  EXPECT_FALSE(level->jar_mark->isVisible());
  // The mark is hidden and not removed, so the last picture it was given can still be read.
  EXPECT_EQ(level->jar_mark->textureSourceName(), "pahse_3_jar_up03.png");
  EXPECT_EQ(level->hammer_state, 2);
  EXPECT_FALSE(level->first_treatment_pending);
}

TEST_F(Level8, OxygenMaskSettlesOnTheFace) {
  for (int patient : {1, 4}) {
    visit(patient, kBump, kOxygen);
    seatPatient();
    down(kLower);
    EXPECT_EQ(playedCount("AW YOU NEED OXYGEN .mp3"), 1);
    move(Vec2(300, 700));  // above y 650 the mask stays put while its box follows
    const Vec2 stays = level->oxygen_mask->getPosition();
    move(Vec2(310, 690));
    EXPECT_EQ(level->oxygen_mask->getPosition(), stays);
    // Let go away from the face, the mask returns to its slot, which is why the next drag can
    // start from there again.
    up(Vec2(310, 690));
    drag(kLower, kOxygenDrop);
    EXPECT_EQ(playedCount("AW YOU NEED OXYGEN .mp3"), 1);  // the first pick's voice only
    EXPECT_EQ(level->oxygen_mask->getPosition(), Vec2(1020, patient >= 3 ? 180 : 170));
    d->advance(3.1);
    EXPECT_FLOAT_EQ(level->oxygen_mark->getScaleX(), 0);
    // The same picture is expected for both patients, the girl included.
    EXPECT_EQ(level->oxygen_mark->textureSourceName(), "pahse_3_oxygen_injury_use_boy01.png");
    TearDown();
  }
}

TEST_F(Level8, SprayFadesTheBruisesWithOnePraise) {
  visit(2, kBump, kBruises);
  seatPatient();
  drag(kLower, kSprayDrop);
  // Once the spray has started, the can no longer answers to the finger. Its particles are a child
  // of the can and so travel with it.
  ASSERT_FALSE(level->spray_ready);
  ASSERT_NE(level->spray_particle, nullptr);
  EXPECT_EQ(level->spray_particle->getParent(), level->second_kit);
  move(Vec2(100, 100));  // the finger no longer moves the can
  // Times since the drop: opacity 150 at 1.05 s, 75 at 2.55 s and 0 at 4.05 s. Face and body marks
  // are read in turn, so both have to fade.
  d->advance(1.05);
  EXPECT_EQ(level->bruise_face_mark->getOpacity(), 150);
  d->advance(1.5);
  EXPECT_EQ(level->bruise_body_mark->getOpacity(), 75);
  d->advance(1.5);
  EXPECT_EQ(level->bruise_face_mark->getOpacity(), 0);
  d->advance(1.1);
  // Two marks fade but only one praise may sound, whichever of the five clips is picked, so the
  // test counts them all together.
  int praise = 0;
  for (const std::string& clip : played()) praise += isPraise(clip);
  EXPECT_EQ(praise, 1);
  EXPECT_EQ(playedCount("Spray.mp3"), 10);
  EXPECT_FLOAT_EQ(level->spray_particle->getScaleX(), 0);
  EXPECT_EQ(level->second_kit->getPosition(), Vec2(957, 326));
  EXPECT_EQ(level->second_kit->getOpacity(), 150);
  EXPECT_FALSE(level->second_treatment_pending);
}

TEST_F(Level8, BandageWrapsTwiceAndItsMarksEndAtOnePointOne) {
  visit(1, kBump, kWound);
  seatPatient();
  // The roll needs only a tap; unlike the other tools here it is not dragged to the patient.
  tap(kLower);
  EXPECT_EQ(playedCount("tap button.mp3"), 2);  // the seat pick and the roll; no voice
  EXPECT_EQ(level->bandage_state, 2);
  // The wraps come one after the other: at 1.8 s the full bandage has its final size while the
  // strip is still at 0, and at 4.8 s the strip has reached 1.1 too.
  d->advance(1.8);
  EXPECT_FLOAT_EQ(level->bandage_full->getScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(level->bandage_strip->getScaleX(), 0);
  d->advance(3.0);
  EXPECT_FLOAT_EQ(level->bandage_strip->getScaleX(), 1.1f);
  EXPECT_EQ(playedCount("bandage.mp3"), 2);
  EXPECT_EQ(level->tool_state, 2);  // no kit until the burst at 6.5 s
  // This lands at 6.6 s, just past the burst that frees the kits. The wound mark stays visible,
  // unlike the bump's, which disappears when treated.
  d->advance(1.8);
  EXPECT_EQ(level->tool_state, 1);
  EXPECT_TRUE(level->wound_mark->isVisible());
  d->advance(0.4);
  EXPECT_EQ(level->second_kit->getPosition(), Vec2(957, 326));
}
