// Level 3: the tool panel at the right edge and the wall-colour panel that
// slides in once both cracks are clean.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_layout.h"
#include "toolkit/design_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace p3;

namespace {

// Two sliding button strips are run here: a tool column that brings tools out into the room, and a
// row of wall swatches. Both strips' arrows report to one handler, which moves the strip's
// container and then shows through enabled state and opacity which direction is open. A swatch tap
// just stores wallChoice and starts a flight; the background changes a second later in a scheduled
// step. wallPanelShown ties the strips together, because taking out a tool while it is set also
// sends the wall panel away. The wall pointers are filled in wall_ChangeScroll, so the other wall
// handlers depend on it having run.
enum Tag {
  kToolDown = 100,
  kToolUp = 101,
  kWallDoneTag = 500,
  kWallRightTag = 501,
  kWallLeftTag = 502,
};

// A button alone in its own button menu on `parent`.
Menu* loneButton(Node* parent, const char* file, int tag, Vec2 at, const MenuItem::Callback& cb,
                 MenuItemImage** item) {
  // The menu is returned and the item goes out through the pointer, because callers dim and
  // disable the menu but may scale the item alone. The pointer must not be null.
  levelkit::PanelButton b = levelkit::addPanelButton(parent, {file, tag, at}, cb);
  *item = b.item;
  return b.menu;
}

// The done, forward, back and pages fields stay empty because buildToolPanel adds the column's two
// arrows itself and menu_Action holds the page moves.
const levelkit::PanelLayout kToolColumn{.itemPattern = "Phaase3_btnTool%d.png",
                                        .items = 6,
                                        .column = true,
                                        .gap = kToolGap,
                                        .menuAt = kToolMenu,
                                        .window = kToolView,
                                        .windowAt = kToolScroll,
                                        .containerFrom = kToolContainerStart,
                                        .done = {},
                                        .forward = {},
                                        .back = {},
                                        .pages = {}};

const levelkit::PanelLayout kWallRow{.itemPattern = "Phase3_Pannel_wall0%d.png",
                                     .items = 8,
                                     .gap = kWallGap,
                                     .menuAt = kWallMenu,
                                     .window = kWallView,
                                     .windowAt = kWallScroll,
                                     .containerFrom = kWallContainerStart,
                                     .done = {},
                                     .forward = {},
                                     .back = {},
                                     .pages = {}};

}  // namespace

// The window has to exist before it can be filled, and the sizes below are read from the first
// finished button, so the order of these steps matters.
void Phase3::buildToolPanel() {
  const levelkit::PanelWindow window = levelkit::addPanelWindow(toolPanel, kToolColumn);
  toolContainer = window.container;
  toolScroll = window.view;
  std::vector<MenuItemImage*> buttons;
  toolMenu = levelkit::fillPanelWindow(
      window, kToolColumn, [this](Ref* r) { tool_Action(r); }, buttons);
  // Buttons are numbered from 1, so the vector is read at 1 to 6 and must hold at least seven
  // entries. The same numbers serve as tool numbers in tool_Action.
  for (int k = 1; k <= 6; ++k) {
    toolButton[k] = buttons[k];
    toolItems.push_back(buttons[k]);
  }
  // Both sizes grow with the first button. A 100 x 80 button would give a container of 1342 x 1000
  // and a view of 1220 x 570.
  const Size b = toolButton[1]->getContentSize();
  toolContainer->setContentSize(Size((b.width + 22) * 11, (b.height + 20) * 10));
  toolScroll->setContentSize(Size((b.width + 22) * 10, (b.height + 15) * 6));
  toolContainer->runAction(MoveTo::create(1, kToolPage1));

  auto onArrow = [this](Ref* r) { menu_Action(r); };
  toolNextMenu = loneButton(this, "Phase7_next.png", kToolDown, kToolNext, onArrow, &toolNextItem);
  toolBackMenu = loneButton(this, "Phase7_back.png", kToolUp, kToolBack, onArrow, &toolBackItem);
  // The column opens on page 1, so the back arrow starts dim. menu_Action swaps the same 255 and
  // 100 pair on each page change.
  toolNextMenu->setOpacity(255);
  toolBackMenu->setOpacity(100);
}

