#pragma once
// Small pieces the room's source files share.
#include <string>

#include "core/types.h"

namespace tide {
class Action;
class Node;
class Ref;
class Sprite;
}  // namespace tide

namespace roomparts {

// A design position with the phone-frame offset added to x.
tide::Vec2 at(tide::Vec2 design);
// A design point as the hint layer takes it: times the design factors, plus
// the phone-frame offset on x when asked.
tide::Vec2 windowPoint(tide::Vec2 design, bool phoneOffset);
// A sprite of `file` at `pos` (used as given) in `parent` at z, at design scale.
tide::Sprite* sprite(tide::Node* parent, const std::string& file, tide::Vec2 pos, int z = 0);
// Bobbing in place for ever: a 1 s jump-by of (0, 0), height 10, 2 jumps.
tide::Action* bobbing();
// Scale (s times POSX, s times POSY).
void setScale(tide::Node* node, float s);
// The tag of a menu item handed to a callback; 0 for anything else.
int tagOf(tide::Ref* sender);
// The pattern with its one %d replaced by k.
std::string numbered(const char* pattern, int k);
// The node's box contains the point / meets the other node's box.
bool contains(const tide::Node* node, tide::Vec2 p);
bool meets(const tide::Node* a, const tide::Node* b);

}  // namespace roomparts
