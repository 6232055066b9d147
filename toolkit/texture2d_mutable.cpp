/*
 * Keeps a pixel buffer in the texture's own format that can be read and written point by point.
 * Edits stay in that buffer until apply passes them to the engine. On the way, setPixelAt and the
 * raw-buffer methods set flags that tell apply whether the opaque state can be kept or has to be
 * worked out again. The texture owns the buffer and releases it with free, so each buffer handed
 * in must come from malloc.
 */
#include "toolkit/texture2d_mutable.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/log.h"

using namespace tide;

namespace {

// Formats the pixel accessors can pack and unpack: those the engine takes.
bool hasPacking(PixelFormat f) { return tide::bytesPerPixel(f) != 0; }

}  // namespace

Texture2DMutable::Texture2DMutable() = default;

Texture2DMutable::~Texture2DMutable() { std::free(pixelData); }

// Adopts `data` without copying it, but only on success; after false the caller still owns it, and
// copyMutable relies on that when it frees its duplicate.
bool Texture2DMutable::initWithData(const void* data, PixelFormat format, unsigned pixelsWide,
                                    unsigned pixelsHigh, const Size& contentSize) {
  // The engine refuses formats it cannot unpack, so past this the size is known.
  unsigned bpp = unsigned(tide::bytesPerPixel(format));
  std::size_t len = std::size_t(bpp) * pixelsWide * pixelsHigh;
  if (!Texture2D::initWithData(data, len, format, int(pixelsWide), int(pixelsHigh), contentSize))
    return false;
  bytesPerPixel = bpp;
  // The old buffer goes only after the engine has accepted the new one, and not when the same
  // pointer is passed again.
  if (pixelData != data) std::free(pixelData);
  pixelData = const_cast<void*>(data);
  initSize = contentSize;
  initPixelFormat = format;
  return true;
}

bool Texture2DMutable::inRange(const Vec2& p) const {
  // The limits are the content size, upper edge excluded: at width 4, x = 3.9 passes and 4 does
  // not.
  return pixelData && p.x >= 0 && p.y >= 0 && p.x < contentSize_.width && p.y < contentSize_.height;
}

Color4B Texture2DMutable::pixelAt(const Vec2& point) const {
  if (!inRange(point)) return Color4B{0, 0, 0, 0};
  // Fractions are cut off and rows are width_ pixels long: (3.7, 2) at width 8 gives index 2 * 8 +
  // 3 = 19.
  std::size_t i = std::size_t(unsigned(point.y)) * unsigned(width_) + unsigned(point.x);
  const auto* b = static_cast<const uint8_t*>(pixelData);
  switch (format_) {
    case PixelFormat::RGBA8888: {
      const uint8_t* p = b + i * 4;
      return Color4B{p[0], p[1], p[2], p[3]};
    }
    case PixelFormat::RGB565: {
      uint16_t v;
      std::memcpy(&v, b + i * 2, 2);
      // Five bits times 8 and six bits times 4 do not reach 255: full white reads back as (248,
      // 252, 248).
      return Color4B{uint8_t((v >> 11) * 8), uint8_t(((v >> 5) & 0x3f) * 4), uint8_t((v & 0x1f) * 8),
                     255};
    }
    case PixelFormat::RGBA4444: {
      uint16_t v;
      std::memcpy(&v, b + i * 2, 2);
      // Times 17 spreads 0..15 over the full range, since 15 * 17 = 255.
      return Color4B{uint8_t((v >> 12) * 17), uint8_t(((v >> 8) & 0xf) * 17),
                     uint8_t(((v >> 4) & 0xf) * 17), uint8_t((v & 0xf) * 17)};
    }
    case PixelFormat::RGB5A1: {
      uint16_t v;
      std::memcpy(&v, b + i * 2, 2);
      return Color4B{uint8_t((v >> 11) * 8), uint8_t(((v >> 6) & 0x1f) * 8),
                     uint8_t(((v >> 1) & 0x1f) * 8), uint8_t((v & 1) ? 255 : 0)};
    }
    case PixelFormat::A8: return Color4B{255, 255, 255, b[i]};
    default: return Color4B{0, 0, 0, 0};
  }
}

