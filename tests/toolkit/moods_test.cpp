// Character moods over a placeholder child: the drawn look, the look then the
// idle loop, the reset, and the touch-down half of the sad mood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "core/random.h"
#include "skeleton/skeleton.h"
#include "toolkit/moods.h"
#include "toolkit/skeleton_texture.h"

namespace {

using levelkit::Look;

// Rows by draw, columns by character variant (girl, boy).
const Look kLooks[3][2] = {
    {{nullptr, "Ideal_Happy_p1"}, {nullptr, "Ideal_Happy_EB_p1"}},
    {{"EYE DOWN.mp3", "Lookaround_Down_p1"}, {"BOY EYE ROTATE.mp3", "Lookaround_Down_p1"}},
    {{"EYE LEFT.mp3", "Lookaround_Left_p1"}, {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_p1"}},
};

std::string current(tide::SkeletonNode* k) {
  const tide::AnimationState::Entry* e = k->getState().current(1);
  return e && e->animation ? e->animation->name : std::string();
}

struct Child {
  std::unique_ptr<tide::HeadlessDriver> d = bvtest::makeDriver();
  AnimatedSkeleton* girl = nullptr;
  AnimatedSkeleton* boy = nullptr;
  Child() {
    d->launch();
    tide::Scene* s = bvtest::emptyScene(*d);
    girl = AnimatedSkeleton::createWithFile("Girl_02.json", "Girl_02.atlas", 1);
    boy = AnimatedSkeleton::createWithFile("Boy_02.json", "Boy_02.atlas", 1);
    s->addChild(girl);
    s->addChild(boy);
    girl->setAnimation(1, "Ideal_EB_p1", true);
    boy->setAnimation(1, "Ideal_EB_p1", true);
  }
  std::vector<std::string> clips() {
    std::vector<std::string> out;
    for (auto& r : d->trace().records("sound"))
      if (r["op"] == "play") out.push_back(r["file"].get<std::string>());
    return out;
  }
};

}  // namespace

TEST(Moods, OneDrawPicksTheRowAndTheVariantPicksTheColumn) {
  struct Case {
    uint32_t draw;
    int variant;
    const char* clip;
    const char* animation;
  };
  const Case cases[] = {
      {0, 0, nullptr, "Ideal_Happy_p1"},
      {4, 1, "BOY EYE ROTATE.mp3", "Lookaround_Down_p1"},
      {8, 0, "EYE LEFT.mp3", "Lookaround_Left_p1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Child t;
    t.d->queueRandom({c.draw});
    t.d->trace().clear();
    const Look& look = levelkit::drawLook(kLooks, c.variant);
    EXPECT_EQ(t.d->trace().count("random"), 1u);  // one traced draw
    EXPECT_STREQ(look.animation, c.animation);
    AnimatedSkeleton* k = c.variant == 0 ? t.girl : t.boy;
    levelkit::playLook(k, look, "Ideal_p1");
    std::vector<std::string> want;
    if (c.clip) want.push_back(c.clip);
    EXPECT_EQ(t.clips(), want);
    EXPECT_EQ(k->getState().queued(1), 2u);  // the look, then the idle loop
    t.d->advance(8);
    EXPECT_EQ(current(k), "Ideal_p1");
  }
}

TEST(Moods, TouchDownEndsTheSadMoodOrElseHoldsOffItsTimers) {
  Child t;
  int sad = 0;
  tide::Scene* level = t.d->runningScene();
  level->schedule({[&](float) { sad = 1; }, "Test::sad_Expression"}, 35);
  level->schedule({[](float) {}, "Test::other"}, 35);
  // Not sad: the sad timer is cancelled, the others stay; the characters go on.
  EXPECT_FALSE(levelkit::sadMoodTouchDown(sad, level, {"Test::sad_Expression"}, {t.girl, t.boy},
                                          "Ideal_p1"));
  EXPECT_FALSE(level->isScheduled("Test::sad_Expression"));
  EXPECT_TRUE(level->isScheduled("Test::other"));
  EXPECT_EQ(current(t.girl), "Ideal_EB_p1");

  // Sad: the mood ends and each character is back on its idle loop from the setup pose.
  sad = 1;
  t.girl->setAnimation(1, "Ideal_Sad_p1", true);
  EXPECT_TRUE(levelkit::sadMoodTouchDown(sad, level, {"Test::sad_Expression"}, {t.girl, t.boy},
                                         "Ideal_p1"));
  EXPECT_EQ(sad, 0);
  t.d->step(1);
  EXPECT_EQ(current(t.girl), "Ideal_p1");
  EXPECT_EQ(current(t.boy), "Ideal_p1");
}
