// Level 1: the three touch handlers and the drops they run. A touch-down picks
// up the first object of the hit table, a move carries the object of the first
// set drag flag and tests its drop, a release sends home the object of the
// first set return flag, or else runs the progress chain.
#include <cstdio>
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level1/phase1.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using levelkit::playClip;
using levelkit::setDesignScale;

namespace {

const Vec2 kParked(100000, 100000);

Vec2 i5(float x, float y) { return Vec2(x + static_cast<float>(I5_Width), y); }

// The container's copy hops out of the container, snaps to its mouth, spins
// nine turns and shrinks into it.
void flyIntoContainer(Node* copy, Vec2 mouth) {
  setDesignScale(copy);
  copy->runAction(
      Sequence::create({JumpBy::create(0.5, Vec2(0, 0), 100, 1),
                        Spawn::create({RotateTo::create(0.7, 3600), ScaleTo::create(0.7, 0),
                                       MoveTo::create(0, mouth)})}));
}

bool inBox(Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

}  // namespace

void Phase1::convertTouch(Touch* touch) {
  Vec2 scenePoint = Director::get().convertToGL(touch->getLocationInView());
  toolPanelPoint = toolPanel->convertToNodeSpace(scenePoint);
  touchPoint = convertToNodeSpace(scenePoint);
}

// ---- touch-down ---------------------------------------------------------------------

bool Phase1::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);

  // The children's mood: a touch ends the sad mood, or holds off the sad timers.
  if (sadMode == 1) {
    sadMode = 0;
    for (int k = 1; k <= 4; ++k) {
      child(k)->setToSetupPose();
      child(k)->clearTracks();
      child(k)->addAnimation(1, "Ideal_p1", true);
    }
  } else {
    unschedule("Phase1::girl1_SadExression");
    unschedule("Phase1::boy1_SadExression");
    unschedule("Phase1::girl2_SadExression");
    unschedule("Phase1::boy2_SadExression");
    pointerHand->setScale(0);
  }

  const float mean = DesignMean();
  auto stopCleanUpPieces = [this] {
    for (int j = 1; j <= 4; ++j) towel[j]->stopAllActions();
    for (int j = 1; j <= 5; ++j) garbage[j]->stopAllActions();
  };

  // The hit tests in their fixed priority order; the first row that matches acts.
  enum class Pick { Towel, Garbage, Chair, Umbrella, PanelToy, Spray, Drink, TowelTool };
  struct HitRow {
    Pick group;
    int first, last;
    bool inToolPanel;  // tested with the touch in the tool bar's space
    Node* (*object)(Phase1&, int k);
    bool (*ready)(Phase1&, int k);
  };
  static const HitRow kHitRows[] = {
      {Pick::Towel, 1, 4, false, [](Phase1& p, int k) -> Node* { return p.towel[k]; },
       [](Phase1&, int) { return true; }},
      {Pick::Garbage, 1, 5, false, [](Phase1& p, int k) -> Node* { return p.garbage[k]; },
       [](Phase1&, int) { return true; }},
      {Pick::Chair, 1, 4, false, [](Phase1& p, int k) -> Node* { return p.chair[k]; },
       [](Phase1& p, int k) { return p.chairReady[k]; }},
      {Pick::Umbrella, 1, 4, false, [](Phase1& p, int k) -> Node* { return p.umbrella[k]; },
       [](Phase1& p, int k) { return p.umbrellaReady[k]; }},
      {Pick::PanelToy, 1, 3, false, [](Phase1& p, int k) -> Node* { return p.panelToy[k]; },
       [](Phase1&, int) { return true; }},
      {Pick::Spray, 1, 1, true, [](Phase1& p, int) -> Node* { return p.panelTool[1]; },
       [](Phase1& p, int) { return p.sprayToolReady; }},
      {Pick::Drink, 2, 2, true, [](Phase1& p, int) -> Node* { return p.panelTool[2]; },
       [](Phase1& p, int) { return p.drinkToolReady; }},
      {Pick::TowelTool, 3, 3, true, [](Phase1& p, int) -> Node* { return p.panelTool[3]; },
       [](Phase1& p, int) { return p.towelToolReady; }},
  };

  for (const HitRow& row : kHitRows) {
    for (int k = row.first; k <= row.last; ++k) {
      Vec2 p = row.inToolPanel ? toolPanelPoint : touchPoint;
      if (!inBox(row.object(*this, k), p) || !row.ready(*this, k)) continue;
      switch (row.group) {
        case Pick::Towel:
          stopCleanUpPieces();
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          basket_Effect();
          towelDrag[k] = towelReturn[k] = true;
          break;
        case Pick::Garbage:
          stopCleanUpPieces();
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          dustbin_Effect();
          garbageDrag[k] = garbageReturn[k] = true;
          break;
        case Pick::Chair:
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          chairDrag[k] = true;
          if (k == 1) chairReturn[1] = true;  // chairs 2..4 get theirs only from a move
          break;
        case Pick::Umbrella:
          umbrellaArrow[k]->setVisible(false);
          umbrellaTap(k);
          break;
        case Pick::PanelToy:
          playClip("tap button.mp3");
          toyDrag[k] = toyReturn[k] = true;
          break;
        case Pick::Spray:
          pointerHand->setScale(0);
          towelToolReady = drinkToolReady = false;
          playClip("tap button.mp3");
          sprayDrag = sprayReturn = true;
          for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0.8f * mean);
          break;
        case Pick::Drink: {
          pointerHand->setScale(0);
          towelToolReady = sprayToolReady = false;
          playClip("tap button.mp3");
          drinkDrag = drinkReturn = true;
          int drinking = 0;
          for (int j = 1; j <= 4 && !drinking; ++j)
            if (childDrinking[j]) drinking = j;
          for (int j = 1; j <= 4; ++j) {
            if (j == drinking) {
              kidArrow[j]->setVisible(false);
            } else {
              kidArrow[j]->setScale(0.8f * mean);
              if (!drinking) kidArrow[j]->setVisible(true);
            }
          }
          break;
        }
        case Pick::TowelTool:
          pointerHand->setScale(0);
          sprayToolReady = drinkToolReady = false;
          playClip("tap button.mp3");
          towelToolDrag = towelToolReturn = true;
          for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0.8f * mean);
          break;
      }
      return true;
    }
  }
  return true;
}

