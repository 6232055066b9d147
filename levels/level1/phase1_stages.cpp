// Level 1: the stage hand-offs and the completion, the design panels, the
// children's moods and reactions, the praise voice and the hints.
#include <cstdio>
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level1/phase1.h"
#include "levels/level1/phase1_layout.h"
#include "levels/phase_layer.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace phase1layout;
using levelkit::numbered;
using levelkit::playClip;
using levelkit::setDesignScale;
using levelkit::tagOf;

namespace {

Vec2 phone(Vec2 p) { return levelkit::phoneAt(p.x, p.y); }

}  // namespace

// ---- stage hand-offs -----------------------------------------------------------------

void Phase1::chair_Action(float) {
  if (!(basketDone && dustbinDone)) return;
  playClip("PUT THE OBJECTS IN THE CORRECT PLACE .mp3");
  hintAnimation->HideHint();
  unschedule("Phase1::hint_Action");
  scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), 0.1f);
  dustbinDone = false;
  for (int k = 1; k <= 4; ++k) chairReady[k] = true;
  for (int k = 1; k <= 4; ++k) {
    setDesignScale(chairHint[k]);
    chairHint[k]->runAction(MoveTo::create(0.7, phone(kChairOutline[k])));
  }
}

void Phase1::toy_Action(float) {
  if (designPanel->getScaleX() == POSX()) scroll_Exit();
  for (int k = 1; k <= 4; ++k) umbrellaTaps[k] = 50;
  playClip("PUT THE OBJECTS IN THE CORRECT PLACE .mp3");
  const float mean = DesignMean();
  for (int k = 1; k <= 3; ++k) {
    panelToy[k]->setScale(mean);
    panelToy[k]->runAction(EaseBounceOut::create(MoveTo::create(0.5, phone(kToyHome[k]))));
  }
  for (int k = 1; k <= 3; ++k) {
    toyHint[k]->setScale(mean);
    toyHint[k]->runAction(EaseBounceOut::create(MoveTo::create(0.5, phone(kToyMarker[k]))));
    toyHint[k]->runAction(RepeatForever::create(toyMotion(k, 0.7)));
  }
}

Action* Phase1::toyMotion(int k, double sway) const {
  if (k == 1)
    return Sequence::create({RotateTo::create(0.5, 6), MoveTo::create(0.7, phone(kToy1Sway)),
                             RotateTo::create(0.5, -6), MoveTo::create(0.7, phone(kToyMarker[1])),
                             RotateTo::create(0.5, 0)});
  if (k == 2)
    return Sequence::create(
        {MoveTo::create(sway, phone(kToy2Sway)), MoveTo::create(sway, phone(kToyMarker[2]))});
  return Sequence::create({DelayTime::create(0.9), JumpBy::create(0.7, Vec2(0, 0), 10, 2)});
}

void Phase1::phase_Complete(float) {
  // The arrow pulses mirrored left to right and top to bottom.
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::BothAxes);
  levelDone = true;
  playClip("THANKS FOR ALL THE HELP .mp3");
  levelkit::LevelCompleteBurst(this, kCompleteBurst);
}

namespace {

// Two hops with a wobble; nothing when either part is already moving.
void containerJump(Node* back, Node* front) {
  if (back->getNumberOfRunningActions() > 0 || front->getNumberOfRunningActions() > 0) return;
  for (Node* n : {back, front})
    n->runAction(
        Repeat::create(Sequence::create({JumpBy::create(0.2, Vec2(0, 0), 15, 1),
                                         RotateTo::create(0.1, -4), RotateTo::create(0.1, 4),
                                         RotateTo::create(0.1, 0), RotateTo::create(0.1, -4),
                                         RotateTo::create(0.1, 4), RotateTo::create(0.1, 0)}),
                       2));
}

}  // namespace

void Phase1::basket_Effect() { containerJump(basketBack, basketFront); }
void Phase1::dustbin_Effect() { containerJump(dustbinBack, dustbinFront); }

