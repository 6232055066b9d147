#pragma once
// Small helpers the screens share: pictures that never come back null, image
// items with one picture, effects at pitch 1, pan 0, gain 1.
#include <string>

#include "input/menu.h"

namespace tide {
class Sprite;
}

namespace screens {

// The picture, or an empty sprite when it does not load (the engine has logged it).
tide::Sprite* picture(const std::string& file);
// An image item with the same picture as normal and selected image.
tide::MenuItemImage* imageItem(const std::string& file, const tide::MenuItem::Callback& cb);
// A menu at (0, 0) holding the item alone.
tide::Menu* menuAtOrigin(tide::MenuItem* item);
// Replaces the item's normal image with a new picture.
void setNormalPicture(tide::MenuItemImage* item, const std::string& file);
void setSelectedPicture(tide::MenuItemImage* item, const std::string& file);
// Plays a clip once.
void playEffect(const std::string& file);

}  // namespace screens
