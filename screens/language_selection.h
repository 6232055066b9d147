#pragma once
// The modal language popup: a close button and the eleven offered languages.
// A pick becomes the stored choice, goes to the host and reloads the main screen.
#include "core/scene.h"

namespace tide {
class Menu;
class MenuItemImage;
class Ref;
}  // namespace tide

class LanguageSelection : public tide::Layer {
 public:
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kCloseTag = 1001;
  static constexpr int kLanguageButtons = 11;

  static LanguageSelection* create();
  bool init() override;

  // The close button's and the language buttons' callback, by the sender's tag.
  void Button_TouchMethod(tide::Ref* sender);
  // One-shot timers: close the popup; reload the main screen.
  void removeFromParentTHIS(float dt);
  void navigate(float dt);

  // The language id of each button tag.
  static int languageIdForTag(int tag);

  tide::Menu* buttonsMenu() const { return buttons_; }
  tide::MenuItemImage* closeButton() const { return close_; }
  tide::MenuItemImage* languageButton(int tag) const { return languages_[tag]; }
  tide::MenuItemImage* background() const { return background_; }

 private:
  tide::MenuItemImage* background_ = nullptr;
  tide::Menu* buttons_ = nullptr;
  tide::MenuItemImage* close_ = nullptr;
  tide::MenuItemImage* languages_[kLanguageButtons] = {};
};