// Opening taps: two picture changes, then the open umbrella and its panel.
void Phase1::umbrellaTap(int k) {
  const bool panelOpen = designPanel->getScaleX() == POSX();
  switch (umbrellaTaps[k]) {
    case 0:
    case 1:
      playClip("Umbrella tap.mp3");
      if (panelOpen) scroll_Exit();
      umbrella[k]->setTexture(umbrellaTaps[k] == 0 ? "Phase1_umbrella01-02.png"
                                                   : "Phase1_umbrella01-03.png");
      umbrellaTaps[k] += 1;
      break;
    case 2:
      playClip("Umbrella open.mp3");
      umbrellaArrow[k]->setScale(0);
      scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.1f);
      umbrella[k]->setTexture("Phase1_move_umbrella001.png");
      umbrellaShadow[k]->setScale(DesignMean());
      umbrellaOpened[k] = true;
      openDesignPanel(k);
      umbrellaTaps[k] = 20;
      break;
    case 20:
      if (designPanel->getScaleX() == 0) {
        playClip("Umbrella tap.mp3");
        openDesignPanel(k);
      }
      break;
    default:  // 50 after the toy stage started: nothing
      break;
  }
}

// ---- touch-move ----------------------------------------------------------------------

void Phase1::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  const float mean = DesignMean();

  // The drag flags in their order; the first set one is carried.
  struct CarryRow {
    int first, last;
    bool* (*drag)(Phase1&, int k);
    Node* (*carried)(Phase1&, int k);
    Vec2 offset, wideOffset;
    bool meanScale;                // the carried sprite gets the design mean scale
    void (*also)(Phase1&, int k);  // each move also
    void (*drop)(Phase1&, int k);  // the drop test
  };
  static const CarryRow kCarryRows[] = {
      {1,
       4,
       [](Phase1& p, int k) { return &p.towelDrag[k]; },
       [](Phase1& p, int k) -> Node* { return p.towel[k]; },
       {0, 50},
       {0, 80},
       false,
       [](Phase1&, int) {},
       [](Phase1& p, int k) { p.dropTowel(k); }},
      {1,
       1,
       [](Phase1& p, int k) { return &p.garbageDrag[k]; },
       [](Phase1& p, int k) -> Node* { return p.garbage[k]; },
       {0, 50},
       {0, 80},
       false,
       [](Phase1&, int) {},
       [](Phase1& p, int k) { p.dropGarbage(k); }},
      {2,
       5,
       [](Phase1& p, int k) { return &p.garbageDrag[k]; },
       [](Phase1& p, int k) -> Node* { return p.moveGarbage[k]; },
       {0, 50},
       {0, 80},
       true,
       [](Phase1& p, int k) {
         p.garbage[k]->setPosition(kParked);
         p.garbage[k]->setScale(0);
       },
       [](Phase1& p, int k) { p.dropGarbage(k); }},
      {1,
       4,
       [](Phase1& p, int k) { return &p.chairDrag[k]; },
       [](Phase1& p, int k) -> Node* { return p.moveChair[k]; },
       {0, 50},
       {0, 80},
       true,
       [](Phase1& p, int k) {
         p.chair[k]->setPosition(kParked);
         p.chair[k]->setScale(0);
       },
       [](Phase1& p, int k) { p.dropChair(k); }},
      {1,
       3,
       [](Phase1& p, int k) { return &p.toyDrag[k]; },
       [](Phase1& p, int k) -> Node* { return p.movableToy[k]; },
       {0, 35},
       {0, 55},
       true,
       [](Phase1& p, int k) {
         p.panelToy[k]->setScale(0);
         p.panelToy[k]->setPosition(kParked);
       },
       [](Phase1& p, int k) { p.dropToy(k); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.drinkDrag; },
       [](Phase1& p, int) -> Node* { return p.movableTool[1]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { p.panelTool[2]->setPosition(kParked); },
       [](Phase1& p, int) { p.dropDrink(); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.sprayDrag; },
       [](Phase1& p, int) -> Node* { return p.movableTool[2]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { p.panelTool[1]->setPosition(kParked); },
       [](Phase1& p, int) { p.dropSpray(); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.towelToolDrag; },
       [](Phase1& p, int) -> Node* { return p.movableTool[3]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { p.panelTool[3]->setPosition(kParked); },
       [](Phase1& p, int) { p.dropTowelTool(); }},
  };

  for (const CarryRow& row : kCarryRows) {
    for (int k = row.first; k <= row.last; ++k) {
      if (!*row.drag(*this, k)) continue;
      Node* carried = row.carried(*this, k);
      if (row.meanScale) carried->setScale(mean);
      levelkit::carry(carried, touchPoint, isIphone5 ? row.wideOffset : row.offset);
      settingPanel->HideSettingPanel();
      row.also(*this, k);
      row.drop(*this, k);
      return;
    }
  }
}

// ---- drops: garbage, towels, chairs, toys --------------------------------------------

void Phase1::dropTowel(int k) {
  if (!towel[k]->getBoundingBox().intersectsRect(basketMarker->getBoundingBox())) {
    towelReturn[k] = true;
    return;
  }
  playClip("towel put in bucket.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  particleSetup->ResetParticle(false, i5(729, 197), 0.1f);
  for (Node* n : {static_cast<Node*>(basketBack), static_cast<Node*>(basketFront)}) {
    n->stopAllActions();
    n->setRotation(0);
  }
  towel[k]->setScale(0);
  towelDrag[k] = towelReturn[k] = false;
  flyIntoContainer(basketTowel[k], i5(729, 140));
  scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
}

void Phase1::dropGarbage(int k) {
  Node* carried = k == 1 ? garbage[1] : moveGarbage[k];
  if (!carried->getBoundingBox().intersectsRect(dustbinMarker->getBoundingBox())) {
    garbageReturn[k] = true;
    return;
  }
  playClip("dust put in dustbin.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  particleSetup->ResetParticle(false, i5(254, 201), 0.1f);
  garbageDone[k] = true;
  garbageDrag[k] = garbageReturn[k] = false;
  for (Node* n : {static_cast<Node*>(dustbinBack), static_cast<Node*>(dustbinFront)}) {
    n->stopAllActions();
    n->setRotation(0);
  }
  carried->setScale(0);
  flyIntoContainer(binGarbage[k], i5(254, 201));
  if (k != 4) {
    scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
  } else if (towel[3]->getScaleX() == POSX()) {
    // The first hint moves on from piece 4 to towel 3.
    hintAnimation->OneWayHintAnimation(1.5, 409 + I5_Width, 560, 736 + I5_Width, 178, -1, 2);
  }
}

void Phase1::dropChair(int k) {
  // Tested by the finger: a 50 x 50 square at the touch against one at the outline.
  static const Vec2 T[5] = {{}, {78, 471}, {315, 481}, {565, 491}, {826, 489}};
  static const Vec2 B[5] = {{}, {78, 474}, {315, 484}, {565, 491}, {826, 493}};
  static const Vec2 S[5] = {{}, {78, 530}, {315, 550}, {565, 550}, {826, 550}};
  static const Vec2 E[5] = {{}, {78, 474}, {315, 484}, {568, 491}, {826, 493}};
  Rect finger(touchPoint.x, touchPoint.y, 50, 50);
  Rect target(T[k].x + I5_Width, T[k].y, 50, 50);
  if (!finger.intersectsRect(target)) {
    chairReturn[k] = true;
    return;
  }
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  playClip("object put in shadow.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), 1.5f);
  particleSetup->ResetParticle(false, i5(B[k].x, B[k].y), 0.1f);
  chairDone[k] = true;
  chairDrag[k] = chairReturn[k] = false;
  chairReady[k] = false;
  chair[k]->setScale(DesignMean());
  moveChair[k]->setScale(0);
  chair[k]->setPosition(i5(S[k].x, S[k].y));
  chair[k]->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), 15, 1), MoveTo::create(0, i5(E[k].x, E[k].y))}));
  chairHint[k]->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
}

