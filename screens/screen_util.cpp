/*
 * Wraps the engine's sprite, menu and audio calls so that screens can build and swap button
 * pictures in one line.
 */
#include "screens/screen_util.h"

#include "audio/audio_engine.h"
#include "gfx/sprite.h"

namespace screens {

tide::Sprite* picture(const std::string& file) {
  tide::Sprite* s = tide::Sprite::create(file);
  return s ? s : tide::Sprite::create();
}

tide::MenuItemImage* imageItem(const std::string& file, const tide::MenuItem::Callback& cb) {
  return tide::MenuItemImage::create(file, file, cb);
}

tide::Menu* menuAtOrigin(tide::MenuItem* item) {
  tide::Menu* menu = tide::Menu::create({item});
  menu->setPosition(0, 0);
  return menu;
}

void setNormalPicture(tide::MenuItemImage* item, const std::string& file) {
  // A null from create() goes straight to the item here, without picture()'s empty-sprite
  // fallback; only a null item is skipped.
  if (item) item->setNormalImage(tide::Sprite::create(file));
}

void setSelectedPicture(tide::MenuItemImage* item, const std::string& file) {
  if (item) item->setSelectedImage(tide::Sprite::create(file));
}

void playEffect(const std::string& file) { tide::AudioEngine::get().playEffect(file); }

}  // namespace screens
