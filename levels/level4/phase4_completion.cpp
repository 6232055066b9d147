// Level 4: the child's moods and voices, the icon pops in the thought bubble,
// and the completion: the items go home, the child walks off, the next child.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level4/phase4.h"
#include "levels/phase_layer.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::playClip;

namespace {

using levelkit::Look;

// Idle and sad looks by row, girl then boy.
const Look kIdleLooks[10][2] = {
    {{"GIRL HAPPY.mp3", "Ideal_Happy_EB"}, {"BOY LAUGH.mp3", "Ideal_Happy_EB"}},
    {{"GIRL HAPPY.mp3", "Ideal_Happy"}, {"BOY LAUGH.mp3", "Ideal_Happy"}},
    {{"EYE DOWN.mp3", "Lookaround_Down_Happy"}, {"BOY EYE ROTATE.mp3", "Lookaround_Down_Happy"}},
    {{"EYE LEFT.mp3", "Lookaround_Down_Left_Happy"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Down_Left_Happy"}},
    {{"EYE RIGHT.mp3", "Lookaround_Down_Right_Happy"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Down_Right_Happy"}},
    {{"EYE LEFT.mp3", "Lookaround_Left_Happy"}, {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Happy"}},
    {{"EYE RIGHT.mp3", "Lookaround_Right_Happy"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Happy"}},
    {{"AHA.mp3", "Lookaround_Up_Happy"}, {"BOY EYE ROTATE.mp3", "Lookaround_Up_Happy"}},
    {{"EYE LEFT.mp3", "Ideal_Up_Left_around_EB_Normal"},
     {"BOY EYE ROTATE LEFT.mp3", "Ideal_Up_Left_around_EB_Normal"}},
    {{"EYE RIGHT.mp3", "Ideal_Up_Right_around_EB_Normal"},
     {"BOY EYE ROTATE RIGHT.mp3", "Ideal_Up_Right_around_EB_Normal"}},
};

// Rows pair a voice clip with an animation and columns are girl, then boy, the order in which
// isBoy() picks them. The third row has a null clip for both, so that sad look comes without a
// voice and code that plays a row must accept a null clip.
const Look kSadLooks[11][2] = {
    {{"EYE LEFT.mp3", "Ideal_Left_around_EB_Sad"}, {"BOY EYE ROTATE LEFT.mp3", "Ideal_Left_around_EB_Sad"}},
    {{"EYE RIGHT.mp3", "Ideal_Right_around_EB_Sad"},
     {"BOY EYE ROTATE RIGHT.mp3", "Ideal_Right_around_EB_Sad"}},
    {{nullptr, "Ideal_Sad_EB"}, {nullptr, "Ideal_Sad_EB"}},
    {{"EYE LEFT.mp3", "Ideal_Up_Left_around_EB_Sad"},
     {"BOY EYE ROTATE LEFT.mp3", "Ideal_Up_Left_around_EB_Sad"}},
    {{"EYE RIGHT.mp3", "Ideal_Up_Right_around_EB_Sad"},
     {"BOY EYE ROTATE RIGHT.mp3", "Ideal_Up_Right_around_EB_Sad"}},
    {{"EYE LEFT.mp3", "Lookaround_Down_Left_Sad"}, {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Down_Left_Sad"}},
    {{"EYE RIGHT.mp3", "Lookaround_Down_Right_Sad"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Down_Right_Sad"}},
    {{"EYE DOWN.mp3", "Lookaround_Down_Sad"}, {"BOY EYE ROTATE.mp3", "Lookaround_Down_Sad"}},
    {{"EYE LEFT.mp3", "Lookaround_Left_Sad"}, {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad"}},
    {{"EYE RIGHT.mp3", "Lookaround_Right_Sad"}, {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad"}},
    {{"EYE DOWN.mp3", "Lookaround_Up_Sad"}, {"BOY EYE ROTATE.mp3", "Lookaround_Up_Sad"}},
};

// The blank before the extension in some names belongs to the file name. Appreciation passes the
// length 8 separately, so a clip added here needs that number changed too.
const char* const kPraise[8] = {"AMAZING .mp3", "AWESOME.mp3",     "BEAUTIFUL.mp3", "GOOD JOB .mp3",
                                "AW VERY NICE .mp3", "LOVELY .mp3", "PERFECT .mp3",  "SO CUTE .mp3"};

// The icons' places in the bubble, by icon slot for each shape.
Vec2 popPoint(int shape, int slot) {
  // Each shape numbers its slots from its own base, and two tables serve four shapes. Shape 5
  // starts at slot 5, so its slot 6 reads kFour[1], (125, 104); the default shape starts at slot
  // 9, so its slot 11 reads kThree[2], (151, 55). The slot must belong to the given shape, or the
  // index leaves the table.
  static const Vec2 kThree[3] = {{107, 91}, {180, 98}, {151, 55}};
  static const Vec2 kFour[4] = {{190, 110}, {125, 104}, {129, 60}, {193, 55}};
  switch (shape) {
    case 1:
      return Vec2(151, 76);
    case 2:
      return slot == 1 ? Vec2(110, 78) : Vec2(190, 79);
    case 3:
      return kThree[slot - 1];
    case 4:
      return kFour[slot - 1];
    case 5:
      return kFour[slot - 5];
    default:
      return kThree[slot - 9];
  }
}

}  // namespace

// ---- moods and voices -------------------------------------------------------------------

void Phase4::Expression(float) {
  // sad_Expression raises isSad, and while it is set the idle looks return here, so a happy look
  // cannot replace a sad one.
  if (isSad != 0) return;
  levelkit::playLook(characterSkeleton, levelkit::drawLook(kIdleLooks, isBoy() ? 1 : 0), "Ideal");
}

void Phase4::sad_Expression(float) {
  isSad = 1;
  levelkit::playLook(characterSkeleton, levelkit::drawLook(kSadLooks, isBoy() ? 1 : 0),
                     "Ideal_Sad");
}

void Phase4::Appreciation(float) { levelkit::PraiseVoice(kPraise, 8); }

void Phase4::wrong_Sound(float) {
  // The number is drawn before the lock is tested, so a call that stays silent still advances the
  // shared random generator.
  const uint32_t r = GameRandom::get().next() & 1;
  if (wrongLock) return;
  wrongLock = 1;
  playClip(r == 1 ? "IT'S A WRONG PICK.mp3" : "A AA NOT THAT 1.mp3");
  // Wrong picks within 1.5 s of a spoken one stay silent, because wrongLock is released only when
  // this action ends.
  runAction(Sequence::create({DelayTime::create(1.5), CallFunc::create([this] { changevalues(); })}));
}

void Phase4::changevalues() { wrongLock = 0; }

// ---- icon pops ---------------------------------------------------------------------------

void Phase4::hint_Particle(float) {
  // Finds icons that have finished shrinking (scale exactly 0 on both axes) and have not popped
  // yet. iconPopped limits each slot to one pop, however often this step is scheduled.
  const int first = iconSlot(1), last = iconSlot(toolCount);
  // One call can pop several icons, the lowest free slot first, since each pass restarts the scan
  // and skips slots already marked.
  for (int pass = 1; pass <= toolCount; ++pass) {
    int chosen = 0;
    for (int slot = first; slot <= last && !chosen; ++slot) {
      Sprite* icon = ImgHintTool[slot];
      if (icon && icon->getScaleX() == 0 && icon->getScaleY() == 0 && !iconPopped[slot])
        chosen = slot;
    }
    if (!chosen) continue;
    iconPopped[chosen] = 1;
    playClip("PARTICLE.mp3");
    if (ParticleSystem* pop = ParticleSystem::create("Pimple.plist")) {
      pop->setScale(1, 1);
      pop->setPosition(popPoint(requestShape, chosen));
      ImgThoughtBubble->addChild(pop);
    }
    // In shape 4 a pop in slot 2 or higher ends the call. With slots 2 and 3 both at 0, this call
    // pops 2 and slot 3 waits for the next call.
    if (requestShape == 4 && chosen >= 2) return;
  }
}

// ---- completion ----------------------------------------------------------------------------

void Phase4::check_Complete(float) {
  // Scheduled ahead of the test below, so a check that finds the request unfinished still sets up
  // the next hint.
  if (character > 1) scheduleOnce(TIDE_TIMER(Phase4::rand_Hint), 30);
  // Shape 2 waits for both icons to reach 0 exactly; the others for 0.1.
  const float threshold = requestShape == 2 ? 0.0f : 0.1f;
  // One wanted icon above the threshold ends the check. At scale 0.05 an icon counts as gone in
  // shape 3 but still holds back shape 2. A null icon does not block completion.
  for (int i = 1; i <= toolCount; ++i) {
    Sprite* icon = ImgHintTool[iconSlot(i)];
    if (icon && icon->getScaleX() > threshold) return;
  }

  // The comparison is exact, so it matches a scale set directly from DesignMean(). The container
  // gets its own move of equal length so that the designs leave together with the panel.
  if (ImgDesignPanel->getScaleX() == DesignMean()) {
    ImgDesignPanel->runAction(MoveTo::create(0.5, Vec2(-300, 131)));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
  }
  // Every item home (the cap keeps its scale); what the child wears stays on.
  for (int tool = 1; tool <= 11; ++tool) {
    // The cap is dragged as itself and has no drag copy, so backOnShelf, which also parks a copy,
    // does not fit it.
    if (tool == 2)
      levelkit::sendHome(shelfItem[2], home(2));
    else
      backOnShelf(tool);
  }
  struct Leave {
    float burstDelay, walkDelay, walkSeconds;
  };
  // Indexed by shape, with row 0 unused. Shape 2 bursts at once, stands for 1.5 s and walks for 2
  // s, so the child is gone after 3.5 s, before navigate runs at 4 s.
  static const Leave kLeave[7] = {{},          {0.1f, 1, 2}, {0, 1.5f, 2}, {0, 1.5f, 3},
                                  {0, 1.5f, 3}, {0, 1, 3},    {0, 1, 3}};
  const Leave& leave = kLeave[requestShape];
  particleSetup->ResetParticle(false, Vec2(492, 406), leave.burstDelay);
  ImgThoughtBubble->setScale(0);
  characterSkeleton->runAction(Sequence::create(
      {DelayTime::create(leave.walkDelay), MoveTo::create(leave.walkSeconds, Vec2(-300, 162))}));
  scheduleOnce(TIDE_TIMER(Phase4::phase_Complete), 2);
  scheduleOnce(TIDE_TIMER(Phase4::navigate), 4);
  // The mood timers are removed by name so that no new look interrupts the child walking off.
  unschedule("Phase4::Expression");
  unschedule("Phase4::sad_Expression");
}

// Only the first child completed since the application started gets the pulse
// and the level-complete burst.
void Phase4::phase_Complete(float) {
  if (!character1_Complete) return;
  // Lowered before the effects start, so a later completion returns at the test above.
  character1_Complete = false;
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
  levelkit::LevelCompleteBurst(this, Vec2(137, 573));
}
