#pragma once
// Small pieces the room's source files share.
#include <cstddef>

#include "core/types.h"

namespace tide {
class Action;
class Node;
class ParticleSystem;
class Ref;
}  // namespace tide

namespace roomparts {

// A design position with the phone-frame offset added to x.
tide::Vec2 at(tide::Vec2 design);
// A design point as the hint layer takes it: times the design factors, plus
// the phone-frame offset on x when asked.
tide::Vec2 windowPoint(tide::Vec2 design, bool phoneOffset);
// Bobbing in place for ever: a 1 s jump-by of (0, 0), height 10, 2 jumps.
tide::Action* bobbing();
// Scale (s times POSX, s times POSY).
void setScale(tide::Node* node, float s);
// Shows or hides a group numbered from 1 (element 0 unused).
template <class T, std::size_t N>
void showGroup(T* const (&nodes)[N], bool on) {
  for (std::size_t k = 1; k < N; ++k) nodes[k]->setVisible(on);
}
// The node's box contains the point.
bool contains(const tide::Node* node, tide::Vec2 p);
// A burst handle of the room: it holds the newest burst (so that one stays in
// the scene when finished) and lets the one before go.
void hold(tide::ParticleSystem*& handle, tide::ParticleSystem* burst);

}  // namespace roomparts
