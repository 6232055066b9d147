#include "gfx/sdl_render_context.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/director.h"
#include "core/log.h"
#include "gfx/draw_alignment.h"
#include "gfx/image.h"
#include "gfx/texture.h"
#include "gfx/window.h"

namespace tide {

namespace {

std::vector<SdlRenderContext*> g_live;
uint64_t g_nextSerial = 1;
std::unique_ptr<SdlRenderContext> g_owned;
bool g_ensureFailed = false;

int watchExposure(void* data, SDL_Event* e);  // below, with the window's back buffer

// The windowed loop and the screenshot writer are there whenever pictures are.
const bool g_installed = (installPictures(), true);

int driverIndex(const char* name) {
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// The OpenGL library, once loaded, stays loaded: making and dropping renderers
// (tests do it many times) then does not reload the driver each time, and the
// driver's own bookkeeping stays with it until the process ends.
void holdGLLibrary() {
  static bool held = false;
  if (!held && SDL_GL_LoadLibrary(nullptr) == 0) held = true;
}

// SDL queues draw commands only when asked to once a renderer is named; the
// engine draws only through SDL, so it asks. Every state change it makes
// between draws goes through SDL (or flushes first: the scale mode, and the
// window's copy of what changed at a present).
void askForBatching() { SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1"); }

SDL_BlendFactor factor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
  return SDL_BLENDFACTOR_ONE;
}

SDL_BlendMode compose(BlendFactor cs, BlendFactor cd, BlendFactor as, BlendFactor ad) {
  return SDL_ComposeCustomBlendMode(factor(cs), factor(cd), SDL_BLENDOPERATION_ADD, factor(as),
                                    factor(ad), SDL_BLENDOPERATION_ADD);
}

// Targets hold premultiplied colour, so the alpha channel always composites as
// "source over" (one, one minus source alpha) when the colour pair does.
SDL_BlendMode blendMode(BlendFunc b, bool premultipliedSource, bool custom) {
  using F = BlendFactor;
  if (premultipliedSource) {
    // A premultiplied picture already carries its alpha in rgb.
    F cs = b.src == F::SrcAlpha ? F::One : b.src;
    return compose(cs, b.dst, b.src == F::SrcAlpha || b.src == F::One ? F::One : b.src, b.dst);
  }
  if (b == kBlendAlpha) return SDL_BLENDMODE_BLEND;
  if (b == kBlendAdditive) return SDL_BLENDMODE_ADD;
  if (custom) {
    F as = b.src == F::SrcAlpha ? F::One : b.src;
    return compose(b.src, b.dst, as, b.dst);
  }
  if (b.src == F::DstColor && b.dst == F::Zero) return SDL_BLENDMODE_MOD;
  if (b.dst == F::One) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

// The smallest box holding `n` points (x, y pairs).
struct Bounds {
  float x0, y0, x1, y1;
};
Bounds boundsOf(const float* xy, int n) {
  Bounds b{xy[0], xy[1], xy[0], xy[1]};
  for (int k = 1; k < n; ++k) {
    b.x0 = std::min(b.x0, xy[k * 2]); b.x1 = std::max(b.x1, xy[k * 2]);
    b.y0 = std::min(b.y0, xy[k * 2 + 1]); b.y1 = std::max(b.y1, xy[k * 2 + 1]);
  }
  return b;
}

// Whether two triangles over a quad's four corners fill the box round them:
// the corners on the box's corners, each triangle on three of them, the two
// leaving out opposite corners.
bool fillsItsBox(const float* xy, const int* idx) {
  const auto [x0, y0, x1, y1] = boundsOf(xy, 4);
  int corner[4];
  unsigned seen = 0;
  for (int k = 0; k < 4; ++k) {
    const float x = xy[k * 2], y = xy[k * 2 + 1];
    const int cx = x == x0 ? 0 : x == x1 ? 1 : -1, cy = y == y0 ? 0 : y == y1 ? 2 : -1;
    if (cx < 0 || cy < 0 || (seen & (1u << (cx | cy)))) return false;
    corner[k] = cx | cy;
    seen |= 1u << corner[k];
  }
  int leftOut[2];
  for (int t = 0; t < 2; ++t) {
    unsigned used = 0;
    for (int j = 0; j < 3; ++j) {
      if (idx[t * 3 + j] < 0 || idx[t * 3 + j] > 3) return false;
      used |= 1u << corner[idx[t * 3 + j]];
    }
    if (__builtin_popcount(used) != 3) return false;
    leftOut[t] = __builtin_ctz(~used & 15u);
  }
  return (leftOut[0] ^ leftOut[1]) == 3;  // opposite corners left out
}

// Whether a quad lands exactly one texel per pixel: axis-aligned, u following x
// and v following y, corners on whole pixels and spans equal to the texels they
// cover. Nearest sampling then gives the very pixels linear sampling gives, for
// less rasterising work.
bool exactOneToOne(const float* xy, const float* uv, int texW, int texH) {
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  const auto [x0, y0, x1, y1] = boundsOf(xy, 4);
  if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1) || x1 <= x0 || y1 <= y0) return false;
  float uAt[2] = {-1, -1}, vAt[2] = {-1, -1};
  for (int k = 0; k < 4; ++k) {
    const float x = xy[k * 2], y = xy[k * 2 + 1];
    const int xi = x == x0 ? 0 : x == x1 ? 1 : -1, yi = y == y0 ? 0 : y == y1 ? 1 : -1;
    if (xi < 0 || yi < 0) return false;
    if (uAt[xi] >= 0 && uAt[xi] != uv[k * 2]) return false;
    if (vAt[yi] >= 0 && vAt[yi] != uv[k * 2 + 1]) return false;
    uAt[xi] = uv[k * 2];
    vAt[yi] = uv[k * 2 + 1];
  }
  return std::fabs(std::fabs(uAt[1] - uAt[0]) * float(texW) - (x1 - x0)) < 1e-3f &&
         std::fabs(std::fabs(vAt[1] - vAt[0]) * float(texH) - (y1 - y0)) < 1e-3f;
}

// SDL refuses an index outside its vertices or a part triangle: such a draw
// draws nothing.
bool drawableIndices(const int* indices, int indexCount, int vertexCount) {
  if (indexCount % 3 != 0) return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
  return true;
}

inline uint8_t unit(float c) { return uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); }

void unpremultiply(uint8_t* px, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, px += 4) {
    unsigned a = px[3];
    if (a == 255) continue;
    if (a == 0) {
      px[0] = px[1] = px[2] = 0;
      continue;
    }
    for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min(255u, (px[k] * 255u + a / 2) / a));
  }
}

}  // namespace

std::unique_ptr<SdlRenderContext> SdlRenderContext::createForWindow(SDL_Window* window) {
  std::unique_ptr<SdlRenderContext> ctx(new SdlRenderContext());
  ctx->window_ = window;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) holdGLLibrary();
  int gl = openGLDisabled() ? -1 : driverIndex("opengl");
  askForBatching();
  if (gl >= 0)
    ctx->renderer_ = SDL_CreateRenderer(window, gl,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                            SDL_RENDERER_PRESENTVSYNC);
  ctx->kind_ = RendererKind::OpenGL;
  if (!ctx->renderer_) {
    log("gfx", "no OpenGL renderer (%s); using the software renderer", SDL_GetError());
    ctx->renderer_ = SDL_CreateRenderer(window, driverIndex("software"),
                                        SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ctx->kind_ = RendererKind::Software;
  }
  if (!ctx->renderer_ || !ctx->setUp()) {
    log("gfx", "cannot make a renderer: %s", SDL_GetError());
    return nullptr;
  }
  if (ctx->kind_ == RendererKind::OpenGL) ctx->findOutputCopy();
  return ctx;
}

bool SdlRenderContext::openGLDisabled() {
  // BV_RENDERER=software keeps the OpenGL driver out of the process (the
  // sanitizer runs: the system's GL driver leaks at exit).
  const char* v = std::getenv("BV_RENDERER");
  return v && std::string(v) == "software";
}

// Without a GPU, Mesa's software rasteriser spreads each frame over one thread
// per core. The window runs at most 60 frames a second, so the spare speed only
// costs CPU: coordinating 15 threads took about a fifth of the idle main
// screen's CPU time. Four threads still draw a frame in a few milliseconds.
// Other drivers ignore the variable.
void SdlRenderContext::limitSoftwareRasterThreads() { ::setenv("LP_NUM_THREADS", "4", 0); }

std::unique_ptr<SdlRenderContext> SdlRenderContext::createHeadless(RendererKind kind, int w,
                                                                   int h) {
  if (kind == RendererKind::OpenGL && openGLDisabled()) return nullptr;
  std::unique_ptr<SdlRenderContext> ctx(new SdlRenderContext());
  ctx->kind_ = kind;
  if (kind == RendererKind::OpenGL) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("gfx", "no video driver for an offscreen renderer: %s", SDL_GetError());
        return nullptr;
      }
    }
    holdGLLibrary();
    ctx->window_ = SDL_CreateWindow("tide", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ctx->ownsWindow_ = true;
    int gl = driverIndex("opengl");
    askForBatching();
    if (ctx->window_ && gl >= 0)
      ctx->renderer_ = SDL_CreateRenderer(ctx->window_, gl,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  } else {
    ctx->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (ctx->surface_) ctx->renderer_ = SDL_CreateSoftwareRenderer(ctx->surface_);
  }
  if (kind == RendererKind::OpenGL) {
    const char* driver = SDL_GetCurrentVideoDriver();
    ctx->outputKeeps_ = driver && std::strcmp(driver, "offscreen") == 0;
  }
  if (!ctx->renderer_ || !ctx->setUp()) {
    log("gfx", "cannot make a %s renderer: %s",
        kind == RendererKind::OpenGL ? "OpenGL" : "software", SDL_GetError());
    return nullptr;
  }
  return ctx;
}

