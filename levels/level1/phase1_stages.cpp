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
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::playClip;
using levelkit::setDesignScale;

namespace {

Vec2 i5(float x, float y) { return Vec2(x + static_cast<float>(I5_Width), y); }

std::string numbered(const char* pattern, int k) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, k);
  return buf;
}

int tagOf(Ref* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  return item ? item->getTag() : 0;
}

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
  static const Vec2 outline[5] = {{}, {78, 474}, {315, 484}, {569, 494}, {826, 493}};
  for (int k = 1; k <= 4; ++k) {
    setDesignScale(chairHint[k]);
    chairHint[k]->runAction(MoveTo::create(0.7, i5(outline[k].x, outline[k].y)));
  }
}

void Phase1::toy_Action(float) {
  if (designPanel->getScaleX() == POSX()) scroll_Exit();
  for (int k = 1; k <= 4; ++k) umbrellaTaps[k] = 50;
  playClip("PUT THE OBJECTS IN THE CORRECT PLACE .mp3");
  const float mean = DesignMean();
  static const Vec2 toyAt[4] = {{}, {531, 118}, {319, 85}, {756, 103}};
  for (int k = 1; k <= 3; ++k) {
    panelToy[k]->setScale(mean);
    panelToy[k]->runAction(EaseBounceOut::create(MoveTo::create(0.5, i5(toyAt[k].x, toyAt[k].y))));
  }
  static const Vec2 markerAt[4] = {{}, {312, 286}, {680, 302}, {438, 442}};
  for (int k = 1; k <= 3; ++k) {
    toyHint[k]->setScale(mean);
    toyHint[k]->runAction(
        EaseBounceOut::create(MoveTo::create(0.5, i5(markerAt[k].x, markerAt[k].y))));
    Action* idle = nullptr;
    if (k == 1)
      idle = Sequence::create({RotateTo::create(0.5, 6), MoveTo::create(0.7, i5(335, 294)),
                               RotateTo::create(0.5, -6), MoveTo::create(0.7, i5(312, 286)),
                               RotateTo::create(0.5, 0)});
    else if (k == 2)
      idle =
          Sequence::create({MoveTo::create(0.7, i5(690, 302)), MoveTo::create(0.7, i5(680, 302))});
    else
      idle = Sequence::create({DelayTime::create(0.9), JumpBy::create(0.7, Vec2(0, 0), 10, 2)});
    toyHint[k]->runAction(RepeatForever::create(idle));
  }
}

