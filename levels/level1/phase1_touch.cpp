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
#include "levels/level1/phase1_layout.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace phase1layout;
using levelkit::boxesMeet;
using levelkit::park;
using levelkit::playClip;
using levelkit::setDesignScale;

namespace {

Vec2 phone(Vec2 p) { return levelkit::phoneAt(p.x, p.y); }

// The container's copy hops out of the container, snaps to its mouth, spins
// nine turns and shrinks into it.
void flyIntoContainer(Node* copy, Vec2 mouth) {
  // ScaleTo runs from whatever scale the node has, so the copy must be at full size before its
  // sequence starts. The hop takes 0.5 s and lands where it began; the zero-length MoveTo then
  // puts the copy on the mouth just as the 0.7 s spin and shrink begin, 1.2 s in all.
  setDesignScale(copy);
  copy->runAction(
      Sequence::create({JumpBy::create(0.5, Vec2(0, 0), 100, 1),
                        Spawn::create({RotateTo::create(0.7, 3600), ScaleTo::create(0.7, 0),
                                       MoveTo::create(0, mouth)})}));
}

// A container stops its hop and stands straight.
void stopHop(Node* back, Node* front) {
  for (Node* n : {back, front}) {
    // Stopping the actions leaves a node at the angle it had reached, so the rotation has to be
    // reset after the stop.
    n->stopAllActions();
    n->setRotation(0);
  }
}

// The bounding box is in the space of the node's parent, so p must be given in that same space.
bool inBox(Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

}  // namespace

// Stores the touch in two spaces: toolPanelPoint for objects on the tool bar, touchPoint for the
// rest. Each of the three handlers calls this first, because the hit tests, the carrying and the
// chair drop read these members and not the touch itself.
void Phase1::convertTouch(Touch* touch) {
  Vec2 scenePoint = Director::get().convertToGL(touch->getLocationInView());
  toolPanelPoint = toolPanel->convertToNodeSpace(scenePoint);
  touchPoint = convertToNodeSpace(scenePoint);
}

// ---- touch-down ---------------------------------------------------------------------

bool Phase1::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);

  // The children's mood: a touch ends the sad mood, or holds off the sad timers.
  if (!levelkit::sadMoodTouchDown(sadMode, this,
                                  {"Phase1::girl1_SadExression", "Phase1::boy1_SadExression",
                                   "Phase1::girl2_SadExression", "Phase1::boy2_SadExression"},
                                  {girl1, boy1, girl2, boy2}, "Ideal_p1"))
    pointerHand->setScale(0);

  const float mean = DesignMean();
  // Picking any one towel or garbage piece stops the actions of all nine, so no running action
  // keeps moving the picked piece against the finger.
  auto stopCleanUpPieces = [this] {
    for (int j = 1; j <= 4; ++j) towel[j]->stopAllActions();
    for (int j = 1; j <= 5; ++j) garbage[j]->stopAllActions();
  };

  // The hit tests in their fixed priority order; the first row that matches acts.
  enum class Pick { Towel, Garbage, Chair, Umbrella, PanelToy, Spray, Drink, TowelTool };
  // One group of objects that can be picked up. The columns are plain function pointers, so their
  // lambdas capture nothing and get the level as an argument; that lets one static table serve
  // every call. The single-tool rows fix their index in the lambda and ignore k.
  struct HitRow {
    Pick group;
    int first, last;
    bool inToolPanel;  // tested with the touch in the tool bar's space
    Node* (*object)(Phase1&, int k);
    bool (*ready)(Phase1&, int k);
  };
  // Row order decides between overlapping objects: a towel lying over a chair wins. Towels,
  // garbage and panel toys have no ready flag, so their box alone decides, while the other rows
  // can be locked by a flag.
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
      // An object that is hit but not ready does not use up the touch. The search goes on, so an
      // umbrella behind a chair that is not ready can still be tapped.
      if (!inBox(row.object(*this, k), p) || !row.ready(*this, k)) continue;
      switch (row.group) {
        case Pick::Towel:
          stopCleanUpPieces();
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          basket_Effect();
          towelFlags[k].pick();
          break;
        case Pick::Garbage:
          stopCleanUpPieces();
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          dustbin_Effect();
          garbageFlags[k].pick();
          break;
        case Pick::Chair:
          playClip("tap button.mp3");
          hintAnimation->HideHint();
          chairFlags[k].held = true;
          // With the return flag already up, a plain tap on chair 1 without any move takes the
          // chair branch of the release instead of reaching progressChain().
          if (k == 1) chairFlags[1].goesHome = true;  // chairs 2..4 get theirs only from a move
          break;
        case Pick::Umbrella:
          umbrellaArrow[k]->setVisible(false);
          umbrellaTap(k);
          break;
        case Pick::PanelToy:
          playClip("tap button.mp3");
          toyFlags[k].pick();
          break;
        case Pick::Spray:
          pointerHand->setScale(0);
          // Taking one tool locks the other two, so the next touch-down cannot pick a second tool.
          // The drink and towel cases do the same with their own counterparts.
          towelToolReady = drinkToolReady = false;
          playClip("tap button.mp3");
          sprayFlags.pick();
          // Arrows 5 to 8 stand for children 1 to 4 when the spray or towel is carried; arrows 1
          // to 4 do so for the drink. They are more than a cue: the drop tests compare the tool
          // with the arrow's box, so an arrow must have its size back before a drop can hit it.
          for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0.8f * mean);
          break;
        case Pick::Drink: {
          pointerHand->setScale(0);
          towelToolReady = sprayToolReady = false;
          playClip("tap button.mp3");
          drinkFlags.pick();
          // Holds the number of the first child whose drinking flag is set, or 0 if there is none;
          // the loop condition stops the search at the first find.
          int drinking = 0;
          for (int j = 1; j <= 4 && !drinking; ++j)
            if (childDrinking[j]) drinking = j;
          // The child who is drinking loses its arrow, and dropDrink() skips invisible arrows, so
          // it cannot be served again meanwhile. With child 2 drinking, arrow 2 is hidden and
          // arrows 1, 3 and 4 are resized but keep their visibility, so one hidden earlier stays
          // hidden. With nobody drinking, all four are shown.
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
          towelToolFlags.pick();
          for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0.8f * mean);
          break;
      }
      return true;
    }
  }
  // A touch that hits nothing is claimed too, since its release still has to reach onTouchEnded()
  // and the progress chain there.
  return true;
}

