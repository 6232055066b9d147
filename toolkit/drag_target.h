#pragma once
// Dragging an object to its target: the carry offset, the two drop tests the
// levels use, the held / goes-home flag pair, parking a node out of sight and
// sending a node home. The carry itself is levelkit::carry (toolkit/level_kit.h).
#include "core/types.h"

namespace tide {
class Node;
}

namespace levelkit {

// Where parked nodes wait, out of sight at scale 0.
inline constexpr float kParkedAt = 100000;

// The carried object is drawn this far from the finger: `offset` on the default
// frames, `phoneOffset` on phone-class frames.
tide::Vec2 carryOffset(tide::Vec2 offset, tide::Vec2 phoneOffset);

// Drop test 1: the two nodes' bounding boxes meet.
bool boxesMeet(const tide::Node* carried, const tide::Node* target);
// The node's bounding box meets the square of `side` whose lower left corner is `corner`.
bool boxMeetsSquare(const tide::Node* carried, tide::Vec2 corner, float side);
// Drop test 2: the square of `side` at the finger meets the square of `side` at
// the target point (both by their lower left corners).
bool fingerMeets(tide::Vec2 finger, tide::Vec2 target, float side);

// The flag pair of one draggable object. A touch-down on it sets both; a drop
// that succeeds clears both; a release sends it home while `goesHome` is set.
struct DragFlags {
  bool held = false;
  bool goesHome = false;
  void pick() { held = goesHome = true; }
  void clear() { held = goesHome = false; }
};

// Out of sight: at (100000, 100000), scale 0.
void park(tide::Node* node);
// Only the position: out of sight at (100000, 100000), the scale left as it is.
void moveAway(tide::Node* node);
bool isParked(const tide::Node* node);

// Moves the node home over `seconds` (0: at once), first stopping the move of an
// earlier send-home, so repeated send-backs never add up. Other actions go on.
void sendHome(tide::Node* node, tide::Vec2 home, float seconds = 0);

}  // namespace levelkit
