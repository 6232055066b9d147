// Level 4: the cap and towel design panels. The set-up builds one (towel
// designs, off-screen, never shown); each opening removes it with everything in
// it and builds it again for its item, then slides it in.
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "gfx/scroll_view.h"
#include "levels/level4/phase4.h"
#include "toolkit/design_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::numbered;
using levelkit::playClip;
using levelkit::tagOf;

namespace {

// The panel's layout; the cap's differs only in its designs.
levelkit::PanelLayout panelLayout(const char* designs) {
  levelkit::PanelLayout l;
  l.itemPattern = designs;
  // pickDesign and buildDesignPanel both use eight as well, and btnDesign is filled from index 1
  // to 8, so a different count has to change in all three places.
  l.items = 8;
  l.gap = 30;
  l.menuAt = Vec2(590, 200);
  l.window = Size(430, 450);
  l.windowAt = Vec2(100, -100);
  l.containerFrom = Vec2(-1000, 0);
  // The second value of each button is the tag menu_Action branches on: 102 closes the panel, 100
  // goes forward, 101 goes back. Change a tag here and there together, or the button does nothing.
  l.done = {"Phase1_done.png", 102, Vec2(528, 179), 1};
  l.forward = {"Phase1_right.png", 100, Vec2(567, 100), 1};
  l.back = {"Phase1_left.png", 101, Vec2(44, 99), 1};
  // Behind the 430-wide window: designs 1 to 3, 4 to 6, then 6 (cut) to 8.
  l.pages = {Vec2(0, 0), Vec2(-450, 0), Vec2(-770, 0)};
  l.pageSeconds = 0.5f;
  // The same opacity that openDesignPanel gives the back arrow, so an arrow dimmed at opening
  // looks like one dimmed while paging.
  l.dimmed = 100;
  return l;
}

}  // namespace

// Makes a new panel at its off-screen place and points the scene's panel members at the new parts.
// It does not remove an earlier panel; openDesignPanel does that first.
void Phase4::buildDesignPanel(bool cap) {
  static const levelkit::PanelLayout kTowelPanel = panelLayout("Pannel_towel0%d.png");
  static const levelkit::PanelLayout kCapPanel = panelLayout("Pannel_cap0%d.png");
  ImgDesignPanel = levelkit::addDesignSprite(this, "Phase1_panel.png", Vec2(-300, 131));
  MenuItem::Callback pick;
  if (cap)
    pick = [this](Ref* s) { cap_Action(s); };
  else
    pick = [this](Ref* s) { towel_Action(s); };
  designPanel = levelkit::buildDesignPanel(ImgDesignPanel, cap ? kCapPanel : kTowelPanel, pick,
                                           [this](Ref* s) { menu_Action(s); });
  // These members are only shortcuts into designPanel. Each rebuild must refresh them all, because
  // the previous ones refer to nodes of the panel that was removed.
  btnPanelDone = designPanel.done.item;
  menuPanelDone = designPanel.done.menu;
  btnPanelRight = designPanel.forward.item;
  menuPanelRight = designPanel.forward.menu;
  btnPanelLeft = designPanel.back.item;
  menuPanelLeft = designPanel.back.menu;
  for (int k = 1; k <= 8; ++k) btnDesign[k] = designPanel.items[k];
  menuDesigns = designPanel.menu;
  designContainer = designPanel.window.container;
  designScrollView = designPanel.window.view;
  // The size comes from the first design, so the items must exist by now. A design of 100 by 120,
  // for example, gives 150 wide and (120 + 15) * 6 = 810 high.
  const Size item = btnDesign[1]->getContentSize();
  designScrollView->setContentSize(Size(item.width + 50, (item.height + 15) * 6));
}

void Phase4::cap_ScrollEntry(float) { openDesignPanel(2); }
void Phase4::towel_ScrollEntry(float) { openDesignPanel(8); }

// Tool 2 opens the caps; any other number gives the towels, though the callers pass only 2 and 8.
void Phase4::openDesignPanel(int tool) {
  shrinkIcon(tool);
  // Removal has to come before the build, which overwrites ImgDesignPanel: the other way round the
  // new panel would go and the old one stay. The new sprite also sheds the zero scale
  // cap_towel_TouchOff leaves behind.
  removeChild(ImgDesignPanel, true);
  buildDesignPanel(tool == 2);
  ImgDesignPanel->runAction(MoveTo::create(0.5, levelkit::phoneAt(518, 131)));
  designContainer->runAction(MoveTo::create(1, Vec2(0, 0)));
  // Matches page 0, where there is a page ahead but none behind.
  menuPanelRight->setOpacity(255);
  menuPanelLeft->setOpacity(100);
  btnPanelDone->setScale(0.8f);
  // Every opening starts on the first page.
  designPanel.page = 0;
}

