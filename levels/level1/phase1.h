#pragma once
// Level 1, the pool area. Five stages, always in this order:
//   A  garbage into the dustbin and towels into the laundry basket;
//   B  chairs onto their outlines;
//   C  umbrellas tapped open and given designs from the sliding panel;
//   D  pool toys onto their markers;
//   E  the four children served a drink, a sun spray and a towel.
// The whole play runs through three touch handlers and a block of progress
// flags. The order of the hit tests, of the drag flags and of the progress
// chain carries behaviour, so it is kept exactly as written in the handlers.
// Groups of like nodes are numbered from 1 (index 0 is unused).
#include "core/scene.h"
#include "core/types.h"
#include "toolkit/design_panel.h"
#include "toolkit/drag_target.h"

namespace tide {
class Action;
class Event;
class KeyboardListener;
class Menu;
class MenuItem;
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

class Phase1 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static Phase1* create();
  // A new scene holding a new level; an empty scene (and a log line) when the
  // level cannot be made.
  static tide::Scene* scene();
  // The layout of the open panel: umbrella designs, or towel designs.
  static const levelkit::PanelLayout& umbrellaPanelLayout();
  static const levelkit::PanelLayout& towelPanelLayout();

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- intro, ambience, back key --------------------------------------------
  void welcome_Sound(float dt = 0);
  void sun_Expression(float dt = 0);
  void key_back_stop(float dt = 0);
  void FlipAnimationTrue();
  void FlipAnimationFalse();
  void FlipAnimationPinkTrue();
  void FlipAnimationPinkFalse();
  void FlipAnimationBlueTrue();
  void FlipAnimationBlueFalse();

  // ---- stage hand-offs ----------------------------------------------------------
  void chair_Action(float dt = 0);
  void toy_Action(float dt = 0);
  void phase_Complete(float dt = 0);
  void basket_Effect();
  void dustbin_Effect();

  // ---- design panels ------------------------------------------------------------
  void scroll_Entry();
  void scroll1_Entry();
  void scroll2_Entry();
  void scroll3_Entry();
  void towel_ScrollEntry(float dt = 0);
  void scroll_Exit();
  void menu_Action1(tide::Ref* sender);
  void umbrella1_Action(tide::Ref* sender);
  void umbrella2_Action(tide::Ref* sender);
  void umbrella3_Action(tide::Ref* sender);
  void umbrella4_Action(tide::Ref* sender);
  void umbrella1_textureChange(float dt = 0);
  void umbrella2_textureChange(float dt = 0);
  void umbrella3_textureChange(float dt = 0);
  void umbrella4_textureChange(float dt = 0);
  void towel_Action(tide::Ref* sender);
  void towel_TextureChange(float dt = 0);

  // ---- children ---------------------------------------------------------------------
  void girl1_Expression(float dt = 0);
  void boy_Expression(float dt = 0);
  void girl2_Expression(float dt = 0);
  void boy2_Expression(float dt = 0);
  void girl1_SadExression(float dt = 0);
  void boy1_SadExression(float dt = 0);
  void girl2_SadExression(float dt = 0);
  void boy2_SadExression(float dt = 0);
  void Char1_drinkEnd_Action(float dt = 0);
  void Char2_drinkEnd_Action(float dt = 0);
  void Char3_drinkEnd_Action(float dt = 0);
  void Char4_drinkEnd_Action(float dt = 0);
  void spray_EndAction(float dt = 0);
  void Appreciation(float dt = 0);

  // ---- hints ----------------------------------------------------------------------------
  void idle_ObjectEffect(float dt = 0);
  void hint_Action(float dt = 0);
  void hint_chair1Action(float dt = 0);
  void hint_chair2Action(float dt = 0);
  void hint_chair3Action(float dt = 0);
  void hint_chair4Action(float dt = 0);

