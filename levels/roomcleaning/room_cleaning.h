#pragma once
// The room-cleaning scene of level 2: the child and the cleaner clean a guest
// room in a fixed order of steps:
//   1 floor sweeping   five dust patches into the dustpan;
//   2 bed making       the bed tool onto the bed, two pillows, the sheet spread,
//                      then a bed cover chosen from eight;
//   3 vacuuming        two dirt patches;
//   4 dusting          four high spots;
//   5 basin view       three objects into the dustbin, two marks wiped;
//   6 basin puzzle     four objects onto their outlines;
//   7 gift             placed, its design chosen from eight;
// then the completion feedback. Each step hands over by arming the next
// step's timer. All play runs through three touch handlers that test a fixed
// table of objects against blocks of flags; hidden objects and those of a
// closed popup are tested like shown ones, so flags, not visibility, gate them.
// Groups of like nodes are numbered from 1 (index 0 is unused).
#include "core/scene.h"
#include "core/types.h"
#include "toolkit/design_panel.h"

namespace tide {
class Event;
class KeyboardListener;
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
class SkeletonSprite;

// The scene's hint layer while the scene lives; null before the first scene
// and again once that scene is gone.
extern HintAnimation* bath_hint;

class phase2_bad_room_view : public tide::Layer {
 public:
  // The action tag of the towel button's release pulse.
  static constexpr int kTowelReleasePulseTag = 7;

  static phase2_bad_room_view* create();
  // A new scene holding a new room; an empty scene (and a log line) when the
  // room cannot be made.
  static tide::Scene* scene();
  ~phase2_bad_room_view() override;

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- frame: intro, back key, cleaner, hints, bursts, completion ----------------
  void welcome_Sound(float dt = 0);
  void key_back_stop(float dt = 0);
  void char_enter(float dt = 0);
  void rad_haappy(float dt = 0);
  void ran_sed(float dt = 0);
  void start_tools_hint_fist(float dt = 0);
  void and_work_hand_hint(float dt = 0);
  void phase2_complet_particl(float dt = 0);
  void prtical_done_event(float dt = 0);
  void prtical_done_event1(float dt = 0);
  void tools_fist_sound(float dt = 0);
  void tools_fist_sound1(float dt = 0);
  void tools_fist_sound2(float dt = 0);
  void tools_fist_sound3(float dt = 0);
  void tools_fist_sound4(float dt = 0);

  // ---- floor sweeping ------------------------------------------------------------------
  void fist_tools_particl();
  void hint_other_durt_work();
  void hint_other_durt_work_false();
  void other_durt_opacitey(float dt = 0);
  void set_porper_pos(float dt = 0);
  void next_tools(float dt = 0);

  // ---- bed making and the cover chooser ---------------------------------------------
  void work_seconde_tools(float dt = 0);
  void pillow_partical();
  void bad_view_hint(float dt = 0);
  void bad_view_hint1(float dt = 0);
  void bad_view_hint2(float dt = 0);
  void bad_chang_scroll(float dt = 0);
  void menu_Action(tide::Ref* item);
  void change_bad_Action(tide::Ref* item);
  void main_textuerchange(float dt = 0);

  // ---- vacuuming and dusting ----------------------------------------------------------
  void go_the_third_tools_used(float dt = 0);
  void work_third_tools(float dt = 0);
  void dryer_partcil();
  void sound_mange(float dt = 0);
  void hint_show_tools3();
  void hint_hind_tools3();
  void work_complet_tools3(float dt = 0);
  void forth_tools_start(float dt = 0);
  void go_to_the_bath_view(float dt = 0);
  void hint_tools4_work();
  void hint_tools4_work_false();

  // ---- basin view and puzzle ------------------------------------------------------------
  void opene_the_bath_view();
  void bath_view_reused();
  void hint_of_bath_durt_show();
  void hint_of_baht_durt_hide();
  void bath_view_hand_indecation1(float dt = 0);
  void bath_view_hand_indecation2(float dt = 0);
  void bath_in_twool_work_done(float dt = 0);
  void stop_the_effect_tools(float dt = 0);
  void vath(float dt = 0);
  void roome_the_towel_view(float dt = 0);
  void bath_touch_mange(float dt = 0);
  void puzzal_view_start(float dt = 0);
  void hint_puzzal_in_baht_fist(float dt = 0);
  void hint_puzzal_in_baht_fist1(float dt = 0);
  void hint_puzzal_in_baht_fist2(float dt = 0);
  void hint_puzzal_in_baht_fist3(float dt = 0);
  void lest_tools_work(float dt = 0);