// Opening taps: two picture changes, then the open umbrella and its panel.
void Phase1::umbrellaTap(int k) {
  // The panel's state is read from its scale by exact comparison: POSX() means open, and 0, tested
  // further down, means closed. At any scale in between it counts as neither.
  const bool panelOpen = designPanel->getScaleX() == POSX();
  // The counter runs 0, 1, 2 and then jumps to 20. The first tap shows picture 01-02, the second
  // 01-03, the third opens the umbrella with its panel, and later taps at 20 can just reopen a
  // closed panel.
  switch (umbrellaTaps[k]) {
    case 0:
    case 1:
      playClip("Umbrella tap.mp3");
      if (panelOpen) scroll_Exit();
      umbrella[k]->setTexture(umbrellaTaps[k] == 0 ? "Phase1_umbrella01-02.png"
                                                   : "Phase1_umbrella01-03.png");
      // Has to follow the texture choice, which still needs the old count to tell the first tap
      // from the second.
      umbrellaTaps[k] += 1;
      break;
    case 2:
      playClip("Umbrella open.mp3");
      umbrellaArrow[k]->setScale(0);
      scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.1f);
      umbrella[k]->setTexture("Phase1_move_umbrella001.png");
      umbrellaShadow[k]->setScale(DesignMean());
      umbrellaOpened[k] = true;
      openUmbrellaPanel(k);
      umbrellaTaps[k] = 20;
      break;
    case 20:
      if (designPanel->getScaleX() == 0) {
        playClip("Umbrella tap.mp3");
        openUmbrellaPanel(k);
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
    // One kind of object that can be dragged. The flags belong to the object that was touched, but
    // the sprite under the finger may be a separate moving copy; in that case "also" puts the
    // original out of the way.
    int first, last;
    levelkit::DragFlags* (*flags)(Phase1&, int k);
    Node* (*carried)(Phase1&, int k);
    Vec2 offset, wideOffset;
    bool meanScale;                // the carried sprite gets the design mean scale
    void (*also)(Phase1&, int k);  // each move also
    void (*drop)(Phase1&, int k);  // the drop test
  };
  // Garbage takes two rows because piece 1 is dragged itself while pieces 2 to 5 are dragged as
  // copies. The tool numbers cross over: the drink is panelTool[2] but movableTool[1], and the
  // spray is panelTool[1] but movableTool[2]. The towel tool is 3 in both arrays.
  static const CarryRow kCarryRows[] = {
      {1,
       4,
       [](Phase1& p, int k) { return &p.towelFlags[k]; },
       [](Phase1& p, int k) -> Node* { return p.towel[k]; },
       {0, 50},
       {0, 80},
       false,
       [](Phase1&, int) {},
       [](Phase1& p, int k) { p.dropTowel(k); }},
      {1,
       1,
       [](Phase1& p, int k) { return &p.garbageFlags[k]; },
       [](Phase1& p, int k) -> Node* { return p.garbage[k]; },
       {0, 50},
       {0, 80},
       false,
       [](Phase1&, int) {},
       [](Phase1& p, int k) { p.dropGarbage(k); }},
      {2,
       5,
       [](Phase1& p, int k) { return &p.garbageFlags[k]; },
       [](Phase1& p, int k) -> Node* { return p.moveGarbage[k]; },
       {0, 50},
       {0, 80},
       true,
       [](Phase1& p, int k) { park(p.garbage[k]); },
       [](Phase1& p, int k) { p.dropGarbage(k); }},
      {1,
       4,
       [](Phase1& p, int k) { return &p.chairFlags[k]; },
       [](Phase1& p, int k) -> Node* { return p.moveChair[k]; },
       {0, 50},
       {0, 80},
       true,
       [](Phase1& p, int k) { park(p.chair[k]); },
       [](Phase1& p, int k) { p.dropChair(k); }},
      {1,
       3,
       [](Phase1& p, int k) { return &p.toyFlags[k]; },
       [](Phase1& p, int k) -> Node* { return p.movableToy[k]; },
       {0, 35},
       {0, 55},
       true,
       [](Phase1& p, int k) { park(p.panelToy[k]); },
       [](Phase1& p, int k) { p.dropToy(k); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.drinkFlags; },
       [](Phase1& p, int) -> Node* { return p.movableTool[1]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { levelkit::moveAway(p.panelTool[2]); },
       [](Phase1& p, int) { p.dropDrink(); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.sprayFlags; },
       [](Phase1& p, int) -> Node* { return p.movableTool[2]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { levelkit::moveAway(p.panelTool[1]); },
       [](Phase1& p, int) { p.dropSpray(); }},
      {1,
       1,
       [](Phase1& p, int) { return &p.towelToolFlags; },
       [](Phase1& p, int) -> Node* { return p.movableTool[3]; },
       {-15, 50},
       {-45, 80},
       true,
       [](Phase1& p, int) { levelkit::moveAway(p.panelTool[3]); },
       [](Phase1& p, int) { p.dropTowelTool(); }},
  };

  for (const CarryRow& row : kCarryRows) {
    for (int k = row.first; k <= row.last; ++k) {
      if (!row.flags(*this, k)->held) continue;
      Node* carried = row.carried(*this, k);
      if (row.meanScale) carried->setScale(mean);
      // Both offsets have a positive y, which holds the sprite above the finger. The drop tests
      // that use the sprite's box therefore measure from this raised place, not from the touch
      // point.
      levelkit::carry(carried, touchPoint, levelkit::carryOffset(row.offset, row.wideOffset));
      settingPanel->HideSettingPanel();
      // The original must be put away before the drop test. A successful drop may bring it back,
      // as dropChair() does with the chair and dropDrink() with the tool on the bar, and putting
      // it away afterwards would undo that.
      row.also(*this, k);
      row.drop(*this, k);
      return;
    }
  }
}

// ---- drops: garbage, towels, chairs, toys --------------------------------------------

void Phase1::dropTowel(int k) {
  // Runs on each move, so the towel falls in as soon as the boxes meet, while the finger is still
  // down. A miss just marks the towel to go home; the release acts on that mark.
  if (!boxesMeet(towel[k], basketMarker)) {
    towelFlags[k].goesHome = true;
    return;
  }
  playClip("towel put in bucket.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  particleSetup->ResetParticle(false, phone(kBasketBurst), 0.1f);
  stopHop(basketBack, basketFront);
  // The dragged towel vanishes here and basketTowel[k] plays the flight in its place.
  towel[k]->setScale(0);
  towelFlags[k].clear();
  flyIntoContainer(basketTowel[k], phone(kBasketMouth));
  scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
}

void Phase1::dropGarbage(int k) {
  // The same split as in the carry table: piece 1 is its own moving sprite, the others use their
  // copy. Testing garbage[k] for pieces 2 to 5 would test the parked original.
  Node* carried = k == 1 ? garbage[1] : moveGarbage[k];
  if (!boxesMeet(carried, dustbinMarker)) {
    garbageFlags[k].goesHome = true;
    return;
  }
  playClip("dust put in dustbin.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  particleSetup->ResetParticle(false, phone(kDustbinMouth), 0.1f);
  garbageDone[k] = true;
  garbageFlags[k].clear();
  stopHop(dustbinBack, dustbinFront);
  carried->setScale(0);
  flyIntoContainer(binGarbage[k], phone(kDustbinMouth));
  // A towel 3 already in the basket has scale 0, so the comparison with POSX() fails and piece 4
  // then starts neither the idle effect nor a hint.
  if (k != 4)
    scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
  else if (towel[3]->getScaleX() == POSX())
    showCleanUpHint(kTowel3Hint);  // the first hint moves on from piece 4 to towel 3
}

// On a hit the copy is hidden and the real chair, parked during the drag, comes back at the
// target.
void Phase1::dropChair(int k) {
  // Tested by the finger: its square against the outline's.
  if (!levelkit::fingerMeets(touchPoint, phone(kChairTarget[k]), kChairSquare)) {
    chairFlags[k].goesHome = true;
    return;
  }
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  playClip("object put in shadow.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), 1.5f);
  particleSetup->ResetParticle(false, phone(kChairBurst[k]), 0.1f);
  chairDone[k] = true;
  chairFlags[k].clear();
  // The hit table asks for this flag, so a chair that has been placed cannot be picked up again.
  chairReady[k] = false;
  chair[k]->setScale(DesignMean());
  moveChair[k]->setScale(0);
  // JumpBy with a zero offset lands where it started, so the start position is set first. The
  // zero-length MoveTo after the hop then settles the chair on its final place.
  chair[k]->setPosition(phone(kChairJumpFrom[k]));
  chair[k]->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), 15, 1), MoveTo::create(0, phone(kChairPlaced[k]))}));
  // The outline stays for one more second, longer than the 0.5 s hop, and then disappears at once.
  chairHint[k]->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
}