// ---- design panels ---------------------------------------------------------------------

const levelkit::PanelLayout& Phase1::umbrellaPanelLayout() {
  static const levelkit::PanelLayout layout = [] {
    levelkit::PanelLayout l;
    l.itemPattern = "Pannel_umbrella0%d.png";
    l.items = 8;
    l.gap = 50;
    l.menuAt = Vec2(590, 200);
    l.window = Size(430, 450);
    l.windowAt = Vec2(100, -100);
    l.containerFrom = Vec2(-1000, 0);
    l.done = {"Phase1_done.png", 102, Vec2(528, 179)};
    l.forward = {"Phase1_right.png", 100, Vec2(567, 100)};
    l.back = {"Phase1_left.png", 101, Vec2(44, 99)};
    l.pages = {Vec2(-10, 0), Vec2(-450, 0), Vec2(-750, 0)};
    l.dimmed = 100;
    return l;
  }();
  return layout;
}

const levelkit::PanelLayout& Phase1::towelPanelLayout() {
  static const levelkit::PanelLayout layout = [] {
    levelkit::PanelLayout l = umbrellaPanelLayout();
    l.itemPattern = "Phase1_pannel_towel0%d.png";
    l.gap = 20;
    l.menuAt = Vec2(575, 200);
    l.pages = {Vec2(-10, 0), Vec2(-430, 0), Vec2(-730, 0)};
    return l;
  }();
  return layout;
}

void Phase1::buildDesignPanelContents(bool towel, int umbrellaNumber) {
  MenuItem::Callback choose;
  if (towel)
    choose = [this](Ref* s) { towel_Action(s); };
  else if (umbrellaNumber == 1)
    choose = [this](Ref* s) { umbrella1_Action(s); };
  else if (umbrellaNumber == 2)
    choose = [this](Ref* s) { umbrella2_Action(s); };
  else if (umbrellaNumber == 3)
    choose = [this](Ref* s) { umbrella3_Action(s); };
  else
    choose = [this](Ref* s) { umbrella4_Action(s); };
  panel = levelkit::buildDesignPanel(designPanel, towel ? towelPanelLayout() : umbrellaPanelLayout(),
                                     choose, [this](Ref* s) { menu_Action1(s); });
  for (int k = 1; k <= 8; ++k) umbrellaDesign[k] = panel.items[k];
}

void Phase1::openDesignPanel(int umbrellaNumber) {
  const bool towel = umbrellaNumber == 0;
  if (towel) {
    pointerHand->setScale(0);
    towelToolReady = sprayToolReady = drinkToolReady = false;
    toolPanel->runAction(MoveTo::create(0.5, Vec2(-300, 123)));
  }
  removeChild(designPanel, true);
  towelMode = towel;

  designPanel = levelkit::addDesignSprite(this, "Phase1_panel.png", kPanelClosed);
  designPanel->runAction(MoveTo::create(0.5, phone(kPanelOpen)));

  buildDesignPanelContents(towel, umbrellaNumber);
  designContainer->runAction(MoveTo::create(towel ? 2 : 1, Vec2(0, 0)));
  panel.markArrows(0);
  doneButton->setScale(0.9f);
}

// Opening the panel of umbrella 1..4, or the towel panel.
void Phase1::openUmbrellaPanel(int k) {
  if (k == 1)
    scroll_Entry();
  else if (k == 2)
    scroll1_Entry();
  else if (k == 3)
    scroll2_Entry();
  else
    scroll3_Entry();
}

void Phase1::scroll_Entry() { openDesignPanel(1); }
void Phase1::scroll1_Entry() { openDesignPanel(2); }
void Phase1::scroll2_Entry() { openDesignPanel(3); }
void Phase1::scroll3_Entry() { openDesignPanel(4); }
void Phase1::towel_ScrollEntry(float) { openDesignPanel(0); }

