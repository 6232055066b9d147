#pragma once
// The title screen: a beach with swaying trees, birds, a bobbing ball and the
// pulsing title, four idling characters, the main-screen music, and the play,
// music and voice buttons. Every entry builds a new one and puts back the state
// the levels read when they start.
#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class EventListener;
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace tide
class AnimatedSkeleton;
class LanguageSelection;

class Main_Screen : public tide::Layer {
 public:
  // Button tags; play becomes kPlayUsedTag once pressed.
  static constexpr int kPlayTag = 101;
  static constexpr int kPlayUsedTag = 111;
  static constexpr int kMusicTag = 103;
  static constexpr int kLanguageTag = 104;
  static constexpr int kVoiceTag = 105;

  static tide::Scene* scene();
  static Main_Screen* create();
  bool init() override;

  // Every button's callback, by the activated item's tag.
  void menu_Action(tide::Ref* sender);
  void level_Redirect(float dt);
  void custom_Popup(float dt);
  void key_back_stop(float dt);
  void onKeyReleased(int code, tide::Event* event);
  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // The characters' expressions, every 4 s.
  void boy_Expression(float dt);
  void girl1_Exression(float dt);
  void girl2_Exression(float dt);
  void girl3_Exression(float dt);
  // The title voice, and the title tap's switch.
  void title_Sound(float dt);
  void title_Touch(float dt);
  void touch_On(float dt);

  tide::Sprite* title() const { return title_; }
  tide::MenuItemImage* playItem() const { return play_; }
  tide::MenuItemImage* musicItem() const { return music_; }
  tide::MenuItemImage* voiceItem() const { return voice_; }
  tide::MenuItemImage* languageItem() const { return language_; }
  AnimatedSkeleton* characterNode(int i) const { return characters_[i]; }
  // The open language popup, or null.
  LanguageSelection* languagePopup() const;
  bool titleTapOn() const { return titleTap_; }

 private:
  void buildDecor();
  void buildButtons();
  void buildCharacters();
  tide::Sprite* decor(const char* file, tide::Vec2 at, bool designScaled = true);
  void takePoint(tide::Touch* touch);

  tide::Sprite* background_ = nullptr;
  tide::Sprite* title_ = nullptr;
  tide::Sprite* birds_[3] = {};
  tide::MenuItemImage* play_ = nullptr;
  tide::MenuItemImage* music_ = nullptr;
  tide::MenuItemImage* voice_ = nullptr;
  tide::MenuItemImage* language_ = nullptr;
  tide::Menu* playMenu_ = nullptr;
  tide::Menu* musicMenu_ = nullptr;
  tide::Menu* voiceMenu_ = nullptr;
  tide::Menu* languageMenu_ = nullptr;
  AnimatedSkeleton* characters_[4] = {};
  bool titleTap_ = false;
  tide::Vec2 lastTouch_;
  tide::EventListener* keyListener_ = nullptr;
};
