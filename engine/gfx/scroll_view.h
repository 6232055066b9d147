#pragma once
// A clipping window around one container node. Its position is the window's
// lower-left corner in the parent's space (the anchor is ignored for
// positioning); the container's position is the scroll offset. Drawing of the
// subtree is clipped to the window; input is not. It registers no touch
// listener and never moves its container.
#include "core/node.h"

namespace tide {

class ScrollView : public Node {
 public:
  // Autoreleased. Without a container, an empty layer is made.
  static ScrollView* create(Size viewSize = {200, 200}, Node* container = nullptr);
  bool initWithViewSize(Size viewSize, Node* container);
  const char* typeName() const override { return "ScrollView"; }

  const Size& getViewSize() const { return viewSize_; }
  void setViewSize(Size s) { viewSize_ = s; }

  // Replaces the container (the old one is removed and cleaned up); null keeps
  // the current one.
  void setContainer(Node* container);
  Node* getContainer() const { return container_; }

  // The content size sizes the container.
  void setContentSize(const Size& s) override;
  void setContentOffset(Vec2 offset);
  Vec2 getContentOffset() const;

  // Drag scrolling: stored only, default on.
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }

  void visit(RenderContext& ctx, const DrawState& parent) override;

 private:
  Size viewSize_{200, 200};
  Node* container_ = nullptr;
  bool touchEnabled_ = true;
};

// Whether a scene point lies inside every scroll view among the node's
// ancestors: what a window hides is not there for a touch either.
bool insideClippingWindows(const Node* node, Vec2 scenePoint);

}  // namespace tide
