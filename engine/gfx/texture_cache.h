#pragma once
// The texture cache: pictures by name. Names are looked up through the asset
// search paths; full paths (the writable directory) are used as given.
#include <string>
#include <unordered_map>

#include "core/ref.h"

namespace tide {

class Texture2D;

class TextureCache {
 public:
  static TextureCache& get();

  // The cached texture for a name, loading it on a miss. A missing or undecodable
  // file logs "cannot load image <name>", counts as a strict failure and gives null.
  Texture2D* addImage(const std::string& name);
  // Cached only, no load.
  Texture2D* getTextureForKey(const std::string& name) const;
  // Drops the cache's references; textures held elsewhere keep drawing, and the
  // next load of a name reads the file again.
  void removeAllTextures();
  // Drops the textures nobody else holds.
  void removeUnusedTextures();
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  void purge() { removeAllTextures(); }
  std::size_t size() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace tide
