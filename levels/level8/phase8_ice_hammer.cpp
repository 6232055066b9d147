// Level 8: the bump treated with the ice bag and the jar broken with the
// hammer. One contact of the tool with the injury's hit area starts each;
// timers end them 2 s (ice bag) and 2.5 s (hammer) later.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

// ---- ice bag ----------------------------------------------------------------------------------

void Phase8::carryIceBag() {
  const Vec2 p = touch_point;
  // The bag rides 80 units above the touch point: a touch at y 500 puts it at 580.
  first_kit->setPosition(p.x, p.y + 80);
  hideMenu();
  // Without contact the call ends here with the menu still hidden. The steps below start the
  // treatment and bring the menu back.
  if (!meets(first_kit, bump_hit_area)) return;
  showMenu();
  playClip("ice bag.mp3");
  burstAt(shifted(kIceBagBurst.x, kIceBagBurst.y));
  patientPlays("Ideal_Sad_EB_With");
  // Drops the arrow behind its siblings, so a later visibility change does not bring it back to
  // the front.
  if (ice_bag_arrow) ice_bag_arrow->setLocalZOrder(-1);
  const Vec2 onBump = isGirl() ? kIceBagOnBumpGirl : kIceBagOnBump;
  // The move and the jump share the same 0.2 s, so the bag arcs onto the bump instead of sliding.
  first_kit->runAction(Spawn::create({MoveTo::create(0.2, shifted(onBump.x, onBump.y)),
                                      JumpBy::create(0.2, Vec2(0, 0), 100, 1)}));
  // Scaling by 0 empties the hit area 1.1 s after contact, before the 2 s timer hands the tools
  // back.
  bump_hit_area->runAction(Sequence::create({DelayTime::create(0.9), ScaleBy::create(0.2, 0)}));
  first_kit->setLocalZOrder(5);
  first_tool_held = false;
  ice_bag_state = 2;
  scheduleOnce(TIDE_TIMER(Phase8::set_the_position_fist_tool), 2);
}

void Phase8::releaseIceBag() {
  tool_state = 1;
  if (ice_bag_arrow) ice_bag_arrow->setVisible(false);
}

// Ends the treatment: opacity 150 marks the used kit and 255 the one still to use. The follow-up
// animation comes 1 s later, so 3 s after contact.
void Phase8::set_the_position_fist_tool(float) {
  scheduleOnce(TIDE_TIMER(Phase8::happy_animaiton), 1);
  first_treatment_pending = false;
  second_kit->setOpacity(255);
  patientPlays("Ideal_Happy");
  if (bump_mark) bump_mark->setVisible(false);
  tool_state = 1;
  first_kit_active = false;
  first_kit->setOpacity(150);
  first_kit->setPosition(upperSlot());
}

// ---- hammer -------------------------------------------------------------------------------------

void Phase8::carryHammer() {
  const Vec2 p = touch_point;
  // The kit picture gives way to the hammer but keeps following the finger unseen; contact is
  // tested with the hammer.
  first_kit->setVisible(false);
  hammer->setVisible(true);
  hammer->setPosition(p.x, p.y + 30);
  hammer->setLocalZOrder(10);
  first_kit->setPosition(p.x, p.y + (isIphone5 ? 50 : 30));
  hideMenu();
  if (!meets(jar_hit_area, hammer)) return;
  if (hammer_arrow) hammer_arrow->setLocalZOrder(-1);
  first_tool_held = false;
  showMenu();
  runAction(Sequence::create(
      {DelayTime::create(0.8), Repeat::create(SoundAction::create("jar break.mp3", 0.5, 1), 3)}));
  hammer->setPosition(shifted(kHammerAtJar.x, kHammerAtJar.y));
  // A swing takes 0.4 s, so four of them after the 0.5 s wait end at 2.1 s, ahead of
  // hammer_work_done at 2.5 s.
  hammer->runAction(Sequence::create(
      {DelayTime::create(0.5),
       Repeat::create(Sequence::create({RotateTo::create(0.2, 30), RotateTo::create(0.2, 0)}), 4)}));
  patientPlays("Ideal_Left_around_EB_Sad");
  scheduleOnce(TIDE_TIMER(Phase8::hammer_animation), 0.5f);
}

// Swaps the kit picture back in for the hammer and leaves the treatment state alone, so the jar
// can be tried again.
void Phase8::releaseHammer() {
  tool_state = 1;
  first_kit->setVisible(true);
  hammer->setVisible(false);
  if (hammer_arrow) hammer_arrow->setVisible(false);
  hammer->setPosition(upperSlot());
}

void Phase8::hammer_animation(float) {
  patientPlays("Ideal_Left_around_EB_Sad");
  // Called directly, this relies on a default for its float parameter. The timer below adds a
  // second burst, so glass flies 0.5 s and 1.5 s after contact.
  hammer_particl();
  scheduleOnce(TIDE_TIMER(Phase8::hammer_particl), 1);
  // Three frames at 0.5 s take 1.5 s, which fits within the 2 s before the jar is hidden.
  if (jar_mark) jar_mark->runAction(Animate::create(levelkit::frames("pahse_3_jar_up0%d.png", 1, 3, 0.5f)));
  scheduleOnce(TIDE_TIMER(Phase8::hammer_work_done), 2);
}

void Phase8::hammer_particl(float) {
  // The field holds the latest burst: the second call overwrites the pointer to the first.
  tool_complete_particle =
      levelkit::addParticles(this, "Glass_Break1.plist", shifted(kGlassBurst.x, kGlassBurst.y), 30);
}

void Phase8::hammer_work_done(float) {
  // The visible mark may be absent and is tested; the hit area must exist, since contact with it
  // led here.
  if (jar_mark) jar_mark->setVisible(false);
  jar_hit_area->setVisible(false);
  first_treatment_pending = false;
  first_kit_active = false;
  second_kit->setOpacity(255);
  patientPlays("Ideal_Happy");
  tool_state = 1;
  first_kit->setOpacity(150);
  burstAt(kHammerBurst);
  hammer_state = 2;
  first_kit->setVisible(true);
  hammer->setVisible(false);
  first_kit->setPosition(upperSlot());
  hammer->setPosition(upperSlot());
}
