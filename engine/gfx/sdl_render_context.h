#pragma once
// The one drawing path: SDL2's renderer API. Every textured quad goes through
// SDL_RenderGeometry with its tint and opacity in the vertex colours. Targets keep
// premultiplied colour, so semi-transparent pixels composite without darkening.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gfx/render_context.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace tide {

class Texture2D;

enum class RendererKind {
  OpenGL,    // SDL's OpenGL renderer (headless: Mesa through the offscreen video driver)
  Software,  // SDL's software renderer
};

class SdlRenderContext : public RenderContext {
 public:
  // A renderer on a window: OpenGL, falling back to software. Null with a log line.
  static std::unique_ptr<SdlRenderContext> createForWindow(SDL_Window* window);
  // True when the environment asks for the software renderer only (BV_RENDERER=software).
  static bool openGLDisabled();
  // The window's rasteriser threads without a GPU: set before the first
  // OpenGL renderer of the process is made (a value the user set wins).
  static void limitSoftwareRasterThreads();
  // A renderer with no visible window: OpenGL on a hidden offscreen window, or
  // software on a memory surface of `w` x `h`. Null with a log line.
  static std::unique_ptr<SdlRenderContext> createHeadless(RendererKind kind, int w = 1024,
                                                          int h = 768);
  ~SdlRenderContext() override;

  // The context textures and render textures use: the newest one still alive.
  static SdlRenderContext* current();
  // The current context or, when there is none, a headless one owned by the
  // process (OpenGL, then software). Null, logged once, when none can be made.
  static SdlRenderContext* ensure();
  // Destroys the process-owned context, if any.
  static void shutdownOwned();

  // What happened to the window since it was last shown whole (the window's
  // own event watch notes it, as events arrive).
  struct WindowChanges {
    uint32_t window = 0;   // SDL's window id
    bool exposed = true;   // the next present copies the whole picture
    bool resized = false;  // the next frame is drawn whole
  };

  SDL_Renderer* renderer() const { return renderer_; }
  RendererKind kind() const { return kind_; }
  const std::string& rendererName() const { return name_; }
  uint64_t serial() const { return serial_; }
  // The output size in pixels (window or surface).
  void outputSize(int& w, int& h) const;

  // ---- targets ------------------------------------------------------------------
  // Draws into the output: the design area (designW x designH) stretched over the
  // output on each axis, y up. Clears to `clear`.
  // On OpenGL the screen is kept in a texture from frame to frame: a frame's
  // draws are recorded, compared with the previous frame's, and only where they
  // differ is the screen drawn again (cleared there, then every draw that
  // touches the area, in order, clipped to it), so its pixels are those of a
  // full redraw. `present` copies it to the output (headless, only what was
  // drawn since the last present); `readPixels` reads it.
  void beginScreen(float designW, float designH, Color4B clear = {0, 0, 0, 255});
  void present();
  // Off: every screen frame is drawn whole, straight into the output.
  void setKeptScreen(bool on);
  bool keptScreen() const { return keepScreen_; }
  // Pixels the last screen frame drew again (its whole area on a full redraw).
  uint64_t redrawnPixels() const { return redrawnPixels_; }
  // Areas of the last screen frame that started from the still layer (the
  // draws that stayed put for a while, composed once) instead of drawing
  // those draws again.
  int layeredAreas() const { return layeredAreas_; }
  // Pixels the last kept frame's draws covered inside its areas, box by box,
  // the layer's copies and composition and the clears included: about what
  // the rasteriser shades, which no load on the machine changes.
  uint64_t drawnPixels() const { return drawnPixels_; }
  // True for a window whose back buffer is the kept screen (X11 with a
  // sub-buffer copy): a present then copies only what changed.
  bool keepsWindowPicture() const { return outputCopy_; }
  // Draws into a target texture. Visit point (x, y) lands on pixel
  // (x·sx, y·sy) counted from the texture's row 0, or from its last row when `yDown`.
  void pushTarget(Texture2D* target, double sx = 1, double sy = 1, bool yDown = false);
  void popTarget();
  // Fills the current target (premultiplied storage; channels 0..1).
  void clearTarget(float r, float g, float b, float a);
  // Reads the current target's pixels (rows from row 0), un-premultiplied RGBA.
  bool readPixels(int w, int h, uint8_t* rgba);

