/*
 * Turns encoded pictures into RGBA rows, turns RGBA rows into PNG bytes, and keeps such rows in an
 * Image. decodePicture first trims the input with usablePngLength, then tries libpng directly, and
 * hands whatever that path refuses to SDL_image. checkPicture walks the same chunk layout but
 * inflates nothing. Image's loaders decode into a local buffer and replace the members only on
 * success, while saving goes through the free encodePNG. Both libpng functions handle errors by a
 * jump back to their own setjmp, where the structs are destroyed.
 */
#include "gfx/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "core/log.h"

namespace tide {

namespace {

// Pictures that the plain PNG path decodes never get here, so SDL_image starts only when one needs
// the general path.
void ensureImageLib() {
  static bool done = false;
  if (!done) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    done = true;
  }
}

// The io pointer is the vector given to png_set_write_fn. Blocks are appended in the order libpng
// emits them, so the vector ends up holding the whole file.
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
// Nothing is buffered outside the vector. The empty function is still needed: given a null flush
// callback, libpng may use its default one, which treats the io pointer as a FILE.
void pngFlush(png_structp) {}

// Needs four readable bytes at p. Widening each byte before its shift keeps a top byte of 0x80 or
// more out of an int's sign bit. Bytes 00 00 01 02 give 258.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The PNG chunk checksum (CRC-32, reflected, polynomial 0xEDB88320).
uint32_t chunkCrc(const uint8_t* p, std::size_t n) {
  // Entry i is the byte i taken through eight single-bit steps. The table is built on the first
  // call, and the loop below then spends one lookup per byte.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // The register starts as all ones and is inverted at the end, as PNG requires. With n = 0 the
  // two cancel and the result is 0.
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Bit depths the format allows for each colour type.
bool validDepth(int colorType, int depth) {
  // PNG's colour types: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. A palette index stops
  // at 8 bits because a palette has at most 256 entries.
  switch (colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

}  // namespace

namespace {

// A read cursor over bytes it does not own: `at` is the next unread byte and `left` counts what
// remains. pngRead must move both together.
struct PngSource {
  const uint8_t* at;
  std::size_t left;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // libpng expects exactly n bytes, so a short source has to end in png_error. That call does not
  // return: it jumps back into decodePlainPng, and the copy is never reached.
  if (n > src->left) png_error(png, "read past the end of the data");
  std::memcpy(out, src->at, n);
  src->at += n;
  src->left -= n;
}

// The common picture, an 8-bit RGB or RGBA PNG without interlacing or a
// transparent colour, decoded by libpng straight into the RGBA rows: no surface to
// fill and copy. The pixels are what the general path gives (RGB gains alpha 255).
// False for any other picture, and on any error, leaving the general path to
// decide.
bool decodePlainPng(const uint8_t* bytes, std::size_t length, std::vector<uint8_t>& rgba, int& w,
                    int& h) {
  if (length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
  // Quiet: a picture this path gives up on is tried (and reported) again below.
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
      [](png_structp, png_const_charp) {});
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // src and rows are built before setjmp, so an error jump skips neither a constructor nor a
  // destructor.
  PngSource src{bytes, length};
  std::vector<png_bytep> rows;
  // Control comes back here with a nonzero setjmp result when a libpng call below fails, so one
  // cleanup serves both that and a failed info allocation.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, pngRead);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  // png_read_info has read every chunk ahead of the pixels, so a transparent colour would already
  // be known here.
  if (png_get_bit_depth(png, info) != 8 ||
      (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
      png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Must come after the filler is set: it works out the row layout with the transformations
  // included, four bytes a pixel for both types.
  png_read_update_info(png, info);
  // An error after this point can leave rgba partly filled, but w and h are still untouched. The
  // general path sizes the buffer again and overwrites it.
  rgba.resize(std::size_t(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgba[std::size_t(y) * width * 4];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  w = int(width);
  h = int(height);
  return true;
}

// The bytes of a PNG up to its end chunk, or up to the first chunk that claims
// more bytes than the file holds: the decoder would otherwise checksum its way
// through a claimed gigabyte of nothing, one empty read at a time.
std::size_t usablePngLength(const uint8_t* bytes, std::size_t length) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (length < 8 || std::memcmp(bytes, kSignature, 8) != 0) return length;
  std::size_t pos = 8;
  // A chunk is four length bytes, four type bytes, the body and a four-byte checksum, hence 12
  // plus the body.
  while (pos + 12 <= length) {
    const uint64_t chunk = (uint64_t(bytes[pos]) << 24) | (uint64_t(bytes[pos + 1]) << 16) |
                           (uint64_t(bytes[pos + 2]) << 8) | bytes[pos + 3];
    // The loop condition keeps this subtraction from wrapping. With 100 bytes and pos at 33, a
    // body of 55 just fits, while a claim of 56 cuts the data at 33.
    if (chunk > length - pos - 12) return pos;
    const bool end = std::memcmp(bytes + pos + 4, "IEND", 4) == 0;
    pos += 12 + std::size_t(chunk);
    if (end) return pos;
  }
  return length;
}

}  // namespace

bool decodePicture(const uint8_t* bytes, std::size_t length, std::vector<uint8_t>& rgba, int& w,
                   int& h) {
  if (!bytes || length == 0) return false;
  length = usablePngLength(bytes, length);
  if (decodePlainPng(bytes, length, rgba, w, h)) return true;
  ensureImageLib();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(length));
  if (!rw) return false;
  // The 1 makes SDL_image close rw, on failure too.
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) return false;
  // RGBA32 means the bytes R, G, B, A in memory on either endianness. A surface already in that
  // format is used as it is, so c and s may be the same.
  SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_RGBA32
                       ? s
                       : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  bool ok = c != nullptr;
  if (ok) {
    w = c->w;
    h = c->h;
    rgba.resize(std::size_t(w) * h * 4);
    SDL_LockSurface(c);
    // Copied row by row because a surface's pitch may include padding, while the result is tightly
    // packed.
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgba[std::size_t(y) * w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                  std::size_t(w) * 4);
    SDL_UnlockSurface(c);
    // Frees only a separate copy; s itself is freed below in either case, so a shared surface is
    // not freed twice.
    if (c != s) SDL_FreeSurface(c);
  }
  SDL_FreeSurface(s);
  return ok;
}

PictureCheck checkPicture(const uint8_t* bytes, std::size_t length, int& w, int& h) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!bytes || length < 8 || std::memcmp(bytes, signature, 8) != 0) return PictureCheck::NotPng;
  std::size_t at = 8;
  bool header = false, palette = false, data = false;
  int colorType = 0;
  uint32_t width = 0, height = 0;
  while (true) {
    // `at` moves only past chunks shown to lie inside the data, so it never exceeds length and the
    // subtraction cannot wrap.
    if (length - at < 12) {
      if (!data) return PictureCheck::Broken;
      break;  // no end chunk after whole image data: the decoder does not need one
    }
    const uint32_t len = bigEndian32(bytes + at);
    const uint8_t* type = bytes + at + 4;
    const bool critical = (type[0] & 0x20) == 0;
    const bool isData = std::memcmp(type, "IDAT", 4) == 0;
    if (data && !isData) break;  // the pixels end here; the decoder reads no further
    if (len > 0x7FFFFFFFu || length - at - 12 < len) return PictureCheck::Broken;
    // The checksum covers the type and the body but not the length field, hence len + 4 bytes from
    // `type`. The stored value follows the body.
    if (critical && chunkCrc(type, len + 4) != bigEndian32(type + 4 + len))
      return PictureCheck::Broken;
    const uint8_t* body = type + 4;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return PictureCheck::Broken;
      // The size limit below is tested in 64 bits: 30000 x 20000 passes the limit on each side,
      // but times 4 it is 2,400,000,000, above 0x7FFFFFFF, so the picture is Broken.
      width = bigEndian32(body);
      height = bigEndian32(body + 4);
      const int depth = body[8];
      colorType = body[9];
      // The decoder's own limit is a million pixels a side; the RGBA rows must fit
      // what a surface can hold.
      if (width == 0 || height == 0 || width > 1000000 || height > 1000000 ||
          uint64_t(width) * height * 4 > 0x7FFFFFFFu || !validDepth(colorType, depth) ||
          body[10] != 0 || body[11] != 0 || body[12] > 1)
        return PictureCheck::Broken;
      header = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      // The grey types may not carry a palette. Otherwise it must be whole RGB triples, at most
      // 256 of them, which makes 768 bytes.
      if (colorType == 0 || colorType == 4 || len == 0 || len % 3 != 0 || len > 768)
        return PictureCheck::Broken;
      palette = true;
    } else if (isData) {
      if (colorType == 3 && !palette) return PictureCheck::Broken;
      data = true;
    } else if (critical) {
      return PictureCheck::Broken;  // IHDR again, IEND before the data, or unknown
    }
    at += 12 + std::size_t(len);
  }
  // Written only for a Sound result; the other returns leave the caller's values alone.
  w = int(width);
  h = int(height);
  return PictureCheck::Sound;
}

std::vector<uint8_t> encodePNG(const uint8_t* rgba, int w, int h, bool withAlpha) {
  std::vector<uint8_t> out;
  if (!rgba || w <= 0 || h <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Drops whatever was already written, so that a failure reads as an empty vector.
    out.clear();
    return out;
  }
  // A quarter of the raw RGBA size, reserved to spare regrowth; the vector still grows past it if
  // needed.
  out.reserve(std::size_t(w) * h);
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  // Fastest: zlib's quickest level after the "up" row filter, which measures
  // faster than no filter (less to deflate) and than the adaptive choice.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  if (withAlpha) {
    for (int y = 0; y < h; ++y)
      png_write_row(png, const_cast<png_bytep>(rgba + std::size_t(y) * w * 4));
  } else {
    // One packed row is reused for the whole picture, each source row being squeezed from four
    // bytes a pixel to three.
    row.resize(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = rgba + std::size_t(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        row[x * 3] = src[x * 4];
        row[x * 3 + 1] = src[x * 4 + 1];
        row[x * 3 + 2] = src[x * 4 + 2];
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool Image::initWithSize(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  width_ = w;
  height_ = h;
  pixels_.assign(std::size_t(w) * h * 4, 0);
  return true;
}

// `rgba` must not point into this image's own pixels: initWithSize zeroes them before the copy.
bool Image::initWithRGBAData(const uint8_t* rgba, int w, int h) {
  if (!rgba || !initWithSize(w, h)) return false;
  std::memcpy(pixels_.data(), rgba, pixels_.size());
  return true;
}

// Decoding into locals means that a failure leaves the previous picture as it was.
bool Image::initWithImageData(const uint8_t* bytes, std::size_t length) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!decodePicture(bytes, length, px, w, h)) return false;
  width_ = w;
  height_ = h;
  pixels_ = std::move(px);
  return true;
}

bool Image::initWithImageFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<uint8_t> bytes;
  if (f) {
    uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  // A file that did not open leaves `bytes` empty, which decodePicture refuses, so a missing file
  // and a broken one share this log line.
  if (!initWithImageData(bytes.data(), bytes.size())) {
    log("image", "cannot load image %s", path.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> Image::encodePNG(bool withAlpha) const {
  // The qualifier is needed: inside the class the plain name finds the member function instead.
  return tide::encodePNG(pixels_.data(), width_, height_, withAlpha);
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
  std::vector<uint8_t> png = encodePNG(withAlpha);
  bool ok = !png.empty();
  if (ok) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered bytes, so a write error may show up only here and has to count.
    if (f) ok = (std::fclose(f) == 0) && ok;
  }
  if (!ok) log("image", "cannot save image %s", path.c_str());
  return ok;
}

// Swaps row y with row height - 1 - y through one spare row. With five rows, 0 and 4 then 1 and 3
// change places, and row 2 stays.
void Image::flipRows() {
  std::size_t stride = std::size_t(width_) * 4;
  std::vector<uint8_t> tmp(stride);
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = &pixels_[y * stride];
    uint8_t* b = &pixels_[(height_ - 1 - y) * stride];
    std::memcpy(tmp.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, tmp.data(), stride);
  }
}

}  // namespace tide