// The tapped button's tag is the tool number, which also indexes toolButton, useTool and kToolOut.
void Phase3::tool_Action(Ref* sender) {
  const int tag = static_cast<Node*>(sender)->getTag();
  // Visited in this order; a locked tool is skipped.
  for (int k : {1, 4, 5, 6, 2, 3}) {
    // The lock is tested before the tag, so a tap on a locked tool brings nothing out, though an
    // unlocked tool elsewhere in the list still hides the hint.
    if (lockOf(k)) continue;
    hintAnimation->HideHint();
    if (tag != k) continue;
    // The wall panel stays up until another tool is taken out, then leaves 0.7 s later.
    if (wallPanelShown) scheduleOnce(TIDE_TIMER(Phase3::wall_ColorTouchOff), 0.7f);
    levelkit::playClip("tap button.mp3");
    // Button and tool trade places by scale: the button shrinks to nothing as the tool appears at
    // full size.
    toolButton[k]->setScale(0);
    useTool[k]->setScale(1);
    // Delivery at the window sets this flag and onTouchBegan refuses the glass while it is set, so
    // it must be cleared each time the tool comes out. bulbPlaced works the same way.
    if (k == 5) glassPlaced = false;
    // The anchor moves to the bottom middle before the position is set, so kToolOut[6] places that
    // point of the tool.
    if (k == 6) useTool[k]->setAnchorPoint(Vec2(0.5f, 0));
    if (k == 2) bulbPlaced = false;
    useTool[k]->setPosition(kToolOut[k]);
  }
}

void Phase3::menu_Action(Ref* sender) {
  switch (static_cast<Node*>(sender)->getTag()) {
    case kToolDown:
    case kToolUp: {
      const bool down = static_cast<Node*>(sender)->getTag() == kToolDown;
      hintAnimation->HideHint();
      levelkit::playClip("Other button.mp3");
      toolContainer->runAction(MoveTo::create(0.5, down ? kToolPage2 : kToolPage1));
      toolNextMenu->setEnabled(!down);
      toolBackMenu->setEnabled(down);
      toolNextMenu->setOpacity(down ? 100 : 255);
      toolBackMenu->setOpacity(down ? 255 : 100);
      break;
    }
    case kWallDoneTag:
      // wallPanelShown stays set here, so the next tool taken out still runs wall_ColorTouchOff,
      // which slides to the same places and clears the flag.
      levelkit::playClip("Other button.mp3");
      wallMenu->setEnabled(false);
      wallPanel->runAction(MoveTo::create(0.7, kWallPanelOut));
      wallContainer->runAction(MoveTo::create(0.7, kWallContainerOut));
      break;
    case kWallRightTag:
      levelkit::playClip("tap button.mp3");
      // Page 0 leads to 1 and page 1 to 2. Page 2 matches neither branch, so a tap there just
      // plays the clip.
      if (wallPage == 0) {
        wallPage = 1;
        wallRightMenu->setEnabled(false);
        wallLeftMenu->setEnabled(true);
        wallLeftMenu->setOpacity(255);
        schedule(TIDE_TIMER(Phase3::Next_Increment), 1);
        wallContainer->runAction(MoveTo::create(0.5, kWallPages[1]));
      } else if (wallPage == 1) {
        wallPage = 2;
        wallRightMenu->setEnabled(false);
        wallLeftMenu->setEnabled(true);
        wallRightMenu->setOpacity(100);
        wallLeftMenu->setOpacity(255);
        wallContainer->runAction(MoveTo::create(0.5, kWallPages[2]));
      }
      break;
    case kWallLeftTag:
      levelkit::playClip("tap button.mp3");
      // The way back mirrors this: 2 leads to 1, 1 leads to 0, and page 0 has no branch.
      if (wallPage == 2) {
        wallPage = 1;
        wallRightMenu->setEnabled(true);
        wallLeftMenu->setEnabled(false);
        wallRightMenu->setOpacity(255);
        wallContainer->runAction(MoveTo::create(0.5, kWallPages[1]));
        schedule(TIDE_TIMER(Phase3::Previous_Increment), 1);
      } else if (wallPage == 1) {
        wallPage = 0;
        wallLeftMenu->setEnabled(false);
        wallRightMenu->setEnabled(true);
        wallRightMenu->setOpacity(255);
        wallLeftMenu->setOpacity(100);
        wallContainer->runAction(MoveTo::create(0.5, kWallPages[0]));
      }
      break;
    default:
      break;
  }
}

void Phase3::Next_Increment(float) { wallRightMenu->setEnabled(true); }
void Phase3::Previous_Increment(float) { wallLeftMenu->setEnabled(true); }