bool SdlRenderContext::setUp() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  name_ = info.name;
  SDL_Texture* probe =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  customBlend_ = SDL_SetTextureBlendMode(
                     probe, compose(BlendFactor::One, BlendFactor::OneMinusSrcAlpha,
                                    BlendFactor::One, BlendFactor::OneMinusSrcAlpha)) == 0;
  SDL_DestroyTexture(probe);
  serial_ = g_nextSerial++;
  g_live.push_back(this);
  return true;
}

SdlRenderContext::~SdlRenderContext() {
  flushBatch();
  std::erase(g_live, this);
  for (Texture2D* t : textures_) t->forgetHandle();
  for (auto& [t, s] : shadows_)
    if (s.tex) SDL_DestroyTexture(s.tex);
  for (Page& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  if (kept_) SDL_DestroyTexture(kept_);
  if (still_.tex) SDL_DestroyTexture(still_.tex);
  if (changes_) SDL_DelEventWatch(watchExposure, changes_.get());
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

SdlRenderContext* SdlRenderContext::current() {
  (void)g_installed; return g_live.empty() ? nullptr : g_live.back(); }

SdlRenderContext* SdlRenderContext::ensure() {
  if (SdlRenderContext* c = current()) return c;
  if (g_ensureFailed) return nullptr;
  g_owned = createHeadless(RendererKind::OpenGL);
  if (!g_owned) g_owned = createHeadless(RendererKind::Software);
  if (!g_owned) {
    g_ensureFailed = true;
    log("gfx", "no renderer: running without pictures");
  }
  return g_owned.get();
}

void SdlRenderContext::shutdownOwned() {
  g_owned.reset();
  g_ensureFailed = false;
}

SdlRenderContext* SdlRenderContext::bySerial(uint64_t serial) {
  for (SdlRenderContext* c : g_live)
    if (c->serial_ == serial) return c;
  return nullptr;
}

void SdlRenderContext::release(Texture2D* t, SDL_Texture* handle) {
  // A picture this screen frame drew is drawn before its handle or its place
  // in a page goes (another picture may take that place later in the frame).
  if (screen_ == Screen::Recording && recordedRevision_.count(t->getName())) finishRecording();
  if (batch_.active && (batch_.texture == t || (handle && batch_.handle == handle))) flushBatch();
  if (auto it = slots_.find(t->getName()); it != slots_.end()) {
    // Pending draws of its page went out above only if they were its own;
    // others of the page may still be queued, so send them before the slot goes.
    if (batch_.active && batch_.handle == pages_[std::size_t(it->second.page)].tex) flushBatch();
    freeSlot(it->second);
    slots_.erase(it);
  }
  textures_.erase(t);
  for (auto it = shadows_.begin(); it != shadows_.end(); ++it) {
    if (it->first == t) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      shadows_.erase(it);
      break;
    }
  }
  if (handle) SDL_DestroyTexture(handle);
}

void SdlRenderContext::outputSize(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// ---- targets ------------------------------------------------------------------------

void SdlRenderContext::bindTarget(Target& t) {
  flushBatch();
  SDL_SetRenderTarget(renderer_, t.texture ? t.texture->handleFor(*this) : screenHandle());
  applyClip(t);
}

void SdlRenderContext::applyClip(Target& t) {
  flushBatch();
  if (t.clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = t.clips.back();
  SDL_Rect r{int(c.origin.x), int(c.origin.y), int(c.size.width), int(c.size.height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderContext::beginScreen(float designW, float designH, Color4B clear) {
  if (screen_ == Screen::Recording) finishRecording();
  targets_.clear();
  Target t;
  outputSize(t.pixelW, t.pixelH);
  t.sx = designW > 0 ? t.pixelW / double(designW) : 1;
  t.sy = designH > 0 ? t.pixelH / double(designH) : 1;
  t.yDown = true;
  screen_ = Screen::Direct;
  // Kept in the window's back buffer (never swapped: what changed is copied to
  // the window), or else in a texture of the output's size.
  const bool inOutput = outputCopy_ && t.pixelW > 0 && t.pixelH > 0;
  if (kind_ == RendererKind::OpenGL && keepScreen_ &&
      (inOutput || ensureKeptTexture(t.pixelW, t.pixelH))) {
    if (inOutput && changes_->resized) {
      // The driver may have sized the buffer afresh, losing what it held.
      changes_->resized = false;
      previous_.valid = false;
      showWhole_ = true;
    }
    targets_.push_back(t);
    screen_ = Screen::Recording;
    frame_.reset(clear, t.pixelW, t.pixelH);
    recordedRevision_.clear();
    bindTarget(targets_.back());
    return;
  }
  targets_.push_back(t);
  bindTarget(targets_.back());
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  showWhole_ = true;  // the output no longer holds the kept screen
  redrawnPixels_ = uint64_t(t.pixelW) * uint64_t(t.pixelH);
}

void SdlRenderContext::present() {
  flushBatch();
  if (screen_ == Screen::Recording) finishRecording();
  if (screen_ == Screen::Kept && outputCopy_) {
    screen_ = Screen::Direct;
    if (showChangedAreas()) return;
  }
  if (outputCopy_) {  // a swap leaves the back buffer undefined
    previous_.valid = false;
    showWhole_ = true;
    shown_.clear();
  }
  if (screen_ == Screen::Kept) {
    flushBatch();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    copyKeptToOutput();
    // Later draws of this frame go to the output only.
    screen_ = Screen::Direct;
  }
  SDL_RenderPresent(renderer_);
}

// Only what was drawn since the last present is copied when the output still
// holds the rest: headless on the offscreen driver (a present leaves its output
// as it is), and nothing drawn straight into the output since.
void SdlRenderContext::copyKeptToOutput() {
  int w = 0, h = 0;
  outputSize(w, h);
  if (outputKeeps_ && !showWhole_ && w == keptW_ && h == keptH_) {
    for (const std::array<int, 4>& a : shown_) {
      const SDL_Rect r{a[0], a[1], a[2] - a[0], a[3] - a[1]};
      SDL_RenderCopy(renderer_, kept_, &r, &r);
    }
  } else {
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
  }
  showWhole_ = false;
  shown_.clear();
}

// ---- the window's back buffer kept (X11 with a sub-buffer copy) ------------------

namespace {

struct OutputCopy {
  using GetPointer = void* (*)();
  using GetDrawable = unsigned long (*)();
  using QueryExtensions = const char* (*)(void*, int);
  using QueryContext = int (*)(void*, void*, int, int*);
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
  using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
  using SetUnsigned = void (*)(unsigned);
  using SetInt = void (*)(unsigned, int);
  GetPointer display = nullptr, context = nullptr;
  GetDrawable drawable = nullptr;
  QueryExtensions extensions = nullptr;
  QueryContext queryContext = nullptr;
  CopySubBuffer copy = nullptr;
  ReadPixels readPixels = nullptr;
  SetUnsigned readBuffer = nullptr;
  SetInt pixelStore = nullptr;
};

const OutputCopy& outputCopyCalls() {
  static const OutputCopy calls = [] {
    OutputCopy c;
    auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    c.display = reinterpret_cast<OutputCopy::GetPointer>(proc("glXGetCurrentDisplay"));
    c.context = reinterpret_cast<OutputCopy::GetPointer>(proc("glXGetCurrentContext"));
    c.drawable = reinterpret_cast<OutputCopy::GetDrawable>(proc("glXGetCurrentDrawable"));
    c.extensions = reinterpret_cast<OutputCopy::QueryExtensions>(proc("glXQueryExtensionsString"));
    c.queryContext = reinterpret_cast<OutputCopy::QueryContext>(proc("glXQueryContext"));
    c.copy = reinterpret_cast<OutputCopy::CopySubBuffer>(proc("glXCopySubBufferMESA"));
    c.readPixels = reinterpret_cast<OutputCopy::ReadPixels>(proc("glReadPixels"));
    c.readBuffer = reinterpret_cast<OutputCopy::SetUnsigned>(proc("glReadBuffer"));
    c.pixelStore = reinterpret_cast<OutputCopy::SetInt>(proc("glPixelStorei"));
    return c;
  }();
  return calls;
}

int watchExposure(void* data, SDL_Event* e) {
  auto* w = static_cast<SdlRenderContext::WindowChanges*>(data);
  if (e->type != SDL_WINDOWEVENT || e->window.windowID != w->window) return 1;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: w->exposed = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED: w->exposed = w->resized = true; break;
    default: break;
  }
  return 1;
}

// GL's names for what the size check reads.
constexpr unsigned kGlBack = 0x0405, kGlRgba = 0x1908, kGlUnsignedByte = 0x1401;
constexpr unsigned kGlPackRowLength = 0x0D02, kGlPackSkipRows = 0x0D03,
                   kGlPackSkipPixels = 0x0D04, kGlPackAlignment = 0x0D05;

}  // namespace

void SdlRenderContext::findOutputCopy() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 || SDL_GL_GetCurrentWindow() != window_) return;
  const OutputCopy& c = outputCopyCalls();
  if (!c.display || !c.context || !c.drawable || !c.extensions || !c.queryContext || !c.copy ||
      !c.readPixels || !c.readBuffer || !c.pixelStore)
    return;
  void* dpy = c.display();
  void* glx = c.context();
  int screen = 0;
  if (!dpy || !glx || c.queryContext(dpy, glx, 0x800C /* GLX_SCREEN */, &screen) != 0) return;
  const char* ext = c.extensions(dpy, screen);
  if (!ext || !std::strstr(ext, "GLX_MESA_copy_sub_buffer")) return;
  outputCopy_ = true;
  changes_ = std::make_unique<WindowChanges>();
  changes_->window = SDL_GetWindowID(window_);
  SDL_AddEventWatch(watchExposure, changes_.get());
  log("gfx", "the window keeps its picture and shows what changed");
}

// The driver sizes the back buffer from the X window when it sees fit (at the
// first draw after a swap or after SDL's size changed, and SDL's size can lag
// the X window's or run ahead of it). A copy is right, and safe, only when the
// buffer has the size the frame was drawn at: a copy past the buffer is an X
// error that ends the program. The 2 x 2 pixels at the frame's top right corner are read twice,
// into two different fillings: the driver writes only those inside its
// buffer, and a written pixel reads the same both times.
bool SdlRenderContext::backBufferIs(int w, int h) {
  const OutputCopy& c = outputCopyCalls();
  if (SDL_GetRenderTarget(renderer_)) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  c.pixelStore(kGlPackAlignment, 4);
  c.pixelStore(kGlPackRowLength, 0);
  c.pixelStore(kGlPackSkipRows, 0);
  c.pixelStore(kGlPackSkipPixels, 0);
  c.readBuffer(kGlBack);
  uint32_t a[4] = {0, 0, 0, 0}, b[4] = {~0u, ~0u, ~0u, ~0u};
  c.readPixels(w - 1, h - 1, 2, 2, kGlRgba, kGlUnsignedByte, a);  // GL counts rows from the bottom
  c.readPixels(w - 1, h - 1, 2, 2, kGlRgba, kGlUnsignedByte, b);
  const bool corner = a[0] == b[0], right = a[1] == b[1], above = a[2] == b[2];
  return corner && !right && !above;
}

bool SdlRenderContext::showChangedAreas() {
  if (SDL_GL_GetCurrentWindow() != window_) return false;
  const OutputCopy& c = outputCopyCalls();
  SDL_RenderFlush(renderer_);
  void* dpy = c.display();
  const unsigned long drawable = c.drawable();
  if (!dpy || !drawable) return false;
  int w = 0, h = 0;
  outputSize(w, h);
  // Otherwise swapped (the driver then looks at the window's size again), and
  // drawn whole, until the buffer has the frame's size.
  if (w <= 0 || h <= 0 || w != previous_.w || h != previous_.h || !backBufferIs(w, h))
    return false;
  if (changes_->exposed || showWhole_) {
    c.copy(dpy, drawable, 0, 0, w, h);
  } else {
    for (const std::array<int, 4>& a : shown_)  // y down here, the copy counts from the bottom
      c.copy(dpy, drawable, a[0], h - a[3], a[2] - a[0], a[3] - a[1]);
  }
  changes_->exposed = showWhole_ = false;
  shown_.clear();
  return true;
}

void SdlRenderContext::setKeptScreen(bool on) {
  spillRecording();
  previous_.valid = false;
  keepScreen_ = on;
}

void SdlRenderContext::pushTarget(Texture2D* target, double sx, double sy, bool yDown) {
  // What the screen has so far is drawn before another target is, and the rest
  // of the frame goes straight into the kept texture.
  spillRecording();
  Target t;
  t.texture = target;
  t.pixelW = target ? target->getPixelsWide() : 0;
  t.pixelH = target ? target->getPixelsHigh() : 0;
  t.sx = sx;
  t.sy = sy;
  t.yDown = yDown;
  targets_.push_back(t);
  bindTarget(targets_.back());
}

void SdlRenderContext::popTarget() {
  if (targets_.empty()) return;
  flushBatch();
  if (targets_.back().texture) targets_.back().texture->touch();
  targets_.pop_back();
  if (targets_.empty()) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    bindTarget(targets_.back());
  }
}

void SdlRenderContext::clearTarget(float r, float g, float b, float a) {
  flushBatch();
  if (screen_ != Screen::Direct && !targets_.empty() && !targets_.back().texture) {
    spillRecording();
    previous_.valid = false;  // the kept screen cleared
  }
  SDL_SetRenderDrawColor(renderer_, unit(r * a), unit(g * a), unit(b * a), unit(a));
  SDL_RenderClear(renderer_);
  if (!targets_.empty() && targets_.back().texture) targets_.back().texture->touch();
  else showWhole_ = true;  // the screen cleared: the next present shows it whole
}

bool SdlRenderContext::readPixels(int w, int h, uint8_t* rgba) {
  flushBatch();
  // The kept screen is bound once the frame is drawn, and reads as the output.
  if (screen_ == Screen::Recording && !targets_.empty() && !targets_.back().texture)
    finishRecording();
  SDL_Rect r{0, 0, w, h};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, w * 4) != 0) {
    log("gfx", "cannot read pixels back: %s", SDL_GetError());
    return false;
  }
  if (!targets_.empty() && targets_.back().texture && targets_.back().texture->isPremultiplied())
    unpremultiply(rgba, std::size_t(w) * std::size_t(h));
  return true;
}