void Phase1::phase_Complete(float) {
  const float mean = DesignMean();
  // Both axes negative: the arrow pulses mirrored left to right and top to bottom.
  settingPanel->NextButtonPulse(-0.85f * mean, -0.85f * mean, -1 * mean, -1 * mean);
  levelDone = true;
  playClip("THANKS FOR ALL THE HELP .mp3");
  levelkit::LevelCompleteBurst(this, Vec2(137, 573));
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

void Phase1::buildDesignPanelContents(bool towel, int umbrellaNumber) {
  auto button = [this](const char* file, int tag, Vec2 at, MenuItemImage*& item, Menu*& menu) {
    item = MenuItemImage::create(file, file, [this](Ref* s) { menu_Action1(s); });
    item->setScale(1);
    item->setTag(tag);
    menu = Menu::create({item});
    menu->setPosition(at);
    designPanel->addChild(menu);
  };
  button("Phase1_done.png", 102, Vec2(528, 179), doneButton, doneMenu);
  button("Phase1_right.png", 100, Vec2(567, 100), rightButton, rightMenu);
  button("Phase1_left.png", 101, Vec2(44, 99), leftButton, leftMenu);

  designContainer = Layer::create();
  designScroll = ScrollView::create(Size(430, 450), designContainer);
  designPanel->addChild(designScroll);

  std::vector<MenuItem*> designItems;
  for (int k = 1; k <= 8; ++k) {
    std::string file = numbered(towel ? "Phase1_pannel_towel0%d.png" : "Pannel_umbrella0%d.png", k);
    MenuItem::Callback choose;
    if (towel)
      choose = [this](Ref* s) { towel_Action(s); };
    else
      choose = [this, umbrellaNumber](Ref* s) { chooseUmbrellaDesign(umbrellaNumber, s); };
    umbrellaDesign[k] = MenuItemImage::create(file, file, choose);
    umbrellaDesign[k]->setTag(k);
    designItems.push_back(umbrellaDesign[k]);
  }
  designMenu = MenuTouchDown::createWithArray(designItems);
  designMenu->alignItemsHorizontallyWithPadding(towel ? 20 : 50);
  designMenu->setPosition(towel ? Vec2(575, 200) : Vec2(590, 200));
  designContainer->setPosition(-1000, 0);
  designContainer->addChild(designMenu);

  designScroll->setViewSize(Size(430, 450));
  designScroll->setPosition(100, -100);
  designScroll->setTouchEnabled(false);
}

void Phase1::openDesignPanel(int umbrellaNumber) {
  const bool towel = umbrellaNumber == 0;
  if (towel) {
    pointerHand->setScale(0);
    towelToolReady = sprayToolReady = drinkToolReady = false;
    toolPanel->runAction(MoveTo::create(0.5, Vec2(-300, 123)));
  }
  designPage = 0;
  removeChild(designPanel, true);
  towelMode = towel;

  designPanel = Sprite::create("Phase1_panel.png");
  if (!designPanel) designPanel = Sprite::create();
  designPanel->setPosition(-300, 131);
  setDesignScale(designPanel);
  addChild(designPanel, 0);
  designPanel->runAction(MoveTo::create(0.5, i5(518, 131)));

  buildDesignPanelContents(towel, umbrellaNumber);
  designContainer->runAction(MoveTo::create(towel ? 2 : 1, Vec2(0, 0)));
  rightMenu->setOpacity(255);
  leftMenu->setOpacity(100);
  doneButton->setScale(0.9f);
}

void Phase1::scroll_Entry() { openDesignPanel(1); }
void Phase1::scroll1_Entry() { openDesignPanel(2); }
void Phase1::scroll2_Entry() { openDesignPanel(3); }
void Phase1::scroll3_Entry() { openDesignPanel(4); }
void Phase1::towel_ScrollEntry(float) { openDesignPanel(0); }

void Phase1::scroll_Exit() {
  designPanel->runAction(MoveTo::create(0.7, Vec2(-300, 131)));
  designContainer->runAction(MoveTo::create(0.7, Vec2(-300, 0)));
  designPanel->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
}

void Phase1::menu_Action1(Ref* sender) {
  const int tag = tagOf(sender);
  playClip("Other button.mp3");
  if (tag == 100 || tag == 101) {
    const float x1 = towelMode ? 430 : 450, x2 = towelMode ? 730 : 750;
    auto page = [this](Vec2 to, uint8_t right, uint8_t left) {
      designContainer->runAction(MoveTo::create(0.5, to));
      rightMenu->setOpacity(right);
      leftMenu->setOpacity(left);
    };
    if (tag == 100 && designPage == 0) {
      designPage = 1;
      page(Vec2(-x1, 0), 255, 255);
    } else if (tag == 100 && designPage == 1) {
      designPage = 2;
      page(Vec2(-x2, 0), 100, 255);
    } else if (tag == 101 && designPage == 2) {
      designPage = 1;
      page(Vec2(-x1, 0), 255, 255);
    } else if (tag == 101 && designPage == 1) {
      designPage = 0;
      page(Vec2(-10, 0), 255, 100);
    }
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
        Sequence::create({DelayTime::create(0.3), MoveTo::create(0.5, i5(530, 123))}));
    designPanel->runAction(MoveTo::create(0.5, Vec2(-300, 131)));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    panelTool[3]->setScale(1);
    panelTool[3]->setPosition(166, 97);
    pointerHand->runAction(
        Sequence::create({DelayTime::create(40), ScaleTo::create(0, 0.8f * mean)}));
  } else if (allOpen) {
    for (int k = 1; k <= 4; ++k) umbrellaReady[k] = false;
    umbrellaOpened[4] = false;  // this case runs once
    scheduleOnce(TIDE_TIMER(Phase1::toy_Action), 0.3f);
  } else {
    designPanel->runAction(MoveTo::create(0.5, Vec2(-300, 131)));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    designPanel->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(0, 0)}));
  }
}

namespace {

// The chosen item breathes; the others stop where they are.
void breatheChosen(MenuItemImage* const* items, int chosen) {
  for (int k = 1; k <= 8; ++k)
    if (items[k]) items[k]->stopAllActions();
  if (chosen >= 1 && chosen <= 8 && items[chosen])
    items[chosen]->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.7, 0.9f), ScaleTo::create(0.7, 1.0f)})));
}

