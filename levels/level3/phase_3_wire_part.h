#pragma once
// Level 3's wire popup: three cut wires (red, blue, yellow), a plug at each
// loose end; a plug dragged onto its partner joins the wire. A popup inside the
// room that claims every touch while it is open; after the third join it
// reports to the room and removes itself, or shrinks away at its close button.
// Plugs are numbered 1..6: L1, L2, L3, R1, R2, R3; pairs 1 red, 2 blue, 3 yellow.
#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class KeyboardListener;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
class Touch;
class TouchOneByOneListener;
}  // namespace tide

class phase_3_wire_part : public tide::Layer {
 public:
  static phase_3_wire_part* create();
  ~phase_3_wire_part() override;
  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  void close_Action();
  void sprk_particl();
  void fist_wire_hint();
  void second_wire_hint(float dt = 0);
  void third_wire_hint(float dt = 0);
  void hint_int(float dt = 0);
  void sound_mange(float dt = 0);
  void process_done();
  void phase_Complete(float dt = 0);

  // Plug 1..6 (L1..L3, R1..R3) and the pair it belongs to.
  tide::Sprite* plug(int k) const { return k <= 3 ? plug_left[k] : plug_right[k - 3]; }
  static int pairOf(int k) { return k <= 3 ? k : k - 3; }

  tide::ParticleSystem* join_particle = nullptr;
  tide::Sprite* popup_back = nullptr;
  tide::Sprite* popup_bg = nullptr;
  tide::Sprite* popup_front = nullptr;
  tide::Sprite* blue_full = nullptr;
  tide::Sprite* red_full = nullptr;
  tide::Sprite* yellow_full = nullptr;
  bool plug_held[7] = {};
  tide::Vec2 touch_point;
  int touch_state = 0;
  tide::ParticleSystem* red_tail = nullptr;
  tide::ParticleSystem* blue_tail = nullptr;
  tide::ParticleSystem* yellow_tail = nullptr;
  tide::ParticleSystem* spark_left[4] = {};
  tide::ParticleSystem* spark_right[4] = {};
  int drag_sound_on = 0;
  unsigned drag_sound_id = 0;
  tide::MenuItemImage* close_btn = nullptr;
  tide::Menu* close_menu = nullptr;
  tide::Sprite* plug_left[4] = {};
  tide::Sprite* plug_right[4] = {};
  tide::Sprite* wire_left[4] = {};
  tide::Sprite* wire_right[4] = {};
  tide::Layer* view_layer = nullptr;
  int join_count = 0;
  tide::KeyboardListener* key_listener = nullptr;

 private:
  // The first held plug 1..6, 0 when none.
  int heldPlug() const;
  // The two loose halves of pair p (1 red, 2 blue, 3 yellow).
  tide::Sprite* leftHalf(int pair) const;
  tide::Sprite* rightHalf(int pair) const;
  tide::Sprite* wholeWire(int pair) const;
  tide::ParticleSystem* trail(int pair) const;
  void join(int pair);
  void hintPair(int pair, float fromX);
  void parkSparks(int pair);
  void removeSelf();

  tide::TouchOneByOneListener* touchListener_ = nullptr;
  bool closing_ = false;
};
