/*
 * Turns picture files and pixel buffers into RGBA pixels in memory and keeps a matching SDL
 * texture for the context that draws them. A file that passes its check is kept encoded, with
 * pending_ set, until something needs the pixels. Changes to the picture bump revision_, and
 * handleFor() compares it with handleRevision_ to decide whether to upload again. Contexts are
 * remembered by serial and looked up when needed, so a texture can outlive the context that held
 * its handle. A render target differs: its pixels live in the SDL texture and pixels_ plays no
 * part.
 */
#include "gfx/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/log.h"
#include "gfx/image.h"
#include "gfx/sdl_render_context.h"

namespace tide {

namespace {
unsigned g_nextId = 1;

// Repeats the top bits in the low ones so the full range is reached: 31 gives 248 | 7 = 255, 16
// gives 128 | 4 = 132, and 0 stays 0.
inline uint8_t expand5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }
inline uint8_t expand6(unsigned v) { return uint8_t((v << 2) | (v >> 4)); }
// Multiplying by 17 writes the hex digit twice: 0xA becomes 0xAA and 15 becomes 255.
inline uint8_t expand4(unsigned v) { return uint8_t(v * 17); }

bool allOpaque(const std::vector<uint8_t>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}
// Grows a box around the pixels whose alpha is not 0; the ends are one past the last column and
// row. A buffer too short for w x h is not scanned and counts as visible all over.
std::array<int, 4> visibleBoxOf(const std::vector<uint8_t>& rgba, int w, int h) {
  // The box starts inside out, so a picture with no visible pixel still has x1 <= x0 after the
  // scan.
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  if (rgba.size() < std::size_t(w) * std::size_t(h) * 4) return {0, 0, w, h};
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgba[std::size_t(y) * std::size_t(w) * 4];
    for (int x = 0; x < w; ++x)
      if (row[x * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        // Rows are visited in rising order, so the latest hit is the largest and needs no max.
        y1 = y + 1;
      }
  }
  if (x1 <= x0) return {0, 0, 0, 0};
  return {x0, y0, x1, y1};
}
// The largest rectangle under a histogram of opaque runs, row by row.
std::array<int, 4> solidBoxOf(const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * std::size_t(h) * 4) return {0, 0, 0, 0};
  // run[x] counts the opaque pixels in column x that end at the current row. The extra last column
  // stays 0, which makes the step at x == w close the rectangles still open.
  std::vector<int> run(std::size_t(w) + 1, 0);
  std::vector<std::pair<int, int>> stack;  // start column, run
  long long best = 0;
  std::array<int, 4> box{0, 0, 0, 0};
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgba[std::size_t(y) * std::size_t(w) * 4];
    for (int x = 0; x < w; ++x)
      run[std::size_t(x)] = row[x * 4 + 3] == 255 ? run[std::size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      int start = x;
      // The stack holds rising runs, each with the leftmost column it reaches back to. A run no
      // higher than the top closes it: runs 2, 3, 1 at column 2 pop (1, 3) for area 3, then (0, 2)
      // for area 4, and push (0, 1), which later closes with area 3. The best is 4, two columns by
      // two rows.
      while (!stack.empty() && stack.back().second >= run[std::size_t(x)]) {
        const auto [s, r] = stack.back();
        stack.pop_back();
        // The product is taken in long long so a large picture cannot overflow int. Of equal areas
        // the first one found stays.
        if (const long long a = (long long)r * (x - s); a > best) {
          best = a;
          box = {s, y + 1 - r, x, y + 1};
        }
        // The shorter run also fits under the columns just popped, so it starts where they did.
        start = s;
      }
      stack.emplace_back(start, run[std::size_t(x)]);
    }
  }
  return box;
}
}  // namespace

const char* pixelFormatName(PixelFormat f) {
  switch (f) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::RGB5A1: return "RGB5A1";
    case PixelFormat::A8: return "A8";
    case PixelFormat::I8: return "I8";
    case PixelFormat::AI88: return "AI88";
    case PixelFormat::Compressed: return "compressed";
  }
  return "unknown";
}

