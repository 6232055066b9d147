/*
 * Clips a subtree by pushing the window's box around the ordinary node visit, and tests single
 * points against the same windows by walking up the ancestors. Scrolling is only the container's
 * position, so no separate offset is stored.
 */
#include "gfx/scroll_view.h"

#include "core/scene.h"
#include "gfx/render_context.h"

namespace tide {

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  auto* s = new ScrollView();
  s->initWithViewSize(viewSize, container);
  s->autorelease();
  return s;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
  Node::init();
  viewSize_ = viewSize;
  setIgnoreAnchorPointForPosition(true);
  setContainer(container ? container : Layer::create());
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // Keeps the new container alive through the swap, in case the old one holds the last reference
  // to it.
  RefGuard keep(container);
  if (container_) removeChild(container_, true);
  container_ = container;
  container_->setIgnoreAnchorPointForPosition(true);
  container_->setPosition(0, 0);
  addChild(container_);
  // The override would write this size straight back to the container.
  Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(const Size& s) {
  Node::setContentSize(s);
  if (container_) container_->setContentSize(s);
}

void ScrollView::setContentOffset(Vec2 offset) {
  if (container_) container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::visit(RenderContext& ctx, const DrawState& parent) {
  if (!visible_) return;
  Affine world = parent.world * getNodeToParentTransform();
  // Uses the view size, not the content size: a 200 x 200 view at world scale 0.5 clips to 100 x
  // 100.
  Rect clip = world.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
  // A window with no area (scale 0, an empty view) shows nothing.
  if (!(clip.size.width > 0 && clip.size.height > 0)) return;
  ctx.pushClip(clip);
  Node::visit(ctx, parent);
  ctx.popClip();
}

// Starts at the parent, so a scroll view passed in is not tested against its own window; without
// scroll view ancestors the result is true.
bool insideClippingWindows(const Node* node, Vec2 scenePoint) {
  for (const Node* p = node->getParent(); p; p = p->getParent()) {
    const auto* window = dynamic_cast<const ScrollView*>(p);
    if (!window) continue;
    // A window scaled to 0 cannot map the point back, and it draws nothing.
    if (!window->hasInvertibleWorldTransform()) return false;
    const Size v = window->getViewSize();
    if (!Rect(0, 0, v.width, v.height).containsPoint(window->convertToNodeSpace(scenePoint)))
      return false;
  }
  return true;
}

}  // namespace tide