SDL_Texture* SdlRenderContext::straightShadow(Texture2D* t) {
  flushBatch();
  Shadow* s = nullptr;
  for (auto& [tex, sh] : shadows_)
    if (tex == t) s = &sh;
  if (!s) {
    shadows_.push_back({t, Shadow{}});
    s = &shadows_.back().second;
  }
  int w = t->getPixelsWide(), h = t->getPixelsHigh();
  if (s->tex && s->revision == t->revision() && s->w == w && s->h == h) return s->tex;
  rgba_.resize(std::size_t(w) * h * 4);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t->handleFor(*this));
  SDL_Rect r{0, 0, w, h};
  bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba_.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!targets_.empty()) applyClip(targets_.back());
  if (!ok) return nullptr;
  unpremultiply(rgba_.data(), std::size_t(w) * h);
  if (!s->tex || s->w != w || s->h != h) {
    if (s->tex) SDL_DestroyTexture(s->tex);
    s->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!s->tex) return nullptr;
    SDL_SetTextureScaleMode(s->tex, SDL_ScaleModeLinear);
    s->w = w;
    s->h = h;
  }
  SDL_UpdateTexture(s->tex, nullptr, rgba_.data(), w * 4);
  s->revision = t->revision();
  return s->tex;
}

// ---- shared pages -----------------------------------------------------------------------

SDL_Texture* SdlRenderContext::pagedHandle(Texture2D* texture, const Slot*& slot) {
  slot = nullptr;
  if (kind_ != RendererKind::OpenGL || texture->isRenderTarget() || texture->isPremultiplied())
    return nullptr;
  const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  auto it = slots_.find(texture->getName());
  if (it == slots_.end()) {
    if (w <= 0 || h <= 0 || w > kMaxPagedSide || h > kMaxPagedSide) return nullptr;
    if (texture->pixels().empty()) return nullptr;
    Slot s;
    if (!placeInPage(w, h, s)) return nullptr;  // pages full: a texture of its own
    it = slots_.emplace(texture->getName(), s).first;
    texture->notePaged(serial_);
    uploadSlot(texture, it->second);
  } else if (it->second.w != w || it->second.h != h) {
    // Resized: a new slot, or a texture of its own.
    if (batch_.active && batch_.handle == pages_[std::size_t(it->second.page)].tex) flushBatch();
    freeSlot(it->second);
    slots_.erase(it);
    texture->notePaged(0);
    return pagedHandle(texture, slot);
  } else if (it->second.revision != texture->revision()) {
    if (batch_.active && batch_.handle == pages_[std::size_t(it->second.page)].tex) flushBatch();
    if (texture->pixels().empty()) return nullptr;
    uploadSlot(texture, it->second);
  }
  slot = &it->second;
  return pages_[std::size_t(slot->page)].tex;
}

bool SdlRenderContext::placeInPage(int w, int h, Slot& slot) {
  const int sw = w + 2, sh = h + 2;
  for (std::size_t i = 0;; ++i) {
    if (i == pages_.size()) {
      if (pages_.size() >= std::size_t(kMaxPages)) return false;
      Page p;
      p.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                kPageSize, kPageSize);
      if (!p.tex) return false;
      SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeLinear);
      pages_.push_back(p);
    }
    Page& p = pages_[i];
    if (p.cursorX + sw > kPageSize) {  // next shelf
      p.shelfY += p.shelfH;
      p.shelfH = 0;
      p.cursorX = 0;
    }
    if (p.shelfY + sh > kPageSize) continue;
    slot.page = int(i);
    slot.x = p.cursorX + 1;
    slot.y = p.shelfY + 1;
    slot.w = w;
    slot.h = h;
    p.cursorX += sw;
    p.shelfH = std::max(p.shelfH, sh);
    ++p.pictures;
    return true;
  }
}

void SdlRenderContext::freeSlot(const Slot& slot) {
  Page& p = pages_[std::size_t(slot.page)];
  // A page whose pictures are all gone is packed afresh.
  if (--p.pictures == 0) p.shelfY = p.shelfH = p.cursorX = 0;
}

void SdlRenderContext::uploadSlot(Texture2D* texture, const Slot& slot) {
  const int w = slot.w, h = slot.h, sw = w + 2, sh = h + 2;
  const std::vector<uint8_t>& px = texture->pixels();
  slotPixels_.resize(std::size_t(sw) * std::size_t(sh) * 4);
  for (int y = 0; y < sh; ++y) {
    const int sy = std::clamp(y - 1, 0, h - 1);
    const uint8_t* src = &px[std::size_t(sy) * std::size_t(w) * 4];
    uint8_t* dst = &slotPixels_[std::size_t(y) * std::size_t(sw) * 4];
    std::memcpy(dst, src, 4);
    std::memcpy(dst + 4, src, std::size_t(w) * 4);
    std::memcpy(dst + std::size_t(sw - 1) * 4, src + std::size_t(w - 1) * 4, 4);
  }
  SDL_Rect r{slot.x - 1, slot.y - 1, sw, sh};
  SDL_UpdateTexture(pages_[std::size_t(slot.page)].tex, &r, slotPixels_.data(), sw * 4);
  slots_[texture->getName()].revision = texture->revision();
}