void Phase1::dropToy(int k) {
  // Unlike a chair, a toy is tested by the box of the carried sprite and not by the finger.
  if (!levelkit::boxMeetsSquare(movableToy[k], phone(kToyTarget[k]), kToySquare)) {
    toyFlags[k].goesHome = true;
    return;
  }
  playClip("object put in shadow.mp3");
  scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
  toyDone[k] = true;
  toyFlags[k].clear();
  const Vec2 away(levelkit::kParkedAt, levelkit::kParkedAt);
  toyHint[k]->runAction(Sequence::create({MoveTo::create(0, away), ScaleTo::create(0, 0)}));
  levelkit::moveAway(movableToy[k]);
  useToy[k]->setPosition(phone(kToyMarker[k]));
  useToy[k]->setScale(DesignMean());
  useToy[k]->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), 15, 1), MoveTo::create(0, phone(kToyLanded[k]))}));
  // Runs alongside the hop as a second action, because a RepeatForever does not end and so cannot
  // be a step of a sequence.
  useToy[k]->runAction(RepeatForever::create(toyMotion(k, 1)));
  if (k < 3)
    levelkit::addParticles(this, "Phase2_WaterSplash2.plist", phone(kToySplash[k]), 0);
  else
    particleSetup->ResetParticle(false, phone(kToy3Burst), 0.1f);
}

