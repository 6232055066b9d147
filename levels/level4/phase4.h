#pragma once
// Level 4, six children getting ready for the pool. One scene instance per
// child: the set-up builds the pool side for child `character` + 1 (Girl_01,
// Girl_02, Boy_02, Girl_03, Boy_01, Girl_04), draws what the child wants, and the
// play lets the player drag those items from the two shelves onto the child.
// Some items take extra steps: a tube is pumped up at the gas machine, the
// water gun is filled under the tap, sun cream is sprayed on stroke by stroke,
// the cap and the towel each open a panel of eight designs. When every icon in
// the thought bubble has shrunk the child walks off and `navigate` builds the
// next child.
//
// Items are named by their tool number everywhere (request, icons, arrows):
//   1 tube 03, 2 cap, 3 bucket, 4 sun spray, 5 water gun, 6 tube 01,
//   7 basketball, 8 towel, 9 mask, 10 flippers, 11 tube 02.
// Node lists are indexed from 1; element 0 is never set or read.
//
// Files: phase4.cpp (class, rotation, intro timers, back key), phase4_setup.cpp
// (the child's scene), phase4_touch.cpp (touch-down and touch-up),
// phase4_items.cpp (the drags and the items' timer steps), phase4_panels.cpp
// (the cap and towel design panels), phase4_completion.cpp (moods, voices,
// icon pops, completion).
#include "core/scene.h"
#include "core/types.h"
#include "levels/level4/level4_globals.h"
#include "toolkit/design_panel.h"

namespace tide {
class Event;
class KeyboardListener;
class Label;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class ScrollView;
class Sprite;
class Touch;
}  // namespace tide

class AnimatedSkeleton;
class HintAnimation;
class MenuTouchDown;
class ParticleSetup;
class SettingPanel;
class SkeletonSprite;