  // ---- gift ---------------------------------------------------------------------------------
  void gift_chang_scroll();
  void menu_Action_gift(tide::Ref* item);
  void change_gift_Action(tide::Ref* item);
  void main_textuerchange_gift(float dt = 0);

  // ---- frame objects -----------------------------------------------------------------------
  tide::KeyboardListener* keyboardListener = nullptr;
  HintAnimation* hintLayer = nullptr;  // the same layer as `bath_hint`
  SettingPanel* settingPanel = nullptr;
  tide::Sprite* background = nullptr;
  tide::Layer* cleaner_layer = nullptr;
  AnimatedSkeleton* cleaner = nullptr;
  SkeletonSprite* cleaner_shadow = nullptr;
  tide::Sprite* basin_hand = nullptr;
  tide::Sprite* tool_hint_hand = nullptr;
  tide::Sprite* gift_arrow = nullptr;
  tide::Sprite* towel_hand = nullptr;
  tide::ParticleSystem* level_complete_particle = nullptr;
  tide::ParticleSystem* completion_particle = nullptr;

  // ---- shared state ----------------------------------------------------------------------------
  tide::Vec2 touch_point;
  int drag_state = 0;  // 1 floor tools, 2 put down, 3 bed tool, 4 put down, 5 a pillow
  int basin_state = 0;  // 22 closed and ready, 33 open
  bool basin_input_on = false;
  int cleaner_sad = 0;

  // ---- floor sweeping ------------------------------------------------------------------
  tide::Sprite* floor_dust[6] = {};
  tide::Sprite* pan_dust[6] = {};
  tide::Sprite* dust_pan = nullptr;
  tide::Sprite* broom = nullptr;
  tide::Sprite* broom_used = nullptr;
  tide::Sprite* dust_arrows[6] = {};
  tide::Sprite* bed_arrow = nullptr;
  tide::ParticleSystem* dust_particle = nullptr;
  bool dust_left[6] = {false, true, true, true, true, true};
  int sweep_count = 10;
  bool show_dust_arrows = true;
  bool floor_step_open = true;
  bool floor_step_done = false;
  bool bed_step_open = false;

  // ---- bed making ----------------------------------------------------------------------------
  tide::Sprite* bed_base = nullptr;
  tide::Sprite* bed_sheet = nullptr;
  tide::Sprite* bed_pillow_left = nullptr;
  tide::Sprite* bed_pillow_right = nullptr;
  tide::Sprite* loose_yellow = nullptr;
  tide::Sprite* loose_blue = nullptr;
  tide::Sprite* bed_tool = nullptr;
  tide::Sprite* bed_tool_middle = nullptr;
  tide::Sprite* bed_tool_top = nullptr;
  tide::Sprite* bed_drop_marker = nullptr;
  tide::Sprite* made_bed = nullptr;
  tide::Sprite* cover_preview = nullptr;
  tide::Layer* bed_popup = nullptr;
  tide::Sprite* popup_frame = nullptr;
  tide::Sprite* popup_sheet = nullptr;
  tide::Sprite* pillow1 = nullptr;
  tide::Sprite* pillow2 = nullptr;
  tide::Sprite* pillow1_target = nullptr;
  tide::Sprite* pillow2_target = nullptr;
  tide::Sprite* pillow1_hint = nullptr;
  tide::Sprite* pillow2_hint = nullptr;
  tide::ParticleSystem* feather_particle = nullptr;
  bool bed_tool_done = false;
  bool pillow1_open = true;
  bool pillow2_open = true;
  int pillow_state = 0;  // 1 / 3 a pillow held; 2 / 4 after it; the strokes up to 8

  // ---- design choosers (bed covers and gifts share one shape) -------------------------
  // The panel picture and, on it, the design panel: its arrows and done button
  // on the scene layer, its clipped window and eight items on the panel.
  struct Chooser {
    tide::Sprite* panel = nullptr;   // cover_panel, gift_panel
    levelkit::DesignPanel ui;        // cover_scroll, cover_container, cover_items ...
  };
  Chooser covers;  // its page is the cover page, 0..2
  Chooser gifts;
  int chosen_cover = 0;