// ---- drawing ----------------------------------------------------------------------------

void SdlRenderContext::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendFunc blend) {
  ++drawCalls_;
  if (vertexCount <= 0) return;
  if (targets_.empty()) {
    // Drawing with no frame begun: the output, 1:1.
    Target t;
    outputSize(t.pixelW, t.pixelH);
    targets_.push_back(t);
  }
  Target& t = targets_.back();
  if (!t.clips.empty() && (t.clips.back().size.width <= 0 || t.clips.back().size.height <= 0))
    return;
  SDL_Texture* handle = nullptr;
  const Slot* slot = nullptr;
  bool premul = false;
  const bool onScreen = !t.texture;
  if (texture) {
    if (texture == t.texture) return;  // a canvas cannot be drawn into itself
    // A picture that changes after this frame drew it must not show its new
    // pixels where it was drawn before: what is recorded so far is drawn now.
    if (screen_ == Screen::Recording && onScreen) {
      auto it = recordedRevision_.find(texture->getName());
      if (it != recordedRevision_.end() && it->second != texture->revision()) spillRecording();
    }
    // A picture changed since the pending draws of it were queued is uploaded
    // only after they went out.
    if (batch_.active && batch_.texture == texture && batch_.revision != texture->revision())
      flushBatch();
    handle = pagedHandle(texture, slot);
    if (!handle) handle = texture->handleFor(*this);
    premul = texture->isPremultiplied();
    if (handle && premul && !customBlend_) {
      handle = straightShadow(texture);
      premul = false;
    }
    if (!handle) return;
  }
  SDL_BlendMode mode = blendMode(blend, premul, customBlend_);
  // Source-over of an opaque picture at full opacity is a plain copy.
  if (handle && mode == SDL_BLENDMODE_BLEND && texture->isOpaque()) {
    bool solid = true;
    for (int i = 0; i < vertexCount && solid; ++i) solid = vertices[i].color.a == 255;
    if (solid) mode = SDL_BLENDMODE_NONE;
  }
  if (kind_ == RendererKind::Software) {
    if (handle) SDL_SetTextureBlendMode(handle, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
  }

  std::size_t n = std::size_t(vertexCount);
  xy_.resize(n * 2);
  uv_.resize(n * 2);
  rgba_.resize(n * 4);
  const float sx = float(t.sx), sy = float(t.sy), ph = float(t.pixelH);
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& v = vertices[i];
    xy_[i * 2] = v.pos.x * sx;
    xy_[i * 2 + 1] = t.yDown ? ph - v.pos.y * sy : v.pos.y * sy;
    uv_[i * 2] = v.u;
    uv_[i * 2 + 1] = v.v;
    if (slot) {  // the picture's place in its page
      uv_[i * 2] = (float(slot->x) + v.u * float(slot->w)) / float(kPageSize);
      uv_[i * 2 + 1] = (float(slot->y) + v.v * float(slot->h)) / float(kPageSize);
    }
    Color4B c = v.color;
    if (premul) {
      c.r = uint8_t((c.r * unsigned(c.a) + 127) / 255);
      c.g = uint8_t((c.g * unsigned(c.a) + 127) / 255);
      c.b = uint8_t((c.b * unsigned(c.a) + 127) / 255);
    }
    std::memcpy(&rgba_[i * 4], &c, 4);
  }
  if (kind_ == RendererKind::Software) {
    submitSoftware(handle, vertexCount, indices, indexCount);
    return;
  }
  const bool nearest = handle && !slot && vertexCount == 4 &&
                       exactOneToOne(xy_.data(), uv_.data(), texture->getPixelsWide(),
                                     texture->getPixelsHigh());
  if (onScreen && screen_ == Screen::Recording) {
    float seen[4];
    const bool trim = (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) && texture;
    const bool trimmed = trim && visibleBounds(*texture, vertices, vertexCount, seen);
    boundQuads(texture, trim, vertices, vertexCount, indices, indexCount);
    findSolid(texture, int(mode), vertices, vertexCount, indices, indexCount);
    recordPiece(texture, handle, int(mode), nearest, vertexCount, indices, indexCount,
                trimmed ? seen : nullptr);
    return;
  }
  if (onScreen && screen_ == Screen::Kept) {  // drawn, not recorded
    previous_.valid = false;
    showWhole_ = true;
  }
  if (onScreen && screen_ == Screen::Direct) showWhole_ = true;  // straight into the output
  addToBatch(texture, handle, int(mode), nearest, vertexCount, indices, indexCount);
}

void SdlRenderContext::addToBatch(Texture2D* texture, SDL_Texture* handle, int mode, bool nearest,
                                  int vertexCount, const int* indices, int indexCount) {
  if (!drawableIndices(indices, indexCount, vertexCount)) return;
  const bool fresh = !batch_.active || batch_.handle != handle || batch_.mode != mode ||
                     batch_.nearest != nearest;
  appendToBatch(handle, mode, nearest, xy_.data(), uv_.data(), rgba_.data(), vertexCount, indices,
                indexCount);
  if (fresh) {
    batch_.texture = texture;
    batch_.revision = texture ? texture->revision() : 0;
  }
}

void SdlRenderContext::appendToBatch(SDL_Texture* handle, int mode, bool nearest, const float* xy,
                                     const float* uv, const uint8_t* rgba, int vertexCount,
                                     const int* indices, int indexCount) {
  Batch& b = batch_;
  if (b.active && (b.handle != handle || b.mode != mode || b.nearest != nearest)) flushBatch();
  if (!b.active) {
    b.active = true;
    b.handle = handle;
    b.texture = nullptr;
    b.revision = 0;
    b.mode = mode;
    b.nearest = nearest;
  }
  const int base = int(b.xy.size() / 2);
  const std::size_t n = std::size_t(vertexCount);
  b.xy.insert(b.xy.end(), xy, xy + n * 2);
  b.uv.insert(b.uv.end(), uv, uv + n * 2);
  b.rgba.insert(b.rgba.end(), rgba, rgba + n * 4);
  for (int i = 0; i < indexCount; ++i) b.indices.push_back(indices[i] + base);
}

void SdlRenderContext::flushBatch() {
  Batch& b = batch_;
  if (!b.active) return;
  b.active = false;
  const SDL_BlendMode mode = SDL_BlendMode(b.mode);
  if (b.handle) {
    SDL_SetTextureBlendMode(b.handle, mode);
    const SDL_ScaleMode want = b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(b.handle, &now) == 0 && now != want) {
      // The scale mode applies at once, not in SDL's queue: what is queued goes first.
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(b.handle, want);
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  if (!b.indices.empty())
    submit(b.handle, b.xy.data(), b.uv.data(), b.rgba.data(), int(b.xy.size() / 2),
           b.indices.data(), int(b.indices.size()));
  b.xy.clear();
  b.uv.clear();
  b.rgba.clear();
  b.indices.clear();
  b.handle = nullptr;
  b.texture = nullptr;
}

void SdlRenderContext::submit(SDL_Texture* handle, const float* xy, const float* uv,
                              const uint8_t* rgba, int vertexCount, const int* indices,
                              int indexCount) {
  ++geometryCalls_;
  SDL_RenderGeometryRaw(renderer_, handle, xy, 8, reinterpret_cast<const SDL_Color*>(rgba), 4,
                        handle ? uv : nullptr, 8, vertexCount, indices, indexCount, sizeof(int));
}

// The software renderer copies a textured rectangle exactly only when it is
// handed in one vertex order; in others it misreads the mapping. So axis-aligned
// quads go in that order, and everything else goes one triangle at a time.
void SdlRenderContext::submitSoftware(SDL_Texture* handle, int vertexCount, const int* indices,
                                      int indexCount) {
  static const int kQuad[6] = {0, 1, 3, 1, 2, 3};
  float qxy[8], quv[8];
  uint8_t qc[16];
  int i = 0;
  for (; i + 6 <= indexCount; i += 6) {
    int u[4], n = 0;
    bool valid = true;
    for (int k = 0; k < 6 && valid; ++k) {
      int idx = indices[i + k];
      if (idx < 0 || idx >= vertexCount) valid = false;
      else if (std::find(u, u + n, idx) == u + n) {
        if (n == 4) valid = false;
        else u[n++] = idx;
      }
    }
    bool placed = valid && n == 4;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (placed) {
      x0 = x1 = xy_[u[0] * 2];
      y0 = y1 = xy_[u[0] * 2 + 1];
      for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, xy_[u[k] * 2]); x1 = std::max(x1, xy_[u[k] * 2]);
        y0 = std::min(y0, xy_[u[k] * 2 + 1]); y1 = std::max(y1, xy_[u[k] * 2 + 1]);
      }
      // Corner slots: 0 (x0, y1), 1 (x1, y1), 2 (x1, y0), 3 (x0, y0).
      bool filled[4] = {false, false, false, false};
      for (int k = 0; k < 4 && placed; ++k) {
        float x = xy_[u[k] * 2], y = xy_[u[k] * 2 + 1];
        int slot = -1;
        if (x == x0 && y == y1) slot = 0;
        else if (x == x1 && y == y1) slot = 1;
        else if (x == x1 && y == y0) slot = 2;
        else if (x == x0 && y == y0) slot = 3;
        if (slot < 0 || filled[slot]) { placed = false; break; }
        filled[slot] = true;
        qxy[slot * 2] = x;
        qxy[slot * 2 + 1] = y;
        quv[slot * 2] = uv_[u[k] * 2];
        quv[slot * 2 + 1] = uv_[u[k] * 2 + 1];
        std::memcpy(&qc[slot * 4], &rgba_[u[k] * 4], 4);
      }
      // u must follow x only and v follow y only (no quarter turn of the picture).
      if (placed && handle)
        placed = quv[0] == quv[6] && quv[2] == quv[4] && quv[1] == quv[3] && quv[5] == quv[7];
    }
    if (placed) {
      submit(handle, qxy, quv, qc, 4, kQuad, 6);
    } else {
      submit(handle, xy_.data(), uv_.data(), rgba_.data(), vertexCount, indices + i, 3);
      submit(handle, xy_.data(), uv_.data(), rgba_.data(), vertexCount, indices + i + 3, 3);
    }
  }
  for (; i + 3 <= indexCount; i += 3)
    submit(handle, xy_.data(), uv_.data(), rgba_.data(), vertexCount, indices + i, 3);
}

