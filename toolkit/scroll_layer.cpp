/*
 * A horizontal pager: pages sit side by side in one layer, and the whole layer slides to bring a
 * page into view. Pages count from 1, and page p rests at x = scrollWidth * (1 - p), in most moves
 * plus a phone offset. A drag moves the layer with the finger, and the release slides to a
 * neighbour or back. File-level globals carry the drag switch, the tap state and the page found at
 * the current position, so all pagers share them.
 */
#include "toolkit/scroll_layer.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "input/touch.h"
#include "toolkit/touch_layer.h"

using namespace tide;

// Window size taken when a pager is initialised; Page_CHeck reads it to choose its page step.
tide::Size s;
// True means dragging is on, despite the name; Set_Scroll_On sets it and SetTouchOff clears it.
bool TouchOffCheck = false;
// 2 once a touch has moved, back to 1 when a release ends close to its start.
int32_t Touch_Tap = 1;
int32_t Which_PageNo = 1;

namespace {
constexpr float kPhoneOffset = 88;
constexpr int kStillDistance = 10;
}  // namespace

ScrollLayer::ScrollLayer() = default;
ScrollLayer::~ScrollLayer() = default;

ScrollLayer* ScrollLayer::create(const std::vector<Layer*>& layers, int widthOffset,
                                 const Rect& touchRect) {
  auto* layer = new (std::nothrow) ScrollLayer();
  if (!layer) return nullptr;
  if (layer->initWithLayers(layers, widthOffset, touchRect))
    return static_cast<ScrollLayer*>(layer->autorelease());
  delete layer;
  return nullptr;
}

bool ScrollLayer::initWithLayers(const std::vector<Layer*>& layers, int widthOffset,
                                 const Rect& rect) {
  if (!Layer::init()) return false;
  currentScreen = 1;
  s = Director::get().getWinSize();
  touchRect = rect;
  // The distance between pages: a window 1024 wide with an offset of 256 gives 768.
  scrollWidth = int(s.width - float(widthOffset));
  int i = 0;
  for (Layer* page : layers) {
    if (!page) {
      log("ScrollLayer", "null page %d skipped", i);
      continue;
    }
    page->setAnchorPoint(Vec2(0, 0));
    page->setPosition(float(i * scrollWidth), 0);
    addChild(page);
    // Advances only for pages really added, so a null entry leaves no gap in the row.
    ++i;
  }
  totalScreens = int(layers.size());

  listenToTouches(this);
  return true;
}

void ScrollLayer::onEnter() {
  schedule(TIDE_TIMER(ScrollLayer::Page_CHeck), 0);
  Layer::onEnter();
}

void ScrollLayer::onExit() {
  unschedule("ScrollLayer::Page_CHeck");
  Layer::onExit();
}

float ScrollLayer::phoneOffset() const { return isIphone5 || isIphone6 ? kPhoneOffset : 0; }

void ScrollLayer::moveTo(float seconds, float x) { runAction(MoveTo::create(seconds, Vec2(x, 0))); }

// Slides to a page in 0.3 s: page 3 at width 768 with offset 88 goes to -1536 + 88 = -1448.
void ScrollLayer::moveToPage(int page) {
  moveTo(0.3f, float(scrollWidth * (1 - page)) + phoneOffset());
  currentScreen = page;
}

// A slower slide that, unlike moveToPage, leaves out the phone offset.
void ScrollLayer::GoToPage(int page) {
  moveTo(1.0f, float(scrollWidth * (1 - page)));
  currentScreen = page;
}

void ScrollLayer::First_Scroll(int page) {
  moveTo(2.5f, float(scrollWidth * (1 - page)) + phoneOffset());
  currentScreen = page;
}

// Places the layer at once, with no action; here only isIphone5 adds the offset.
void ScrollLayer::JumpToPage(int page) {
  setPosition(float(scrollWidth * (1 - page)) + (isIphone5 ? kPhoneOffset : 0), 0);
  currentScreen = page;
}