void Phase1::dropToy(int k) {
  static const Vec2 T[4] = {{}, {328, 237}, {688, 323}, {530, 371}};
  static const Vec2 P[4] = {{}, {312, 286}, {680, 302}, {438, 442}};
  static const Vec2 L[4] = {{}, {312, 286}, {680, 302}, {438, 420}};
  static const Vec2 W[3] = {{}, {312, 286}, {688, 323}};
  Rect target(T[k].x + I5_Width, T[k].y, 30, 30);
  if (!movableToy[k]->getBoundingBox().intersectsRect(target)) {
    toyReturn[k] = true;
    return;
  }
  playClip("object put in shadow.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  toyDone[k] = true;
  toyDrag[k] = toyReturn[k] = false;
  toyHint[k]->runAction(Sequence::create({MoveTo::create(0, kParked), ScaleTo::create(0, 0)}));
  movableToy[k]->setPosition(kParked);
  useToy[k]->setPosition(i5(P[k].x, P[k].y));
  useToy[k]->setScale(DesignMean());
  useToy[k]->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), 15, 1), MoveTo::create(0, i5(L[k].x, L[k].y))}));
  Action* motion = nullptr;
  if (k == 1)
    motion = Sequence::create({RotateTo::create(0.5, 6), MoveTo::create(0.7, i5(335, 294)),
                               RotateTo::create(0.5, -6), MoveTo::create(0.7, i5(312, 286)),
                               RotateTo::create(0.5, 0)});
  else if (k == 2)
    motion = Sequence::create({MoveTo::create(1, i5(690, 302)), MoveTo::create(1, i5(680, 302))});
  else
    motion = Sequence::create({DelayTime::create(0.9), JumpBy::create(0.7, Vec2(0, 0), 10, 2)});
  useToy[k]->runAction(RepeatForever::create(motion));
  if (k < 3)
    levelkit::addParticles(this, "Phase2_WaterSplash2.plist", i5(W[k].x, W[k].y), 0);
  else
    particleSetup->ResetParticle(false, i5(435, 426), 0.1f);
}

