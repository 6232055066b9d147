// Atlas page pictures.
#include "skeleton/skeleton_data.h"

namespace tide {

AtlasPage::~AtlasPage() = default;

Texture2D* AtlasPage::texture() {
  loadTried_ = true;
  return texture_;
}

void AtlasPage::setTexture(Texture2D* t) { texture_ = t; }

}  // namespace tide
