#pragma once
// A texture that keeps a CPU-side copy of its pixels. Code reads and writes
// single pixels of the copy (pixelAt, setPixelAt) and then uploads the whole copy
// in one call (apply). Pixel (x, y) is element y * pixelsWide + x of the buffer.
#include <cstddef>

#include "core/types.h"
#include "gfx/texture.h"

class Texture2DMutable : public tide::Texture2D {
 public:
  Texture2DMutable();
  ~Texture2DMutable() override;

  using tide::Texture2D::initWithData;
  // Makes the engine texture from `data` and adopts the buffer, which must come
  // from malloc (the texture frees it). On failure nothing is adopted.
  virtual bool initWithData(const void* data, tide::PixelFormat format, unsigned pixelsWide,
                            unsigned pixelsHigh, const tide::Size& contentSize);

  // Transparent black outside the content size or without a buffer.
  tide::Color4B pixelAt(const tide::Vec2& point) const;
  // False (nothing written) outside the content size, without a buffer, or for a
  // pixel format without packing.
  bool setPixelAt(const tide::Vec2& point, tide::Color4B color);
  void fill(tide::Color4B color);
  // copyMutable(true).
  Texture2DMutable* copy();
  // A new texture holding one reference for the caller (not autoreleased), or null.
  tide::Texture2D* copyMutable(bool isMutable);
  // Writes the source's pixels into this texture at `offset`, over this texture's size.
  void copy(Texture2DMutable* source, const tide::Vec2& offset);
  // Uploads the whole buffer.
  void apply();
  // Disabled: reports so and changes nothing.
  void restore();

  virtual void* getTexData();
  // Adopts `data` (from malloc, bytesPerPixel x pixelsWide x pixelsHigh bytes) as
  // the buffer and frees the previous one. Not uploaded; `dirty` is unchanged.
  virtual void setTexData(void* data);
  // A malloc'ed copy of `length` bytes of `data`, owned by the caller.
  void* keepData(const void* data, unsigned length);
  void releaseData(void* data);
  void Reset_Size();
  void Reset_PixelFormat();

  unsigned getBytesPerPixel() const { return bytesPerPixel; }
  bool isDirty() const { return dirty; }
  const tide::Size& getInitSize() const { return initSize; }

 protected:
  void* pixelData = nullptr;
  tide::Size initSize;
  tide::PixelFormat initPixelFormat = tide::PixelFormat::RGBA8888;
  unsigned bytesPerPixel = 0;
  bool dirty = false;

 private:
  bool inRange(const tide::Vec2& point) const;

  // Since the last upload: a pixel with alpha below 255 was written, or the buffer
  // was handed out or replaced, so any pixel may have changed.
  bool translucentWritten = false;
  bool bufferExposed = false;
};