// The flying copy grows out of the finger on its way to the target.
void flyCopy(Sprite* copy, Vec2 from, const std::string& picture, double seconds, Vec2 to,
             double growSeconds) {
  copy->setPosition(from);
  copy->setTexture(picture);
  copy->stopAllActions();
  copy->runAction(Sequence::create(
      {DelayTime::create(0.5), Spawn::create({MoveTo::create(seconds, to),
                                              ScaleTo::create(growSeconds, POSX(), POSY())})}));
}

struct UmbrellaLanding {
  Vec2 at;
  double seconds;
};
const UmbrellaLanding kUmbrellaLanding[5] = {
    {}, {{137, 573}, 0.8}, {{375, 604}, 0.5}, {{628, 610}, 0.5}, {{888, 612}, 0.5}};

// The towel panel's flight ends here; child 4 at (840, 546).
const Vec2 kTowelLanding[5] = {{}, {87, 522}, {326, 534}, {580, 543}, {840, 546}};

}  // namespace

void Phase1::chooseUmbrellaDesign(int K, Ref* sender) {
  playClip("tap button.mp3");
  chosenUmbrellaDesign = tagOf(sender);
  breatheChosen(umbrellaDesign, chosenUmbrellaDesign);
  const UmbrellaLanding& l = kUmbrellaLanding[K];
  flyCopy(moveUmbrella, touchPoint, numbered("Phase1_move_umbrella00%d.png", chosenUmbrellaDesign),
          l.seconds, i5(l.at.x, l.at.y), 0.5);
  switch (K) {
    case 1:
      scheduleOnce(TIDE_TIMER(Phase1::umbrella1_textureChange), 1);
      break;
    case 2:
      scheduleOnce(TIDE_TIMER(Phase1::umbrella2_textureChange), 1);
      break;
    case 3:
      scheduleOnce(TIDE_TIMER(Phase1::umbrella3_textureChange), 1);
      break;
    default:
      scheduleOnce(TIDE_TIMER(Phase1::umbrella4_textureChange), 1);
      break;
  }
}

void Phase1::umbrella1_Action(Ref* sender) { chooseUmbrellaDesign(1, sender); }
void Phase1::umbrella2_Action(Ref* sender) { chooseUmbrellaDesign(2, sender); }
void Phase1::umbrella3_Action(Ref* sender) { chooseUmbrellaDesign(3, sender); }
void Phase1::umbrella4_Action(Ref* sender) { chooseUmbrellaDesign(4, sender); }

void Phase1::umbrellaLanding(int K) {
  moveUmbrella->setScale(0);
  playClip("Umbrella change sparkle.mp3");
  const Vec2 at = kUmbrellaLanding[K].at;
  levelkit::addParticles(this, "ToolCompleteParticle.plist", i5(at.x, at.y), 10000);
  umbrella[K]->setTexture(numbered("Phase1_move_umbrella00%d.png", chosenUmbrellaDesign));
}

void Phase1::umbrella1_textureChange(float) { umbrellaLanding(1); }
void Phase1::umbrella2_textureChange(float) { umbrellaLanding(2); }
void Phase1::umbrella3_textureChange(float) { umbrellaLanding(3); }
void Phase1::umbrella4_textureChange(float) { umbrellaLanding(4); }

void Phase1::towel_Action(Ref* sender) {
  chosenTowelDesign = tagOf(sender);
  breatheChosen(umbrellaDesign, chosenTowelDesign);
  playClip("tap button.mp3");
  for (int k = 1; k <= 4; ++k) {
    if (!towelChild[k]) continue;
    towelGiven[k] = true;
    flyCopy(moveTowel, touchPoint, numbered("Phase1_use_towel0%d.png", chosenTowelDesign), 0.8,
            i5(kTowelLanding[k].x, kTowelLanding[k].y), 0.8);
    scheduleOnce(TIDE_TIMER(Phase1::towel_TextureChange), 1.3f);
    return;
  }
}