// ---- drops: the serving tools --------------------------------------------------------

void Phase1::dropDrink() {
  for (int k = 1; k <= 4; ++k) {
    if (!movableTool[1]->getBoundingBox().intersectsRect(kidArrow[k]->getBoundingBox()) ||
        !kidArrow[k]->isVisible())
      continue;
    pointerHand->setScale(0);
    sprayToolReady = towelToolReady = false;
    drinkToolReady = true;
    childDrinking[k] = true;
    // Children 1 and 2 share a drinking flag's fate: each one's drink ends the other's.
    if (k == 1) childDrinking[2] = false;
    if (k == 2) childDrinking[1] = false;
    drinkGiven[k] = true;
    drinkPending[k] = true;
    panelTool[2]->setPosition(447, 104);
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 5.5f);
    drinkDrag = drinkReturn = false;
    for (int j = 1; j <= 4; ++j) kidArrow[j]->setScale(0);
    runAction(Repeat::create(SoundAction::create("juice drink.mp3", 2.5, 1), 2));
    movableTool[1]->setScale(0);
    levelkit::giveAnimation(child(k), "Drink", false);
    switch (k) {
      case 1:
        scheduleOnce(TIDE_TIMER(Phase1::Char1_drinkEnd_Action), 5.5f);
        break;
      case 2:
        scheduleOnce(TIDE_TIMER(Phase1::Char2_drinkEnd_Action), 5.5f);
        break;
      case 3:
        scheduleOnce(TIDE_TIMER(Phase1::Char3_drinkEnd_Action), 5.5f);
        break;
      default:
        scheduleOnce(TIDE_TIMER(Phase1::Char4_drinkEnd_Action), 5.5f);
        break;
    }
    return;
  }
  drinkReturn = true;
}

