/*
 * Small helpers on node positions and bounding boxes for dragging and dropping. The drop tests
 * only read, and treat a null node as no hit; park(), moveAway() and isParked() share one far-off
 * point as the sign of a parked node.
 */
#include "toolkit/drag_target.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/node.h"

namespace levelkit {

namespace {
// The action tag of a send-home move.
constexpr int kSendHomeTag = 0x5E4D;
}  // namespace

tide::Vec2 carryOffset(tide::Vec2 offset, tide::Vec2 phoneOffset) {
  return isIphone5 ? phoneOffset : offset;
}

bool boxesMeet(const tide::Node* carried, const tide::Node* target) {
  return carried && target && carried->getBoundingBox().intersectsRect(target->getBoundingBox());
}

bool boxMeetsSquare(const tide::Node* carried, tide::Vec2 corner, float side) {
  return carried && carried->getBoundingBox().intersectsRect(tide::Rect(corner.x, corner.y, side, side));
}

bool fingerMeets(tide::Vec2 finger, tide::Vec2 target, float side) {
  return tide::Rect(finger.x, finger.y, side, side)
      .intersectsRect(tide::Rect(target.x, target.y, side, side));
}

void park(tide::Node* node) {
  if (!node) return;
  moveAway(node);
  node->setScale(0);
}

void moveAway(tide::Node* node) {
  if (node) node->setPosition(kParkedAt, kParkedAt);
}

// Exact float comparison holds because moveAway() stores this same constant; the scale is not
// looked at.
bool isParked(const tide::Node* node) {
  return node && node->getPositionX() == kParkedAt && node->getPositionY() == kParkedAt;
}

void sendHome(tide::Node* node, tide::Vec2 home, float seconds) {
  if (!node) return;
  // Stopped even for an instant return, or the old move would pull the node away from home again.
  node->stopActionByTag(kSendHomeTag);
  if (seconds <= 0) {
    node->setPosition(home);
    return;
  }
  tide::Action* move = tide::MoveTo::create(seconds, home);
  move->setTag(kSendHomeTag);
  node->runAction(move);
}

}  // namespace levelkit
