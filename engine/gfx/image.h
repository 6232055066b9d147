#pragma once
// An RGBA 8-8-8-8 image in memory: rows top-first unless a read-back says
// otherwise. Decodes pictures through SDL_image and encodes PNG with libpng.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"

namespace tide {

class Image : public Ref {
 public:
  Image() = default;
  ~Image() override = default;

  // A w x h image of transparent black.
  bool initWithSize(int w, int h);
  // Copies w·h·4 bytes of RGBA.
  bool initWithRGBAData(const uint8_t* rgba, int w, int h);
  // Decodes encoded bytes (PNG and whatever else SDL_image reads).
  bool initWithImageData(const uint8_t* bytes, std::size_t length);
  // Decodes a file at `path` (used as given). False with a log line on failure.
  bool initWithImageFile(const std::string& path);

  // Writes a PNG at `path` (used as given), 8-bit RGBA, or 8-bit RGB with the
  // alpha dropped. libpng at its fastest settings. False with a log line on failure.
  bool saveToFile(const std::string& path, bool withAlpha = true) const;
  // The PNG bytes, empty on failure.
  std::vector<uint8_t> encodePNG(bool withAlpha = true) const;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  uint8_t* getData() { return pixels_.data(); }
  const uint8_t* getData() const { return pixels_.data(); }
  std::size_t getDataLen() const { return pixels_.size(); }
  bool empty() const { return pixels_.empty(); }

  // Reverses the row order in place.
  void flipRows();

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Decodes encoded picture bytes to RGBA rows, top-first; false on failure.
bool decodePicture(const uint8_t* bytes, std::size_t length, std::vector<uint8_t>& rgba, int& w,
                   int& h);
// What the structure of encoded picture bytes says, without decoding pixels.
enum class PictureCheck {
  NotPng,  // no PNG signature: only a full decode can tell
  Sound,   // a PNG whose header and image data are whole: w and h are set
  Broken,  // a PNG signature with a bad header, a broken or missing image data chunk
};
// Walks a PNG's chunks up to the end of its image data: a valid header chunk,
// every critical chunk whole with a matching checksum, a palette where one is
// needed, at least one image data chunk. Ancillary chunks only have to be whole
// (the decoder drops those with bad checksums). The compressed data itself is not
// inflated, so a sound result can still fail to decode.
PictureCheck checkPicture(const uint8_t* bytes, std::size_t length, int& w, int& h);

// PNG encoding of RGBA rows (top-first), optionally without alpha.
std::vector<uint8_t> encodePNG(const uint8_t* rgba, int w, int h, bool withAlpha);

}  // namespace tide