void Phase1::dropSpray() {
  static const Vec2 S[5] = {{}, {141, 455}, {380, 465}, {635, 480}, {885, 480}};
  for (int k = 1; k <= 4; ++k) {
    if (!movableTool[2]->getBoundingBox().intersectsRect(kidArrow[k + 4]->getBoundingBox()))
      continue;
    pointerHand->setScale(0);
    sprayToolReady = drinkToolReady = towelToolReady = false;
    runAction(Repeat::create(SoundAction::create("Spray.mp3", 0.5, 1), 2));
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 1.5f);
    sprayGiven[k] = true;
    particleSetup->ResetParticle(false, i5(S[k].x, S[k].y), 1);
    if (kidTowel[k] && kidTowel[k]->getScaleX() != 0) {
      playClip(childIsGirl(k) ? "GIRL HAPPY.mp3" : "HAPPY.mp3");
      levelkit::giveAnimation(child(k), "Ideal_Happy_p1", false);
    } else {
      playClip("CLAP.mp3");
      levelkit::giveAnimation(child(k), "Claping_EB_P1", false);
    }
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    sprayDrag = sprayReturn = false;
    if (sprayParticle) sprayParticle->setScale(0.5f);
    movableTool[2]->setPosition(i5(S[k].x, S[k].y));
    movableTool[2]->setTexture("Phase1_spray-used-on.png");
    FrameAnimation* puffs = FrameAnimation::create();
    for (const char* f : {"Phase1_char_movable_tool2.png", "Phase1_spray-used-on.png",
                          "Phase1_char_movable_tool2.png", "Phase1_spray-used-on.png"})
      puffs->addFrameWithFile(f);
    puffs->setDelayPerUnit(0.3f);
    movableTool[2]->runAction(Sequence::create({DelayTime::create(0.1), Animate::create(puffs)}));
    scheduleOnce(TIDE_TIMER(Phase1::spray_EndAction), 1.5f);
    return;
  }
  sprayReturn = true;
}