bool Texture2DMutable::setPixelAt(const Vec2& point, Color4B c) {
  if (!inRange(point)) return false;
  if (!hasPacking(format_)) {
    dirty = false;
    return false;
  }
  std::size_t i = std::size_t(unsigned(point.y)) * unsigned(width_) + unsigned(point.x);
  auto* b = static_cast<uint8_t*>(pixelData);
  dirty = true;
  // Remembered for apply: one such write is enough to end the opaque state.
  if (c.a != 255) translucentWritten = true;
  uint16_t v = 0;
  switch (format_) {
    case PixelFormat::RGBA8888: {
      uint8_t* p = b + i * 4;
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
      return true;
    }
    case PixelFormat::A8: b[i] = c.a; return true;
    // The low bits are lost: red 203 is stored as 25 and reads back as 200.
    case PixelFormat::RGB565: v = uint16_t(((c.r / 8) << 11) | ((c.g / 4) << 5) | (c.b / 8)); break;
    case PixelFormat::RGBA4444:
      v = uint16_t(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
      break;
    default:  // RGB5A1
      // Alpha has one bit, so 1 and 255 alike read back as 255.
      v = uint16_t(((c.r / 8) << 11) | ((c.g / 8) << 6) | ((c.b / 8) << 1) | (c.a ? 1 : 0));
      break;
  }
  std::memcpy(b + i * 2, &v, 2);
  return true;
}

void Texture2DMutable::fill(Color4B color) {
  for (int y = 0; y < contentSize_.height; ++y)
    for (int x = 0; x < contentSize_.width; ++x) setPixelAt(Vec2(float(x), float(y)), color);
}

Texture2DMutable* Texture2DMutable::copy() {
  return static_cast<Texture2DMutable*>(copyMutable(true));
}

// Both kinds of copy start from the buffer, so they include edits not yet applied. The mutable one
// needs its own duplicate, as two textures would otherwise free the same memory. The result is not
// autoreleased.
Texture2D* Texture2DMutable::copyMutable(bool isMutable) {
  if (!isMutable) {
    auto* plain = new (std::nothrow) Texture2D();
    if (!plain) return nullptr;
    std::size_t len = std::size_t(bytesPerPixel) * width_ * height_;
    if (!pixelData || !plain->initWithData(pixelData, len, format_, width_, height_, contentSize_)) {
      plain->release();
      return nullptr;
    }
    return plain;
  }
  std::size_t len = std::size_t(bytesPerPixel) * width_ * height_;
  void* dup = len && pixelData ? std::malloc(len) : nullptr;
  if (dup) std::memcpy(dup, pixelData, len);
  auto* texture = new (std::nothrow) Texture2DMutable();
  if (!texture || !dup ||
      !texture->initWithData(dup, format_, unsigned(width_), unsigned(height_), contentSize_)) {
    if (texture) texture->release();
    std::free(dup);
    return nullptr;
  }
  return texture;
}

void Texture2DMutable::copy(Texture2DMutable* source, const Vec2& offset) {
  if (!source) return;
  // The loop covers this texture's size, not the source's. Where the source is smaller, pixelAt
  // gives transparent black, and that is written too; targets pushed past the edge by the offset
  // are dropped by setPixelAt.
  for (int y = 0; y < contentSize_.height; ++y)
    for (int x = 0; x < contentSize_.width; ++x)
      setPixelAt(Vec2(x + offset.x, y + offset.y), source->pixelAt(Vec2(float(x), float(y))));
}

void Texture2DMutable::apply() {
  if (!pixelData) return;
  if (!hasPacking(format_)) {
    assertFailed("NSInternalInconsistencyException", __FILE__, __func__, __LINE__);
    return;
  }
  std::size_t n = std::size_t(width_) * std::size_t(height_);
  if (format_ == PixelFormat::RGBA8888 && pixels_.size() == n * 4) {
    // Same size as last time: straight into the engine's copy, no reallocation.
    std::memcpy(pixels_.data(), pixelData, n * 4);
    // An opaque picture whose only changes were solid pixels stays opaque; a
    // translucent write makes it translucent. Anything else takes a rescan.
    if (opaque_ && !bufferExposed) {
      if (translucentWritten) opaque_ = false;
      touch();
    } else {
      pixelsChanged();
    }
  } else {
    // Reached for the other formats and when the engine's copy has a different size.
    updateWithData(pixelData, n * bytesPerPixel);
  }
  // Cleared after the upload so that the next apply judges only later edits. Code that keeps a
  // pointer from getTexData has to call it again before applying further writes.
  translucentWritten = bufferExposed = false;
  dirty = false;
}

void Texture2DMutable::restore() {
  assertFailed("restore of the mutable texture was disabled by the user", __FILE__, __func__,
               __LINE__);
}

void* Texture2DMutable::getTexData() {
  // Writes through the raw pointer bypass setPixelAt, so apply can no longer trust
  // translucentWritten and must rescan.
  bufferExposed = true;
  return pixelData;
}

// Takes ownership and frees the old buffer. The new one must hold width_ * height_ * bytesPerPixel
// bytes, because apply reads that many.
void Texture2DMutable::setTexData(void* data) {
  bufferExposed = true;
  if (data == pixelData) return;
  std::free(pixelData);
  pixelData = data;
}

void* Texture2DMutable::keepData(const void* data, unsigned length) {
  // At least one byte is requested, because malloc(0) may return null and look like a failure.
  void* copy = std::malloc(length ? length : 1);
  if (copy && data && length) std::memcpy(copy, data, length);
  return copy;
}

void Texture2DMutable::releaseData(void*) {}

void Texture2DMutable::Reset_Size() {}

void Texture2DMutable::Reset_PixelFormat() {
  // Only the pixel size is recomputed; format_ and the buffer stay as they are.
  if (hasPacking(initPixelFormat)) bytesPerPixel = unsigned(tide::bytesPerPixel(initPixelFormat));
}
