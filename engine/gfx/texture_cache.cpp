/*
 * Keeps one texture per picture name and holds a reference to each until it is removed. addImage()
 * is the way in: it answers from the map or resolves the name to a path, loads the file and stores
 * the result. The pointers handed out are borrowed, so a caller that keeps one needs its own
 * reference.
 */
#include "gfx/texture_cache.h"

#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "gfx/texture.h"
#include "store/files.h"

namespace tide {

namespace {

// The file a picture name stands for, "" when there is none.
std::string resolvePicture(const std::string& name) {
  return Files::get().fullPathFor(name);
}

void traceTexture(const char* op, const std::string& name) {
  if (Trace::get().enabled()) TraceRecord("texture").str("op", op).str("name", name).emit();
}

}  // namespace

TextureCache& TextureCache::get() {
  static TextureCache cache;
  return cache;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    traceTexture("cached", name);
    return it->second;
  }
  std::string path = name.empty() ? std::string() : resolvePicture(name);
  auto* tex = new Texture2D();
  // Named before loading, so initWithFile keeps this name instead of the full path.
  tex->setSourceName(name);
  // A failure is not remembered: the next call for the name tries the file again.
  if (path.empty() || !tex->initWithFile(path)) {
    tex->release();
    log("texture", "cannot load image %s", name.c_str());
    noteFailure("missing picture " + name);
    traceTexture("missing", name);
    return nullptr;
  }
  // The reference from new passes to the map, so there is no retain here.
  textures_.emplace(name, tex);
  traceTexture("load", name);
  return tex;
}

void TextureCache::removeAllTextures() {
  // The map is emptied before the releases, so destructors that run during them meet an empty
  // cache.
  auto old = std::move(textures_);
  textures_.clear();
  for (auto& [name, tex] : old) tex->release();
  traceTexture("removeAll", "");
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference.
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  traceTexture("removeUnused", "");
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      // Traced first, because the name is gone once the entry is erased.
      traceTexture("remove", it->first);
      texture->release();
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return;
  traceTexture("remove", name);
  it->second->release();
  textures_.erase(it);
}

}  // namespace tide
