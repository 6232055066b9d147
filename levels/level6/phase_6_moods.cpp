// Level 6: the timed voices, the guest's idle and sad moods, and the guest's
// completion signal.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level6/phase_6.h"
#include "levels/level6/phase_6_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace l6;

namespace {

using levelkit::Look;

// The guest's looks by row: the boy's (guests 1, 2) and the girl's (3 to 6)
// clip with the animation played once.
constexpr int kBoy = 0, kGirl = 1;
// The column is picked by kBoy or kGirl, so the order inside each row matters. Both columns name
// the same animation and differ only in the clip; a null clip marks a look without sound.
const Look kIdleLooks[7][2] = {
    {{"HAPPY.mp3", "Ideal_Happy"}, {"GIRL HAPPY.mp3", "Ideal_Happy"}},
    {{"HAPPY.mp3", "Ideal_Happy_EB"}, {"GIRL HAPPY.mp3", "Ideal_Happy_EB"}},
    {{"BOY EYE ROTATE.mp3", "Lookaround_Down"}, {"EYE DOWN.mp3", "Lookaround_Down"}},
    {{"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left"}, {"EYE LEFT.mp3", "Lookaround_Left"}},
    {{"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right"}, {"EYE RIGHT.mp3", "Lookaround_Right"}},
    {{nullptr, "Lookaround_Up"}, {nullptr, "Lookaround_Up"}},
    {{"BOY EYE ROTATE RIGHT.mp3", "Looking_At_Bags"}, {"EYE RIGHT.mp3", "Looking_At_Bags"}},
};
const Look kSadLooks[5][2] = {
    {{nullptr, "Ideal_Sad_EB"}, {nullptr, "Ideal_Sad_EB"}},
    {{"BOY EYE ROTATE .mp3", "Lookaround_Down_Sad"}, {"EYE DOWN.mp3", "Lookaround_Down_Sad"}},
    {{"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad"}, {"EYE LEFT.mp3", "Lookaround_Left_Sad"}},
    {{"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad"}, {"EYE RIGHT.mp3", "Lookaround_Right_Sad"}},
    {{nullptr, "Lookaround_Up_Sad"}, {nullptr, "Lookaround_Up_Sad"}},
};

}  // namespace

void Phase_6::start_Sound(float) { levelkit::playClip("TIME TO DO THE CHECKING.mp3"); }

void Phase_6::next_sound(float) {
  levelkit::playClip("PLACE THE LUGGAGE ON THE TRAULY .mp3");
  // Slot 0 is a filler that lets k index the hands and the kBagHand positions alike.
  Sprite* hands[4] = {nullptr, bagHand1, bagHand2, bagHand3};
  for (int k = 1; k <= 3; ++k) {
    hands[k]->setVisible(true);
    // After 1.5 s each hand bobs for good in rounds of 0.8 + 0.8 + 0.2 = 1.8 s. The first one dips
    // from 590 to 572, the other two from 540 to 520.
    hands[k]->runAction(Sequence::create(
        {DelayTime::create(1.5),
         forever({MoveTo::create(0.8, kBagHandDown[k]), MoveTo::create(0.8, kBagHandUp[k]),
                  DelayTime::create(0.2)})}));
  }
}

void Phase_6::Exression(float) {
  // Once the guest is sad the idle looks stay away, so a late idle call cannot replace a sad one.
  if (sadMode != 0) return;
  levelkit::playLook(guestSkeleton, levelkit::drawLook(kIdleLooks, guestIsBoy() ? kBoy : kGirl),
                     "Ideal");
}

void Phase_6::SadExression(float) {
  // Set before the look is played and not cleared here: from now on Exression returns at once.
  sadMode = 1;
  levelkit::playLook(guestSkeleton, levelkit::drawLook(kSadLooks, guestIsBoy() ? kBoy : kGirl),
                     "Ideal_Sad_EB");
}

// ---- completion -------------------------------------------------------------------------

void Phase_6::phase_6_complet(float) {
  // Returns without effect until the flag is raised. The flag is then cleared and the timer
  // removed by its key, so the pulse and the burst come once; the string must equal the key the
  // timer was scheduled under.
  if (!phase_6complet) return;
  phase_6complet = false;
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
  phase_complet();
  unschedule("Phase_6::phase_6_complet");
}

void Phase_6::phase_complet() {
  completeParticle = levelkit::LevelCompleteBurst(this, Vec2(512, 368), 50);
}
