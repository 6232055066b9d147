#include "gfx/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include "core/log.h"

namespace tide {

namespace {

void ensureImageLib() {
  static bool done = false;
  if (!done) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    done = true;
  }
}

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}

}  // namespace

bool decodePicture(const uint8_t* bytes, std::size_t length, std::vector<uint8_t>& rgba, int& w,
                   int& h) {
  if (!bytes || length == 0) return false;
  ensureImageLib();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(length));
  if (!rw) return false;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) return false;
  SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_RGBA32
                       ? s
                       : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  bool ok = c != nullptr;
  if (ok) {
    w = c->w;
    h = c->h;
    rgba.resize(std::size_t(w) * h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgba[std::size_t(y) * w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                  std::size_t(w) * 4);
    SDL_UnlockSurface(c);
    if (c != s) SDL_FreeSurface(c);
  }
  SDL_FreeSurface(s);
  return ok;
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
    out.clear();
    return out;
  }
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

bool Image::initWithRGBAData(const uint8_t* rgba, int w, int h) {
  if (!rgba || !initWithSize(w, h)) return false;
  std::memcpy(pixels_.data(), rgba, pixels_.size());
  return true;
}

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
  if (!initWithImageData(bytes.data(), bytes.size())) {
    log("image", "cannot load image %s", path.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> Image::encodePNG(bool withAlpha) const {
  return tide::encodePNG(pixels_.data(), width_, height_, withAlpha);
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
  std::vector<uint8_t> png = encodePNG(withAlpha);
  bool ok = !png.empty();
  if (ok) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
  }
  if (!ok) log("image", "cannot save image %s", path.c_str());
  return ok;
}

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
