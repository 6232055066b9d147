#pragma once
// The overlay every level adds over its content: a home button in the top-left
// corner, a previous-level and a next-level arrow, and a panel of four more
// items (a toggle, music, voice and snapshot sharing) resting off-screen.
#include "core/scene.h"

namespace tide {
class Menu;
class MenuItemImage;
class Ref;
}  // namespace tide

class SettingPanel : public tide::Layer {
 public:
  static constexpr int kToggleTag = 1000;
  static constexpr int kHomeTag = 1001;
  static constexpr int kMusicTag = 1002;
  static constexpr int kVoiceTag = 1003;
  static constexpr int kShareTag = 1004;
  static constexpr int kPreviousTag = 1005;
  static constexpr int kNextTag = 1006;

  static SettingPanel* create();
  bool init() override;

  // Builds the items and their menu; builds nothing while a level-3 popup is open.
  void setSettingPanel(bool hasPrevious, bool hasNext, int mode);
  // The menu's visibility (an invisible menu takes no touches).
  void HideSettingPanel();
  void ShowSettingPanel();
  // Home, music, voice and share off / on; the toggle and the arrows stay.
  void DisabledPanel();
  void EnabledPanel();
  // The end of level 8: the home item, music, voice, share and previous slide
  // into a row along the top edge; the four are enabled again 2 s later.
  void OpenSettingPanel();
  // A completed level's pulse of the next arrow: scale-to (toX, toY) and back to
  // (backX, backY), 0.3 s each, forever. Nothing when the overlay is empty.
  void NextButtonPulse(float toX, float toY, float backX, float backY);

  // Every item's callback, by its tag.
  void ActionOnSettingPanel(tide::Ref* item);
  // One-shot timer: sharing is possible again.
  void touch_mange(float dt);

  // The items by tag (null when the overlay built nothing).
  tide::MenuItemImage* item(int tag) const;

  tide::MenuItemImage* panelButtons[5] = {};  // tags 1000..1004
  tide::MenuItemImage* previousButton = nullptr;
  tide::MenuItemImage* nextButton = nullptr;
  tide::Menu* panelMenu = nullptr;
  int panelMode = 0;
  bool homeBusy = false;
  bool previousBusy = false;
  bool nextBusy = false;
  bool shareBusy = false;

 private:
  bool built() const { return panelMenu != nullptr; }
  void setPanelItemsEnabled(bool on);
  void goToLevel(int p);
  void share();
  void enableLater(float dt);
};