int bytesPerPixel(PixelFormat f) {
  switch (f) {
    case PixelFormat::RGBA8888: return 4;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1: return 2;
    case PixelFormat::A8: return 1;
    default: return 0;
  }
}

// data must hold w * h * bytesPerPixel(fmt) bytes with no padding between rows; the length is not
// known here, so initWithData and updateWithData check it before they call.
bool convertToRGBA(const void* data, PixelFormat fmt, int w, int h, std::vector<uint8_t>& rgba) {
  if (bytesPerPixel(fmt) == 0) {
    log("texture", "pixel format %s is not supported", pixelFormatName(fmt));
    return false;
  }
  std::size_t n = std::size_t(w) * std::size_t(h);
  rgba.resize(n * 4);
  const auto* b = static_cast<const uint8_t*>(data);
  switch (fmt) {
    case PixelFormat::RGBA8888: std::memcpy(rgba.data(), b, n * 4); break;
    case PixelFormat::A8:
      for (std::size_t i = 0; i < n; ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = b[i];
      }
      break;
    default:
      for (std::size_t i = 0; i < n; ++i) {
        uint16_t v;
        // Copied through memcpy because the caller's buffer need not be aligned for 16-bit reads.
        std::memcpy(&v, b + i * 2, 2);
        uint8_t* o = &rgba[i * 4];
        if (fmt == PixelFormat::RGB565) {
          // For example 0xF800 has 31 in the top five bits and nothing else, which gives 255, 0,
          // 0, 255.
          o[0] = expand5(v >> 11); o[1] = expand6((v >> 5) & 0x3f); o[2] = expand5(v & 0x1f); o[3] = 255;
        } else if (fmt == PixelFormat::RGBA4444) {
          o[0] = expand4(v >> 12); o[1] = expand4((v >> 8) & 0xf);
          o[2] = expand4((v >> 4) & 0xf); o[3] = expand4(v & 0xf);
        } else {  // RGB5A1
          // For example 0x07C1 has green 31 and the alpha bit set, which gives 0, 255, 0, 255.
          o[0] = expand5(v >> 11); o[1] = expand5((v >> 6) & 0x1f);
          o[2] = expand5((v >> 1) & 0x1f); o[3] = (v & 1) ? 255 : 0;
        }
      }
  }
  return true;
}

Texture2D::Texture2D() : id_(g_nextId++) {}

Texture2D::~Texture2D() {
  // The context that paged the picture and the one that owns the handle are tracked apart and may
  // differ, so each is told. A serial that finds no context is skipped.
  if (pagedContext_)
    if (SdlRenderContext* ctx = SdlRenderContext::bySerial(pagedContext_)) ctx->release(this, nullptr);
  if (handle_) {
    if (SdlRenderContext* ctx = SdlRenderContext::bySerial(handleContext_)) ctx->release(this, handle_);
    handle_ = nullptr;
  }
}

void Texture2D::setRGBA(std::vector<uint8_t>&& rgba, int w, int h) {
  // Without this, a file still waiting to be decoded would overwrite the new pixels at their first
  // use.
  dropPending();
  pixels_ = std::move(rgba);
  width_ = w;
  height_ = h;
  // Must follow the size, since the opacity scan reads width_ and height_.
  pixelsChanged();
}

void Texture2D::pixelsChanged() {
  findOpacity();
  touch();
}

void Texture2D::findOpacity() const {
  opaque_ = allOpaque(pixels_);
  visible_ = visibleBoxOf(pixels_, width_, height_);
  solid_ = opaque_ ? std::array<int, 4>{0, 0, width_, height_}
                   : solidBoxOf(pixels_, width_, height_);
}

void Texture2D::dropPending() {
  pending_ = false;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(encoded_);
}