void Phase1::towel_TextureChange(float) {
  for (int k = 1; k <= 4; ++k) {
    if (!towelChild[k]) continue;
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.1f);
    particleSetup->ResetParticle(false, i5(kTowelLanding[k].x, kTowelLanding[k].y), 0.1f);
    moveTowel->setScale(0);
    if (kidTowel[k])
      kidTowel[k]->setTexture(numbered("Phase1_use_towel0%d.png", chosenTowelDesign));
    return;
  }
}

// ---- the children ------------------------------------------------------------------------

namespace {

struct Look {
  const char* clip;  // null: no clip
  const char* animation;
};

// IdleExpression looks by draw r = 1..7, for children 1..4.
const Look kIdleLooks[8][5] = {
    {},
    {{},
     {nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_EB_p1"}},
    {{},
     {nullptr, "Ideal_Happy_EB_p1"},
     {nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_p1"},
     {nullptr, "Ideal_Happy_p1"}},
    {{},
     {"EYE DOWN.mp3", "Lookaround_Down_p1"},
     {"BOY EYE ROTATE .mp3", "Lookaround_Down_p1"},
     {"EYE DOWN.mp3", "Lookaround_Down_p1"},
     {"BOY EYE ROTATE.mp3", "Lookaround_Down_p1"}},
    {{},
     {"EYE LEFT.mp3", "Lookaround_Left_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_p1"},
     {"EYE LEFT.mp3", "Lookaround_Left_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_p1"}},
    {{},
     {"EYE RIGHT.mp3", "Lookaround_Right_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_p1"},
     {"EYE RIGHT.mp3", "Lookaround_Right_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_p1"}},
    {{},
     {nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"},
     {nullptr, "Lookaround_Up_p1"}},
    {{},
     {nullptr, "Lipsing_P1"},
     {nullptr, "Lipsing_P1"},
     {nullptr, "Lipsing_P1"},
     {nullptr, "Lipsing_P1"}},
};

// SadMoodTimer looks by draw r = 1..5, for children 1..4.
const Look kSadLooks[6][5] = {
    {},
    {{},
     {nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"},
     {nullptr, "Ideal_Sad_EB_p1"}},
    {{},
     {"EYE DOWN.mp3", "Lookaround_Down_Sad_p1"},
     {"BOY EYE ROTATE .mp3", "Lookaround_Down_Sad_p1"},
     {"EYE DOWN.mp3", "Lookaround_Down_Sad_p1"},
     {"BOY EYE ROTATE.mp3", "Lookaround_Down_Sad_p1"}},
    {{},
     {"EYE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"},
     {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Sad_p1"}},
    {{},
     {"EYE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"},
     {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Sad_p1"}},
    {{},
     {nullptr, "Lookaround_Up_Sad_p1"},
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
  const Look& look = kIdleLooks[GameRandom::get().next() % 7 + 1][k];
  if (look.clip) playClip(look.clip);
  levelkit::queueExpression(child(k), look.animation, "Ideal_p1");
}

void Phase1::sadExpression(int k) {
  sadMode = 1;
  const Look& look = kSadLooks[GameRandom::get().next() % 5 + 1][k];
  if (look.clip) playClip(look.clip);
  levelkit::queueExpression(child(k), look.animation, "Ideal_Sad_p1");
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
  static const Vec2 burst[5] = {{}, {141, 455}, {380, 465}, {635, 480}, {885, 480}};
  towelToolReady = sprayToolReady = drinkToolReady = true;
  particleSetup->ResetParticle(false, i5(burst[K].x, burst[K].y), 0.1f);
  if (drinkPending[K]) {
    drinkPending[K] = false;
    childDrinking[K] = false;
    if (kidTowel[K] && kidTowel[K]->getScaleX() != 0) {
      playClip(childIsGirl(K) ? "GIRL HAPPY.mp3" : "HAPPY.mp3");
      levelkit::giveAnimation(child(K), "Ideal_Happy_p1", false);
    } else {
      playClip("CLAP.mp3");
      levelkit::giveAnimation(child(K), "Claping_EB_P1", false);
    }
  }
  panelTool[2]->setPosition(447, 104);
  pointerHand->runAction(
      Sequence::create({DelayTime::create(100), ScaleTo::create(0, 0.8f * DesignMean())}));
}

void Phase1::Char1_drinkEnd_Action(float) { drinkEnd(1); }
void Phase1::Char2_drinkEnd_Action(float) { drinkEnd(2); }
void Phase1::Char3_drinkEnd_Action(float) { drinkEnd(3); }
void Phase1::Char4_drinkEnd_Action(float) { drinkEnd(4); }

void Phase1::spray_EndAction(float) {
  pointerHand->runAction(
      Sequence::create({DelayTime::create(100), ScaleTo::create(0, 0.8f * DesignMean())}));
  towelToolReady = sprayToolReady = drinkToolReady = true;
  movableTool[2]->setPosition(100000, 100000);
  movableTool[2]->setScale(0);
  if (sprayParticle) sprayParticle->setScale(0);
  panelTool[1]->setPosition(315, 102);
}

void Phase1::Appreciation(float) { levelkit::PraiseVoice(kPraise, 16); }

// ---- hints --------------------------------------------------------------------------------

namespace {

struct CleanUpHint {
  float pulseDelay;
  float hintDelay;
  Vec2 from, to;
};
// The remaining pieces in their order: garbage 5, 1, 2, 3, 4, towels 1, 4, 2, 3.
const CleanUpHint kCleanUpHints[9] = {
    {0.3f, 1.5f, {500, 155}, {254, 209}}, {0.35f, 1.5f, {829, 338}, {254, 209}},
    {0.4f, 1.5f, {480, 415}, {256, 203}}, {0.45f, 2, {765, 472}, {254, 209}},
    {0.5f, 1.5f, {81, 422}, {258, 194}},  {0.55f, 1.5f, {933, 538}, {729, 172}},
    {0.6f, 1.5f, {208, 499}, {729, 172}}, {0.65f, 1.5f, {679, 554}, {729, 172}},
    {0.7f, 1.5f, {409, 560}, {736, 178}},
};

}  // namespace

void Phase1::idle_ObjectEffect(float) {
  Sprite* pieces[9] = {garbage[5], garbage[1], garbage[2], garbage[3], garbage[4],
                       towel[1],   towel[4],   towel[2],   towel[3]};
  const float mean = DesignMean();
  for (int i = 0; i < 9; ++i) {
    if (pieces[i]->getScaleX() <= 0) continue;
    pieces[i]->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(kCleanUpHints[i].pulseDelay),
                          ScaleTo::create(0.5, 0.85f * mean), ScaleTo::create(0.5, mean)})));
  }
  scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
}

void Phase1::hint_Action(float) {
  Sprite* pieces[9] = {garbage[5], garbage[1], garbage[2], garbage[3], garbage[4],
                       towel[1],   towel[4],   towel[2],   towel[3]};
  const float I5 = static_cast<float>(I5_Width);
  for (int i = 0; i < 9; ++i) {
    if (pieces[i]->getScaleX() <= 0) continue;
    const CleanUpHint& h = kCleanUpHints[i];
    hintAnimation->OneWayHintAnimation(h.hintDelay, h.from.x + I5, h.from.y, h.to.x + I5, h.to.y,
                                       -1, 2);
    return;
  }
  hintAnimation->HideHint();
}

void Phase1::chairHintStep(int k) {
  struct ChairHint {
    float delay;
    Vec2 from, to;
  };
  static const ChairHint hints[5] = {{},
                                     {1.5f, {189, 465}, {87, 445}},
                                     {1, {426, 493}, {317, 461}},
                                     {1, {688, 506}, {579, 477}},
                                     {1, {933, 489}, {833, 466}}};
  const float I5 = static_cast<float>(I5_Width);
  hintAnimation->HideHint();
  if (chairHint[k]->getScaleX() > 0) {
    const ChairHint& h = hints[k];
    hintAnimation->OneWayHintAnimation(h.delay, h.from.x + I5, h.from.y, h.to.x + I5, h.to.y, -1,
                                       1);
  }
  switch (k) {
    case 1:
      scheduleOnce(TIDE_TIMER(Phase1::hint_chair2Action), 3);
      break;
    case 2:
      scheduleOnce(TIDE_TIMER(Phase1::hint_chair3Action), 3);
      break;
    case 3:
      scheduleOnce(TIDE_TIMER(Phase1::hint_chair4Action), 3);
      break;
    default:
      scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), 3);
      break;
  }
}

void Phase1::hint_chair1Action(float) { chairHintStep(1); }
void Phase1::hint_chair2Action(float) { chairHintStep(2); }
void Phase1::hint_chair3Action(float) { chairHintStep(3); }
void Phase1::hint_chair4Action(float) { chairHintStep(4); }
