#pragma once
// Level 5, the corridor. The child drags the room boy from the right end of the
// corridor, round its middle, to the sliding door at the left edge without
// touching a wall or an obstacle. Six sub-levels share the corridor and differ
// in their obstacles; each is a fresh scene of this layer, chosen by
// `keyLevelValue` (1..6). Groups of like nodes are numbered from 1 (index 0 is
// unused); only the obstacles of the running sub-level are made.
#include <span>

#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class KeyboardListener;
class Label;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace tide

class SettingPanel;

class phase5 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static phase5* create();
  // A new scene holding a new sub-level; an empty scene (and a log line) when
  // the level cannot be made.
  static tide::Scene* scene();

  bool init() override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  void key_back_stop(float dt = 0);
  // The end of the demonstration walk: the ghost walks in through the door.
  void moveOn();
  // The door halves slide 60 apart, or 60 together, from where they stand.
  void moveDoors();
  void doorClose();

  // ---- guiding the boy ----------------------------------------------------------
  void wrongIndication();
  // The wrong-path voice (the name is the game's own), and the praise voice;
  // one 1.5 s lock covers both.
  void Appriciation();
  void goodSound();
  void soundAction(float dt = 0);

  // ---- the door reached ---------------------------------------------------------
  void Particle();
  void phase_Complete(float dt = 0);
  void Transition();

  // ---- nodes ----------------------------------------------------------------------
  tide::KeyboardListener* keyboardListener = nullptr;
  SettingPanel* settingPanel = nullptr;
  tide::Sprite* background = nullptr;
  tide::Sprite* Img_basic[7] = {};  // 1, 2, 3, 4 and 6 are walls; 5 is scenery
  tide::Sprite* leftDoor = nullptr;
  tide::Sprite* rightDoor = nullptr;
  tide::Sprite* rug = nullptr;
  tide::Sprite* boyCollider = nullptr;
  tide::Sprite* SpriteForlevel1[8] = {};  // sub-level 1
  tide::Sprite* SpriteForlevel3 = nullptr;  // sub-level 2
  tide::Sprite* SpriteForlevel5[4] = {};  // sub-level 3
  tide::Sprite* SpriteForlevel2[5] = {};  // sub-level 4
  tide::Sprite* centrePiece = nullptr;    // sub-level 4's scenery
  tide::Sprite* SpriteForlevel4[3] = {};  // sub-level 5
  tide::Sprite* SpriteForlevel6[4] = {};  // sub-level 6
  tide::Sprite* roomBoy = nullptr;
  tide::Sprite* ghostBoy = nullptr;
  tide::Sprite* errorMark = nullptr;
  tide::ParticleSystem* dragParticle = nullptr;
  tide::Label* countdown3 = nullptr;
  tide::Label* countdown2 = nullptr;
  tide::Label* countdown1 = nullptr;
  tide::Label* countdownGo = nullptr;

  // ---- state ----------------------------------------------------------------------
  tide::Vec2 touchPoint;  // the latest touch in the layer's space
  tide::Vec2 leftDoorHome, rightDoorHome;
  bool isDragging = false;
  bool voiceLock = false;
  // The sub-level this scene was built as (the counter moves on at the door).
  int subLevel = 1;
  // The door has been reached in this scene; later door contacts do nothing.
  bool doorReached = false;

  // Where the boy starts and is sent back to.
  tide::Vec2 startPoint() const;
  // The obstacles of this scene's sub-level, in test order, and the box they
  // are tested against.
  std::span<tide::Sprite* const> obstacles() const;
  tide::Sprite* obstacleTester() const;

 private:
  void convertTouch(tide::Touch* touch);
  void buildCorridor();
  void buildObstacles();
  void startCountdown();
  void startDemonstration();
  void doorReach();
  // Both boy sprites run back to the start in 0.25 s, after stopping an
  // earlier run back.
  void sendBoyHome();
};