void Phase1::scroll_Exit() {
  designPanel->runAction(MoveTo::create(0.7, kPanelClosed));
  designContainer->runAction(MoveTo::create(0.7, Vec2(-300, 0)));
  designPanel->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
}

void Phase1::menu_Action1(Ref* sender) {
  const int tag = tagOf(sender);
  playClip("Other button.mp3");
  if (tag == 100 || tag == 101) {
    // Three pages; an arrow at the end of the row does nothing.
    if (tag == 100)
      panel.next();
    else
      panel.previous();
    return;
  }
  if (tag != 102) return;

  const float mean = DesignMean();
  bool towelPanel = false, allOpen = true;
  for (int k = 1; k <= 4; ++k) {
    towelPanel = towelPanel || towelChild[k];
    allOpen = allOpen && umbrellaOpened[k];
  }
  if (towelPanel) {
    sprayToolReady = drinkToolReady = towelToolReady = true;
    toolPanel->runAction(
        Sequence::create({DelayTime::create(0.3), MoveTo::create(0.5, phone(kToolBarOpen))}));
    designPanel->runAction(MoveTo::create(0.5, kPanelClosed));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    panelTool[3]->setScale(1);
    panelTool[3]->setPosition(kToolHome[3]);
    pointerHand->runAction(
        Sequence::create({DelayTime::create(40), ScaleTo::create(0, 0.8f * mean)}));
  } else if (allOpen) {
    for (int k = 1; k <= 4; ++k) umbrellaReady[k] = false;
    umbrellaOpened[4] = false;  // this case runs once
    scheduleOnce(TIDE_TIMER(Phase1::toy_Action), 0.3f);
  } else {
    designPanel->runAction(MoveTo::create(0.5, kPanelClosed));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    designPanel->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(0, 0)}));
  }
}

void Phase1::chooseUmbrellaDesign(int K, Ref* sender) {
  playClip("tap button.mp3");
  chosenUmbrellaDesign = tagOf(sender);
  levelkit::breatheChosen(umbrellaDesign, 8, chosenUmbrellaDesign);
  const UmbrellaLanding& l = kUmbrellaLanding[K];
  levelkit::flyCopy(moveUmbrella, touchPoint,
                    numbered("Phase1_move_umbrella00%d.png", chosenUmbrellaDesign), l.seconds,
                    phone(l.at), 0.5);
  const TimerCallback landing[5] = {{},
                                     TIDE_TIMER(Phase1::umbrella1_textureChange),
                                     TIDE_TIMER(Phase1::umbrella2_textureChange),
                                     TIDE_TIMER(Phase1::umbrella3_textureChange),
                                     TIDE_TIMER(Phase1::umbrella4_textureChange)};
  scheduleOnce(landing[K], 1);
}

void Phase1::umbrella1_Action(Ref* sender) { chooseUmbrellaDesign(1, sender); }
void Phase1::umbrella2_Action(Ref* sender) { chooseUmbrellaDesign(2, sender); }
void Phase1::umbrella3_Action(Ref* sender) { chooseUmbrellaDesign(3, sender); }
void Phase1::umbrella4_Action(Ref* sender) { chooseUmbrellaDesign(4, sender); }

void Phase1::umbrellaLanding(int K) {
  moveUmbrella->setScale(0);
  playClip("Umbrella change sparkle.mp3");
  levelkit::addParticles(this, "ToolCompleteParticle.plist", phone(kUmbrellaLanding[K].at), 10000);
  umbrella[K]->setTexture(numbered("Phase1_move_umbrella00%d.png", chosenUmbrellaDesign));
}

void Phase1::umbrella1_textureChange(float) { umbrellaLanding(1); }
void Phase1::umbrella2_textureChange(float) { umbrellaLanding(2); }
void Phase1::umbrella3_textureChange(float) { umbrellaLanding(3); }
void Phase1::umbrella4_textureChange(float) { umbrellaLanding(4); }

