#pragma once
// Touch plumbing the toolkit's layers share.
#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Node;
class Touch;
class Event;
}  // namespace tide

// Registers a listener that hands the layer's touches to its own handlers. It
// claims without swallowing, so the nodes below still get every touch. With
// `cancels`, a cancelled touch reaches onTouchCancelled as well.
void listenToTouches(tide::Layer* layer, bool cancels = false);

// Where a touch stands in the node's own space.
tide::Vec2 touchInNode(const tide::Node* node, const tide::Touch* touch);

// A layer that claims every touch without swallowing and keeps where the latest
// one stands, in its own space.
class TouchTrackingLayer : public tide::Layer {
 public:
  bool init() override;

  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  tide::Vec2 touchLocation;
};
