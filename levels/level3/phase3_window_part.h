#pragma once
// Level 3's window-glass puzzle: six glass pieces wait on a tray under the
// broken window; each is dragged into its own opening. A popup inside the room
// that claims every touch while it is open; it reports to the room when all six
// are in and removes itself, or shrinks away at its close button.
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

class phase3_window_part : public tide::Layer {
 public:
  static phase3_window_part* create();
  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  void close_Action();
  void puzzal_compet(float dt = 0);
  void phase_tool_particl();

  // Pieces 1..6: 1..3 the left column's pictures, 4..6 the right's.
  tide::Sprite* fitted(int piece) const;
  tide::Sprite* dragged(int piece) const;
  tide::Sprite* trayIcon(int piece) const;

  tide::Sprite* popup_frame = nullptr;
  tide::Sprite* popup_bg = nullptr;
  tide::Sprite* glass_panel = nullptr;
  tide::Vec2 touch_point;
  tide::Sprite* fit_left[4] = {};
  tide::Sprite* drag_left[4] = {};
  tide::Sprite* fit_right[4] = {};
  tide::Sprite* drag_right[4] = {};
  tide::Sprite* panel_left[4] = {};
  int piece_held[7] = {};
  tide::Sprite* panel_right[4] = {};
  bool piece_placed[7] = {};
  int touch_state = 0;
  tide::ParticleSystem* glass_particle = nullptr;
  tide::MenuItemImage* close_btn = nullptr;
  tide::Menu* close_menu = nullptr;
  tide::Layer* view_layer = nullptr;
  tide::KeyboardListener* key_listener = nullptr;

 private:
  // The first held piece, 0 when none.
  int heldPiece() const;
  void fit(int piece);
  void removeSelf();

  tide::TouchOneByOneListener* touchListener_ = nullptr;
  bool closing_ = false;
};