void Phase1::towel_Action(Ref* sender) {
  chosenTowelDesign = tagOf(sender);
  levelkit::breatheChosen(umbrellaDesign, 8, chosenTowelDesign);
  playClip("tap button.mp3");
  for (int k = 1; k <= 4; ++k) {
    if (!towelChild[k]) continue;
    towelGiven[k] = true;
    levelkit::flyCopy(moveTowel, touchPoint, numbered("Phase1_use_towel0%d.png", chosenTowelDesign),
                      0.8, phone(kTowelLanding[k]), 0.8);
    scheduleOnce(TIDE_TIMER(Phase1::towel_TextureChange), 1.3f);
    return;
  }
}

void Phase1::towel_TextureChange(float) {
  for (int k = 1; k <= 4; ++k) {
    if (!towelChild[k]) continue;
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.1f);
    particleSetup->ResetParticle(false, phone(kTowelLanding[k]), 0.1f);
    moveTowel->setScale(0);
    if (kidTowel[k])
      kidTowel[k]->setTexture(numbered("Phase1_use_towel0%d.png", chosenTowelDesign));
    return;
  }
}

// ---- the children ------------------------------------------------------------------------

namespace {

using levelkit::Look;

// IdleExpression looks by draw 0..6, for children 1..4.
const Look kIdleLooks[7][4] = {
    {{nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_EB_p1"}},
    {{nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_p1"}},
    {{"EYE DOWN.mp3", "Lookaround_Down_p1"},
     {"BOY EYE ROTATE .mp3", "Lookaround_Down_p1"},
     {"EYE DOWN.mp3", "Lookaround_Down_p1"},
     {"BOY EYE ROTATE.mp3", "Lookaround_Down_p1"}},
    {{"EYE LEFT.mp3", "Lookaround_Left_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_p1"},
     {"EYE LEFT.mp3", "Lookaround_Left_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_p1"}},
    {{"EYE RIGHT.mp3", "Lookaround_Right_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_p1"},
     {"EYE RIGHT.mp3", "Lookaround_Right_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_p1"}},
    {{nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"}},
    {{nullptr, "Lipsing_P1"}, {nullptr, "Lipsing_P1"}, {nullptr, "Lipsing_P1"}, {nullptr, "Lipsing_P1"}},
};

// SadMoodTimer looks by draw 0..4, for children 1..4.
const Look kSadLooks[5][4] = {
    {{nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"}},
    {{"EYE DOWN.mp3", "Lookaround_Down_Sad_p1"},
     {"BOY EYE ROTATE .mp3", "Lookaround_Down_Sad_p1"},
     {"EYE DOWN.mp3", "Lookaround_Down_Sad_p1"},
     {"BOY EYE ROTATE.mp3", "Lookaround_Down_Sad_p1"}},
    {{"EYE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"}},
    {{"EYE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"}},
    {{nullptr, "Lookaround_Up_Sad_p1"},
     {"BOY EYE ROTATE .mp3", "Lookaround_Up_Sad_p1"},
     {nullptr, "Lookaround_Up_Sad_p1"},
     {"DOWN LOOK.mp3", "Lookaround_Up_Sad_p1"}},
};

const char* const kPraise[16] = {
    "AMAZING .mp3",     "AWESOME.mp3",     "BEAUTIFUL.mp3", nullptr,
    "GOING GREAT .mp3", "GOOD GOING .mp3", "GOOD JOB .mp3", "GREAT WORK .mp3",
    "LOVELY .mp3",      "PERFECT .mp3",    "SO GOOD .mp3",  "SUPERB .mp3",
    "VERY GOOD .mp3",   "VERY NICE .mp3",  "WONDERFUL.mp3", "WOW .mp3",
};

}  // namespace

void Phase1::idleExpression(int k) {
  if (sadMode != 0) return;
  levelkit::playLook(child(k), levelkit::drawLook(kIdleLooks, k - 1), "Ideal_p1");
}

void Phase1::sadExpression(int k) {
  sadMode = 1;
  levelkit::playLook(child(k), levelkit::drawLook(kSadLooks, k - 1), "Ideal_Sad_p1");
}

void Phase1::girl1_Expression(float) { idleExpression(1); }
void Phase1::boy_Expression(float) { idleExpression(2); }
void Phase1::girl2_Expression(float) { idleExpression(3); }
void Phase1::boy2_Expression(float) { idleExpression(4); }
void Phase1::girl1_SadExression(float) { sadExpression(1); }
void Phase1::boy1_SadExression(float) { sadExpression(2); }
void Phase1::girl2_SadExression(float) { sadExpression(3); }
void Phase1::boy2_SadExression(float) { sadExpression(4); }

void Phase1::drinkEnd(int K) {
  towelToolReady = sprayToolReady = drinkToolReady = true;
  particleSetup->ResetParticle(false, phone(kChildBurst[K]), 0.1f);
  if (drinkPending[K]) {
    drinkPending[K] = false;
    childDrinking[K] = false;
    cheer(K);
  }
  panelTool[2]->setPosition(kToolHome[2]);
  pointerHand->runAction(
      Sequence::create({DelayTime::create(100), ScaleTo::create(0, 0.8f * DesignMean())}));
}

// A child with its towel on is happy; without it, it claps.
void Phase1::cheer(int k) {
  if (kidTowel[k] && kidTowel[k]->getScaleX() != 0) {
    playClip(childIsGirl(k) ? "GIRL HAPPY.mp3" : "HAPPY.mp3");
    levelkit::giveAnimation(child(k), "Ideal_Happy_p1", false);
  } else {
    playClip("CLAP.mp3");
    levelkit::giveAnimation(child(k), "Claping_EB_P1", false);
  }
}

void Phase1::Char1_drinkEnd_Action(float) { drinkEnd(1); }
void Phase1::Char2_drinkEnd_Action(float) { drinkEnd(2); }
void Phase1::Char3_drinkEnd_Action(float) { drinkEnd(3); }
void Phase1::Char4_drinkEnd_Action(float) { drinkEnd(4); }

void Phase1::spray_EndAction(float) {
  pointerHand->runAction(
      Sequence::create({DelayTime::create(100), ScaleTo::create(0, 0.8f * DesignMean())}));
  towelToolReady = sprayToolReady = drinkToolReady = true;
  levelkit::park(movableTool[2]);
  if (sprayParticle) sprayParticle->setScale(0);
  panelTool[1]->setPosition(kToolHome[1]);
}

void Phase1::Appreciation(float) { levelkit::PraiseVoice(kPraise, 16); }

// ---- the progress chain -------------------------------------------------------------------

void Phase1::progressChain() {
  const float mean = DesignMean();
  auto sendAway = [](Node* back, Node* front, Vec2 to) {
    for (Node* n : {back, front})
      n->runAction(Sequence::create({DelayTime::create(1.5), MoveTo::create(0.7, to)}));
  };
  auto allOf = [](const bool* flags, int n) {
    for (int k = 1; k <= n; ++k)
      if (!flags[k]) return false;
    return true;
  };
  auto containerLeaves = [this] {
    scheduleOnce(TIDE_TIMER(Phase1::chair_Action), 4);
    runAction(Sequence::create(
        {DelayTime::create(1.5), SoundAction::create("dustbin & bucket come in-out.mp3", 1.5, 1)}));
  };

  bool towelsIn = true;
  for (int k = 1; k <= 4; ++k) towelsIn = towelsIn && towel[k]->getScaleX() == 0;
  if (towelsIn) {
    // 1. The towels are in: the basket leaves.
    towel[4]->setScale(mean);
    levelkit::moveAway(towel[4]);
    basketDone = true;
    containerLeaves();
    sendAway(basketBack, basketFront, Vec2(2000, 202));
  } else if (allOf(garbageDone, 5)) {
    // 2. The garbage is in: the dustbin leaves.
    garbageDone[5] = false;
    dustbinDone = true;
    containerLeaves();
    sendAway(dustbinBack, dustbinFront, Vec2(-300, 216));
  } else if (allOf(chairDone, 4)) {
    // 3. The chairs stand: the umbrellas wait for taps.
    for (int k = 1; k <= 4; ++k) umbrellaReady[k] = true;
    runAction(Sequence::create(
        {DelayTime::create(1), SoundAction::create("OPEN THE UMBRELLAS .mp3", 2, 1)}));
    for (int k = 1; k <= 4; ++k) {
      chairDone[k] = false;
      Vec2 p = phone(kUmbrellaArrowLow[k]), q = phone(kUmbrellaArrowHigh[k]);
      umbrellaArrow[k]->setScale(0.8f * mean);
      umbrellaArrow[k]->setRotation(180);
      umbrellaArrow[k]->setPosition(p);
      umbrellaArrow[k]->runAction(Sequence::create(
          {DelayTime::create(1), FadeIn::create(0),
           Repeat::create(Sequence::create({MoveTo::create(1, q), MoveTo::create(1, p)}),
                          500000000u)}));
    }
  } else if (allOf(toyDone, 3)) {
    // 4. The toys float: the children arrive and the tool bar comes in.
    toyDone[1] = false;
    childrenArrive();
  } else if (sprayFlags.goesHome) {
    // 5.-7. A tool carried and not dropped goes back to the bar.
    sendToolBack(1);
  } else if (drinkFlags.goesHome) {
    sendToolBack(2);
  } else if (towelToolFlags.goesHome) {
    sendToolBack(3);
  } else {
    // 8. Completion: one child with all three tools, tested 1, 3, 2, 4.
    for (int k : {1, 3, 2, 4})
      if (drinkGiven[k] && sprayGiven[k] && towelGiven[k] && !levelDone)
        scheduleOnce(TIDE_TIMER(Phase1::phase_Complete), 5);
  }
}

void Phase1::childrenArrive() {
  const float mean = DesignMean();
  sprayToolReady = drinkToolReady = towelToolReady = true;
  runAction(Sequence::create(
      {DelayTime::create(2), SoundAction::create("GIVE KIDS WHAT'S THEY WANT.mp3", 2, 1)}));
  runAction(Sequence::create({DelayTime::create(1), SoundAction::create("CLAP.mp3", 3, 1)}));
  for (int k = 1; k <= 4; ++k) child(k)->setScale(0.3f * mean);
  for (int k = 1; k <= 4; ++k) umbrella[k]->setLocalZOrder(5);
  for (int k : {1, 3, 2, 4}) child(k)->runAction(MoveTo::create(0.7, phone(kChildPlace[k])));
  schedule(TIDE_TIMER(Phase1::girl1_Expression), 4, kRepeatForever, 3);
  schedule(TIDE_TIMER(Phase1::girl1_SadExression), 35);
  schedule(TIDE_TIMER(Phase1::boy_Expression), 4, kRepeatForever, 3);
  schedule(TIDE_TIMER(Phase1::boy1_SadExression), 35);
  schedule(TIDE_TIMER(Phase1::girl2_Expression), 4, kRepeatForever, 3);
  schedule(TIDE_TIMER(Phase1::girl2_SadExression), 35);
  schedule(TIDE_TIMER(Phase1::boy2_Expression), 4, kRepeatForever, 3);
  schedule(TIDE_TIMER(Phase1::boy2_SadExression), 35);
  const float I5 = levelkit::phoneX();
  pointerHand->setScale(0.8f * mean);
  pointerHand->runAction(Sequence::create(
      {DelayTime::create(1.5), FadeIn::create(0),
       RepeatForever::create(Sequence::create(
           {MoveTo::create(2, Vec2(110 + I5, 497)), Hide::create(),
            MoveTo::create(0, Vec2(390 + I5, 133)), DelayTime::create(0.2), Show::create()}))}));
  toolPanel->runAction(
      Sequence::create({DelayTime::create(1), MoveTo::create(0.7, phone(kToolBarOpen))}));
  const float breath[4] = {0, 0.9f, 2, 3};
  for (int k = 1; k <= 3; ++k)
    panelTool[k]->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(breath[k]), ScaleTo::create(0.8, 0.95f), ScaleTo::create(0.8, 1.0f)})));
}

// A tool carried and not dropped: 1 spray, 2 drink, 3 towel. Its markers hide,
// its carried copy is parked and its button is back in the bar.
void Phase1::sendToolBack(int tool) {
  static const int kMovable[4] = {0, 2, 1, 3};
  levelkit::DragFlags* flags[4] = {nullptr, &sprayFlags, &drinkFlags, &towelToolFlags};
  sprayToolReady = drinkToolReady = towelToolReady = true;
  const int firstArrow = tool == 2 ? 1 : 5;
  for (int j = firstArrow; j < firstArrow + 4; ++j) kidArrow[j]->setScale(0);
  flags[tool]->clear();
  levelkit::park(movableTool[kMovable[tool]]);
  panelTool[tool]->setScale(1);
  panelTool[tool]->setPosition(kToolHome[tool]);
}

// ---- hints --------------------------------------------------------------------------------

Sprite* Phase1::cleanUpPiece(int i) const {
  Sprite* const pieces[9] = {garbage[5], garbage[1], garbage[2], garbage[3], garbage[4],
                             towel[1],   towel[4],   towel[2],   towel[3]};
  return pieces[i];
}

void Phase1::idle_ObjectEffect(float) {
  const float mean = DesignMean();
  for (int i = 0; i < 9; ++i) {
    if (cleanUpPiece(i)->getScaleX() <= 0) continue;
    cleanUpPiece(i)->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(kCleanUpHints[i].pulseDelay),
                          ScaleTo::create(0.5, 0.85f * mean), ScaleTo::create(0.5, mean)})));
  }
  scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
}

