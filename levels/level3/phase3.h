#pragma once
// Level 3, the hotel room. Six repairs in any order, each started from a tool
// button on the panel at the right edge:
//   1 hammer   the front and back part of the bed      (in the room)
//   2 bulb     either bulb, then the wire popup       (phase_3_wire_part)
//   3 gas      the air conditioner's inlet, timed fill (in the room)
//   4 brush    the two wall cracks, then a wall colour (in the room)
//   5 glass    the broken window, then the glass popup (phase3_window_part)
//   6 photo    the broken frame, then the paint popup  (phase3_paint_view)
// The room runs on one touch listener and a block of flags; the order of the
// hit tests and of the drag blocks carries behaviour and is kept as written.
// Tools are numbered 1..6 as above (index 0 unused).
#include <vector>

#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class KeyboardListener;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class ScrollView;
class Sprite;
class Touch;
}  // namespace tide

class HintAnimation;
class MenuTouchDown;
class ParticleSetup;
class SettingPanel;
class phase3_window_part;
class phase_3_wire_part;

class Phase3 : public tide::Layer {
 public:
  static Phase3* create();
  // A new scene holding a new room; an empty scene (and a log line) when the
  // room cannot be made.
  static tide::Scene* scene();

  ~Phase3() override;
  bool init() override;
  void onExit() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- the frame: back key, intro, hint, completion -------------------------------
  void key_back_stop(float dt = 0);
  void welcome_Sound(float dt = 0);
  void idle_Hint(float dt = 0);
  void phase_complet(float dt = 0);
  void phase_go_to_other_view(float dt = 0);
  // A popup gives the room its menus back.
  void phase3_TouchOn(float dt = 0);

  // ---- panels -------------------------------------------------------------------------
  void tool_Action(tide::Ref* sender);
  void menu_Action(tide::Ref* sender);
  void wall_Action(tide::Ref* sender);
  void wall_ChangeScroll();
  void wall_TextureChange(float dt = 0);
  void wall_ColorTouchOff(float dt = 0);
  void Next_Increment(float dt = 0);
  void Previous_Increment(float dt = 0);

  // ---- the room's own repairs -------------------------------------------------------
  void hammer_Action(float dt = 0);
  void hammer_Check(float dt = 0);
  void colorBrush_SoundStop(float dt = 0);
  void ac_CheckCount(float dt = 0);
  void ac_Fire(float dt = 0);

  // ---- popups and their reports -------------------------------------------------------
  void bulb_ReadyAction(float dt = 0);
  void windowJoin(float dt = 0);
  void paintView(float dt = 0);
  void bulb_OnReady();
  void Window_RepairAction();
  void window_Done(float dt = 0);
  void photo_join(float dt = 0);
  void Appreciation(float dt = 0);

