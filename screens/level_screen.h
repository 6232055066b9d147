#pragma once
// The level picker: one big level picture at a time, paged with a next and a
// back arrow, and a pulsing home button. A tap on the picture bursts a particle
// and opens that level half a second later through the round fade.
#include "core/scene.h"

namespace tide {
class Event;
class Menu;
class MenuItemImage;
class Ref;
}  // namespace tide

class LevelScreen : public tide::Layer {
 public:
  static constexpr int kNextTag = 100;
  static constexpr int kBackTag = 101;
  static constexpr int kHomeTag = 10;
  static constexpr int kLanguageTag = 11;
  static constexpr int kFirstLevelTag = 2000;  // level k: 1999 + k
  static constexpr int kPages = 8;

  static tide::Scene* scene();
  static LevelScreen* create();
  bool init() override;

  void ActionOnLevel(tide::Ref* sender);
  void menu_Action(tide::Ref* sender);
  void ActionOnButton(tide::Ref* sender);
  void FullAd(float dt);
  void Navigation(float dt);
  void NavigationToHome(float dt);
  void onKeyReleased(int code, tide::Event* event);

  tide::MenuItemImage* levelPicture(int k) const { return pictures_[k - 1]; }
  tide::Menu* levelMenu(int k) const { return pictureMenus_[k - 1]; }
  tide::MenuItemImage* nextArrow() const { return next_; }
  tide::MenuItemImage* backArrow() const { return back_; }
  tide::MenuItemImage* homeButton() const { return home_; }
  tide::MenuItemImage* languageButton() const { return language_; }

 private:
  void showPage(bool grow);
  void page(int delta);

  tide::MenuItemImage* pictures_[kPages] = {};
  tide::Menu* pictureMenus_[kPages] = {};
  tide::MenuItemImage* next_ = nullptr;
  tide::MenuItemImage* back_ = nullptr;
  tide::MenuItemImage* home_ = nullptr;
  tide::MenuItemImage* language_ = nullptr;
  tide::Menu* nextMenu_ = nullptr;
  tide::Menu* backMenu_ = nullptr;
  tide::Menu* homeMenu_ = nullptr;
};