void Phase1::dropTowelTool() {
  // Child 4's point here is (840, 536); the towel panel's flight uses (840, 546).
  static const Vec2 U[5] = {{}, {87, 522}, {326, 534}, {580, 543}, {840, 536}};
  for (int k = 1; k <= 4; ++k) {
    if (!movableTool[3]->getBoundingBox().intersectsRect(kidArrow[k + 4]->getBoundingBox()))
      continue;
    pointerHand->setScale(0);
    playClip(childIsGirl(k) ? "GIRL HAPPY.mp3" : "HAPPY.mp3");
    levelkit::giveAnimation(child(k), "Ideal_Happy_p1", false);
    sprayToolReady = drinkToolReady = towelToolReady = false;
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
    particleSetup->ResetParticle(false, i5(U[k].x, U[k].y), 0.1f);
    playClip("towel put.mp3");
    for (int j = 1; j <= 4; ++j) towelChild[j] = j == k;
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    towelToolDrag = towelToolReturn = false;
    panelTool[3]->setScale(0);
    panelTool[3]->setPosition(kParked);
    intersectImage->setPosition(kParked);
    movableTool[3]->setScale(0);
    movableTool[3]->setPosition(kParked);
    if (kidTowel[k]) kidTowel[k]->setScale(2.3f);
    scheduleOnce(TIDE_TIMER(Phase1::towel_ScrollEntry), k == 4 ? 0.3f : 0.5f);
    return;
  }
  towelToolReturn = true;
}

// ---- touch-up ----------------------------------------------------------------------------

