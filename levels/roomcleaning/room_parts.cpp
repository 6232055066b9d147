#include "levels/roomcleaning/room_parts.h"

#include <cstdio>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/node.h"
#include "gfx/sprite.h"
#include "input/menu.h"

using namespace tide;

namespace roomparts {

Vec2 at(Vec2 design) { return Vec2(design.x + static_cast<float>(I5_Width), design.y); }

Vec2 windowPoint(Vec2 design, bool phoneOffset) {
  return Vec2(design.x * POSX() + (phoneOffset ? static_cast<float>(I5_Width) : 0),
              design.y * POSY());
}

Sprite* sprite(Node* parent, const std::string& file, Vec2 pos, int z) {
  Sprite* s = Sprite::create(file);
  if (!s) s = Sprite::create();  // the engine has logged the missing picture
  s->setPosition(pos);
  s->setScale(POSX(), POSY());
  parent->addChild(s, z);
  return s;
}

Action* bobbing() {
  return RepeatForever::create(Sequence::create({JumpBy::create(1, Vec2(0, 0), 10, 2)}));
}

void setScale(Node* node, float s) { node->setScale(s * POSX(), s * POSY()); }

int tagOf(Ref* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  return item ? item->getTag() : 0;
}

std::string numbered(const char* pattern, int k) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, k);
  return buf;
}

bool contains(const Node* node, Vec2 p) { return node->getBoundingBox().containsPoint(p); }

bool meets(const Node* a, const Node* b) {
  return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace roomparts
