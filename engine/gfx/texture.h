#pragma once
// A picture in texture form. It keeps its RGBA pixels in memory and uploads them
// to the renderer when first drawn, so a texture made with no renderer (logic-only
// tests) still has its size and pixels. Buffer row 0 is the picture's top row as a
// sprite shows it; a render texture's canvas keeps its rows bottom-first instead.
//
// A PNG file is checked and sized at load but its pixels are decoded only when
// first needed (pixels(), isOpaque(), an upload), so logic-only runs never pay for
// inflating pictures they do not look at. Should the data then fail to decode, the
// failure is logged as "cannot load image <name>", counted as a strict failure, and
// the picture stays its size but fully transparent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/types.h"

struct SDL_Texture;

namespace tide {

class Image;
class SdlRenderContext;

enum class PixelFormat {
  RGBA8888,  // bytes r, g, b, a
  RGB888,    // named only, not supported
  RGB565,    // 16-bit native-endian words, r in the top 5 bits
  RGBA4444,  // 16-bit words, r in the top 4 bits, a in the lowest 4
  RGB5A1,    // 16-bit words, r g b 5 bits each from the top, a in the lowest bit
  A8,        // alpha only: white with that alpha
  I8,        // named only
  AI88,      // named only
  Compressed,// named only
};
const char* pixelFormatName(PixelFormat f);
// Bytes per pixel of a supported format; 0 for the unsupported ones.
int bytesPerPixel(PixelFormat f);
// Converts a buffer to RGBA rows; false (and a log line) for unsupported formats.
bool convertToRGBA(const void* data, PixelFormat fmt, int w, int h, std::vector<uint8_t>& rgba);

class Texture2D : public Ref {
 public:
  Texture2D();
  ~Texture2D() override;

  // Decodes a picture file at `path` (a full path) through SDL_image.
  virtual bool initWithFile(const std::string& path);
  virtual bool initWithImage(const Image* image);
  // A pixel buffer of `fmt`, pixelsWide x pixelsHigh, row 0 at the top; the
  // content size is stored as given. False with a log line on failure.
  virtual bool initWithData(const void* data, std::size_t dataLen, PixelFormat fmt, int pixelsWide,
                            int pixelsHigh, const Size& contentSize);
  // Replaces the whole picture with a buffer of the texture's own format and size
  // (there is no partial update). False with a log line on failure.
  virtual bool updateWithData(const void* data, std::size_t dataLen);

  PixelFormat getPixelFormat() const { return format_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return contentSize_; }
  // A process-unique non-zero id.
  unsigned getName() const { return id_; }
  // The file or name the picture came from (queries, trace).
  const std::string& sourceName() const { return source_; }
  void setSourceName(const std::string& s) { source_ = s; }

  // RGBA pixels, rows as described above. Empty for a render texture's canvas,
  // whose pixels live in the renderer (read them back through the render texture).
  const std::vector<uint8_t>& pixels() const {
    if (pending_) decodePending();
    return pixels_;
  }
  // False while a loaded file's pixels wait for their first use.
  bool pixelsDecoded() const { return !pending_; }
  // RGB stored multiplied by alpha (render-texture canvases).
  bool isPremultiplied() const { return premultiplied_; }
  bool isRenderTarget() const { return target_; }
  // Every pixel has alpha 255 (drawn without blending when nothing fades it).
  bool isOpaque() const {
    if (pending_) decodePending();
    return opaque_;
  }
  // The box of the pixels with any opacity (x0, y0, x1, y1, the ends past the
  // last; rows as pixels() holds them): the whole picture for a canvas, empty
  // for a picture with none.
  std::array<int, 4> visibleBox() const {
    if (pending_) decodePending();
    return visible_;
  }
  // The largest box of pixels all at alpha 255 (the same layout), empty for
  // a canvas and a picture with none.
  std::array<int, 4> solidBox() const {
    if (pending_) decodePending();
    return solid_;
  }

  // ---- renderer side (SdlRenderContext) -----------------------------------------
  // The renderer texture for `ctx`, uploading the pixels when needed; null when
  // there is nothing to show.
  SDL_Texture* handleFor(SdlRenderContext& ctx);
  // Makes this texture a render target of w x h on ctx (bottom-first, premultiplied).
  bool initAsRenderTarget(SdlRenderContext& ctx, int w, int h);
  // Bumped whenever the picture changes (render targets after each draw).
  uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }
  // Called by a context that goes away, so no stale handle is used or freed.
  void forgetHandle();
  // The context that placed this picture in one of its shared pages (0: none);
  // it is told when the picture goes.
  void notePaged(uint64_t contextSerial) { pagedContext_ = contextSerial; }

 protected:
  void setRGBA(std::vector<uint8_t>&& rgba, int w, int h);
  // After pixels_ was written in place: rescans the opacity and bumps the revision.
  void pixelsChanged();

  PixelFormat format_ = PixelFormat::RGBA8888;
  int width_ = 0, height_ = 0;
  Size contentSize_;
  mutable std::vector<uint8_t> pixels_;
  std::string source_;
  unsigned id_;
  bool premultiplied_ = false;
  bool target_ = false;
  mutable bool opaque_ = false;
  mutable std::array<int, 4> visible_{0, 0, 0, 0};
  mutable std::array<int, 4> solid_{0, 0, 0, 0};
  uint64_t revision_ = 1;

 private:
  // Decodes the kept file bytes into pixels_ (once).
  void decodePending() const;
  // Whether every pixel is opaque, and the visible and solid boxes, from pixels_.
  void findOpacity() const;
  void dropPending();
  mutable std::vector<uint8_t> encoded_;  // the file, until decoded
  mutable bool pending_ = false;

 protected:

  // Upload state.
  uint64_t pagedContext_ = 0;
  SDL_Texture* handle_ = nullptr;
  uint64_t handleContext_ = 0;   // serial of the context the handle belongs to
  uint64_t handleRevision_ = 0;  // revision uploaded
  uint64_t uploadFailedContext_ = 0;
};

}  // namespace tide
