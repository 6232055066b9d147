/*
 * Gives the room's sources their shared helpers for positions, scaling, hit tests and burst
 * ownership; none keeps state of its own, and hold() changes the caller's handle.
 */
#include "levels/roomcleaning/room_parts.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/node.h"
#include "gfx/particles.h"
#include "input/menu.h"
#include "toolkit/scene_build.h"

using namespace tide;

namespace roomparts {

Vec2 at(Vec2 design) { return levelkit::phoneAt(design.x, design.y); }

Vec2 windowPoint(Vec2 design, bool phoneOffset) {
  return Vec2(design.x * POSX() + (phoneOffset ? levelkit::phoneX() : 0), design.y * POSY());
}

Action* bobbing() { return levelkit::forever({JumpBy::create(1, Vec2(0, 0), 10, 2)}); }

void setScale(Node* node, float s) { node->setScale(s * POSX(), s * POSY()); }

bool contains(const Node* node, Vec2 p) { return node->getBoundingBox().containsPoint(p); }

// Retaining the new burst before releasing the old one is safe even if both are the same object; a
// null burst just empties the handle.
void hold(ParticleSystem*& handle, ParticleSystem* burst) {
  if (burst) burst->retain();
  if (handle) handle->release();
  handle = burst;
}

}  // namespace roomparts
