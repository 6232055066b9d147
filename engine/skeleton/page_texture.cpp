// Atlas page pictures, through the texture cache.
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "skeleton/skeleton_data.h"

namespace tide {

AtlasPage::~AtlasPage() {
  if (texture_) texture_->release();
}

Texture2D* AtlasPage::texture() {
  // Loaded on first use, so reading skeletons costs no picture decoding; a
  // missing page is logged once by the cache.
  if (!loadTried_ && !texture_) {
    loadTried_ = true;
    setTexture(TextureCache::get().addImage(path));
  }
  return texture_;
}

void AtlasPage::setTexture(Texture2D* t) {
  assignRetained(texture_, t);
  loadTried_ = true;
}

}  // namespace tide
