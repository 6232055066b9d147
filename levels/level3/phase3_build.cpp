/*
 * Formats numbered file names and adds positioned sprites to a parent, putting an empty sprite in
 * place of one that cannot be loaded.
 */
#include "levels/level3/phase3_build.h"

#include <cstdio>

#include "gfx/sprite.h"

namespace p3b {

std::string numbered(const char* pattern, int k) {
  char buf[128];
  // A longer result is cut to 127 characters and the terminator.
  std::snprintf(buf, sizeof buf, pattern, k);
  return buf;
}

tide::Sprite* addSprite(tide::Node* parent, const std::string& file, tide::Vec2 at, int z) {
  tide::Sprite* s = tide::Sprite::create(file);
  if (!s) s = tide::Sprite::create();
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

}  // namespace p3b
