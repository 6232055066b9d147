#pragma once
// Building a scene: sprites that never come back null, backgrounds with their
// phone-frame picture, skeletons through the cache, frame lists, repeat-forever
// sequences, numbered file names and the phone-frame x offset.
#include <initializer_list>
#include <string>

#include "core/types.h"

namespace tide {
class Action;
class FrameAnimation;
class Node;
class Sprite;
}  // namespace tide

class AnimatedSkeleton;

namespace levelkit {

// `pattern` with its one %d replaced by k ("Phase1_tree0%d.png", 3).
std::string numbered(const char* pattern, int k);

// The phone-frame x offset (I5_Width: 44 on phone-class frames, else 0).
float phoneX();
// (x + the phone-frame offset, y).
tide::Vec2 phoneAt(float x, float y);

// The picture, or an empty sprite when it does not load (the engine has logged it).
tide::Sprite* picture(const std::string& file);
// The picture at `at`, added to `parent` at `z`.
tide::Sprite* addSprite(tide::Node* parent, const std::string& file, tide::Vec2 at, int z = 0);
// The same at design scale.
tide::Sprite* addDesignSprite(tide::Node* parent, const std::string& file, tide::Vec2 at,
                              int z = 0);
// A full-screen background: on phone-class frames `phoneFile` at (512 + the
// offset, 384), unscaled; else `file` at the window centre, at design scale.
tide::Sprite* addBackground(tide::Node* parent, const std::string& file,
                            const std::string& phoneFile, int z = 0);

// A skeleton node of "STEM.json" and "STEM.atlas" through the skeleton cache.
AnimatedSkeleton* loadSkeleton(const std::string& stem, float scale = 1);

// Frames numbered(pattern, from) .. numbered(pattern, to), `delay` seconds each.
tide::FrameAnimation* frames(const char* pattern, int from, int to, float delay);
// The steps in sequence, repeated forever.
tide::Action* forever(std::initializer_list<tide::Action*> steps);

}  // namespace levelkit