  // ---- RenderContext ------------------------------------------------------------
  void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, BlendFunc blend) override;
  void pushClip(const Rect& visitRect) override;
  void popClip() override;

  // ---- textures -------------------------------------------------------------------
  // Remembers a texture holding a handle here, so it can be told when the
  // renderer goes away.
  void adopt(Texture2D* t) { textures_.insert(t); }
  void release(Texture2D* t, SDL_Texture* handle);
  // The context with this serial, if alive.
  static SdlRenderContext* bySerial(uint64_t serial);
  bool supportsCustomBlend() const { return customBlend_; }
  // Geometry calls handed to SDL: consecutive draws of one picture with one
  // blend (and sampling) go out as one call.
  uint64_t geometryCalls() const { return geometryCalls_; }

 private:
  SdlRenderContext() = default;
  bool setUp();
  struct Target {
    Texture2D* texture = nullptr;  // null: the output
    int pixelW = 0, pixelH = 0;
    double sx = 1, sy = 1;
    bool yDown = true;
    std::vector<Rect> clips;  // in target pixels, y down as SDL counts
  };
  void bindTarget(Target& t);
  void applyClip(Target& t);
  SDL_Texture* straightShadow(Texture2D* t);
  void submit(SDL_Texture* handle, const float* xy, const float* uv, const uint8_t* rgba,
              int vertexCount, const int* indices, int indexCount);
  void submitSoftware(SDL_Texture* handle, int vertexCount, const int* indices, int indexCount);
  // The pending run of draws that share a picture, blend and sampling.
  struct Batch {
    bool active = false;
    SDL_Texture* handle = nullptr;
    Texture2D* texture = nullptr;
    uint64_t revision = 0;
    int mode = 0;  // SDL_BlendMode
    bool nearest = false;
    std::vector<float> xy, uv;
    std::vector<uint8_t> rgba;
    std::vector<int> indices;
  };
  // Small pictures share pages (OpenGL only): consecutive draws of different
  // small pictures then merge too. Each sits in its slot with a one-pixel
  // border repeating its edge, so linear sampling at its edges reads what a
  // picture of its own would (clamped to its edge).
  static constexpr int kPageSize = 1024, kMaxPagedSide = 256, kMaxPages = 8;
  struct Page {
    SDL_Texture* tex = nullptr;
    int shelfY = 0, shelfH = 0, cursorX = 0;  // shelf packing
    int pictures = 0;
  };
  struct Slot {
    int page = 0, x = 0, y = 0, w = 0, h = 0;
    uint64_t revision = 0;
  };
  // The page handle holding `texture` (placed or refreshed now), or null when it
  // is not one to share; `slot` tells where.
  SDL_Texture* pagedHandle(Texture2D* texture, const Slot*& slot);
  bool placeInPage(int w, int h, Slot& slot);
  void freeSlot(const Slot& slot);
  void uploadSlot(Texture2D* texture, const Slot& slot);
  void addToBatch(Texture2D* texture, SDL_Texture* handle, int mode, bool nearest, int vertexCount,
                  const int* indices, int indexCount);
  void appendToBatch(SDL_Texture* handle, int mode, bool nearest, const float* xy, const float* uv,
                     const uint8_t* rgba, int vertexCount, const int* indices, int indexCount);
  void flushBatch();

  // ---- the kept screen --------------------------------------------------------------
  // One recorded screen draw, in output pixels (y down).
  struct Piece {
    SDL_Texture* handle = nullptr;
    unsigned picture = 0;  // the picture's process-unique id, 0 for flat colour
    uint64_t revision = 0;
    int mode = 0;
    bool nearest = false;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
    int box[4] = {0, 0, 0, 0};   // the pixels it can touch, within its clip
    int v0 = 0, vn = 0, i0 = 0, in = 0;
    // A draw of separate quads (particles, a label's glyphs) also keeps each
    // quad's box, in the frame's `parts`; none for other draws.
    int p0 = 0, pn = 0;
    // Output pixels it paints with an opaque colour whatever lies under it
    // (x0, y0, x1, y1), empty when none.
    int solid[4] = {0, 0, 0, 0};
    uint64_t hash = 0;  // of all the above but the box and the places in the frame's arrays
  };
  struct Frame {
    std::vector<Piece> pieces;
    std::vector<float> xy, uv;
    std::vector<uint8_t> rgba;
    std::vector<int> indices;
    std::vector<std::array<int, 4>> parts;
    Color4B clear{0, 0, 0, 255};
    int w = 0, h = 0;
    bool valid = false;  // describes what the kept texture holds
    void reset(Color4B c, int width, int height);
  };
  enum class Screen { Direct, Recording, Kept };
  static bool samePiece(const Frame& fa, const Piece& a, const Frame& fb, const Piece& b);
  bool samePiece(const Piece& a, const Piece& b) const { return samePiece(previous_, a, frame_, b); }
  // `within`: output pixels (x0, y0, x1, y1) holding every pixel the draw can
  // change, tighter than its vertices, or null.
  void recordPiece(Texture2D* texture, SDL_Texture* handle, int mode, bool nearest,
                   int vertexCount, const int* indices, int indexCount,
                   const float* within = nullptr);
  // Where a quad of a picture with see-through margins can change pixels: its
  // visible box (a texel to spare, for linear sampling) mapped through the
  // quad, in output pixels. False when the draw is not such a quad. `first`:
  // the quad's first vertex among those last converted.
  bool visibleBounds(const Texture2D& texture, const Vertex* vertices, int vertexCount,
                     float out[4], int first = 0) const;
  // For a draw of 2 to kMaxParts separate quads, each quad's bounds in
  // quadBounds_ (visible bounds when `trim`); cleared for any other draw.
  void boundQuads(const Texture2D* texture, bool trim, const Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);
  // Where a draw about to be recorded paints every pixel opaque: a rectangle
  // quad at full opacity over its picture's solid box, drawn without blending
  // or with source-over; in solidNext_, empty for any other draw.
  void findSolid(const Texture2D* texture, int mode, const Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount);
  // The boxes a piece touches: its parts, or its box.
  template <typename F>
  static void forEachBox(const Frame& f, const Piece& p, F&& use);
  // The output pixels a draw's bounds can touch, within the piece's clip.
  static void pixelBox(const Frame& f, const Piece& p, float x0, float y0, float x1, float y1,
                       int box[4]);
  bool ensureKeptTexture(int w, int h);
  std::vector<std::array<int, 4>> damagedAreas();
  // Draws the recorded frame into the kept texture where it changed, and goes
  // on drawing straight into it.
  void finishRecording();
  // The same, for a frame that then goes on unrecorded: the next one is whole.
  void spillRecording();
  void redrawArea(const std::array<int, 4>& area);
  // The layer's pixels copied into the area, but where one of the frame's
  // draws after it paints them all opaque anyway (the largest such box).
  void copyLayer(const std::array<int, 4>& area, std::size_t from);
  // Draws f's pieces from `from` on that touch the area, clipped to it, but
  // for those marked in `skip`.
  void drawPieces(const Frame& f, std::size_t from, const std::array<int, 4>& area,
                  const std::vector<char>* skip = nullptr);
  static bool paintsOver(const Frame& f, const Piece& p, const std::array<int, 4>& area);
  // The last of f's draws that paints over the whole area, or f's draw count.
  static std::size_t coverOf(const Frame& f, const std::array<int, 4>& area);
  // Draws f inside the area as a whole redraw would: cleared, or from its cover on.
  void drawArea(const Frame& f, const std::array<int, 4>& area, std::size_t cover);
  // ---- the still layer ----------------------------------------------------------------
  // Draws that stayed the same for a while, and lie over no draw that did
  // not, are composed into a texture of the output's size. Inside an area the
  // layer stands for its draws when the frame still has each of them there, in
  // order, and none of them lies over another of the frame's draws there; the
  // area then starts from a copy of the layer, and only the frame's other
  // draws are drawn again.
  struct StillLayer {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    Frame frame;  // the draws composed in it, in order, with their vertices
    // Rows kept bottom first, drawn as the window's back buffer draws them: a
    // target texture turns the picture over where the window does not, and
    // edges on pixel centres would fall on the other side.
    bool upsideDown = false;
    bool valid = false;
    uint64_t lookedAt = 0;  // the frame count when the still draws were last looked at
  };
  // How many frames each of frame_'s draws has stayed the same, from the
  // comparison's matches (head, tail and the lined-up middle).
  void countStreaks(std::size_t head, std::size_t tail, bool matched);
  // Marks the frame's draws that belong in the layer (inLayer_).
  void chooseStillDraws();
  void composeStillLayer();
  // Appends the marked draws of f, with their vertices, to `to`.
  static void copyPieces(const Frame& f, const std::vector<char>& which, Frame& to);
  // Composes the layer's draws into its texture within the areas.
  void drawLayer(const std::vector<std::array<int, 4>>& areas);
  // Takes out of the layer the draws the frame no longer has.
  void dropGoneStillDraws();
  // Whether the layer stands for its draws inside the area; marks in
  // fromLayer_ the frame's draws it stands for. `cover`: the draw that covers
  // the area (nothing under it shows), or the frame's draw count for none.
  bool stillCovers(const std::array<int, 4>& area, std::size_t cover);
  SDL_Texture* screenHandle() const;
  // On X11 with a sub-buffer copy the window's back buffer is the kept screen.
  void findOutputCopy();
  // Copies what changed since the last present to the window; false when it
  // cannot (then the caller presents as usual).
  bool showChangedAreas();
  // Whether the window's back buffer is w x h pixels.
  bool backBufferIs(int w, int h);
  // A present's copy of the kept texture to the output.
  void copyKeptToOutput();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;       // owned when headless GL
  bool ownsWindow_ = false;
  SDL_Surface* surface_ = nullptr;     // headless software output
  RendererKind kind_ = RendererKind::Software;
  std::string name_;
  uint64_t serial_ = 0;
  bool customBlend_ = false;
  std::vector<Target> targets_;
  std::unordered_set<Texture2D*> textures_;
  struct Shadow { SDL_Texture* tex = nullptr; uint64_t revision = 0; int w = 0, h = 0; };
  std::vector<std::pair<Texture2D*, Shadow>> shadows_;
  std::vector<float> xy_, uv_;
  std::vector<std::array<float, 4>> quadBounds_;
  std::array<int, 4> solidNext_{0, 0, 0, 0};
  std::vector<uint8_t> rgba_;
  Batch batch_;
  uint64_t geometryCalls_ = 0;
  std::vector<Page> pages_;
  // By the picture's process-unique id: a picture placed in several contexts
  // tells only the last one when it goes, and a stale entry must never match
  // a new picture at the same address.
  std::unordered_map<unsigned, Slot> slots_;
  std::vector<uint8_t> slotPixels_;
  bool keepScreen_ = true;
  bool outputCopy_ = false;
  bool showWhole_ = false;  // the next present shows the whole output
  bool outputKeeps_ = false;  // headless: the output keeps its pixels from present to present
  std::vector<std::array<int, 4>> shown_;  // drawn since the last present
  std::unique_ptr<WindowChanges> changes_;
  Screen screen_ = Screen::Direct;
  SDL_Texture* kept_ = nullptr;
  int keptW_ = 0, keptH_ = 0;
  Frame frame_, previous_;
  std::unordered_map<unsigned, uint64_t> recordedRevision_;
  std::vector<char> pairedOld_, pairedNew_;  // the comparison's matches, between head and tail
  uint64_t redrawnPixels_ = 0;
  StillLayer still_;
  std::vector<uint32_t> streak_, streakNext_;  // for previous_'s and frame_'s draws
  std::vector<char> inLayer_, fromLayer_;      // by frame_'s draws
  std::vector<std::array<int, 4>> apart_;      // boxes of draws left out of the layer
  std::vector<std::array<int, 4>> holes_;      // by an area's draws: a later draw's opaque box
  uint64_t frameCount_ = 0;
  int layeredAreas_ = 0;
  uint64_t drawnPixels_ = 0;
};

// Headless screenshots: draws the running scene into a w x h target (the design
// area stretched over it) and saves an RGB PNG at `path`. False with a log line
// when there is no renderer or the file cannot be written.
bool saveScreenshot(const std::string& path, int w = 1024, int h = 768);

}  // namespace tide