// ---- drops: the serving tools --------------------------------------------------------

void Phase1::dropDrink() {
  // The first visible arrow that the glass touches decides which child is served, the lower number
  // winning if two are touched. The return inside the loop means that the goesHome line below it
  // is reached only on a miss.
  for (int k = 1; k <= 4; ++k) {
    if (!boxesMeet(movableTool[1], kidArrow[k]) || !kidArrow[k]->isVisible()) continue;
    pointerHand->setScale(0);
    sprayToolReady = towelToolReady = false;
    // The drink stays ready while the other two tools are locked, so another child can be served
    // next. The spray and towel drops lock all three.
    drinkToolReady = true;
    childDrinking[k] = true;
    // Children 1 and 2 share a drinking flag's fate: each one's drink ends the other's.
    if (k == 1) childDrinking[2] = false;
    if (k == 2) childDrinking[1] = false;
    drinkGiven[k] = true;
    drinkPending[k] = true;
    // Each move took the bar's tool away, so it is put back in its slot here, ready for the next
    // pick.
    panelTool[2]->setPosition(kToolHome[2]);
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 5.5f);
    drinkFlags.clear();
    // Arrows are the drop targets, so shrinking them also closes the targets until the next pick
    // resizes them.
    for (int j = 1; j <= 4; ++j) kidArrow[j]->setScale(0);
    runAction(Repeat::create(SoundAction::create("juice drink.mp3", 2.5, 1), 2));
    movableTool[1]->setScale(0);
    levelkit::giveAnimation(child(k), "Drink", false);
    // Entry 0 is an empty filler so that the child number 1 to 4 can index the array directly.
    const TimerCallback drinkEnds[5] = {{},
                                        TIDE_TIMER(Phase1::Char1_drinkEnd_Action),
                                        TIDE_TIMER(Phase1::Char2_drinkEnd_Action),
                                        TIDE_TIMER(Phase1::Char3_drinkEnd_Action),
                                        TIDE_TIMER(Phase1::Char4_drinkEnd_Action)};
    scheduleOnce(drinkEnds[k], 5.5f);
    return;
  }
  drinkFlags.goesHome = true;
}