// Records the page and turns dragging on without moving the layer; the next drag or snap starts
// from this page.
void ScrollLayer::GoToPage_heer(int page) {
  currentScreen = page;
  Set_Scroll_On();
}

// The target is page currentScreen + 1, since 1 - (n + 1) = -n. There is no upper limit here;
// onTouchEnded checks it before calling.
void ScrollLayer::moveToNextPage() {
  moveTo(0.3f, float(-scrollWidth * currentScreen) + phoneOffset());
  currentScreen += 1;
}

// Likewise 1 - (n - 1) = 2 - n, with the lower limit left to the caller.
void ScrollLayer::moveToPreviousPage() {
  moveTo(0.3f, float(scrollWidth * (2 - currentScreen)) + phoneOffset());
  currentScreen -= 1;
}

void ScrollLayer::SetTouchOff() { TouchOffCheck = false; }

void ScrollLayer::Set_Scroll_On() { TouchOffCheck = true; }

void ScrollLayer::update(float) {}

// Works out the page from the layer's real position, not from currentScreen, so it also follows a
// slide. With a step of 768, x = -1530 lies within 20 of -1536 and gives page 3.
void ScrollLayer::Page_CHeck(float) {
  const float x = getPositionX();
  log("ScrollLayer", "Which_PageNo X ----- %f", double(x));
  if (isIphone5) setPositionY(0);
  const float step = s.width == 320 ? 320.0f : 768.0f;
  for (int k = 1; k <= 10; ++k) {
    const float rest = -step * float(k - 1);
    if (rest - 20 <= x && x <= rest + 20) {
      Which_PageNo = k;
      return;
    }
  }
  if (s.width == 320) return;  // no match: unchanged
  // Between resting places the page is 0, as at x = -400; 11 needs an exact match.
  Which_PageNo = x == -10240 ? 11 : 0;
}

bool ScrollLayer::onTouchBegan(Touch* touch, Event*) {
  // Measured in the parent's space because this layer moves during a drag, and its own coordinates
  // would move along with it.
  const float x = getParent()->convertTouchToNodeSpace(touch).x;
  tapStartX = int(x);
  if (TouchOffCheck) scrollStartX = int(x);
  return true;
}

void ScrollLayer::onTouchMoved(Touch* touch, Event*) {
  const Vec2 p = getParent()->convertTouchToNodeSpace(touch);
  Touch_Tap = 2;
  if (TouchOffCheck && touchRect.containsPoint(p)) {
    log("ScrollLayer", "dont touch");
    // Page rest plus finger travel: on page 2 at width 768, a finger going from 500 to 450 puts
    // the layer at -818.
    setPosition(float(scrollWidth * (1 - currentScreen)) + (p.x - float(scrollStartX)), 0);
  }
}

void ScrollLayer::onTouchEnded(Touch* touch, Event*) {
  const Vec2 p = getParent()->convertTouchToNodeSpace(touch);
  tapEndX = int(p.x);
  // Only x counts, and strictly: 9 units is a tap, 10 is not.
  if (std::abs(tapEndX - tapStartX) < kStillDistance) {
    Touch_Tap = 1;
    if (tapEndX < tapStartX) log("ScrollLayer", "touch");
  }
  if (!TouchOffCheck) return;
  if (!touchRect.containsPoint(p)) {
    // A release outside the touch area never turns the page; the layer slides back to its current
    // one.
    moveToPage(currentScreen);
    return;
  }
  const int dx = int(p.x) - scrollStartX;
  // A seventh of a page must be passed: at 768 the threshold is 109, so -110 goes on and -109
  // snaps back. The first and last pages also snap back when dragged outwards.
  const int threshold = scrollWidth / 7;
  if (dx < -threshold && currentScreen + 1 <= totalScreens) {
    moveToNextPage();
  } else if (dx > threshold && currentScreen - 1 > 0) {
    moveToPreviousPage();
  } else {
    moveToPage(currentScreen);
  }
}