// Reached from const getters, hence the mutable fields. The revision is not bumped, because
// initWithFile already did that for this picture.
void Texture2D::decodePending() const {
  pending_ = false;
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // The size was announced at load and callers may have built rects from it, so a decode that
  // yields another size counts as a failure.
  if (decodePicture(encoded_.data(), encoded_.size(), px, w, h) && w == width_ && h == height_) {
    pixels_ = std::move(px);
    findOpacity();
  } else {
    log("texture", "cannot load image %s", source_.c_str());
    noteFailure("broken picture " + source_);
    // Zeroed pixels of the announced size keep pixels() and the upload consistent with width_ and
    // height_.
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    opaque_ = false;
    visible_ = solid_ = {0, 0, 0, 0};
  }
  std::vector<uint8_t>().swap(encoded_);
}

bool Texture2D::initWithFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    // One read for the usual case of a file whose size is known.
    if (std::fseek(f, 0, SEEK_END) == 0) {
      long size = std::ftell(f);
      if (size > 0) bytes.resize(std::size_t(size));
      std::rewind(f);
    }
    // Trims the buffer to what was really read. The loop below then picks up the rest when the
    // size was unknown or the file is longer than reported.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  int w = 0, h = 0;
  // Broken fails at once, Sound puts the decoding off, and any other answer decodes right here.
  const PictureCheck check = checkPicture(bytes.data(), bytes.size(), w, h);
  if (check == PictureCheck::Broken) return false;
  if (check == PictureCheck::Sound) {
    format_ = PixelFormat::RGBA8888;
    std::vector<uint8_t>().swap(pixels_);
    width_ = w;
    height_ = h;
    encoded_ = std::move(bytes);
    pending_ = true;
    opaque_ = false;
    touch();  // as a decoded picture would
    contentSize_ = Size(float(w), float(h));
    // A name set beforehand wins over the path; TextureCache::addImage relies on this to keep the
    // picture's name.
    if (source_.empty()) source_ = path;
    return true;
  }
  std::vector<uint8_t> px;
  if (!decodePicture(bytes.data(), bytes.size(), px, w, h)) return false;
  format_ = PixelFormat::RGBA8888;
  setRGBA(std::move(px), w, h);
  contentSize_ = Size(float(w), float(h));
  if (source_.empty()) source_ = path;
  return true;
}

bool Texture2D::initWithImage(const Image* image) {
  if (!image || image->empty()) return false;
  return initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888,
                      image->getWidth(), image->getHeight(),
                      Size(float(image->getWidth()), float(image->getHeight())));
}

bool Texture2D::initWithData(const void* data, std::size_t dataLen, PixelFormat fmt,
                             int pixelsWide, int pixelsHigh, const Size& contentSize) {
  // Sizes of 0 or less must stop here, as a negative one would turn into a huge number in the
  // size_t product below.
  if (!data || pixelsWide <= 0 || pixelsHigh <= 0) {
    log("texture", "cannot make a %dx%d texture", pixelsWide, pixelsHigh);
    return false;
  }
  int bpp = bytesPerPixel(fmt);
  if (bpp == 0) {
    log("texture", "pixel format %s is not supported", pixelFormatName(fmt));
    return false;
  }
  // A 3x2 RGB565 picture needs 3 * 2 * 2 = 12 bytes. A longer buffer is accepted and its tail
  // ignored.
  std::size_t need = std::size_t(pixelsWide) * std::size_t(pixelsHigh) * std::size_t(bpp);
  if (dataLen < need) {
    log("texture", "pixel buffer of %zu bytes is too small for %dx%d %s", dataLen, pixelsWide,
        pixelsHigh, pixelFormatName(fmt));
    return false;
  }
  std::vector<uint8_t> rgba;
  if (!convertToRGBA(data, fmt, pixelsWide, pixelsHigh, rgba)) return false;
  format_ = fmt;
  setRGBA(std::move(rgba), pixelsWide, pixelsHigh);
  contentSize_ = contentSize;
  return true;
}

