// Level 3 played from the first touch to the next-level button.
#include "gfx/particles.h"
#include "level3_fixture.h"

using namespace l3test;
using tide::Vec2;

namespace {

// Looks at direct children only, so a system nested deeper is not counted. The comparison adds 1
// for a matching file and 0 otherwise.
int particlesOf(const tide::Node* parent, const char* file) {
  int n = 0;
  for (tide::Node* c : parent->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c)) n += p->getFile() == file;
  return n;
}

}  // namespace

TEST_F(Level3, EveryRepairToTheNextButton) {
  // The hint hand appears at 2.5 s, so the first shot has it in view.
  waitUntil(2.6);
  shot("1-room");
  hammerBed();
  EXPECT_TRUE(phase3_work_done_pro[1]);
  EXPECT_EQ(textureOf(room->bedFront), "Phase3_full_front-part.png");
  EXPECT_EQ(textureOf(room->bedBack), "Phase3_full_back-part.png");
  EXPECT_EQ(room->toolButton[1]->getOpacity(), 150);

  rubCracks();
  EXPECT_TRUE(phase3_work_done_pro[4]);
  EXPECT_EQ(room->crackLeft->getOpacity(), 0);
  EXPECT_EQ(room->crackMiddle->getOpacity(), 0);
  shot("2-wall-panel");
  // The swatches can be tapped only once both cracks are clean, and taking the next tool sends
  // their panel away, so the colour is chosen between the two.
  tap(centre(room->wallSwatch[2]));
  d->advance(1.1);
  EXPECT_EQ(textureOf(room->wallBackground), "Phase3_bg_bg02.png");

  // At the inlet the count rises by 10 in 0.2 s, so 1.4 s gives about 70, inside the accepted 62
  // to 80.
  fillGas(1.4);
  EXPECT_TRUE(phase3_work_done_pro[3]);
  EXPECT_EQ(textureOf(room->airConditioner), "Phase3_Repair_ac.png");

  wireBulb(kBulbToLeft);
  EXPECT_TRUE(room->bulb1Lit);
  // One lit bulb is not enough: the task closes with the second.
  EXPECT_FALSE(phase3_work_done_pro[2]);
  wireBulb(kBulbToRight);
  EXPECT_TRUE(room->bulb2Lit);
  EXPECT_TRUE(phase3_work_done_pro[2]);
  EXPECT_EQ(textureOf(room->bulb2), "Phase3_bulb-on.png");

  mendWindow();
  EXPECT_TRUE(phase3_work_done_pro[5]);
  d->advance(0.3);
  EXPECT_EQ(textureOf(room->windowGlass), "Phase3_bg_window-done.png");

  paintPhoto(1);
  shot("3-paint");
  pressDone();
  EXPECT_TRUE(phase3_work_done_pro[6]);
  EXPECT_TRUE(room->photoPicture->isVisible());
  EXPECT_FALSE(isPopupopen);

  // Emptied after the sixth task, so the sound counted below can come only from the completion
  // that follows.
  d->trace().clear();
  d->advance(1.1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_EQ(particlesOf(room, "PhaseCompleteParticle.plist"), 1);
  EXPECT_GT(room->settingPanel->nextButton->getNumberOfRunningActions(), 0u);
  d->advance(0.3);
  EXPECT_LT(room->settingPanel->nextButton->getScaleX(), 0);  // mirrored on both axes
  EXPECT_LT(room->settingPanel->nextButton->getScaleY(), 0);
  shot("4-done");

  // Painting the frame again: a new picture, no second completion.
  d->trace().clear();
  paintPhoto(5);
  pressDone();
  d->advance(2.1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 0);
  // The first burst is still a child of the room, so 1 means none was added.
  EXPECT_EQ(particlesOf(room, "PhaseCompleteParticle.plist"), 1);

  // Entering again starts with six open tasks.
  start();
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(phase3_work_done_pro[k]) << k;
  EXPECT_FALSE(room->photoPicture->isVisible());
}

// The room keeps its points on a phone-class frame; the level plays through.
TEST_F(Level3, EveryRepairOnAPhoneFrame) {
  tide::HeadlessConfig phone = bvtest::gameConfig();
  phone.frame = {1136, 640};
  // Starts the level afresh, because the frame size has to be in the configuration before the room
  // is built.
  start(phone);
  ASSERT_TRUE(isIphone5);
  hammerBed();
  rubCracks();
  tap(centre(room->wallSwatch[1]));
  d->advance(1.1);
  fillGas(1.4);
  wireBulb(kBulbToLeft);
  wireBulb(kBulbToRight);
  mendWindow();
  paintPhoto(12);
  pressDone();
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(phase3_work_done_pro[k]) << k;
  d->trace().clear();
  d->advance(1.1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
}