void Phase1::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  settingPanel->ShowSettingPanel();
  const float mean = DesignMean();
  const float I5 = static_cast<float>(I5_Width);

  // Once the children stand at their places, 35 s without a touch turns them sad.
  bool arrived = true;
  for (int k = 1; k <= 4; ++k) arrived = arrived && child(k)->getScaleX() == 0.3f * mean;
  if (arrived) {
    schedule(TIDE_TIMER(Phase1::girl1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::girl2_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy2_SadExression), 35);
  }

  // The return flags in their order: the first set one goes home and ends the release.
  static const Vec2 towelHome[5] = {{}, {908, 561}, {631, 569}, {408, 559}, {196, 503}};
  static const Vec2 garbageHome[6] = {{},         {892, 356}, {479, 422},
                                      {772, 494}, {61, 436},  {528, 159}};
  static const Vec2 chairHome[5] = {{}, {191, 507}, {425, 525}, {690, 535}, {938, 519}};
  static const Vec2 toyHome[4] = {{}, {531, 118}, {319, 85}, {756, 103}};
  struct ChairHint {
    float delay;
    Vec2 from, to;
  };
  static const ChairHint chairHintRow[5] = {{},
                                            {1.5f, {189, 465}, {87, 445}},
                                            {1, {426, 493}, {317, 461}},
                                            {1, {688, 506}, {579, 477}},
                                            {1, {933, 489}, {833, 466}}};

  for (int k = 1; k <= 4; ++k) {
    if (!towelReturn[k]) continue;
    basketBack->setRotation(0);
    basketFront->setRotation(0);
    towel[k]->setPosition(towelHome[k].x + I5, towelHome[k].y);
    if (k == 3) {
      hintAnimation->OneWayHintAnimation(1.5, 409 + I5, 560, 736 + I5, 178, -1, 2);
    } else {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
      scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
    }
    towelDrag[k] = towelReturn[k] = false;
    return;
  }
  for (int k = 1; k <= 5; ++k) {
    if (!garbageReturn[k]) continue;
    dustbinBack->setRotation(0);
    dustbinFront->setRotation(0);
    if (k >= 2) {
      moveGarbage[k]->setPosition(kParked);
      moveGarbage[k]->setScale(0);
      setDesignScale(garbage[k]);
    }
    garbage[k]->setPosition(garbageHome[k].x + I5, garbageHome[k].y);
    if (k == 1) {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
    } else if (k == 4) {
      hintAnimation->OneWayHintAnimation(1.5, 81 + I5, 422, 258 + I5, 194, -1, 2);
    } else {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
      scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
    }
    garbageDrag[k] = garbageReturn[k] = false;
    return;
  }
  for (int k = 1; k <= 4; ++k) {
    if (!chairReturn[k]) continue;
    chair[k]->setScale(mean);  // home at 1, no longer the waiting chairs' 1.1
    moveChair[k]->setScale(0);
    moveChair[k]->setPosition(kParked);
    chair[k]->setPosition(chairHome[k].x + I5, chairHome[k].y);
    const ChairHint& h = chairHintRow[k];
    hintAnimation->OneWayHintAnimation(h.delay, h.from.x + I5, h.from.y, h.to.x + I5, h.to.y, -1,
                                       1);
    scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), k == 3 ? 3.0f : 4.0f);
    chairDrag[k] = chairReturn[k] = false;
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    if (!toyReturn[k]) continue;
    movableToy[k]->setScale(0);
    movableToy[k]->setPosition(kParked);
    panelToy[k]->setScale(mean);
    panelToy[k]->setPosition(toyHome[k].x + I5, toyHome[k].y);
    toyDrag[k] = toyReturn[k] = false;
    return;
  }

  // The progress chain: the first link that matches runs.
  auto sendAway = [](Node* back, Node* front, Vec2 to) {
    for (Node* n : {back, front})
      n->runAction(Sequence::create({DelayTime::create(1.5), MoveTo::create(0.7, to)}));
  };
  auto allOf = [](const bool* flags, int n) {
    for (int k = 1; k <= n; ++k)
      if (!flags[k]) return false;
    return true;
  };
  auto enableTools = [this] { sprayToolReady = drinkToolReady = towelToolReady = true; };

  bool towelsIn = true;
  for (int k = 1; k <= 4; ++k) towelsIn = towelsIn && towel[k]->getScaleX() == 0;
  if (towelsIn) {
    // 1. The towels are in: the basket leaves.
    towel[4]->setScale(mean);
    towel[4]->setPosition(kParked);
    basketDone = true;
    scheduleOnce(TIDE_TIMER(Phase1::chair_Action), 4);
    runAction(Sequence::create(
        {DelayTime::create(1.5), SoundAction::create("dustbin & bucket come in-out.mp3", 1.5, 1)}));
    sendAway(basketBack, basketFront, Vec2(2000, 202));
  } else if (allOf(garbageDone, 5)) {
    // 2. The garbage is in: the dustbin leaves.
    garbageDone[5] = false;
    dustbinDone = true;
    scheduleOnce(TIDE_TIMER(Phase1::chair_Action), 4);
    runAction(Sequence::create(
        {DelayTime::create(1.5), SoundAction::create("dustbin & bucket come in-out.mp3", 1.5, 1)}));
    sendAway(dustbinBack, dustbinFront, Vec2(-300, 216));
  } else if (allOf(chairDone, 4)) {
    // 3. The chairs stand: the umbrellas wait for taps.
    static const Vec2 P[5] = {{}, {137, 575}, {371, 602}, {629, 606}, {889, 589}};
    static const Vec2 Q[5] = {{}, {137, 600}, {371, 630}, {629, 630}, {889, 610}};
    for (int k = 1; k <= 4; ++k) umbrellaReady[k] = true;
    runAction(Sequence::create(
        {DelayTime::create(1), SoundAction::create("OPEN THE UMBRELLAS .mp3", 2, 1)}));
    for (int k = 1; k <= 4; ++k) {
      chairDone[k] = false;
      Vec2 p(P[k].x + I5, P[k].y), q(Q[k].x + I5, Q[k].y);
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
    enableTools();
    runAction(Sequence::create(
        {DelayTime::create(2), SoundAction::create("GIVE KIDS WHAT'S THEY WANT.mp3", 2, 1)}));
    runAction(Sequence::create({DelayTime::create(1), SoundAction::create("CLAP.mp3", 3, 1)}));
    for (int k = 1; k <= 4; ++k) child(k)->setScale(0.3f * mean);
    for (int k = 1; k <= 4; ++k) umbrella[k]->setLocalZOrder(5);
    girl1->runAction(MoveTo::create(0.7, Vec2(75 + I5, 419)));
    girl2->runAction(MoveTo::create(0.7, Vec2(569 + I5, 444)));
    boy1->runAction(MoveTo::create(0.7, Vec2(316 + I5, 432)));
    boy2->runAction(MoveTo::create(0.7, Vec2(829 + I5, 435)));
    schedule(TIDE_TIMER(Phase1::girl1_Expression), 4, kRepeatForever, 3);
    schedule(TIDE_TIMER(Phase1::girl1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy_Expression), 4, kRepeatForever, 3);
    schedule(TIDE_TIMER(Phase1::boy1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::girl2_Expression), 4, kRepeatForever, 3);
    schedule(TIDE_TIMER(Phase1::girl2_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy2_Expression), 4, kRepeatForever, 3);
    schedule(TIDE_TIMER(Phase1::boy2_SadExression), 35);
    pointerHand->setScale(0.8f * mean);
    pointerHand->runAction(Sequence::create(
        {DelayTime::create(1.5), FadeIn::create(0),
         RepeatForever::create(Sequence::create(
             {MoveTo::create(2, Vec2(110 + I5, 497)), Hide::create(),
              MoveTo::create(0, Vec2(390 + I5, 133)), DelayTime::create(0.2), Show::create()}))}));
    toolPanel->runAction(
        Sequence::create({DelayTime::create(1), MoveTo::create(0.7, Vec2(530 + I5, 123))}));
    const float breath[4] = {0, 0.9f, 2, 3};
    for (int k = 1; k <= 3; ++k)
      panelTool[k]->runAction(RepeatForever::create(
          Sequence::create({DelayTime::create(breath[k]), ScaleTo::create(0.8, 0.95f),
                            ScaleTo::create(0.8, 1.0f)})));
  } else if (sprayReturn) {
    // 5.-7. A tool carried and not dropped goes back to the bar.
    enableTools();
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    sprayDrag = sprayReturn = false;
    movableTool[2]->setPosition(kParked);
    movableTool[2]->setScale(0);
    panelTool[1]->setScale(1);
    panelTool[1]->setPosition(315, 102);
  } else if (drinkReturn) {
    enableTools();
    for (int j = 1; j <= 4; ++j) kidArrow[j]->setScale(0);
    drinkDrag = drinkReturn = false;
    movableTool[1]->setPosition(kParked);
    movableTool[1]->setScale(0);
    panelTool[2]->setScale(1);
    panelTool[2]->setPosition(447, 104);
  } else if (towelToolReturn) {
    enableTools();
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    towelToolDrag = towelToolReturn = false;
    movableTool[3]->setPosition(kParked);
    movableTool[3]->setScale(0);
    panelTool[3]->setScale(1);
    panelTool[3]->setPosition(166, 97);
  } else {
    // 8. Completion: one child with all three tools, tested 1, 3, 2, 4.
    for (int k : {1, 3, 2, 4})
      if (drinkGiven[k] && sprayGiven[k] && towelGiven[k] && !levelDone)
        scheduleOnce(TIDE_TIMER(Phase1::phase_Complete), 5);
  }
}