  // ---- listeners and overlays -------------------------------------------------
  tide::KeyboardListener* keyboardListener = nullptr;
  HintAnimation* hintAnimation = nullptr;
  SettingPanel* settingPanel = nullptr;
  ParticleSetup* particleSetup = nullptr;

  // ---- scenery -----------------------------------------------------------------------
  tide::Sprite* backgroundPart2 = nullptr;
  AnimatedSkeleton* sun = nullptr;
  tide::Sprite* cloud[7] = {};
  tide::Sprite* bird[4] = {};
  tide::Sprite* grass[3] = {};
  tide::Sprite* tree[8] = {};
  tide::Sprite* topGrass = nullptr;
  tide::Sprite* backgroundPart1 = nullptr;
  tide::Sprite* pool = nullptr;
  tide::Sprite* poolWater = nullptr;
  tide::Sprite* wave[6] = {};
  tide::Sprite* stair = nullptr;
  tide::Sprite* jumpingBoard = nullptr;
  tide::Sprite* frontGrass[3] = {};
  AnimatedSkeleton* butterfly1 = nullptr;
  AnimatedSkeleton* butterfly2 = nullptr;
  AnimatedSkeleton* butterfly3 = nullptr;

  // ---- the children (1 girl1, 2 boy1, 3 girl2, 4 boy2) -----------------------------
  AnimatedSkeleton* girl1 = nullptr;
  AnimatedSkeleton* boy1 = nullptr;
  AnimatedSkeleton* girl2 = nullptr;
  AnimatedSkeleton* boy2 = nullptr;
  SkeletonSprite* kidTowel[5] = {};

  // ---- task objects, group 1 (before the children) ---------------------------
  tide::Sprite* umbrellaShadow[5] = {};
  tide::Sprite* chairHint[5] = {};
  tide::Sprite* umbrella[5] = {};
  tide::Sprite* chair[5] = {};
  tide::Sprite* moveChair[5] = {};

  // ---- task objects, group 2 (after the children) ------------------------------
  tide::Sprite* movableTool[4] = {};
  tide::ParticleSystem* sprayParticle = nullptr;
  tide::Sprite* drinkGlass = nullptr;
  tide::Sprite* basketBack = nullptr;
  tide::Sprite* towel[5] = {};
  tide::Sprite* basketTowel[5] = {};
  tide::Sprite* basketFront = nullptr;
  tide::Sprite* dustbinBack = nullptr;
  tide::Sprite* binGarbage[6] = {};
  tide::Sprite* dustbinFront = nullptr;
  tide::Sprite* garbage[6] = {};
  tide::Sprite* moveGarbage[6] = {};  // 2..5; there is no piece-1 copy
  tide::Sprite* basketMarker = nullptr;
  tide::Sprite* dustbinMarker = nullptr;
  tide::Sprite* umbrellaArrow[5] = {};
  // The design panel (rebuilt at each opening), paged through by the arrows;
  // the members below name its parts.
  levelkit::DesignPanel panel;
  tide::Sprite* designPanel = nullptr;  // the board
  tide::MenuItemImage*& doneButton = panel.done.item;
  tide::Menu*& doneMenu = panel.done.menu;
  tide::MenuItemImage*& rightButton = panel.forward.item;
  tide::Menu*& rightMenu = panel.forward.menu;
  tide::MenuItemImage*& leftButton = panel.back.item;
  tide::Menu*& leftMenu = panel.back.menu;
  tide::ScrollView*& designScroll = panel.window.view;
  tide::Layer*& designContainer = panel.window.container;
  MenuTouchDown*& designMenu = panel.menu;
  tide::MenuItemImage* umbrellaDesign[9] = {};  // the panel's items by tag
  tide::Sprite* moveUmbrella = nullptr;
  tide::Sprite* toyHint[4] = {};
  tide::Sprite* panelToy[4] = {};
  tide::Sprite* movableToy[4] = {};
  tide::Sprite* useToy[4] = {};
  tide::Sprite* toolPanel = nullptr;
  tide::Sprite* kidArrow[9] = {};
  tide::Sprite* panelTool[4] = {};
  tide::Sprite* moveTowel = nullptr;
  tide::Sprite* intersectImage = nullptr;
  tide::Sprite* pointerHand = nullptr;