// ---- the kept screen ---------------------------------------------------------------------

namespace {

using Area = std::array<int, 4>;  // x0, y0, x1, y1 in output pixels

long long areaOf(const Area& a) { return (long long)(a[2] - a[0]) * (a[3] - a[1]); }
Area unite(const Area& a, const Area& b) {
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}
// Empty (x1 <= x0 or y1 <= y0) when they do not meet.
Area intersect(const int* a, const int* b) {
  return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}
bool isEmpty(const Area& a) { return a[2] <= a[0] || a[3] <= a[1]; }
// The box on an output of height h with its rows counted from the other end.
void turnOver(int* box, int h) {
  const int y0 = box[1];
  box[1] = h - box[3];
  box[3] = h - y0;
}
bool meets(const int* a, const int* b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// At most this many areas are drawn again in a frame: beyond it the two whose
// union grows least are merged. Two areas are drawn as one when their union
// is no bigger than both drawn apart, give or take what an area costs to set up.
constexpr std::size_t kMaxAreas = 16;
constexpr long long kAreaSetUp = 4096;
// A smaller box painted over is copied from the layer, or drawn under, with
// the rest.
constexpr long long kMinHole = 1024;

// Keeps in `best` the part of the area a draw paints opaque (its solid box),
// when that is larger.
void keepLargerSolid(const int* solid, const Area& a, Area& best) {
  const Area h = intersect(a.data(), solid);
  if (!isEmpty(h) && areaOf(h) > areaOf(best)) best = h;
}

// The box less a hole inside it: above it, below it and at its sides (empty
// bands included); the box itself when the hole is too small to leave out.
std::array<Area, 4> bandsRound(const Area& a, const Area& hole) {
  if (isEmpty(hole) || areaOf(hole) < kMinHole) return {a, Area{0, 0, 0, 0}, Area{0, 0, 0, 0}, Area{0, 0, 0, 0}};
  return {Area{a[0], a[1], a[2], hole[1]}, Area{a[0], hole[3], a[2], a[3]},
          Area{a[0], hole[1], hole[0], hole[3]}, Area{hole[2], hole[1], a[2], hole[3]}};
}

// FNV-1a over bytes: draws with different hashes differ, equal hashes are
// compared in full.
uint64_t hashBytes(uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Draws left unmatched past this many between two frames: the frames are
// compared one to one instead (or taken whole when their counts differ).
constexpr int kMaxUnmatched = 256;

void addArea(std::vector<Area>& areas, Area a) {
  if (isEmpty(a)) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      Area u = unite(areas[i], a);
      if (areaOf(u) <= areaOf(areas[i]) + areaOf(a) + kAreaSetUp) {
        a = u;
        areas.erase(areas.begin() + std::ptrdiff_t(i));
        merged = true;
        break;
      }
    }
  }
  areas.push_back(a);
  while (areas.size() > kMaxAreas) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        long long grow = areaOf(unite(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
        if (best < 0 || grow < best) best = grow, bi = i, bj = j;
      }
    areas[bi] = unite(areas[bi], areas[bj]);
    areas.erase(areas.begin() + std::ptrdiff_t(bj));
  }
}

}  // namespace

template <typename F>
void SdlRenderContext::forEachBox(const Frame& f, const Piece& p, F&& use) {
  if (p.pn == 0) {
    use(p.box);
    return;
  }
  for (int k = 0; k < p.pn; ++k) use(f.parts[std::size_t(p.p0 + k)].data());
}

void SdlRenderContext::Frame::reset(Color4B c, int width, int height) {
  pieces.clear();
  parts.clear();
  xy.clear();
  uv.clear();
  rgba.clear();
  indices.clear();
  clear = c;
  w = width;
  h = height;
  valid = false;
}

SDL_Texture* SdlRenderContext::screenHandle() const {
  return screen_ == Screen::Kept && !outputCopy_ ? kept_ : nullptr;
}

bool SdlRenderContext::ensureKeptTexture(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  if (kept_ && keptW_ == w && keptH_ == h) return true;
  if (kept_) SDL_DestroyTexture(kept_);
  previous_.valid = false;
  kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!kept_) {
    log("gfx", "cannot keep the screen in a texture (%s); drawing every frame whole",
        SDL_GetError());
    keepScreen_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  showWhole_ = true;
  keptW_ = w;
  keptH_ = h;
  return true;
}

// A pixel is touched when its centre is covered: the box with a pixel to spare,
// within the piece's clip. Coordinates beyond the output (or not numbers) keep
// the whole output.
void SdlRenderContext::pixelBox(const Frame& f, const Piece& p, float x0, float y0, float x1,
                                float y1, int box[4]) {
  box[0] = box[1] = 0;
  box[2] = f.w;
  box[3] = f.h;
  if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
    box[0] = int(std::clamp(std::floor(x0) - 1.f, 0.f, float(f.w)));
    box[1] = int(std::clamp(std::floor(y0) - 1.f, 0.f, float(f.h)));
    box[2] = int(std::clamp(std::ceil(x1) + 1.f, 0.f, float(f.w)));
    box[3] = int(std::clamp(std::ceil(y1) + 1.f, 0.f, float(f.h)));
  }
  if (p.clipped) {
    const Area c = intersect(box, p.clip);
    std::copy(c.begin(), c.end(), box);
  }
}

namespace {

// Draws of more quads than this keep one box: each part is compared and may
// become an area of its own.
constexpr int kMaxParts = 64;

}  // namespace

void SdlRenderContext::boundQuads(const Texture2D* texture, bool trim, const Vertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
  quadBounds_.clear();
  const int quads = vertexCount / 4;
  if (quads < 2 || quads > kMaxParts || vertexCount != quads * 4 || indexCount != quads * 6)
    return;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] / 4 != i / 6) return;  // not each quad on its own four corners
  for (int q = 0; q < quads; ++q) {
    std::array<float, 4> b{};
    if (!(trim && visibleBounds(*texture, vertices, 4, b.data(), q * 4))) {
      const Bounds r = boundsOf(&xy_[std::size_t(q) * 8], 4);
      b = {r.x0, r.y0, r.x1, r.y1};
    }
    quadBounds_.push_back(b);
  }
}

// A pixel is painted opaque when its centre samples texels of the solid box
// only: linear sampling reads the texel past a centre, so the box less half a
// texel each side, carried onto the output, less a pixel to spare each side.
void SdlRenderContext::findSolid(const Texture2D* texture, int mode, const Vertex* v, int n,
                                 const int* indices, int indexCount) {
  solidNext_ = {0, 0, 0, 0};
  if (!texture || texture->isPremultiplied() || texture->isRenderTarget() || n != 4 ||
      indexCount != 6 || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
    return;
  for (int k = 0; k < 4; ++k)
    if (v[k].color.a != 255) return;
  const float* xy = xy_.data();
  if (!fillsItsBox(xy, indices)) return;
  // x follows u alone and y follows v alone.
  int ku = 0, kv = 0;
  for (int k = 1; k < 4; ++k) {
    if (v[k].u != v[0].u) ku = k;
    if (v[k].v != v[0].v) kv = k;
  }
  if (ku == 0 || kv == 0) return;
  const double ax = (double(xy[ku * 2]) - xy[0]) / (double(v[ku].u) - v[0].u);
  const double ay = (double(xy[kv * 2 + 1]) - xy[1]) / (double(v[kv].v) - v[0].v);
  const auto X = [&](double u) { return xy[0] + ax * (u - v[0].u); };
  const auto Y = [&](double t) { return xy[1] + ay * (t - v[0].v); };
  for (int k = 0; k < 4; ++k)
    if (std::fabs(X(v[k].u) - xy[k * 2]) > 1e-3 || std::fabs(Y(v[k].v) - xy[k * 2 + 1]) > 1e-3)
      return;
  const std::array<int, 4> s = texture->solidBox();
  const double w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  if (s[2] - s[0] < 2 || s[3] - s[1] < 2) return;
  const double xa = X((s[0] + 0.5) / w), xb = X((s[2] - 0.5) / w);
  const double ya = Y((s[1] + 0.5) / h), yb = Y((s[3] - 0.5) / h);
  const double x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb),
               y1 = std::max(ya, yb);
  if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return;
  const Frame& f = frame_;
  const int px0 = int(std::clamp(std::ceil(x0 - 0.5) + 1, 0.0, double(f.w)));
  const int py0 = int(std::clamp(std::ceil(y0 - 0.5) + 1, 0.0, double(f.h)));
  const int px1 = int(std::clamp(std::floor(x1 - 0.5), 0.0, double(f.w)));
  const int py1 = int(std::clamp(std::floor(y1 - 0.5), 0.0, double(f.h)));
  if (px1 > px0 && py1 > py0) solidNext_ = {px0, py0, px1, py1};
}

