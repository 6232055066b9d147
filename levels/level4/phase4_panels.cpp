// Level 4: the cap and towel design panels. The set-up builds one (towel
// designs, off-screen, never shown); each opening removes it with everything in
// it and builds it again for its item, then slides it in.
#include <string>
#include <vector>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level4/phase4.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::numbered;
using levelkit::playClip;

namespace {

int tagOf(Ref* sender) {
  auto* n = dynamic_cast<Node*>(sender);
  return n ? n->getTag() : 0;
}

}  // namespace

void Phase4::buildDesignPanel(bool cap) {
  ImgDesignPanel = levelkit::addDesignSprite(this, "Phase1_panel.png", Vec2(-300, 131));

  auto button = [this](const char* file, int tag, Vec2 at, MenuItemImage*& item, Menu*& menu) {
    item = MenuItemImage::create(file, file, [this](Ref* s) { menu_Action(s); });
    item->setTag(tag);
    item->setScale(1);
    menu = Menu::create({item});
    menu->setPosition(at);
    ImgDesignPanel->addChild(menu);
  };
  button("Phase1_done.png", 102, Vec2(528, 179), btnPanelDone, menuPanelDone);
  button("Phase1_right.png", 100, Vec2(567, 100), btnPanelRight, menuPanelRight);
  button("Phase1_left.png", 101, Vec2(44, 99), btnPanelLeft, menuPanelLeft);

  designContainer = Layer::create();
  designScrollView = ScrollView::create(Size(430, 450), designContainer);
  ImgDesignPanel->addChild(designScrollView);

  std::vector<MenuItem*> designItems;
  for (int k = 1; k <= 8; ++k) {
    const std::string file = numbered(cap ? "Pannel_cap0%d.png" : "Pannel_towel0%d.png", k);
    MenuItem::Callback pick;
    if (cap)
      pick = [this](Ref* s) { cap_Action(s); };
    else
      pick = [this](Ref* s) { towel_Action(s); };
    btnDesign[k] = MenuItemImage::create(file, file, pick);
    btnDesign[k]->setTag(k);
    designItems.push_back(btnDesign[k]);
  }
  menuDesigns = MenuTouchDown::createWithArray(designItems);
  menuDesigns->alignItemsHorizontallyWithPadding(30);
  menuDesigns->setPosition(590, 200);
  designContainer->setPosition(-1000, 0);
  designContainer->addChild(menuDesigns);

  const Size item = btnDesign[1]->getContentSize();
  designScrollView->setContentSize(Size(item.width + 50, (item.height + 15) * 6));
  designScrollView->setViewSize(Size(430, 450));
  designScrollView->setPosition(100, -100);
  designScrollView->setTouchEnabled(false);
}

void Phase4::cap_ScrollEntry(float) { openDesignPanel(2); }
void Phase4::towel_ScrollEntry(float) { openDesignPanel(8); }

void Phase4::openDesignPanel(int tool) {
  shrinkIcon(tool);
  removeChild(ImgDesignPanel, true);
  buildDesignPanel(tool == 2);
  ImgDesignPanel->runAction(MoveTo::create(0.5, levelkit::phoneAt(518, 131)));
  designContainer->runAction(MoveTo::create(1, Vec2(0, 0)));
  menuPanelRight->setOpacity(255);
  menuPanelLeft->setOpacity(100);
  btnPanelDone->setScale(0.8f);
  // Every opening starts on the first page.
  panelPage = 0;
}

// The bubble goes when every wanted item's icon has gone.
void Phase4::towel_DoneAction(float) {
  for (int i = 1; i <= toolCount; ++i)
    if (ImgHintTool[iconSlot(i)]->getScaleX() != 0) return;
  ImgThoughtBubble->setScale(0);
}

void Phase4::menu_Action(Ref* sender) {
  const int tag = tagOf(sender);
  auto page = [this](int to, float x, uint8_t right, uint8_t left) {
    playClip("Other button.mp3");
    panelPage = to;
    menuPanelRight->setOpacity(right);
    menuPanelLeft->setOpacity(left);
    designContainer->runAction(MoveTo::create(0.5, Vec2(x, 0)));
  };
  if (tag == 100) {
    if (menuPanelRight->getOpacity() != 255) return;
    if (panelPage == 0)
      page(1, -450, 255, 255);
    else if (panelPage == 1)
      page(2, -770, 100, 255);
    else
      playClip("Other button.mp3");
  } else if (tag == 101) {
    if (menuPanelLeft->getOpacity() != 255) return;
    if (panelPage == 2)
      page(1, -450, 255, 255);
    else if (panelPage == 1)
      page(0, 0, 255, 100);
    else
      playClip("Other button.mp3");
  } else if (tag == 102) {
    playClip("Other button.mp3");
    levelkit::giveAnimation(characterSkeleton, "Ideal_Down_around_EB_Normal", false);
    ImgDesignPanel->runAction(MoveTo::create(0.5, Vec2(-300, 131)));
    designContainer->runAction(MoveTo::create(0.5, Vec2(-300, 0)));
    scheduleOnce(TIDE_TIMER(Phase4::check_Complete), 1);
  }
}

void Phase4::cap_Action(Ref* sender) { pickDesign(sender, true); }
void Phase4::towel_Action(Ref* sender) { pickDesign(sender, false); }

void Phase4::pickDesign(Ref* sender, bool cap) {
  characterSkeleton->clearTracks();
  characterSkeleton->setAnimation(1, "Ideal_Down_around_EB_Normal", false);
  playClip("tap button.mp3");
  const int design = tagOf(sender);
  (cap ? capDesign : towelDesign) = design;
  for (int k = 1; k <= 8; ++k) btnDesign[k]->stopAllActions();
  if (auto* chosen = dynamic_cast<Node*>(sender))
    chosen->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.7, 0.9f), ScaleTo::create(0.7, 1)})));
  Sprite* preview = cap ? ImgCapPreview : ImgTowelPreview;
  preview->setPosition(touchPoint);
  // The cap preview shows the first girl's series for every child.
  preview->setTexture(numbered(cap ? "girl01-cap0%d.png" : "Ph4_Char_towel0%d.png", design));
  preview->stopAllActions();
  preview->runAction(Sequence::create(
      {DelayTime::create(0.5),
       Spawn::create({MoveTo::create(0.8, cap ? Vec2(495, 643) : Vec2(469, 452)),
                      ScaleTo::create(0.5, POSX(), POSY())})}));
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
  ImgDesignPanel->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0, 0)}));
  capPanelOpen = towelPanelOpen = false;
  scheduleOnce(TIDE_TIMER(Phase4::cap_towel_TouchOn), 1);
}

void Phase4::cap_towel_TouchOn(float) { capPanelOpen = towelPanelOpen = true; }