// Each call builds a new panel and overwrites the wall pointers. moveBrush therefore clears
// crackLeftClean before calling, so its test for two clean cracks does not pass again on the next
// move.
void Phase3::wall_ChangeScroll() {
  // Job 4 counts as done when the panel opens, whether or not a colour is picked afterwards.
  phase3_work_done_pro[4] = true;
  wallPanelShown = true;
  levelkit::playClip("CHOOSE YOUR FAVORITE COLOR .mp3");
  // The panel starts at its outside position and slides in. Its buttons and swatch window are its
  // children, so they travel with it.
  wallPanel = levelkit::addSprite(this, "Phase1_panel.png", kWallPanelOut);
  wallPanel->setScale(1, 1);
  wallPanel->runAction(MoveTo::create(0.7, kWallPanelIn));
  auto onButton = [this](Ref* r) { menu_Action(r); };
  wallDoneMenu =
      loneButton(wallPanel, "Phase1_done.png", kWallDoneTag, kWallDone, onButton, &wallDoneItem);
  wallRightMenu = loneButton(wallPanel, "Phase1_right.png", kWallRightTag, kWallRight, onButton,
                             &wallRightItem);
  wallLeftMenu =
      loneButton(wallPanel, "phase2_left.png", kWallLeftTag, kWallLeft, onButton, &wallLeftItem);
  const levelkit::PanelWindow window = levelkit::addPanelWindow(wallPanel, kWallRow);
  wallContainer = window.container;
  wallScroll = window.view;
  std::vector<MenuItemImage*> swatches;
  wallMenu = levelkit::fillPanelWindow(
      window, kWallRow, [this](Ref* r) { wall_Action(r); }, swatches);
  for (int k = 1; k <= 8; ++k) {
    wallSwatch[k] = swatches[k];
    wallItems.push_back(swatches[k]);
  }
  wallMenu->setEnabled(true);
  const Size s = wallSwatch[1]->getContentSize();
  wallScroll->setContentSize(Size(s.width + 50, (s.height + 15) * 6));
  wallContainer->runAction(MoveTo::create(1, Vec2(0, 0)));
  wallRightMenu->setOpacity(255);
  wallLeftMenu->setOpacity(100);
  wallDoneItem->setScale(0.8f);
}

void Phase3::wall_Action(Ref* sender) {
  const int k = static_cast<Node*>(sender)->getTag();
  wallChoice = k;
  levelkit::playClip("color fill tap.mp3");
  wallSwatch[k]->runAction(
      Sequence::create({ScaleTo::create(0.3, 0.85f), ScaleTo::create(0.3, 1)}));
  // The flight starts at the last point the room's touch handlers stored.
  wallFlyer->setPosition(touchPoint);
  wallFlyer->setTexture(levelkit::numbered("Phase3_bg_bg0%d.png", k));
  // An earlier flight's actions would pull the flyer along with the new ones.
  wallFlyer->stopAllActions();
  // The 0.2 s wait and 0.8 s move end at 1.0 s, just when wall_TextureChange is due, so a change
  // to either time needs the other adjusted.
  wallFlyer->runAction(Sequence::create(
      {DelayTime::create(0.2),
       Spawn::create({MoveTo::create(0.8, kWallFlyerTarget), ScaleTo::create(0.5, 1)})}));
  // Swatches stay off until wall_TextureChange, which reads wallChoice late; a second tap in
  // between would change the colour under the first flight.
  wallMenu->setEnabled(false);
  scheduleOnce(TIDE_TIMER(Phase3::wall_TextureChange), 1);
}

void Phase3::wall_TextureChange(float) {
  // Scale 0 hides the flyer and lets the next flight grow from nothing.
  wallFlyer->setScale(0);
  levelkit::playClip("background change sparkle.mp3");
  praiseSoon();
  levelkit::addParticles(this, "ToolCompleteParticle.plist", kBurstWall, 10000);
  wallBackground->setTexture(levelkit::numbered("Phase3_bg_bg0%d.png", wallChoice));
  wallMenu->setEnabled(true);
}

void Phase3::wall_ColorTouchOff(float) {
  wallMenu->setEnabled(false);
  wallPanel->runAction(MoveTo::create(0.7, kWallPanelOut));
  wallContainer->runAction(MoveTo::create(0.7, kWallContainerOut));
  // With the flag cleared, later tools no longer schedule this slide.
  wallPanelShown = false;
}
