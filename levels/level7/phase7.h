#pragma once
// Level 7, decorating the bedroom. A category panel at the right edge pages
// through six categories (bed, floor, window, lamp, wall, bed back part); a
// category pick fills the design panel beside it with eight designs, and a
// design pick flies a copy into the room and, 0.5 s later, swaps the room's
// pictures with a sparkle. Every third change of one category is praised; once
// every category has been changed the completion plays and play goes on.
//
// phase7.cpp builds the room and holds the cleaner's moods, the touches and the
// back key; phase7_panels.cpp the two panels, their paging, the category pick
// and the idle prompt; phase7_designs.cpp the design picks and changes, the
// praise, the idle hint and the completion. The layout is phase7_layout.h.
#include <initializer_list>

#include "core/scene.h"
#include "core/types.h"
#include "toolkit/design_panel.h"

namespace tide {
class Event;
class KeyboardListener;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace tide

class AnimatedSkeleton;
class HintAnimation;
class SettingPanel;

class Phase7 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static Phase7* create();
  // A new scene holding a new level; an empty scene (and a log line) when the
  // level cannot be made.
  static tide::Scene* scene();

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- the scene's timers --------------------------------------------------------
  void key_back_stop(float dt = 0);
  void welcome_Sound(float dt = 0);
  void Expression(float dt = 0);     // an idle expression
  void sad_Expression(float dt = 0); // the sad mood

  // ---- the panels ------------------------------------------------------------------
  void bed_Action(tide::Ref* sender);   // every category button, tags 1..6
  void menu_Action(tide::Ref* sender);  // the paging buttons, tags 100..103
  void idle_Effect(float dt = 0);       // the category buttons' attention pulse

  // ---- designs, changes, completion --------------------------------------------------
  void bed_MenuAction(tide::Ref* item);
  void floor_MenuAction(tide::Ref* item);
  void window_MenuAction(tide::Ref* item);
  void lamp_MenuAction(tide::Ref* item);
  void wall_MenuAction(tide::Ref* item);
  void bedBackPart_MenuAction(tide::Ref* item);
  void bed_TextureChange(float dt = 0);
  void floor_TextureChange(float dt = 0);
  void window_TextureChange(float dt = 0);
  void lamp_TextureChange(float dt = 0);
  void wall_TextureChange(float dt = 0);
  void bedBackPart_TextureChange(float dt = 0);
  void Phase_Complete(float dt = 0);
  void Appreciation();
  void idle_Hint(float dt = 0);

  // ---- overlays ------------------------------------------------------------------------
  SettingPanel* settingPanel = nullptr;
  HintAnimation* hintAnimation = nullptr;

  // ---- the room ----------------------------------------------------------------------
  tide::Sprite* floorSprite = nullptr;
  tide::Sprite* wallSprite = nullptr;
  tide::Sprite* windowSprite = nullptr;
  tide::Sprite* windowBackground = nullptr;
  tide::Sprite* bedBackPartSprite = nullptr;
  tide::Sprite* bedSprite = nullptr;
  tide::Sprite* lowerLampLeft = nullptr;
  tide::Sprite* lowerLampRight = nullptr;
  tide::Sprite* doorSprite = nullptr;
  tide::Sprite* categoryPanel = nullptr;
  tide::Sprite* designPanel = nullptr;
  tide::Sprite* tableSprite = nullptr;
  tide::Sprite* bedPreview = nullptr;
  tide::Sprite* floorPreview = nullptr;
  tide::Sprite* windowPreview = nullptr;
  tide::Sprite* wallPreview = nullptr;
  tide::Sprite* bedBackPartPreview = nullptr;
  tide::Sprite* doorPreview = nullptr;
  tide::Sprite* tablePreview = nullptr;
  tide::Sprite* lampPreviewRight = nullptr;
  tide::Sprite* lampPreviewLeft = nullptr;
  tide::Sprite* upperLampRight = nullptr;
  tide::Sprite* upperLampLeft = nullptr;
  tide::Sprite* sideTableSprite = nullptr;
  tide::Sprite* sideTablePreview = nullptr;
  AnimatedSkeleton* cleaner = nullptr;

  // ---- the panels: their buttons, windows and item menus --------------------------------
  // The category list (`categoryButtons` = categoryList.items, 1..6; its next
  // and back buttons are categoryList.forward and .back) and the design list
  // of the open category (`designButtons` = designList.items, 1..8), rebuilt
  // at every category pick.
  levelkit::DesignPanel categoryList;
  levelkit::DesignPanel designList;

  // ---- state ---------------------------------------------------------------------------
  bool categoryActive[7] = {false, true};   // 1..6: the category the design panel shows
  bool levelCompleted = false;
  bool categoryChanged[7] = {};             // 1..6: a design of it has been picked
  // The design picked last per category, 1..8 (read by its change when it runs).
  int bedDesign = 0, floorDesign = 0, windowDesign = 0, lampDesign = 0, wallDesign = 0,
      bedBackPartDesign = 0;
  // The changes applied per category.
  int bedChanges = 0, floorChanges = 0, windowChanges = 0, lampChanges = 0, wallChanges = 0,
      bedBackPartChanges = 0;
  int idleEffectIndex = 0;
  tide::Vec2 touchPoint;
  int isSad = 0;
  tide::KeyboardListener* keyboardListener = nullptr;

  // The open category (1..6).
  int activeCategory() const;
  // Per category 1..6.
  int& designOf(int category);
  int& changesOf(int category);

 private:
  void convertTouch(tide::Touch* touch);
  void buildRoom();
  void addPreviews();
  void buildPanels();
  void fillDesignPage(int category);
  void startHint();
  // A design pick of `category`: the shared steps, then its previews' flights.
  void designPick(int category, tide::Ref* item);
  void fly(tide::Sprite* preview, const char* pattern, int n, tide::Vec2 to);
  // The shared steps of a change, up to the sparkle.
  void changeStart(int category, std::initializer_list<tide::Sprite*> previews);
  void burst(tide::Vec2 at);
};
