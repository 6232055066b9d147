/*
 * Feeds a layer's touches to its own handlers and keeps the latest touch position.
 * TouchTrackingLayer registers itself in init, and began, moved and ended each overwrite
 * touchLocation through touchInNode, so with several fingers the last event wins.
 */
#include "toolkit/touch_layer.h"

#include "core/director.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/touch.h"

void listenToTouches(tide::Layer* layer, bool cancels) {
  using tide::Event;
  using tide::Touch;
  auto* listener = tide::TouchOneByOneListener::create();
  listener->setSwallowTouches(false);
  // The handlers hold the layer as a bare pointer, so they must not be called once the layer is
  // gone.
  listener->onTouchBegan = [layer](Touch* t, Event* e) { return layer->onTouchBegan(t, e); };
  listener->onTouchMoved = [layer](Touch* t, Event* e) { layer->onTouchMoved(t, e); };
  listener->onTouchEnded = [layer](Touch* t, Event* e) { layer->onTouchEnded(t, e); };
  // A listener without a cancel handler is skipped for cancels, trace included.
  if (cancels)
    listener->onTouchCancelled = [layer](Touch* t, Event* e) { layer->onTouchCancelled(t, e); };
  tide::Director::get().dispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
}

// The director turns the view location into GL coordinates, and the node then turns those into its
// own.
tide::Vec2 touchInNode(const tide::Node* node, const tide::Touch* touch) {
  return node->convertToNodeSpace(tide::Director::get().convertToGL(touch->getLocationInView()));
}

bool TouchTrackingLayer::init() {
  if (!Layer::init()) return false;
  // Cancels stay off, so a cancelled touch leaves touchLocation at its last value.
  listenToTouches(this);
  return true;
}

bool TouchTrackingLayer::onTouchBegan(tide::Touch* touch, tide::Event*) {
  touchLocation = touchInNode(this, touch);
  return true;
}

void TouchTrackingLayer::onTouchMoved(tide::Touch* touch, tide::Event*) {
  touchLocation = touchInNode(this, touch);
}

void TouchTrackingLayer::onTouchEnded(tide::Touch* touch, tide::Event*) {
  touchLocation = touchInNode(this, touch);
}