void Phase1::hint_Action(float) {
  for (int i = 0; i < 9; ++i) {
    if (cleanUpPiece(i)->getScaleX() <= 0) continue;
    showCleanUpHint(i);
    return;
  }
  hintAnimation->HideHint();
}

void Phase1::showChairHint(int k) {
  const ChairHint& h = kChairHints[k];
  const float I5 = levelkit::phoneX();
  hintAnimation->OneWayHintAnimation(h.delay, h.from.x + I5, h.from.y, h.to.x + I5, h.to.y, -1, 1);
}

void Phase1::showCleanUpHint(int i) {
  const CleanUpHint& h = kCleanUpHints[i];
  const float I5 = levelkit::phoneX();
  hintAnimation->OneWayHintAnimation(h.hintDelay, h.from.x + I5, h.from.y, h.to.x + I5, h.to.y, -1,
                                     2);
}

void Phase1::chairHintStep(int k) {
  hintAnimation->HideHint();
  if (chairHint[k]->getScaleX() > 0) showChairHint(k);
  // The hint moves on to the next chair, after chair 4 back to chair 1.
  const TimerCallback next[5] = {{},
                                 TIDE_TIMER(Phase1::hint_chair2Action),
                                 TIDE_TIMER(Phase1::hint_chair3Action),
                                 TIDE_TIMER(Phase1::hint_chair4Action),
                                 TIDE_TIMER(Phase1::hint_chair1Action)};
  scheduleOnce(next[k], 3);
}

void Phase1::hint_chair1Action(float) { chairHintStep(1); }
void Phase1::hint_chair2Action(float) { chairHintStep(2); }
void Phase1::hint_chair3Action(float) { chairHintStep(3); }
void Phase1::hint_chair4Action(float) { chairHintStep(4); }