class Phase4 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static Phase4* create();
  // A new scene holding a new level; an empty scene (and a log line) when the
  // level cannot be made.
  static tide::Scene* scene();
  // The next child (after child 6 child 1 again, with drawn requests from then on).
  void navigate(float dt = 0);

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- intro, hints, back key, butterflies -------------------------------------
  void key_back_stop(float dt = 0);
  void hint_Action(float dt = 0);
  void rand_Hint(float dt = 0);
  void welcome_Sound(float dt = 0);
  void FlipAnimationTrue();
  void FlipAnimationFalse();
  void FlipAnimationPinkTrue();
  void FlipAnimationPinkFalse();
  void FlipAnimationBlueTrue();
  void FlipAnimationBlueFalse();

  // ---- moods and voices ---------------------------------------------------------
  void Expression(float dt = 0);
  void sad_Expression(float dt = 0);
  void Appreciation(float dt = 0);
  void wrong_Sound(float dt = 0);
  void changevalues();

  // ---- item steps ---------------------------------------------------------------
  void tube_Hold(float dt = 0);
  void tube1_Ready(float dt = 0);
  void tube1_Action(float dt = 0);
  void tube_Update(float dt = 0);
  void spray_EndAction(float dt = 0);
  void tap_OffSelect(float dt = 0);
  void mask_Action(float dt = 0);

  // ---- design panels --------------------------------------------------------------
  void cap_ScrollEntry(float dt = 0);
  void towel_ScrollEntry(float dt = 0);
  void towel_DoneAction(float dt = 0);
  void cap_towel_TouchOff(float dt = 0);
  void cap_towel_TouchOn(float dt = 0);
  void menu_Action(tide::Ref* sender);
  void cap_Action(tide::Ref* sender);
  void towel_Action(tide::Ref* sender);
  void cap_TextureChange(float dt = 0);
  void towel_TextureChange(float dt = 0);

  // ---- completion ---------------------------------------------------------------
  void hint_Particle(float dt = 0);
  void check_Complete(float dt = 0);
  void phase_Complete(float dt = 0);

  // ---- listeners and overlays -------------------------------------------------
  HintAnimation* hintAnimation = nullptr;
  ParticleSetup* particleSetup = nullptr;
  SettingPanel* settingPanel = nullptr;
  tide::KeyboardListener* keyboardListener = nullptr;

  // ---- scenery and the child ------------------------------------------------------
  tide::Sprite* ImgBackground = nullptr;
  AnimatedSkeleton* butterflyOrange = nullptr;  // child 1 only
  AnimatedSkeleton* butterflyPink = nullptr;
  AnimatedSkeleton* butterflyBlue = nullptr;
  tide::Sprite* ImgCarpet = nullptr;
  AnimatedSkeleton* characterSkeleton = nullptr;
  SkeletonSprite* ImgShadow = nullptr;
  tide::Sprite* ImgSprayTarget = nullptr;  // never drawn; its box is the spray's target
  tide::Sprite* ImgCream = nullptr;
  tide::ParticleSystem* tapWaterParticle = nullptr;
  tide::Sprite* ImgTap = nullptr;

  // ---- shelves ----------------------------------------------------------------------
  tide::Sprite* ImgPanelR = nullptr;
  tide::Sprite* ImgGasMachine = nullptr;
  tide::Sprite* ImgPanelL = nullptr;
  // The eleven shelf items by tool number.
  tide::Sprite* shelfItem[12] = {};

  // ---- request and thought bubble ---------------------------------------------------
  tide::Sprite* ImgThoughtBubble = nullptr;
  tide::Sprite* ImgHintTool[12] = {};  // by icon slot; only the shape's slots are made
  int randShape = 0;
  int requestShape = 0;
  int randTool = 0;
  int rand_ValStore[5] = {};  // 1..toolCount: the wanted tool numbers
  int toolCount = 0;

  // ---- worn items ---------------------------------------------------------------------
  SkeletonSprite* ImgWornTube03 = nullptr;
  SkeletonSprite* ImgWornTube02 = nullptr;
  SkeletonSprite* ImgWornTube01 = nullptr;
  SkeletonSprite* ImgWornBucket = nullptr;
  SkeletonSprite* ImgWornBall = nullptr;
  SkeletonSprite* ImgWornCap = nullptr;
  SkeletonSprite* ImgWornFlipperR = nullptr;
  SkeletonSprite* ImgWornFlipperL = nullptr;
  SkeletonSprite* ImgWornTowel = nullptr;
  SkeletonSprite* ImgWornMask01 = nullptr;
  tide::ParticleSystem* bubbleParticle = nullptr;
  SkeletonSprite* ImgWornMask02 = nullptr;
  tide::Sprite* ImgCapPreview = nullptr;
  tide::Sprite* ImgTowelPreview = nullptr;

  // ---- drop arrows: 1..11 by tool number, 12 the filled gun at the child, 13 the pump
  tide::Sprite* ImgArrow[14] = {};

  // ---- design panel ---------------------------------------------------------------------
  tide::Sprite* ImgDesignPanel = nullptr;
  tide::MenuItemImage* btnPanelDone = nullptr;
  tide::Menu* menuPanelDone = nullptr;
  tide::MenuItemImage* btnPanelRight = nullptr;
  tide::Menu* menuPanelRight = nullptr;
  tide::MenuItemImage* btnPanelLeft = nullptr;
  tide::Menu* menuPanelLeft = nullptr;
  tide::MenuItemImage* btnDesign[9] = {};
  MenuTouchDown* menuDesigns = nullptr;
  tide::Layer* designContainer = nullptr;
  tide::ScrollView* designScrollView = nullptr;
  levelkit::DesignPanel designPanel;  // the panel's parts and its page (0..2)

  // ---- tap, drag copies, pump label, drops ------------------------------------------------
  tide::Sprite* ImgTapDummy = nullptr;   // never drawn; its box is the tap's touch area
  tide::Sprite* ImgUsedTool[11] = {};    // 1 gun, 2 flippers, 3 towel, 4 bucket, 5 spray,
                                         // 6 mask, 7 ball, 8 tube 03, 9 tube 01, 10 tube 02
  tide::ParticleSystem* sprayParticle = nullptr;
  tide::Label* lblHoldIt = nullptr;
  tide::Sprite* ImgWaterDrop[8] = {};
  tide::Vec2 dropHomes[20];
  tide::Sprite* ImgTapHand = nullptr;

  // ---- play state ------------------------------------------------------------------------
  tide::Vec2 touchPoint;       // the latest touch in the layer's space
  int toolState[12] = {};      // by shelf slot: 1 not wanted, 2 wanted and picked up
  int creamOpacity = 0;
  bool spraySoundOn = false;   // the looping spray clip plays
  int spraySoundStarted = 0;   // this drag has started the spray clip
  int spraySoundId = -1;
  int isSad = 0;
  int wrongLock = 0;
  int capDesign = 0;
  int towelDesign = 0;
  int iconPopped[12] = {};
  // Per item by tool number (the tubes use the tube flags below): held, sent home
  // on release, applied to this child. For the gun, `applied` is "stands under
  // the tap"; its second road has flags of its own.
  bool dragging[12] = {};
  bool goesHome[12] = {};
  bool applied[12] = {};
  bool capPanelOpen = false;
  bool towelPanelOpen = false;
  // Water gun and tap.
  int tapState = 0;            // 0 the water is off, 1 the running water may be turned off
  bool tapReady = false;       // the gun stands under the tap: the tap may be turned
  bool gunFilled = false;      // the filled gun under the tap may be taken
  bool gunToChildDragging = false;
  bool gunToChildGoesHome = false;
  bool gunFilledAtHome = false;
  bool gunTapStageDone = false;
  // Tubes: the last one taken (1, 11 or 6) and its road.
  int tubeTaken = 0;
  // The tube let go at the nozzle, flying off until `tube1_Action` brings it back
  // (another tube may be taken meanwhile).
  int tubeFlying = 0;
  bool tubeDragging = false;
  bool tubeGoesHome = false;
  bool tubePumped = false;
  bool tubeDone = false;

  // Child 1..6's first-cycle flag: its request is drawn once it is set.
  static bool firstCycleDone(int child);
  // Tool number -> its `toolState` slot, its drag copy (0 for the cap), its home.
  static int stateSlot(int tool);
  static int copyIndex(int tool);
  static tide::Vec2 home(int tool);
  // The icon slot of wanted item i.
  int iconSlot(int i) const;
  bool wants(int tool) const;
  bool isBoy() const;

 private:
  void convertTouch(tide::Touch* touch);
  // Set-up steps, in their order.
  void buildScenery();
  void buildButterflies();
  void buildShelves();
  void drawRequest();
  void buildWornItems();
  void buildArrows();
  void buildDesignPanel(bool cap);
  void buildTapAndDrops();
  // Touch-down.
  bool pickPanelItem(int tool);
  void pickTube(int tool);
  void turnTap();
  void takeFilledGun(bool fromTap);
  void answerPick(int tool, const char* look);
  void closePanelOnPick(float delay);
  // Touch-move.
  void dragStep(int tool, float offsetY);
  bool dropTest(tide::Node* copy, tide::Node* target) const;
  void moveItem(int tool);
  void applyItem(int tool);
  void moveGunToTap();
  void moveGunToChild();
  void moveSpray();
  void moveTube();
  // Touch-up.
  void sendHome(int tool);
  void releaseTube();
  // Shared steps.
  void reaction(const char* animation, bool happyAfter);
  void shrinkIcon(int tool);
  void parkCopy(int tool);
  void backOnShelf(int tool);
  void tubeCopyPicture(int tool, int stage);
  SkeletonSprite* wornTube(int tool) const;
  void openDesignPanel(int tool);
  void pickDesign(tide::Ref* sender, bool cap);
  void applyDesign(bool cap);
};