// The bubble goes when every wanted item's icon has gone.
void Phase4::towel_DoneAction(float) {
  // An icon counts as gone once its x scale is 0; a single one left keeps the bubble up. With
  // toolCount at 0 the loop is skipped and the bubble goes at once.
  for (int i = 1; i <= toolCount; ++i)
    if (ImgHintTool[iconSlot(i)]->getScaleX() != 0) return;
  ImgThoughtBubble->setScale(0);
}

void Phase4::menu_Action(Ref* sender) {
  const int tag = tagOf(sender);
  if (tag == 100) {
    // A dimmed arrow ignores the tap before the click sounds, so paging cannot run past the last
    // page.
    if (!designPanel.forwardBright()) return;
    playClip("Other button.mp3");
    designPanel.next();
  } else if (tag == 101) {
    if (!designPanel.backBright()) return;
    playClip("Other button.mp3");
    designPanel.previous();
  } else if (tag == 102) {
    playClip("Other button.mp3");
    levelkit::giveAnimation(characterSkeleton, "Ideal_Down_around_EB_Normal", false);
    // The panel is only moved away, not removed; it waits off-screen until the next opening
    // replaces it. The completion check follows at one second, after both half-second slides.
    ImgDesignPanel->runAction(MoveTo::create(0.5, Vec2(-300, 131)));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
  }
}

void Phase4::cap_Action(Ref* sender) { pickDesign(sender, true); }
void Phase4::towel_Action(Ref* sender) { pickDesign(sender, false); }

// Stores the tapped design's number and leaves the change itself to applyDesign a second later.
// That reads the member when it runs, so the latest pick of that kind is the one worn.
void Phase4::pickDesign(Ref* sender, bool cap) {
  characterSkeleton->clearTracks();
  characterSkeleton->setAnimation(1, "Ideal_Down_around_EB_Normal", false);
  playClip("tap button.mp3");
  const int design = tagOf(sender);
  (cap ? capDesign : towelDesign) = design;
  levelkit::breatheChosen(btnDesign, 8, design);
  // The cap preview shows the first girl's series for every child.
  levelkit::flyCopy(cap ? ImgCapPreview : ImgTowelPreview, touchPoint,
                    numbered(cap ? "girl01-cap0%d.png" : "Ph4_Char_towel0%d.png", design), 0.8,
                    cap ? Vec2(495, 643) : Vec2(469, 452), 0.5);
  if (cap)
    scheduleOnce(TIDE_TIMER(Phase4::cap_TextureChange), 1);
  else
    scheduleOnce(TIDE_TIMER(Phase4::towel_TextureChange), 1);
}

void Phase4::cap_TextureChange(float) { applyDesign(true); }
void Phase4::towel_TextureChange(float) { applyDesign(false); }

void Phase4::applyDesign(bool cap) {
  characterSkeleton->clearTracks();
  characterSkeleton->setAnimation(1, cap ? "Lookaround_Up_Happy" : "Ideal_Left_around_EB_Normal",
                                  false);
  scheduleOnce(TIDE_TIMER(Phase4::Appreciation), 0.1f);
  playClip("object selection sticker.mp3");
  // Each application's burst stays in the scene (one per pick, so bounded by taps).
  if (ParticleSystem* burst = ParticleSystem::create("ToolCompleteParticle.plist")) {
    burst->setScale(1);
    burst->setPosition(cap ? Vec2(498, 660) : Vec2(541, 466));
    addChild(burst, 10000);
  }
  (cap ? ImgCapPreview : ImgTowelPreview)->setScale(0);
  // Caps have a series per child, indexed by character in the same order as kChildren in the
  // set-up; entry 0 only fills the gap. Character 3 with design 5 wears boy02-cap05.png. Towels
  // share one series.
  if (cap) {
    static const char* const kSeries[7] = {"",
                                           "girl01-cap0%d.png",
                                           "girl02-cap0%d.png",
                                           "boy02-cap0%d.png",
                                           "girl03-cap0%d.png",
                                           "boy01-cap0%d.png",
                                           "girl04-cap0%d.png"};
    ImgWornCap->setTexture(numbered(kSeries[character], capDesign));
  } else {
    ImgWornTowel->setTexture(numbered("Ph4_Char_towel0%d.png", towelDesign));
  }
}

// Picking up another item while a panel is open closes it; both panel flags
// come back a second later, whichever panel it was.
void Phase4::cap_towel_TouchOff(float) {
  ImgDesignPanel->runAction(MoveTo::create(0.5, Vec2(-500, 131)));
  designContainer->runAction(MoveTo::create(0.5, Vec2(-500, 0)));
  // The panel shrinks to nothing only after the half-second slide has ended. From then on
  // pickTube, which compares the panel's scale with DesignMean(), no longer sees a panel to close.
  ImgDesignPanel->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
  // While both flags are false closePanelOnPick returns at once, so further picks in this second
  // do not start another closing.
  capPanelOpen = towelPanelOpen = false;
  scheduleOnce(TIDE_TIMER(Phase4::cap_towel_TouchOn), 1);
}

void Phase4::cap_towel_TouchOn(float) { capPanelOpen = towelPanelOpen = true; }