void SdlRenderContext::recordPiece(Texture2D* texture, SDL_Texture* handle, int mode,
                                   bool nearest, int vertexCount, const int* indices,
                                   int indexCount, const float* within) {
  if (!drawableIndices(indices, indexCount, vertexCount)) return;
  Frame& f = frame_;
  const Target& t = targets_.back();
  Piece p;
  p.handle = handle;
  p.picture = texture ? texture->getName() : 0;
  p.revision = texture ? texture->revision() : 0;
  p.mode = mode;
  p.nearest = nearest;
  Area box;  // set by pixelBox
  auto [x0, y0, x1, y1] = boundsOf(xy_.data(), vertexCount);
  if (within) {
    x0 = std::max(x0, within[0]);
    y0 = std::max(y0, within[1]);
    x1 = std::min(x1, within[2]);
    y1 = std::min(y1, within[3]);
    if (!(x0 < x1 && y0 < y1)) return;  // only see-through pixels: nothing changes
  }
  if (!t.clips.empty()) {
    const Rect& c = t.clips.back();
    p.clipped = true;
    p.clip[0] = int(c.origin.x);
    p.clip[1] = int(c.origin.y);
    p.clip[2] = int(c.origin.x) + int(c.size.width);
    p.clip[3] = int(c.origin.y) + int(c.size.height);
  }
  pixelBox(f, p, x0, y0, x1, y1, box.data());
  p.p0 = int(f.parts.size());
  if (!quadBounds_.empty()) {  // the quads' boxes, and the box round them
    Area u{f.w, f.h, 0, 0};
    for (const std::array<float, 4>& q : quadBounds_) {
      if (!(q[0] < q[2] && q[1] < q[3])) continue;  // nothing of it shows
      Area b;
      pixelBox(f, p, std::max(q[0], x0), std::max(q[1], y0), std::min(q[2], x1),
               std::min(q[3], y1), b.data());
      if (isEmpty(b)) continue;
      f.parts.push_back(b);
      u = unite(u, b);
    }
    p.pn = int(f.parts.size()) - p.p0;
    box = u;
  }
  if (isEmpty(box)) {  // touches no pixel
    f.parts.resize(std::size_t(p.p0));
    return;
  }
  std::copy(box.begin(), box.end(), p.box);
  const Area solid = intersect(solidNext_.data(), box.data());
  if (!isEmpty(solid)) std::copy(solid.begin(), solid.end(), p.solid);
  p.v0 = int(f.xy.size() / 2);
  p.vn = vertexCount;
  p.i0 = int(f.indices.size());
  p.in = indexCount;
  const std::size_t n = std::size_t(vertexCount);
  f.xy.insert(f.xy.end(), xy_.begin(), xy_.begin() + std::ptrdiff_t(n * 2));
  f.uv.insert(f.uv.end(), uv_.begin(), uv_.begin() + std::ptrdiff_t(n * 2));
  f.rgba.insert(f.rgba.end(), rgba_.begin(), rgba_.begin() + std::ptrdiff_t(n * 4));
  f.indices.insert(f.indices.end(), indices, indices + indexCount);
  uint64_t h = 1469598103934665603ull;
  const int fields[] = {int(p.picture), p.mode, p.nearest, p.clipped, p.clip[0], p.clip[1], p.clip[2],
                        p.clip[3], p.vn, p.in};
  h = hashBytes(h, &p.handle, sizeof p.handle);
  h = hashBytes(h, &p.revision, sizeof p.revision);
  h = hashBytes(h, fields, sizeof fields);
  h = hashBytes(h, xy_.data(), n * 2 * sizeof(float));
  h = hashBytes(h, uv_.data(), n * 2 * sizeof(float));
  h = hashBytes(h, rgba_.data(), n * 4);
  p.hash = hashBytes(h, indices, std::size_t(indexCount) * sizeof(int));
  f.pieces.push_back(p);
  if (texture) recordedRevision_[p.picture] = p.revision;
}

// A quad whose picture coordinates map onto its corners by one affine map (a
// parallelogram, as sprites and skeleton pieces are) carries the picture's
// visible box onto the output; any triangles over its corners stay inside it.
bool SdlRenderContext::visibleBounds(const Texture2D& texture, const Vertex* v, int n,
                                     float out[4], int first) const {
  if (n != 4 || texture.isRenderTarget()) return false;
  v += first;
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  if (w <= 0 || h <= 0) return false;
  const std::array<int, 4> seen = texture.visibleBox();
  if (seen[0] == 0 && seen[1] == 0 && seen[2] == w && seen[3] == h) return false;
  const float* p = xy_.data() + std::size_t(first) * 2;
  const double du1 = double(v[1].u) - v[0].u, dv1 = double(v[1].v) - v[0].v;
  const double du2 = double(v[2].u) - v[0].u, dv2 = double(v[2].v) - v[0].v;
  const double det = du1 * dv2 - du2 * dv1;
  if (!(std::fabs(det) > 1e-12)) return false;
  const double dx1 = double(p[2]) - p[0], dy1 = double(p[3]) - p[1];
  const double dx2 = double(p[4]) - p[0], dy2 = double(p[5]) - p[1];
  const double a = (dx1 * dv2 - dx2 * dv1) / det, b = (dx2 * du1 - dx1 * du2) / det;
  const double c = (dy1 * dv2 - dy2 * dv1) / det, d = (dy2 * du1 - dy1 * du2) / det;
  const auto map = [&](double u, double t, double& x, double& y) {
    x = p[0] + a * (u - v[0].u) + b * (t - v[0].v);
    y = p[1] + c * (u - v[0].u) + d * (t - v[0].v);
  };
  double x3, y3;
  map(v[3].u, v[3].v, x3, y3);
  if (!(std::fabs(x3 - p[6]) <= 0.01 && std::fabs(y3 - p[7]) <= 0.01)) return false;
  // The visible box with a texel to spare (linear sampling reads the next
  // texel), within the picture coordinates the quad spans. A side on the
  // picture's edge reaches on: coordinates past the edge read the edge.
  constexpr double kFar = 1e30;
  double u0 = seen[0] > 0 ? (seen[0] - 1.0) / w : -kFar;
  double u1 = seen[2] < w ? (seen[2] + 1.0) / w : kFar;
  double t0 = seen[1] > 0 ? (seen[1] - 1.0) / h : -kFar;
  double t1 = seen[3] < h ? (seen[3] + 1.0) / h : kFar;
  double umin = v[0].u, umax = v[0].u, tmin = v[0].v, tmax = v[0].v;
  for (int k = 1; k < 4; ++k) {
    umin = std::min(umin, double(v[k].u));
    umax = std::max(umax, double(v[k].u));
    tmin = std::min(tmin, double(v[k].v));
    tmax = std::max(tmax, double(v[k].v));
  }
  u0 = std::max(u0, umin);
  u1 = std::min(u1, umax);
  t0 = std::max(t0, tmin);
  t1 = std::min(t1, tmax);
  if (!(u0 < u1 && t0 < t1)) {
    out[0] = out[1] = out[2] = out[3] = 0;  // nothing visible lies under the quad
    return true;
  }
  double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  for (int k = 0; k < 4; ++k) {
    double x, y;
    map(k & 1 ? u1 : u0, k & 2 ? t1 : t0, x, y);
    if (k == 0 || x < bx0) bx0 = x;
    if (k == 0 || x > bx1) bx1 = x;
    if (k == 0 || y < by0) by0 = y;
    if (k == 0 || y > by1) by1 = y;
  }
  out[0] = float(bx0);
  out[1] = float(by0);
  out[2] = float(bx1);
  out[3] = float(by1);
  return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]) &&
         std::isfinite(out[3]);
}

bool SdlRenderContext::samePiece(const Frame& fa, const Piece& a, const Frame& fb,
                                 const Piece& b) {
  if (a.hash != b.hash || a.handle != b.handle || a.picture != b.picture || a.revision != b.revision ||
      a.mode != b.mode || a.nearest != b.nearest || a.clipped != b.clipped || a.vn != b.vn ||
      a.in != b.in)
    return false;
  if (a.clipped && std::memcmp(a.clip, b.clip, sizeof a.clip) != 0) return false;
  const std::size_t n = std::size_t(a.vn);
  return std::memcmp(&fa.xy[std::size_t(a.v0) * 2], &fb.xy[std::size_t(b.v0) * 2], n * 8) == 0 &&
         std::memcmp(&fa.uv[std::size_t(a.v0) * 2], &fb.uv[std::size_t(b.v0) * 2], n * 8) == 0 &&
         std::memcmp(&fa.rgba[std::size_t(a.v0) * 4], &fb.rgba[std::size_t(b.v0) * 4], n * 4) == 0 &&
         std::memcmp(&fa.indices[std::size_t(a.i0)], &fb.indices[std::size_t(b.i0)],
                     std::size_t(a.in) * sizeof(int)) == 0;
}

