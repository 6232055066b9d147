#pragma once
// A horizontal pager: a row of page layers side by side that follows the finger
// while scrolling is on and, on release, settles on the next, the previous or
// the current page. It publishes the page under view and whether the last touch
// was a tap or a drag. Page p (from 1) rests at x = scrollWidth * (1 - p); on
// phone-class screens most moves end 88 points further right.
#include <cstdint>
#include <vector>

#include "core/scene.h"
#include "core/types.h"

// The window size, stored by the set-up.
extern tide::Size s;
// Scrolling on: drags move the pages and releases settle them.
extern bool TouchOffCheck;
// The last touch: 1 = tap, 2 = drag.
extern int32_t Touch_Tap;
// The page under view, from the layer's x position.
extern int32_t Which_PageNo;

class ScrollLayer : public tide::Layer {
 public:
  static ScrollLayer* create(const std::vector<tide::Layer*>& layers, int widthOffset,
                             const tide::Rect& touchRect);
  ScrollLayer();
  ~ScrollLayer() override;
  bool initWithLayers(const std::vector<tide::Layer*>& layers, int widthOffset,
                      const tide::Rect& touchRect);
  const char* typeName() const override { return "ScrollLayer"; }

  void onEnter() override;
  void onExit() override;

  // 0.3 s to the page (+ 88 on phone-class screens).
  void moveToPage(int page);
  // 1 s to the page, never offset.
  void GoToPage(int page);
  // 2.5 s to the page (+ 88 on phone-class screens).
  void First_Scroll(int page);
  // At once (+ 88 only on the isIphone5 class).
  void JumpToPage(int page);
  // Takes the page without moving and turns scrolling on.
  void GoToPage_heer(int page);
  // No bounds checks: the release handler makes them.
  void moveToNextPage();
  void moveToPreviousPage();
  void SetTouchOff();
  void Set_Scroll_On();
  // Every frame: classifies the x position into Which_PageNo.
  void Page_CHeck(float dt);
  void update(float dt) override;

  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  int getCurrentScreen() const { return currentScreen; }
  int getTotalScreens() const { return totalScreens; }
  int getScrollWidth() const { return scrollWidth; }

 private:
  float phoneOffset() const;
  void moveTo(float seconds, float x);

  int scrollWidth = 0;
  int tapStartX = 0;
  int tapEndX = 0;
  tide::Rect touchRect;
  int currentScreen = 1;
  int totalScreens = 0;
  int scrollStartX = 0;
};