void Phase1::dropSpray() {
  for (int k = 1; k <= 4; ++k) {
    // Child k is reached through arrow k + 4, so touching arrow 6 sprays child 2.
    if (!boxesMeet(movableTool[2], kidArrow[k + 4])) continue;
    pointerHand->setScale(0);
    sprayToolReady = drinkToolReady = towelToolReady = false;
    runAction(Repeat::create(SoundAction::create("Spray.mp3", 0.5, 1), 2));
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 1.5f);
    sprayGiven[k] = true;
    particleSetup->ResetParticle(false, phone(kChildBurst[k]), 1);
    cheer(k);
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    sprayFlags.clear();
    // The particle may be null, so it is checked before use.
    if (sprayParticle) sprayParticle->setScale(0.5f);
    movableTool[2]->setPosition(phone(kChildBurst[k]));
    movableTool[2]->setTexture("Phase1_spray-used-on.png");
    FrameAnimation* puffs = FrameAnimation::create();
    for (const char* f : {"Phase1_char_movable_tool2.png", "Phase1_spray-used-on.png",
                          "Phase1_char_movable_tool2.png", "Phase1_spray-used-on.png"})
      puffs->addFrameWithFile(f);
    puffs->setDelayPerUnit(0.3f);
    // Four frames of 0.3 s after a 0.1 s delay end at 1.3 s, just before spray_EndAction comes at
    // 1.5 s. Making the frames longer means moving that timer too.
    movableTool[2]->runAction(Sequence::create({DelayTime::create(0.1), Animate::create(puffs)}));
    scheduleOnce(TIDE_TIMER(Phase1::spray_EndAction), 1.5f);
    return;
  }
  sprayFlags.goesHome = true;
}