// Where this frame's draws differ from the previous frame's. Equal draws at
// the start and at the end are matched first; the draws between them are
// lined up as lists (alignDraws), so one that appears, goes or moves leaves
// only its own boxes, old and new. A pixel outside every unmatched draw's box
// is covered by the same draws, in the same order, in both frames, so it keeps
// its colour. Past the alignment's bound, draws are compared one to one when
// both frames have as many, and taken whole otherwise.
std::vector<std::array<int, 4>> SdlRenderContext::damagedAreas() {
  const Frame& o = previous_;
  const Frame& f = frame_;
  const Area whole{0, 0, f.w, f.h};
  if (!o.valid || o.w != f.w || o.h != f.h || o.clear != f.clear) {
    countStreaks(0, 0, false);
    return {whole};
  }
  const std::size_t no = o.pieces.size(), nf = f.pieces.size();
  std::size_t head = 0;
  while (head < no && head < nf && samePiece(o.pieces[head], f.pieces[head])) ++head;
  std::size_t tail = 0;
  while (tail < no - head && tail < nf - head &&
         samePiece(o.pieces[no - 1 - tail], f.pieces[nf - 1 - tail]))
    ++tail;
  const std::size_t mo = no - head - tail, mf = nf - head - tail;
  const auto same = [&](int i, int j) {
    return samePiece(o.pieces[head + std::size_t(i)], f.pieces[head + std::size_t(j)]);
  };
  if (!alignDraws(int(mo), int(mf), same, kMaxUnmatched, pairedOld_, pairedNew_)) {
    pairedOld_.assign(mo, 0);
    pairedNew_.assign(mf, 0);
    if (mo == mf)
      for (std::size_t i = 0; i < mo; ++i) pairedOld_[i] = pairedNew_[i] = same(int(i), int(i));
  }
  countStreaks(head, tail, true);
  std::vector<Area> areas;
  auto add = [&areas](const Frame& fr, const Piece& p) {
    forEachBox(fr, p, [&areas](const int* b) { addArea(areas, {b[0], b[1], b[2], b[3]}); });
  };
  for (std::size_t i = 0; i < mo; ++i)
    if (!pairedOld_[i]) add(o, o.pieces[head + i]);
  for (std::size_t i = 0; i < mf; ++i)
    if (!pairedNew_[i]) add(f, f.pieces[head + i]);
  long long total = 0;
  for (const Area& a : areas) total += areaOf(a);
  // Mostly changed: one whole redraw is cheaper than many pieces of it.
  if (total * 10 > areaOf(whole) * 7) return {whole};
  return areas;
}

// Whether a draw paints every pixel of the area with an opaque picture and no
// blending, so nothing drawn there before it shows: a quad on whole corners of
// a rectangle holding the area, in two triangles that meet on a diagonal.
bool SdlRenderContext::paintsOver(const Frame& f, const Piece& p, const std::array<int, 4>& a) {
  if (p.mode != SDL_BLENDMODE_NONE || !p.handle || p.vn != 4 || p.in != 6) return false;
  if (p.clipped && (p.clip[0] > a[0] || p.clip[1] > a[1] || p.clip[2] < a[2] || p.clip[3] < a[3]))
    return false;
  const float* xy = &f.xy[std::size_t(p.v0) * 2];
  const auto [x0, y0, x1, y1] = boundsOf(xy, 4);
  if (x0 > float(a[0]) || y0 > float(a[1]) || x1 < float(a[2]) || y1 < float(a[3])) return false;
  return fillsItsBox(xy, &f.indices[std::size_t(p.i0)]);
}

std::size_t SdlRenderContext::coverOf(const Frame& f, const std::array<int, 4>& a) {
  for (std::size_t i = f.pieces.size(); i > 0; --i)
    if (paintsOver(f, f.pieces[i - 1], a)) return i - 1;
  return f.pieces.size();
}

void SdlRenderContext::redrawArea(const std::array<int, 4>& a) {
  const Frame& f = frame_;
  const std::size_t cover = coverOf(f, a);
  if (!stillCovers(a, cover)) {
    drawArea(f, a, cover);
    return;
  }
  const SDL_Rect area{a[0], a[1], a[2] - a[0], a[3] - a[1]};
  SDL_RenderSetClipRect(renderer_, &area);
  const std::size_t from = cover == f.pieces.size() ? 0 : cover;
  copyLayer(a, from);
  ++layeredAreas_;
  drawPieces(f, from, a, &fromLayer_);
}

void SdlRenderContext::copyLayer(const std::array<int, 4>& a, std::size_t from) {
  const Frame& f = frame_;
  Area hole{0, 0, 0, 0};
  for (std::size_t j = from; j < f.pieces.size(); ++j)
    if (!fromLayer_[j]) keepLargerSolid(f.pieces[j].solid, a, hole);
  for (const Area& b : bandsRound(a, hole)) {
    if (isEmpty(b)) continue;
    const SDL_Rect r{b[0], b[1], b[2] - b[0], b[3] - b[1]};
    if (still_.upsideDown) {
      const SDL_Rect src{r.x, still_.h - r.y - r.h, r.w, r.h};
      SDL_RenderCopyEx(renderer_, still_.tex, &src, &r, 0, nullptr, SDL_FLIP_VERTICAL);
    } else {
      SDL_RenderCopy(renderer_, still_.tex, &r, &r);
    }
    drawnPixels_ += uint64_t(areaOf(b));
  }
}

void SdlRenderContext::drawArea(const Frame& f, const std::array<int, 4>& a, std::size_t cover) {
  const SDL_Rect area{a[0], a[1], a[2] - a[0], a[3] - a[1]};
  SDL_RenderSetClipRect(renderer_, &area);
  if (cover < f.pieces.size()) {
    drawPieces(f, cover, a);  // what lies under it never shows
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, f.clear.r, f.clear.g, f.clear.b, f.clear.a);
  SDL_RenderFillRect(renderer_, &area);
  drawnPixels_ += uint64_t(areaOf(a));
  drawPieces(f, 0, a);
}

// A draw that lies under a later draw's opaque box (1,024 pixels or more of
// it) is drawn in the bands round that box only: the later draw writes its own
// colour there whatever lies under it.
void SdlRenderContext::drawPieces(const Frame& f, std::size_t from, const std::array<int, 4>& a,
                                  const std::vector<char>* skip) {
  // The largest opaque box of the draws after each one.
  holes_.assign(f.pieces.size(), Area{0, 0, 0, 0});
  Area later{0, 0, 0, 0};
  for (std::size_t i = f.pieces.size(); i-- > from;) {
    holes_[i] = later;
    if (!(skip && (*skip)[i])) keepLargerSolid(f.pieces[i].solid, a, later);
  }
  const SDL_Rect area{a[0], a[1], a[2] - a[0], a[3] - a[1]};
  SDL_Rect clip = area;  // the clip set on entry
  for (std::size_t i = from; i < f.pieces.size(); ++i) {
    const Piece& p = f.pieces[i];
    if (!meets(p.box, a.data()) || (skip && (*skip)[i])) continue;
    Area want = a;
    if (p.clipped) {
      want = intersect(a.data(), p.clip);
      if (isEmpty(want)) continue;
    }
    Area hole = intersect(want.data(), holes_[i].data());
    const Area under = intersect(hole.data(), p.box);
    if (isEmpty(under) || areaOf(under) < kMinHole) hole = {0, 0, 0, 0};
    for (const Area& band : bandsRound(want, hole)) {
      if (isEmpty(band) || !meets(p.box, band.data())) continue;
      forEachBox(f, p, [&](const int* b) {
        const Area d = intersect(band.data(), b);
        if (!isEmpty(d)) drawnPixels_ += uint64_t(areaOf(d));
      });
      const SDL_Rect r{band[0], band[1], band[2] - band[0], band[3] - band[1]};
      if (r.x != clip.x || r.y != clip.y || r.w != clip.w || r.h != clip.h) {
        flushBatch();
        SDL_RenderSetClipRect(renderer_, &r);
        clip = r;
      }
      appendToBatch(p.handle, p.mode, p.nearest, &f.xy[std::size_t(p.v0) * 2],
                    &f.uv[std::size_t(p.v0) * 2], &f.rgba[std::size_t(p.v0) * 4], p.vn,
                    &f.indices[std::size_t(p.i0)], p.in);
    }
  }
  flushBatch();
}

void SdlRenderContext::spillRecording() {
  if (screen_ != Screen::Recording) return;
  finishRecording();
  previous_.valid = false;  // what follows is drawn, not recorded
}

void SdlRenderContext::finishRecording() {
  flushBatch();
  ++frameCount_;
  const std::vector<Area> areas = damagedAreas();
  drawnPixels_ = 0;  // composing the layer counts too
  composeStillLayer();
  dropGoneStillDraws();
  SDL_SetRenderTarget(renderer_, outputCopy_ ? nullptr : kept_);
  redrawnPixels_ = 0;
  layeredAreas_ = 0;
  for (const Area& a : areas) {
    redrawArea(a);
    redrawnPixels_ += uint64_t(areaOf(a));
  }
  // What the next present shows: merged as the frame's own areas are, so that
  // frames drawn without a present in between hold no more.
  for (const Area& a : areas) addArea(shown_, a);
  std::swap(previous_, frame_);
  std::swap(streak_, streakNext_);
  previous_.valid = true;
  screen_ = Screen::Kept;
  if (!targets_.empty()) applyClip(targets_.back());
}

// ---- the still layer ----------------------------------------------------------------

namespace {

// A draw that stayed the same this many frames goes into the still layer; the
// frame's still draws are looked at this often, and the layer composed again
// when they are no longer its draws.
constexpr uint32_t kStillFrames = 8;
constexpr uint64_t kStillRecomposeFrames = 60;
constexpr uint32_t kStreakCap = 1u << 30;

}  // namespace

void SdlRenderContext::countStreaks(std::size_t head, std::size_t tail, bool matched) {
  const std::size_t no = previous_.pieces.size(), nf = frame_.pieces.size();
  streakNext_.assign(nf, 0);
  if (!matched || streak_.size() != no) return;
  const auto next = [](uint32_t s) { return std::min(s + 1, kStreakCap); };
  for (std::size_t i = 0; i < head; ++i) streakNext_[i] = next(streak_[i]);
  for (std::size_t t = 0; t < tail; ++t) streakNext_[nf - 1 - t] = next(streak_[no - 1 - t]);
  // The lined-up middle pairs its matches in order: the k-th matched old draw
  // is the k-th matched new one.
  const std::size_t mo = no - head - tail, mf = nf - head - tail;
  std::size_t i = 0;
  for (std::size_t j = 0; j < mf; ++j) {
    if (!pairedNew_[j]) continue;
    while (i < mo && !pairedOld_[i]) ++i;
    if (i == mo) break;
    streakNext_[head + j] = next(streak_[head + i]);
    ++i;
  }
}

