#pragma once
// Level 2, dressing the cleaner. The child opens one of three category tabs
// (dress, apron, shoes), pages its six designs with two arrows and taps one:
// a preview flies onto the cleaner, and a moment later the design is swapped
// into her skeleton's slots with a sparkle. Tapping the design she already
// wears takes her back to that category's default. One pick in each category
// completes the level; the player moves on with the overlay.
//
// phase2.cpp builds the scene and holds the moods, the tab pulse and lock, the
// touches, the back key and the completion; phase2_panels.cpp the tabs, arrows
// and item panels; phase2_outfit.cpp the item taps, the apply steps and the
// praise. The outfit table itself is levels/level2/outfit.h.
#include <vector>

#include "core/scene.h"
#include "core/types.h"
#include "levels/level2/outfit.h"

namespace tide {
class Event;
class KeyboardListener;
class Layer;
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
class SettingPanel;

class phase_2 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static phase_2* create();
  // A new scene holding a new level; an empty scene (and a log line) when the
  // level cannot be made.
  static tide::Scene* scene();

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- timers ---------------------------------------------------------------------
  void key_back_stop(float dt = 0);
  void welcome_Sound(float dt = 0);
  void idle_Effect(float dt = 0);   // the tabs' attention pulse, one tab a call
  void rad_haappy(float dt = 0);    // an idle expression
  void ran_sed(float dt = 0);       // the sad mood
  void scroll_mange1(float dt = 0); // the tabs come back
  void Phase_Complete(float dt = 0);
  void ch_dress(float dt = 0);      // the apply steps
  void ch_cap(float dt = 0);
  void ch_shose(float dt = 0);

  // ---- tabs, arrows and item panels ------------------------------------------------
  void Create_All_Scrollview();
  void scroll_mange();               // locks the tabs for 1.2 s
  void dress_up(tide::Ref* item);    // tabs 1000..1002, up arrow 50, down arrow 51

  // ---- picking a design --------------------------------------------------------------
  void dress_Panel_Touch(tide::Ref* item);
  void cap_Panel_Touch(tide::Ref* item);
  void shose_Panel_Touch(tide::Ref* item);
  void soud();          // the praise voice
  void changevalues();  // the praise guard ends
  void partcil_dressup();

  // ---- listeners and overlays --------------------------------------------------------
  tide::KeyboardListener* keyboardListener = nullptr;
  HintAnimation* hintAnimation = nullptr;
  SettingPanel* settingPanel = nullptr;

  // ---- scene objects -----------------------------------------------------------------
  tide::Sprite* background = nullptr;
  tide::Sprite* tabStrip = nullptr;
  tide::Sprite* itemPanel = nullptr;
  AnimatedSkeleton* cleaner = nullptr;
  tide::MenuItemImage* upArrow = nullptr;
  tide::Menu* upMenu = nullptr;
  tide::MenuItemImage* downArrow = nullptr;
  tide::Menu* downMenu = nullptr;
  tide::MenuItemImage* dressTab = nullptr;
  tide::MenuItemImage* capTab = nullptr;
  tide::MenuItemImage* shoesTab = nullptr;
  tide::Menu* tabMenu[3] = {};
  tide::ScrollView* dressScroll = nullptr;
  tide::ScrollView* capScroll = nullptr;
  tide::ScrollView* shoesScroll = nullptr;
  tide::Layer* dressContainer = nullptr;
  tide::Layer* capContainer = nullptr;
  tide::Layer* shoesContainer = nullptr;
  MenuTouchDown* dressMenu = nullptr;
  MenuTouchDown* capMenu = nullptr;
  MenuTouchDown* shoesMenu = nullptr;
  std::vector<tide::MenuItemImage*> dressItems;  // 1..6, the item's tag (0 unused)
  std::vector<tide::MenuItemImage*> capItems;    // empty until the tab is first pressed
  std::vector<tide::MenuItemImage*> shoesItems;
  tide::Sprite* dressPreview = nullptr;
  tide::Sprite* apronFrontPreview = nullptr;
  tide::Sprite* apronBackPreview = nullptr;
  tide::Sprite* shoesPreview = nullptr;
  tide::Sprite* nextSign = nullptr;  // "Dessup_next.png", parked for good
  tide::ParticleSystem* completionParticle = nullptr;

  // ---- state ---------------------------------------------------------------------------
  tide::Vec2 touchPoint;
  tide::Vec2 choiceBurstAt;  // where the running apply step bursts
  bool dressPanelOpen = true;
  bool capPanelOpen = false;
  bool shoesPanelOpen = false;
  bool dressChosen = false;
  bool capChosen = false;
  bool shoesChosen = false;
  bool levelDone = false;
  bool praiseBusy = false;
  bool nextSignHeard = false;
  int tabPulseStep = 0;  // 0 dress, 1 apron, 2 shoes
  int sadMode = 0;
  int dressChoice = 4;  // the shown numbers, copied from the outfit globals
  int capChoice = 5;
  int shoesChoice = 1;

  // Per category (the order of OutfitCategory).
  int& shownChoice(OutfitCategory c);
  bool& chosenFlag(OutfitCategory c);
  std::vector<tide::MenuItemImage*>& itemsOf(OutfitCategory c);
  tide::MenuItemImage* tabOf(OutfitCategory c) const;
  tide::Layer* containerOf(OutfitCategory c) const;
  tide::ScrollView* scrollOf(OutfitCategory c) const;
  // The open category.
  OutfitCategory openCategory() const;

 private:
  void convertTouch(tide::Touch* touch);
  void addPreviews();
  void openCategory(OutfitCategory c);
  // Steps 8 to 11 of opening a category: its six items, their menu, the drop-in.
  void buildPanel(OutfitCategory c);
  void pageOpenPanel(bool down);
  void itemTap(OutfitCategory c, tide::Ref* item);
  void flyPreview(OutfitCategory c, int n);
  void applyStep(OutfitCategory c);
  void applyShown();
};
