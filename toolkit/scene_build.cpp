/*
 * Helpers that levels use to assemble a scene: file names, sprites, backgrounds, skeletons, frame
 * animations and endless sequences. The sprite helpers build on one another, each adding one step
 * to `picture`.
 */
#include "toolkit/scene_build.h"

#include <cstdio>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/animation.h"
#include "gfx/sprite.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"

namespace levelkit {

// The result is cut at 159 characters. A plain %d does not pad, so "tree0%d.png" with 10 gives
// "tree010.png".
std::string numbered(const char* pattern, int k) {
  char buf[160];
  std::snprintf(buf, sizeof buf, pattern, k);
  return buf;
}

float phoneX() { return static_cast<float>(I5_Width); }

tide::Vec2 phoneAt(float x, float y) { return tide::Vec2(x + phoneX(), y); }

tide::Sprite* picture(const std::string& file) {
  tide::Sprite* s = tide::Sprite::create(file);
  // The empty sprite lets addSprite position and attach the result without a null check.
  return s ? s : tide::Sprite::create();
}

tide::Sprite* addSprite(tide::Node* parent, const std::string& file, tide::Vec2 at, int z) {
  tide::Sprite* s = picture(file);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

tide::Sprite* addDesignSprite(tide::Node* parent, const std::string& file, tide::Vec2 at, int z) {
  tide::Sprite* s = addSprite(parent, file, at, z);
  setDesignScale(s);
  return s;
}

tide::Sprite* addBackground(tide::Node* parent, const std::string& file,
                            const std::string& phoneFile, int z) {
  // The phone picture keeps its own scale and shifts by the offset: with 44 it sits at x = 556.
  if (isIphone5) return addSprite(parent, phoneFile, phoneAt(512, 384), z);
  const tide::Size win = tide::Director::get().getWinSize();
  return addDesignSprite(parent, file, tide::Vec2(win.width / 2, win.height / 2), z);
}

AnimatedSkeleton* loadSkeleton(const std::string& stem, float scale) {
  return AnimatedSkeleton::createWithFile(stem + ".json", stem + ".atlas", scale);
}

tide::FrameAnimation* frames(const char* pattern, int from, int to, float delay) {
  tide::FrameAnimation* a = tide::FrameAnimation::create();
  // Both ends are included, so 1 to 3 adds three frames; `from` above `to` gives an animation with
  // none.
  for (int k = from; k <= to; ++k) a->addFrameWithFile(numbered(pattern, k));
  a->setDelayPerUnit(delay);
  return a;
}

tide::Action* forever(std::initializer_list<tide::Action*> steps) {
  return tide::RepeatForever::create(tide::Sequence::create(steps));
}

}  // namespace levelkit