bool Texture2D::updateWithData(const void* data, std::size_t dataLen) {
  if (target_ || width_ <= 0) {
    log("texture", "texture %u cannot take a pixel upload", id_);
    return false;
  }
  // The buffer is read in the format the texture was made with, so a 4x4 A8 texture takes 16 bytes
  // although pixels_ holds 64.
  std::size_t need = std::size_t(width_) * std::size_t(height_) * std::size_t(bytesPerPixel(format_));
  if (!data || dataLen < need) {
    log("texture", "pixel buffer of %zu bytes is too small for texture %u", dataLen, id_);
    return false;
  }
  std::vector<uint8_t> rgba;
  if (!convertToRGBA(data, format_, width_, height_, rgba)) return false;
  setRGBA(std::move(rgba), width_, height_);
  return true;
}

// Clears the fields without freeing anything; handleFor() releases the SDL texture through its
// context first.
void Texture2D::forgetHandle() {
  handle_ = nullptr;
  handleContext_ = 0;
  handleRevision_ = 0;
}

SDL_Texture* Texture2D::handleFor(SdlRenderContext& ctx) {
  // A canvas has no pixels in memory to rebuild it from, so it can be shown only by the context
  // that made it.
  if (target_) return handleContext_ == ctx.serial() ? handle_ : nullptr;
  if (pending_) decodePending();
  if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return nullptr;
  // An SDL texture belongs to one renderer. The old handle goes back to its own context if that
  // still exists, and a new one is made below.
  if (handle_ && handleContext_ != ctx.serial()) {
    if (SdlRenderContext* old = SdlRenderContext::bySerial(handleContext_)) old->release(this, handle_);
    forgetHandle();
  }
  if (handle_ && handleRevision_ != revision_) {
    // Pixels of another size need a texture of that size.
    int w = 0, h = 0;
    // SDL_UpdateTexture cannot resize, so a handle of another size is replaced, while one of the
    // same size is reused for the new pixels.
    if (SDL_QueryTexture(handle_, nullptr, nullptr, &w, &h) != 0 || w != width_ || h != height_) {
      ctx.release(this, handle_);
      forgetHandle();
    }
  }
  if (!handle_) {
    handle_ = SDL_CreateTexture(ctx.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                width_, height_);
    if (!handle_) {
      if (uploadFailedContext_ != ctx.serial())
        log("texture", "cannot upload texture %s (%dx%d): %s", source_.c_str(), width_, height_,
            SDL_GetError());
      uploadFailedContext_ = ctx.serial();  // said once; the picture draws nothing
      return nullptr;
    }
    SDL_SetTextureScaleMode(handle_, SDL_ScaleModeLinear);
    handleContext_ = ctx.serial();
    // revision_ starts at 1 and counts up, so 0 marks the new handle as stale and the upload below
    // follows.
    handleRevision_ = 0;
    ctx.adopt(this);
  }
  if (handleRevision_ != revision_) {
    // The pitch is in bytes, four per pixel.
    SDL_UpdateTexture(handle_, nullptr, pixels_.data(), width_ * 4);
    handleRevision_ = revision_;
  }
  return handle_;
}

bool Texture2D::initAsRenderTarget(SdlRenderContext& ctx, int w, int h) {
  // Created before any field changes, so a failure leaves the texture as it was.
  SDL_Texture* t = SDL_CreateTexture(ctx.renderer(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    log("texture", "cannot make a %dx%d canvas: %s", w, h, SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  dropPending();
  handle_ = t;
  handleContext_ = ctx.serial();
  ctx.adopt(this);
  target_ = true;
  premultiplied_ = true;
  opaque_ = false;
  // The canvas is not scanned, so the boxes take the cautious values: anything may show, and
  // nothing is known to be opaque.
  visible_ = {0, 0, w, h};
  solid_ = {0, 0, 0, 0};
  format_ = PixelFormat::RGBA8888;
  width_ = w;
  height_ = h;
  contentSize_ = Size(float(w), float(h));
  touch();
  return true;
}

}  // namespace tide