// A still draw that lies over a draw left out would keep the layer from
// standing for it wherever the two meet, so it is left out too.
void SdlRenderContext::chooseStillDraws() {
  const Frame& f = frame_;
  inLayer_.assign(f.pieces.size(), 0);
  apart_.clear();
  for (std::size_t j = 0; j < f.pieces.size(); ++j) {
    const Piece& p = f.pieces[j];
    bool in = streakNext_[j] >= kStillFrames;
    for (std::size_t k = 0; in && k < apart_.size(); ++k) in = !meets(apart_[k].data(), p.box);
    if (in) inLayer_[j] = 1;
    else forEachBox(f, p, [this](const int* b) { apart_.push_back({b[0], b[1], b[2], b[3]}); });
  }
}

void SdlRenderContext::composeStillLayer() {
  const Frame& f = frame_;
  if (still_.valid &&
      (still_.frame.w != f.w || still_.frame.h != f.h || still_.frame.clear != f.clear))
    still_.valid = false;
  // Without a layer, looked at again as soon as a draw can have stayed still
  // long enough to go into one.
  const uint64_t every = still_.valid ? kStillRecomposeFrames : kStillFrames;
  if (still_.lookedAt && frameCount_ - still_.lookedAt < every) return;
  still_.lookedAt = frameCount_;  // also when nothing is composed, or making the layer fails
  chooseStillDraws();
  std::size_t count = 0;
  bool same = still_.valid;
  for (std::size_t j = 0; j < f.pieces.size(); ++j) {
    if (!inLayer_[j]) continue;
    same = same && count < still_.frame.pieces.size() &&
           samePiece(still_.frame, still_.frame.pieces[count], f, f.pieces[j]);
    ++count;
  }
  if (same && count == still_.frame.pieces.size()) return;
  if (count < 2) return;  // one draw alone costs what copying it would
  if (!still_.tex || still_.w != f.w || still_.h != f.h) {
    if (still_.tex) SDL_DestroyTexture(still_.tex);
    still_.valid = false;
    still_.tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, f.w, f.h);
    if (!still_.tex) {
      log("gfx", "cannot keep the still layer (%s); drawing its draws again", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(still_.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(still_.tex, SDL_ScaleModeNearest);
    still_.w = f.w;
    still_.h = f.h;
  }
  still_.frame.reset(f.clear, f.w, f.h);
  copyPieces(f, inLayer_, still_.frame);
  still_.upsideDown = outputCopy_;
  drawLayer({Area{0, 0, f.w, f.h}});
  still_.valid = true;
}

void SdlRenderContext::copyPieces(const Frame& f, const std::vector<char>& which, Frame& to) {
  for (std::size_t j = 0; j < f.pieces.size(); ++j) {
    if (!which[j]) continue;
    Piece p = f.pieces[j];
    p.pn = 0;  // its box holds its parts
    const auto v = std::ptrdiff_t(p.v0), n = std::ptrdiff_t(p.vn);
    p.v0 = int(to.xy.size() / 2);
    p.i0 = int(to.indices.size());
    to.xy.insert(to.xy.end(), f.xy.begin() + v * 2, f.xy.begin() + (v + n) * 2);
    to.uv.insert(to.uv.end(), f.uv.begin() + v * 2, f.uv.begin() + (v + n) * 2);
    to.rgba.insert(to.rgba.end(), f.rgba.begin() + v * 4, f.rgba.begin() + (v + n) * 4);
    const auto* idx = &f.indices[std::size_t(f.pieces[j].i0)];
    to.indices.insert(to.indices.end(), idx, idx + p.in);
    to.pieces.push_back(p);
  }
}

// The layer's draws composed into its texture within each area (output pixels).
void SdlRenderContext::drawLayer(const std::vector<Area>& areas) {
  const Frame& l = still_.frame;
  const Frame* drawn = &l;
  Frame turned;
  if (still_.upsideDown) {
    turned = l;
    for (std::size_t k = 1; k < turned.xy.size(); k += 2) turned.xy[k] = float(l.h) - turned.xy[k];
    for (Piece& p : turned.pieces) {
      turnOver(p.box, l.h);
      turnOver(p.clip, l.h);
      turnOver(p.solid, l.h);  // an empty box stays empty
    }
    drawn = &turned;
  }
  flushBatch();
  SDL_SetRenderTarget(renderer_, still_.tex);
  for (Area a : areas) {
    if (still_.upsideDown) turnOver(a.data(), l.h);
    drawArea(*drawn, a, coverOf(*drawn, a));
  }
}

// A layer draw the frame no longer has (it moved, changed or went) is taken out
// of the layer, and the layer drawn again where it lay, so that the rest of the
// layer stays of use until the next look. When that is much of the screen, the
// layer is let go instead, and composed again as soon as draws stay still.
void SdlRenderContext::dropGoneStillDraws() {
  if (!still_.valid || still_.upsideDown != outputCopy_) return;
  const Frame& l = still_.frame;
  const Frame& f = frame_;
  std::vector<char> kept(l.pieces.size(), 1);
  std::vector<Area> boxes;
  std::size_t j = 0;  // both lists are in drawing order
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    std::size_t k = j;
    while (k < f.pieces.size() && !samePiece(l, l.pieces[i], f, f.pieces[k])) ++k;
    if (k < f.pieces.size()) {
      j = k + 1;
      continue;
    }
    kept[i] = 0;
    const int* b = l.pieces[i].box;
    addArea(boxes, {b[0], b[1], b[2], b[3]});
  }
  if (boxes.empty()) return;
  uint64_t dropped = 0;
  for (const Area& a : boxes) dropped += uint64_t(areaOf(a));
  Frame rest;
  rest.reset(l.clear, l.w, l.h);
  copyPieces(l, kept, rest);
  if (rest.pieces.size() < 2 || dropped * 2 > uint64_t(l.w) * uint64_t(l.h)) {
    still_.valid = false;
    return;
  }
  still_.frame = std::move(rest);
  drawLayer(boxes);
}

// Inside the area the layer holds its draws that touch it, composed in order
// over the clear colour. The frame's pixels there are the same draws' and the
// others', in the frame's order; when each layer draw is still there, in the
// layer's order, and no other draw before it meets it inside the area, the
// layer's draws can go first without a pixel changing, and the others follow.
bool SdlRenderContext::stillCovers(const std::array<int, 4>& a, std::size_t cover) {
  if (!still_.valid || still_.upsideDown != outputCopy_) return false;
  const std::vector<Piece>& l = still_.frame.pieces;
  const std::vector<Piece>& f = frame_.pieces;
  fromLayer_.assign(f.size(), 0);
  apart_.clear();
  std::size_t i = 0, matched = 0;
  const auto nextInArea = [&] {
    while (i < l.size() && !meets(l[i].box, a.data())) ++i;
  };
  nextInArea();
  for (std::size_t j = 0; j < f.size(); ++j) {
    if (!meets(f[j].box, a.data())) continue;
    const Area b = intersect(a.data(), f[j].box);
    if (i < l.size() && samePiece(still_.frame, l[i], frame_, f[j])) {
      for (const Area& other : apart_)
        if (meets(other.data(), b.data())) return false;
      fromLayer_[j] = 1;
      ++matched;
      ++i;
      nextInArea();
    } else {
      forEachBox(frame_, f[j], [&](const int* q) {
        const Area c = intersect(a.data(), q);
        if (!isEmpty(c)) apart_.push_back(c);
      });
    }
  }
  if (i < l.size() || matched == 0) return false;  // a layer draw is gone from here
  // Under a covering draw nothing shows: when the layer does not hold it,
  // drawing on from it as usual costs less than the copy.
  return cover == f.size() || fromLayer_[cover];
}

void SdlRenderContext::pushClip(const Rect& r) {
  if (targets_.empty()) return;
  Target& t = targets_.back();
  double x0 = r.minX() * t.sx, x1 = r.maxX() * t.sx;
  double y0 = t.yDown ? t.pixelH - r.maxY() * t.sy : r.minY() * t.sy;
  double y1 = t.yDown ? t.pixelH - r.minY() * t.sy : r.maxY() * t.sy;
  double ix0 = std::lround(x0), ix1 = std::lround(x1), iy0 = std::lround(y0), iy1 = std::lround(y1);
  if (!t.clips.empty()) {
    const Rect& o = t.clips.back();
    ix0 = std::max(ix0, double(o.minX()));
    iy0 = std::max(iy0, double(o.minY()));
    ix1 = std::min(ix1, double(o.maxX()));
    iy1 = std::min(iy1, double(o.maxY()));
  }
  t.clips.push_back(Rect(float(ix0), float(iy0), float(std::max(0.0, ix1 - ix0)),
                         float(std::max(0.0, iy1 - iy0))));
  applyClip(t);
}

void SdlRenderContext::popClip() {
  if (targets_.empty() || targets_.back().clips.empty()) return;
  targets_.back().clips.pop_back();
  applyClip(targets_.back());
}

// ---- screenshots ------------------------------------------------------------------------

bool saveScreenshot(const std::string& path, int w, int h) {
  SdlRenderContext* ctx = SdlRenderContext::ensure();
  if (!ctx) {
    log("gfx", "no renderer: cannot write screenshot %s", path.c_str());
    return false;
  }
  auto* target = new Texture2D();
  bool ok = target->initAsRenderTarget(*ctx, w, h);
  Image img;
  if (ok) {
    Size design = Director::get().getWinSize();
    ctx->pushTarget(target, w / double(design.width), h / double(design.height), true);
    ctx->clearTarget(0, 0, 0, 1);
    Director::get().drawScene(*ctx);
    img.initWithSize(w, h);
    ok = ctx->readPixels(w, h, img.getData());
    ctx->popTarget();
  }
  target->release();
  ok = ok && img.saveToFile(path, false);
  log("gfx", "screenshot %s: %s", path.c_str(), ok ? "written" : "failed");
  return ok;
}

}  // namespace tide
