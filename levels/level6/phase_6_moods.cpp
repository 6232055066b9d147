// Level 6: the timed voices, the guest's idle and sad moods, and the guest's
// completion signal.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level6/phase_6.h"
#include "levels/level6/phase_6_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace l6;

namespace {

// One look of the guest: the animation played once, the boy's and the girl's
// voice (null: none).
struct Look {
  const char* animation;
  const char* boyVoice;
  const char* girlVoice;
};

const Look kIdleLooks[7] = {
    {"Ideal_Happy", "HAPPY.mp3", "GIRL HAPPY.mp3"},
    {"Ideal_Happy_EB", "HAPPY.mp3", "GIRL HAPPY.mp3"},
    {"Lookaround_Down", "BOY EYE ROTATE.mp3", "EYE DOWN.mp3"},
    {"Lookaround_Left", "BOY EYE ROTATE LEFT.mp3", "EYE LEFT.mp3"},
    {"Lookaround_Right", "BOY EYE ROTATE RIGHT.mp3", "EYE RIGHT.mp3"},
    {"Lookaround_Up", nullptr, nullptr},
    {"Looking_At_Bags", "BOY EYE ROTATE RIGHT.mp3", "EYE RIGHT.mp3"},
};
const Look kSadLooks[5] = {
    {"Ideal_Sad_EB", nullptr, nullptr},
    {"Lookaround_Down_Sad", "BOY EYE ROTATE .mp3", "EYE DOWN.mp3"},
    {"Lookaround_Left_Sad", "BOY EYE ROTATE LEFT.mp3", "EYE LEFT.mp3"},
    {"Lookaround_Right_Sad", "BOY EYE ROTATE RIGHT.mp3", "EYE RIGHT.mp3"},
    {"Lookaround_Up_Sad", nullptr, nullptr},
};

}  // namespace

void Phase_6::start_Sound(float) { levelkit::playClip("TIME TO DO THE CHECKING.mp3"); }

void Phase_6::next_sound(float) {
  levelkit::playClip("PLACE THE LUGGAGE ON THE TRAULY .mp3");
  Sprite* hands[4] = {nullptr, bagHand1, bagHand2, bagHand3};
  for (int k = 1; k <= 3; ++k) {
    hands[k]->setVisible(true);
    hands[k]->runAction(Sequence::create(
        {DelayTime::create(1.5),
         forever({MoveTo::create(0.8, kBagHandDown[k]), MoveTo::create(0.8, kBagHandUp[k]),
                  DelayTime::create(0.2)})}));
  }
}

void Phase_6::Exression(float) {
  if (sadMode != 0) return;
  const Look& look = kIdleLooks[GameRandom::get().next() % 7];
  if (const char* voice = guestIsBoy() ? look.boyVoice : look.girlVoice) levelkit::playClip(voice);
  levelkit::queueExpression(guestSkeleton, look.animation, "Ideal");
}

void Phase_6::SadExression(float) {
  sadMode = 1;
  const Look& look = kSadLooks[GameRandom::get().next() % 5];
  if (const char* voice = guestIsBoy() ? look.boyVoice : look.girlVoice) levelkit::playClip(voice);
  levelkit::queueExpression(guestSkeleton, look.animation, "Ideal_Sad_EB");
}

// ---- completion -------------------------------------------------------------------------

void Phase_6::phase_6_complet(float) {
  if (!phase_6complet) return;
  phase_6complet = false;
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
  phase_complet();
  unschedule("Phase_6::phase_6_complet");
}

void Phase_6::phase_complet() {
  completeParticle = levelkit::LevelCompleteBurst(this, Vec2(512, 368), 50);
}
