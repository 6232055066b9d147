#pragma once
// Scene-building steps of the room and its popups.
#include <string>

#include "core/types.h"

namespace tide {
class Node;
class Sprite;
}  // namespace tide

namespace p3b {

// `pattern` with one %d formatted with k.
std::string numbered(const char* pattern, int k);
// A sprite of `file` at `at`, added to `parent` at `z`; an empty sprite when the
// picture is missing (the engine has logged it).
tide::Sprite* addSprite(tide::Node* parent, const std::string& file, tide::Vec2 at, int z = 0);

}  // namespace p3b
