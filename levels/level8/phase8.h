#pragma once
// Level 8, first aid: one patient per scene. Someone knocks, the patient is
// dragged from the doorway onto the chair, 2 s later a kit panel holds the
// tools for the patient's two drawn injuries, both are treated in either order,
// the patient leaves and 8 s after the completion a fresh scene brings the next
// patient. Input is off for the first 2 s of every visit.
//
// The play runs through three touch handlers, a block of flags and the nine
// case states (0 not this patient's, 1 drawn and untreated, 2 treated, 11
// withdrawn by the fracture). Groups of like nodes are numbered from 1.
#include <initializer_list>

#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class KeyboardListener;
class Label;
class ParticleSystem;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace tide

class AnimatedSkeleton;
class SettingPanel;
class SkeletonSprite;

class Phase8 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static Phase8* create();
  // A new scene holding a new visit.
  static tide::Scene* scene();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- set-up, back key, input lock (phase8.cpp) ----------------------------------
  void key_back_stop(float dt = 0);
  void enable_touch_after_delay();

  // ---- moods, voices, shared effects (phase8_visit.cpp) ------------------------
  void welcome_Sound(float dt = 0);
  void eye_blik_animation(float dt = 0);
  void happy_animaiton(float dt = 0);
  void ran_effect(float dt = 0);
  void tools_complt_particl();
  void restet_partical(float dt = 0);
  void sound_apprecation_vocal();

  // ---- visit cycle (phase8_visit.cpp) -------------------------------------------
  void door_animation();
  void char_come(float dt = 0);
  void phase_comptl_partical(float dt = 0);
  void complet_the_work();
  void phase_complt_done();
  void complet_the_work1(float dt = 0);
  void door_colse(float dt = 0);
  void phase_re_start(float dt = 0);

  // ---- case draw and kits (phase8_cases.cpp) ------------------------------------
  void ran_no_pass();
  void all_toll_ran_move(float dt = 0);
  void panel_open();
  void fist_tools_all_injaty(float dt = 0);
  void second_tools_all_injaty(float dt = 0);
  void all_hint_injaury_fist(float dt = 0);
  void all_hint_injaury_second(float dt = 0);

  // ---- ice bag and hammer (phase8_ice_hammer.cpp) --------------------------------
  void set_the_position_fist_tool(float dt = 0);
  void hammer_animation(float dt = 0);
  void hammer_particl(float dt = 0);
  void hammer_work_done(float dt = 0);

  // ---- syringe and blood test (phase8_syringe.cpp) -------------------------------
  void syringe_animation(float dt = 0);
  void blood_proedd_complet(float dt = 0);
  void blood_proess();
  void blood_proess_complet(float dt = 0);
  void blood_work_complet();
  void blood_proess_complet1(float dt = 0);

  // ---- tweezers (phase8_tweezers.cpp) ----------------------------------------------
  void tweezer_hint_show();
  void tweezer_hint_false();
  void plat_come_inused_tweezer(float dt = 0);
  void tweezer_work_done();

  // ---- oxygen and syrup (phase8_oxygen_syrup.cpp) ----------------------------------
  void oxygen_mask_then_animatino();
  void oxygen_work_complet(float dt = 0);
  void spoon_work_done(float dt = 0);

  // ---- spray (phase8_spray.cpp) ------------------------------------------------------
  void spray_particl_work();
  void spray_injury_romve(float dt = 0);
  void spay_work_done_tols(float dt = 0);

  // ---- x-ray and cast (phase8_xray.cpp) ----------------------------------------------
  void ClearTexture();
  void sound_stop(float dt = 0);
  void spray_xray_work_complet(float dt = 0);
  void x_ray_work_done(float dt = 0);

  // ---- bandage (phase8_bandage.cpp) ----------------------------------------------------
  void bandage_work_second_time(float dt = 0);
  void var_manage(float dt = 0);
  void bandage_mange(float dt = 0);

  // ---- listeners and overlay ------------------------------------------------------
  tide::KeyboardListener* keyboard_listener = nullptr;
  SettingPanel* setting_panel = nullptr;

  // ---- scenery ----------------------------------------------------------------------------
  tide::Sprite* sky_backdrop = nullptr;
  tide::Sprite* clouds[7] = {};
  tide::Sprite* birds[4] = {};
  tide::Sprite* room_backdrop = nullptr;
  tide::Sprite* room_front = nullptr;
  tide::Sprite* door = nullptr;
  tide::Sprite* photo_frame = nullptr;
  tide::Sprite* board = nullptr;
  tide::Sprite* chair = nullptr;
  tide::Sprite* table = nullptr;

  // ---- play objects of the set-up ---------------------------------------------------
  tide::Sprite* tray_hit_box = nullptr;
  tide::Sprite* tray = nullptr;
  tide::Sprite* blood_machine = nullptr;
  tide::Sprite* blood_machine_lit = nullptr;
  tide::Sprite* tube_stand_front = nullptr;
  tide::Sprite* tube_cap = nullptr;
  tide::Sprite* tube_cap2 = nullptr;
  tide::Sprite* door_hint_hand = nullptr;
  tide::Node* blood_result_popup = nullptr;
  tide::Sprite* blood_result_panel = nullptr;
  tide::Sprite* blood_result_close = nullptr;
  AnimatedSkeleton* popup_patient = nullptr;
  tide::Label* popup_title = nullptr;
  tide::Label* popup_line = nullptr;
  AnimatedSkeleton* patient = nullptr;
  tide::Sprite* patient_grip_box = nullptr;
  tide::Sprite* seat_target = nullptr;
  tide::Sprite* cast_arrow = nullptr;

  // ---- injury marks (null when not this patient's) ---------------------------
  SkeletonSprite* thorn_mark[5] = {};
  SkeletonSprite* bump_mark = nullptr;
  SkeletonSprite* injection_mark = nullptr;
  SkeletonSprite* jar_mark = nullptr;
  SkeletonSprite* oxygen_mark = nullptr;
  SkeletonSprite* bruise_face_mark = nullptr;
  SkeletonSprite* bruise_body_mark = nullptr;
  SkeletonSprite* arm_cast = nullptr;
  SkeletonSprite* wound_mark = nullptr;
  SkeletonSprite* bandage_full = nullptr;
  SkeletonSprite* bandage_strip = nullptr;

  // ---- the kits and their tools (made 2 s after seating) ----------------------
  tide::Sprite* kit_panel = nullptr;
  tide::Sprite* first_kit = nullptr;
  tide::Sprite* second_kit = nullptr;
  tide::Sprite* syringe = nullptr;
  tide::Sprite* tweezers_tip = nullptr;
  tide::Sprite* tweezers_grip_box = nullptr;
  tide::Sprite* hammer = nullptr;
  tide::Sprite* oxygen_mask = nullptr;
  tide::Sprite* mask_box = nullptr;
  tide::Sprite* oxygen_mouth_target = nullptr;
  tide::Sprite* oxygen_bottle_use = nullptr;
  tide::Sprite* syrup_mouth_target = nullptr;
  tide::Sprite* empty_spoon = nullptr;
  tide::Sprite* syrup_pour = nullptr;
  tide::Sprite* syrup_bottle = nullptr;
  tide::Sprite* xray_picture = nullptr;
  tide::Sprite* xray_viewer1 = nullptr;
  tide::Sprite* xray_viewer2 = nullptr;
  tide::Sprite* fracture_target = nullptr;
  tide::Sprite* viewer_box = nullptr;
  tide::Sprite* reveal_window = nullptr;
  tide::RenderTexture* reveal_canvas = nullptr;
  tide::Sprite* cast_in_hand = nullptr;

  // ---- hit areas, arrows and hands (made 0.5 s after the kits) ---------------
  tide::Sprite* bump_hit_area = nullptr;
  tide::Sprite* injection_hit_area = nullptr;
  tide::Sprite* thorn_hit_area[5] = {};
  tide::Sprite* jar_hit_area = nullptr;
  tide::Sprite* oxygen_hit_area = nullptr;
  tide::Sprite* bruise_body_hit_area = nullptr;
  tide::Sprite* bruise_face_hit_area = nullptr;
  tide::Sprite* ice_bag_arrow = nullptr;
  tide::Sprite* syringe_arrow = nullptr;
  tide::Sprite* thorn_arrow[5] = {};
  tide::Sprite* hammer_arrow = nullptr;
  tide::Sprite* oxygen_arrow = nullptr;
  tide::Sprite* syrup_arrow = nullptr;
  tide::Sprite* spray_arrow = nullptr;
  tide::Sprite* tube_hint_hand = nullptr;
  tide::Sprite* button_hint_hand = nullptr;

  // ---- particles ---------------------------------------------------------------------------
  tide::ParticleSystem* tool_complete_particle = nullptr;
  tide::ParticleSystem* blood_test_particle = nullptr;
  tide::ParticleSystem* celebration_particle = nullptr;
  tide::ParticleSystem* spray_particle = nullptr;

  // ---- the draw -------------------------------------------------------------------------------
  int patient_no = 0;  // 1 "Boy_01", 2 "Boy_02", 3 "Girl_02", 4 "Girl_03"
  int fist_tools = 0;  // first case 1..4
  int second_no = 0;   // second case 1..5
  int ice_bag_state = 0, syringe_state = 0, tweezers_state = 0, hammer_state = 0;
  int oxygen_state = 0, syrup_state = 0, spray_state = 0, xray_state = 0, bandage_state = 0;
  int tools_pos = 0;
  int x_offset = 0;  // 44 on phone-class frames

  // ---- input state ------------------------------------------------------------------------
  tide::Vec2 touch_point;
  int tool_state = 0;  // 0 no kit yet, 1 a tool may be picked, 2 busy
  bool first_tool_held = false;
  bool second_tool_held = false;
  bool first_kit_active = false, second_kit_active = false;
  bool first_treatment_pending = false, second_treatment_pending = false;
  int first_pick_pending = 0, second_pick_pending = 0;
  bool patient_at_door = false;
  bool patient_held = false;
  int kit_pulse_turn = 0;

  // ---- tool state ---------------------------------------------------------------------------
  int syringe_stage = 0;
  bool syringe_drawing = false;
  bool syringe_spent = false;  // the emptied syringe is out of play
  bool test_button_armed = false;
  int thorn_progress[5] = {};
  bool thorn_carried[5] = {};
  int thorn_stage[5] = {};
  bool tweezers_empty = false;
  bool spray_ready = false;
  int spray_counter = 0;
  bool xray_held = false, xray_used = false, xray_finished = false;
  int xray_sound_guard = 0;
  unsigned xray_sound_id = 0;
  bool cast_ready = false;
  bool cast_free = false;

  bool isGirl() const { return patient_no == 3 || patient_no == 4; }

 private:
  // Set-up pieces (phase8.cpp).
  void buildScenery();
  void buildBloodMachine();
  void buildPatient();
  void attachMarks();
  SkeletonSprite* mark(const char* picture, const char* bone, tide::Vec2 offset, float scale,
                       bool followRotation);

  // Kit pieces (phase8_cases.cpp).
  void buildFirstCase();
  void buildSecondCase();
  void buildXrayObjects();
  tide::Sprite* arrow(tide::Vec2 at, float rotation, bool hop);

  // Touch frame (phase8_touch.cpp).
  void convertTouch(tide::Touch* touch);
  void pickFirstKit();
  void pickSecondKit();
  void dragPatient();
  void releasePatient();
  void dragFirstTool();
  void dragSecondTool();
  void releaseFirstTool();
  void releaseSecondTool();

  // The treatments' own steps inside the handlers.
  void carryIceBag();
  void releaseIceBag();
  void carryHammer();
  void releaseHammer();
  void carrySyringe();
  void releaseSyringe();
  void pickFilledSyringe();
  void carryFilledSyringe();
  void releaseFilledSyringe();
  void pressTestButton();
  void pickTweezers();
  void thornCarry();
  void tweezersGrip();
  void thornFallBack();
  void pickOxygen();
  void carryOxygen();
  void releaseOxygen();
  void pickSyrup();
  void carrySyrup();
  void releaseSyrup();
  void pickSpray();
  void carrySpray();
  void releaseSpray();
  void startSpray();
  void pickXray();
  void prepareViewer();
  // One move of the scan; the pick's first move repeats it without the fracture test.
  void scanStep(bool findFracture = true);
  void fractureFound();
  void pickCast();
  void carryCast();
  void releaseCast();
  void placeCast();
  void tapBandage();

  // Shared small steps.
  // The tool-finished burst, placed at `at`.
  void burstAt(tide::Vec2 at);
  // A second injury treated: the visit can end, the first kit looks ready again,
  // the patient is happy, a tool may be picked.
  void secondTreatmentDone();
  // A hidden picture standing for an injury, at its (shifted) place.
  tide::Sprite* hitArea(const char* picture, tide::Vec2 at);
  // Two bounding boxes meet (a missing node never meets); a point in a box.
  static bool meets(const tide::Node* a, const tide::Node* b);
  static bool inBox(const tide::Node* n, tide::Vec2 p);
  // The door plays "phase8_door0K.png" for each K, 0.2 s each, once.
  void runDoor(std::initializer_list<int> pictures);
  void showMenu();
  void hideMenu();
  void patientPlays(const char* animation);
  void firstKitHome();
  void secondKitHome();
  void brightenOtherKit(bool first);
  tide::Vec2 upperSlot() const;
  tide::Vec2 lowerSlot() const;
  tide::Vec2 shifted(float x, float y) const;
  tide::Sprite* addSprite(const char* picture, tide::Vec2 at, int z, tide::Node* parent = nullptr);
};