  // ---- vacuuming (patch 1 is A, the large one; 2 is B) ---------------------------------
  tide::Sprite* vacuum_patches[3] = {};
  int patch_strokes[3] = {0, 1, 1};
  bool patch_clean[3] = {};
  tide::Sprite* patch_arrows[3] = {};
  tide::Sprite* vacuum = nullptr;
  tide::Sprite* vacuum_in_use = nullptr;
  tide::Sprite* vacuum_nozzle = nullptr;
  bool vacuum_held = false;
  bool vacuum_step_open = false;
  tide::ParticleSystem* vacuum_particle = nullptr;
  int tool_sound_busy = 0;
  int tool_sound_id = 0;

  // ---- dusting -------------------------------------------------------------------------------
  tide::Sprite* dust_spots[5] = {};
  int spot_strokes[5] = {0, 1, 1, 1, 1};
  bool spot_clean[5] = {};
  tide::Sprite* spot_arrows[5] = {};
  tide::Sprite* duster = nullptr;
  tide::Sprite* duster_tip = nullptr;
  bool duster_held = false;
  bool dusting_step_open = false;
  bool dusting_done = false;

  // ---- basin view (basin items by number k: 1 tool02, 2 tool01, 3 tool03) --------------
  tide::Layer* basin_view = nullptr;
  tide::Sprite* basin_backdrop = nullptr;
  tide::Sprite* basin_hit_area = nullptr;
  tide::Sprite* basin_popup = nullptr;
  tide::Sprite* dustbin_back = nullptr;
  tide::Sprite* dustbin_front = nullptr;
  tide::Sprite* basin_tool01 = nullptr;
  tide::Sprite* basin_tool02 = nullptr;
  tide::Sprite* basin_tool03 = nullptr;
  tide::Sprite* basin_dirt[3] = {};
  tide::Sprite* dustbin_target = nullptr;
  tide::Sprite* towel_button = nullptr;
  tide::Sprite* towel = nullptr;
  tide::Sprite* basin_close_button = nullptr;
  tide::Sprite* dirt_arrows[3] = {};
  int bin_pick_state = 1;
  bool bin_item_held[4] = {};
  bool bin_item_left[4] = {false, true, true, true};
  int towel_state = 0;  // 2 held, 1 put down, 3 both marks wiped
  bool dirt_clean[3] = {};
  int dirt_rubs[3] = {0, 1, 1};

  // ---- basin puzzle -----------------------------------------------------------------------
  tide::Sprite* piece_outlines[5] = {};
  tide::Sprite* puzzle_panel = nullptr;
  tide::Sprite* puzzle_pieces[5] = {};
  tide::Sprite* puzzle_hand = nullptr;
  bool piece_open[5] = {};
  bool piece_held[5] = {};
  int puzzle_state = 1;

  // ---- gift -----------------------------------------------------------------------------------
  tide::Sprite* gift = nullptr;
  tide::Sprite* gift_preview = nullptr;
  bool gift_held = false;
  bool gift_open = true;
  int gift_choice = 0;

  // Basin item k (1 tool02, 2 tool01, 3 tool03).
  tide::Sprite* binItem(int k) const;

 private:
  void convertTouch(tide::Touch* touch);
  // Set-up, in building order.
  void buildRoomObjects();
  void buildCleaner();
  void buildFloorTools();
  void buildBasinView();
  void buildBedTools();
  void buildVacuum();
  void buildGiftObjects();
  void buildArrowsAndHands();
  void buildChooser(Chooser& c, bool isGift);
  void slideIn(Chooser& c);
  void slideOut(Chooser& c, float seconds, tide::Vec2 container, tide::Vec2 phone);
  // Touch-down rows, touch-move blocks, touch-up rows.
  void pickUp();
  bool pickUpInBasin();
  void pickUpTool();
  void putDown();
  bool putDownInBasin();
  bool putDownTool();
  // Drags; true when the move's handling ends there.
  bool dragPuzzlePiece();
  bool dragTowel();
  bool dragBinItem();
  void dragDuster();
  void dragVacuum();
  void spreadSheet();
  void dragFloorTools();
  bool dragBedTool();
  bool dragPillow(int k);
  void dragGift();
  // Successes.
  void sweep(int k);
  void placeBedTool();
  void placePillow(int k);
  void pillowHintStroke(int k);
  void finishBed();
  void strokePatch(int k);
  void strokeSpot(int k);
  void landBinItem(int k);
  void rubDirt(int k);
  void placePiece(int k);
  void placeGift();
  void closeBasin();
  void puzzleHintStep(int k);
  void binHintStep(int step);
  void playGuardedClip(const char* file);
};