void Phase1::dropTowelTool() {
  for (int k = 1; k <= 4; ++k) {
    if (!boxesMeet(movableTool[3], kidArrow[k + 4])) continue;
    pointerHand->setScale(0);
    playClip(childIsGirl(k) ? "GIRL HAPPY.mp3" : "HAPPY.mp3");
    levelkit::giveAnimation(child(k), "Ideal_Happy_p1", false);
    sprayToolReady = drinkToolReady = towelToolReady = false;
    scheduleOnce(TIDE_TIMER(Phase1::Appreciation), 0.2f);
    particleSetup->ResetParticle(false, phone(kTowelToolBurst[k]), 0.1f);
    playClip("towel put.mp3");
    // Leaves exactly one flag set: for child 3 the four become false, false, true, false. Any
    // earlier child's flag is cleared by the same loop.
    for (int j = 1; j <= 4; ++j) towelChild[j] = j == k;
    for (int j = 5; j <= 8; ++j) kidArrow[j]->setScale(0);
    towelToolFlags.clear();
    park(panelTool[3]);
    levelkit::moveAway(intersectImage);
    park(movableTool[3]);
    // An entry may be null, in which case the child gets no towel sprite and the rest of the drop
    // goes on.
    if (kidTowel[k]) kidTowel[k]->setScale(2.3f);
    scheduleOnce(TIDE_TIMER(Phase1::towel_ScrollEntry), k == 4 ? 0.3f : 0.5f);
    return;
  }
  towelToolFlags.goesHome = true;
}

// ---- touch-up ----------------------------------------------------------------------------

void Phase1::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  settingPanel->ShowSettingPanel();
  const float mean = DesignMean();

  // Once the children stand at their places, 35 s without a touch turns them sad.
  bool arrived = true;
  // All four children must have exactly this scale. The comparison has no tolerance, so a child
  // that is still growing or shrinking keeps the sad timers from starting.
  for (int k = 1; k <= 4; ++k) arrived = arrived && child(k)->getScaleX() == 0.3f * mean;
  if (arrived) {
    schedule(TIDE_TIMER(Phase1::girl1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy1_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::girl2_SadExression), 35);
    schedule(TIDE_TIMER(Phase1::boy2_SadExression), 35);
  }

  // The return flags in their order: the first set one goes home and ends the release.
  for (int k = 1; k <= 4; ++k) {
    if (!towelFlags[k].goesHome) continue;
    basketBack->setRotation(0);
    basketFront->setRotation(0);
    levelkit::sendHome(towel[k], phone(kTowelHome[k]));
    // Towel 3 and garbage piece 4 are the two pieces with a hint position of their own, so their
    // return shows the hint at once. The others wait for the timers, except garbage piece 1, which
    // starts just the idle effect.
    if (k == 3) {
      showCleanUpHint(kTowel3Hint);
    } else {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
      scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
    }
    towelFlags[k].clear();
    return;
  }
  for (int k = 1; k <= 5; ++k) {
    if (!garbageFlags[k].goesHome) continue;
    dustbinBack->setRotation(0);
    dustbinFront->setRotation(0);
    // Pieces 2 to 5 were dragged as copies, so the copy is parked and the original gets its size
    // back before it is sent home. Piece 1 was dragged itself and needs neither.
    if (k >= 2) {
      park(moveGarbage[k]);
      setDesignScale(garbage[k]);
    }
    levelkit::sendHome(garbage[k], phone(kGarbageHome[k]));
    if (k == 1) {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
    } else if (k == 4) {
      showCleanUpHint(kGarbage4Hint);
    } else {
      scheduleOnce(TIDE_TIMER(Phase1::idle_ObjectEffect), 5);
      scheduleOnce(TIDE_TIMER(Phase1::hint_Action), 20);
    }
    garbageFlags[k].clear();
    return;
  }
  for (int k = 1; k <= 4; ++k) {
    if (!chairFlags[k].goesHome) continue;
    chair[k]->setScale(mean);  // home at 1, no longer the waiting chairs' 1.1
    // The copy goes away and the real chair makes the trip home, mirroring what each move did the
    // other way round.
    park(moveChair[k]);
    levelkit::sendHome(chair[k], phone(kChairHome[k]));
    showChairHint(k);
    scheduleOnce(TIDE_TIMER(Phase1::hint_chair1Action), k == 3 ? 3.0f : 4.0f);
    chairFlags[k].clear();
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    if (!toyFlags[k].goesHome) continue;
    park(movableToy[k]);
    panelToy[k]->setScale(mean);
    levelkit::sendHome(panelToy[k], phone(kToyHome[k]));
    toyFlags[k].clear();
    return;
  }
  // Reached when no towel, garbage, chair or toy is marked to go home. The tools' return flags are
  // not tested above, so the release of a missed drink, spray or towel tool also comes here, as
  // does a tap on empty ground.
  progressChain();
}