  // ---- drag model -----------------------------------------------------------------------
  tide::Vec2 touchPoint;      // the latest touch in the layer's space
  tide::Vec2 toolPanelPoint;  // the same touch in `toolPanel`'s space

  // ---- progress flags ------------------------------------------------------------------
  // Each draggable object's held / goes-home pair.
  levelkit::DragFlags towelFlags[5];
  levelkit::DragFlags garbageFlags[6];
  levelkit::DragFlags chairFlags[5];
  levelkit::DragFlags toyFlags[4];
  levelkit::DragFlags sprayFlags;
  levelkit::DragFlags drinkFlags;
  levelkit::DragFlags towelToolFlags;
  bool garbageDone[6] = {};
  bool dustbinDone = false;
  bool basketDone = false;
  bool chairReady[5] = {};
  bool chairDone[5] = {};
  bool umbrellaReady[5] = {};
  int umbrellaTaps[5] = {};
  bool umbrellaOpened[5] = {};
  bool toyDone[4] = {};
  bool sprayToolReady = false;
  bool drinkToolReady = false;
  bool towelToolReady = false;
  bool childDrinking[5] = {};
  bool drinkPending[5] = {};
  bool towelChild[5] = {};
  bool sprayGiven[5] = {};
  bool drinkGiven[5] = {};
  bool towelGiven[5] = {};
  bool levelDone = false;
  int sadMode = 0;
  bool towelMode = false;
  int chosenUmbrellaDesign = 0;
  int chosenTowelDesign = 0;

  // Child k = 1..4.
  AnimatedSkeleton* child(int k) const;

 private:
  // The set-up's build steps, in their order.
  void buildLevelShape();
  void buildSky();
  void buildPool();
  void buildTaskObjectsBeforeChildren();
  void buildChildren();
  void buildServingTools();
  void buildContainers();
  void buildPanelAndToys();
  void buildToolBar();
  void buildFrontGrassAndButterflies();
  void buildLevelEnd();

  void convertTouch(tide::Touch* touch);
  // The progress chain of a release that sent nothing home: the first link that matches runs.
  void progressChain();
  void sendToolBack(int tool);
  void childrenArrive();
  // A placed toy's (or its marker's) endless motion; toy 2 sways over `sway` seconds.
  tide::Action* toyMotion(int k, double sway) const;
  // The clean-up hint i (kCleanUpHints) and the chair hint k (kChairHints).
  void showCleanUpHint(int i);
  void showChairHint(int k);
  // The clean-up pieces in their hint order: garbage 5, 1, 2, 3, 4, towels 1, 4, 2, 3.
  tide::Sprite* cleanUpPiece(int i) const;
  // The panel's buttons, clipped scroll and eight design items (umbrella
  // designs for umbrella 1..4, or towel designs when `towel`).
  void buildDesignPanelContents(bool towel, int umbrellaNumber);
  // 0: the towel panel.
  void openDesignPanel(int umbrellaNumber);
  // Umbrella k's panel through its scroll entry.
  void openUmbrellaPanel(int k);
  void chooseUmbrellaDesign(int umbrellaNumber, tide::Ref* sender);
  void umbrellaLanding(int umbrellaNumber);
  void umbrellaTap(int k);
  void chairHintStep(int k);
  void idleExpression(int k);
  void sadExpression(int k);
  void drinkEnd(int k);
  void cheer(int k);
  bool childIsGirl(int k) const { return k == 1 || k == 3; }
  void dropTowel(int k);
  void dropGarbage(int k);
  void dropChair(int k);
  void dropToy(int k);
  void dropDrink();
  void dropSpray();
  void dropTowelTool();
};