  // ---- members --------------------------------------------------------------------------
  HintAnimation* hintAnimation = nullptr;
  ParticleSetup* particleSetup = nullptr;
  phase3_window_part* windowPopup = nullptr;
  phase_3_wire_part* wirePopup = nullptr;
  tide::Sprite* wallBackground = nullptr;
  tide::Sprite* windowView = nullptr;
  tide::Sprite* windowGlass = nullptr;
  tide::Sprite* bedBack = nullptr;
  tide::Sprite* bedFront = nullptr;
  tide::Sprite* rug = nullptr;
  tide::Sprite* bedShadow = nullptr;
  tide::Sprite* brokenFrame = nullptr;
  tide::Sprite* crackMiddle = nullptr;
  tide::Sprite* crackLeft = nullptr;
  tide::Sprite* bulb1 = nullptr;
  tide::Sprite* bulb2 = nullptr;
  tide::Sprite* airConditioner = nullptr;
  tide::Sprite* useTool[7] = {};
  tide::Sprite* targetArrow[10] = {};
  tide::Sprite* bedBackTarget = nullptr;
  tide::Sprite* wallFlyer = nullptr;
  tide::Sprite* gasNozzle = nullptr;
  tide::Sprite* acInlet = nullptr;
  tide::Sprite* gasGauge = nullptr;
  tide::Label* gasLabel = nullptr;
  tide::Label* gasCountLabel = nullptr;
  tide::Layer* toolContainer = nullptr;
  tide::ScrollView* toolScroll = nullptr;
  std::vector<tide::MenuItem*> toolItems;
  tide::MenuItemImage* toolButton[7] = {};
  MenuTouchDown* toolMenu = nullptr;
  tide::MenuItemImage* toolNextItem = nullptr;
  tide::MenuItemImage* toolBackItem = nullptr;
  tide::MenuItemImage* wallDoneItem = nullptr;
  tide::Menu* wallDoneMenu = nullptr;
  tide::MenuItemImage* wallRightItem = nullptr;
  tide::Menu* wallRightMenu = nullptr;
  tide::MenuItemImage* wallLeftItem = nullptr;
  tide::Menu* wallLeftMenu = nullptr;
  tide::MenuItemImage* wallSwatch[9] = {};
  MenuTouchDown* wallMenu = nullptr;
  tide::Layer* wallContainer = nullptr;
  tide::ScrollView* wallScroll = nullptr;
  std::vector<tide::MenuItem*> wallItems;
  tide::Vec2 touchPoint;
  tide::Menu* toolBackMenu = nullptr;
  tide::Menu* toolNextMenu = nullptr;
  tide::Sprite* wallPanel = nullptr;
  tide::Sprite* toolPanel = nullptr;
  int paintOpenedBefore = 0;
  tide::Sprite* photoPicture = nullptr;
  tide::Sprite* photoBorder = nullptr;
  SettingPanel* settingPanel = nullptr;
  int crackLeftOpacity = 0;
  int crackMiddleOpacity = 0;
  int crackLeftBurst = 0;
  int crackMiddleBurst = 0;
  int wallPage = 0;
  int wallChoice = 0;
  int gasCount = 0;
  int brushSoundBusy = 0;
  int bulb1Wired = 0;
  int bulb2Wired = 0;
  int repairVoiceSaid = 0;
  int colorVoiceSaid = 0;
  tide::KeyboardListener* keyListener = nullptr;

  bool hammerHeld = false, hammerReturn = false;
  bool hitFront = false, hitBack = false;
  bool bedFrontDone = false, bedBackDone = false;
  bool brushHeld = false, brushReturn = false, crackLeftClean = false, crackMiddleClean = false;
  bool glassHeld = false, glassReturn = false, photoHeld = false, photoReturn = false;
  bool bulbHeld = false, bulbReturn = false;
  bool glassPlaced = false, bulbPlaced = false;
  bool gasHeld = false, gasReturn = false;
  bool bulb1Lit = false, bulb2Lit = false;
  bool wallPanelShown = false;
  bool hammerLock = false, brushLock = false, glassLock = false, photoLock = false;
  bool bulbLock = false, gasLock = false;

  // The lock flag of tool k (1..6).
  bool& lockOf(int tool);

 private:
  // Set-up groups, in the set-up's order.
  void buildPaintPopup();
  void buildRoom();
  void buildToolPanel();
  void buildArrowsAndTools();
  void buildOverlay();
  void buildPhotoFrame();
  void listenToRoomTouches();

  // Menus on or off: the tool column and its two arrows.
  void setRoomMenus(bool on);
  // Each listed tool's lock = its button is dimmed (opacity 150).
  void recomputeLocks(std::initializer_list<int> tools);
  // Every tool's lock but `tool`'s is set.
  void lockOthers(int tool);
  void showArrow(int k, bool shown);
  // Tool k's button back to scale 1; its sprite to scale 0, parked.
  void toolGoesHome(int tool);
  // The finished task of `tool`: its lock set and its button dimmed.
  void dimTool(int tool);
  void burstAt(tide::Vec2 at);
  void praiseSoon();
  // The overlay's menu on or off; nothing when the overlay built nothing.
  void setOverlayMenuEnabled(bool on);

  // Touch-move blocks, one per held tool.
  void moveHammer(tide::Vec2 p);
  void moveBrush(tide::Vec2 p);
  void moveGlass(tide::Vec2 p);
  void movePhoto(tide::Vec2 p);
  void moveBulb(tide::Vec2 p);
  void moveGas(tide::Vec2 p);
  // One move of the brush over a crack (left when `left`).
  void rubCrack(bool left);
  void hammerHit(bool front);
  void bulbDelivered(int bulb);
  // The release of the gas cylinder, judged by the count.
  void judgeGas();
  // The room is left (back key or exit): popups' traces cleared.
  void leaveCleanly();
};
