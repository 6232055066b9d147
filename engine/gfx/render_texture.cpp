/*
 * Draws nodes into an offscreen canvas texture, which an internal sprite then shows in the scene.
 * Drawing goes through context(), which is null without a renderer or a canvas handle; begin,
 * visit and clear then do nothing. begin() and end() keep a nesting count, so visit, clear and
 * newImage can bracket themselves whether or not a caller has already begun.
 */
#include "gfx/render_texture.h"

#include "core/log.h"
#include "core/trace.h"
#include "gfx/image.h"
#include "gfx/sdl_render_context.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "store/files.h"

namespace tide {

// Sizes truncate to whole numbers before the check, so 0.5 by 10 becomes 0 by 10 and yields null.
RenderTexture* RenderTexture::create(float w, float h) {
  auto* rt = new RenderTexture();
  if (rt->initWithWidthAndHeight(int(w), int(h))) return static_cast<RenderTexture*>(rt->autorelease());
  delete rt;
  return nullptr;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
  if (sprite_) sprite_->release();
  if (canvas_) canvas_->release();
}

bool RenderTexture::initWithWidthAndHeight(int w, int h) {
  if (w <= 0 || h <= 0) {
    log("gfx", "cannot make a render texture of %dx%d", w, h);
    return false;
  }
  w_ = w;
  h_ = h;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Size(float(w), float(h)));
  canvas_ = new Texture2D();
  canvas_->setSourceName("<render texture>");
  // Without a renderer the object is still built and init returns true. clear() must follow
  // initAsRenderTarget, since it needs the canvas's handle.
  if (SdlRenderContext* ctx = SdlRenderContext::ensure()) {
    if (canvas_->initAsRenderTarget(*ctx, w, h)) clear(0, 0, 0, 0);
  }
  sprite_ = Sprite::createWithTexture(canvas_, Rect(0, 0, float(w), float(h)));
  // The destructor releases this reference.
  sprite_->retain();
  sprite_->setAnchorPoint(Vec2(0, 0));
  // The canvas is bottom-first; its own display is upright.
  sprite_->setFlippedY(true);
  return true;
}

SdlRenderContext* RenderTexture::context() {
  SdlRenderContext* ctx = SdlRenderContext::ensure();
  if (ctx && canvas_ && canvas_->handleFor(*ctx)) return ctx;
  return nullptr;
}

Texture2D* RenderTexture::getTexture() const { return canvas_; }

void RenderTexture::begin() {
  SdlRenderContext* ctx = context();
  if (!ctx) return;
  // Only the outermost begin() pushes the target: two nested calls count to 2, and the pop waits
  // until end() brings the count back to 0.
  if (begun_++ == 0) ctx->pushTarget(canvas_, 1, 1, false);
}

void RenderTexture::end() {
  if (begun_ == 0) return;
  if (--begun_ == 0) {
    if (SdlRenderContext* ctx = context()) ctx->popTarget();
  }
}

void RenderTexture::visit(Node* node) {
  SdlRenderContext* ctx = context();
  if (!node || !ctx) return;
  bool implicit = begun_ == 0;
  if (implicit) begin();
  // As if the canvas were the node's parent: no ancestor transform, opacity or colour.
  node->visit(*ctx, DrawState{});
  if (implicit) end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  SdlRenderContext* ctx = context();
  if (!ctx) return;
  begin();
  ctx->clearTarget(r, g, b, a);
  end();
}

// The caller owns the returned image and must release it; null means no renderer or a failed read.
Image* RenderTexture::newImage(bool flipImage) {
  SdlRenderContext* ctx = context();
  if (!ctx) {
    log("gfx", "render texture has no pixels to read back (no renderer)");
    return nullptr;
  }
  auto* img = new Image();
  img->initWithSize(w_, h_);
  begin();
  bool ok = ctx->readPixels(w_, h_, img->getData());
  end();
  if (!ok) {
    img->release();
    return nullptr;
  }
  if (flipImage) img->flipRows();
  return img;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
  std::string path = fileName;
  if (path.empty() || path[0] != '/') {
    path = Files::get().writablePath() + fileName;
  }
  Image* img = newImage(true);
  bool ok = img && img->saveToFile(path, withAlpha);
  if (img) img->release();
  log("gfx", "render texture saved to %s (%dx%d, %s): %s", path.c_str(), w_, h_,
      withAlpha ? "RGBA" : "RGB", ok ? "ok" : "failed");
  if (Trace::get().enabled())
    TraceRecord("rendertexture")
        .str("op", "save")
        .str("path", path)
        .integer("w", w_)
        .integer("h", h_)
        .boolean("alpha", withAlpha)
        .boolean("result", ok)
        .emit();
  return ok;
}

void RenderTexture::visit(RenderContext& ctx, const DrawState& parent) {
  if (!visible_) return;
  DrawState self = childState(parent);
  // One begin() spans the loop, so the inner visit() calls find the count above zero and don't
  // switch target for each child. The canvas isn't cleared first, so children draw over its
  // contents.
  if (autoDraw_) {
    begin();
    for (Node* c : children_) visit(c);
    end();
  }
  // The canvas shows with this node's transform, opacity and colour.
  DrawState shown;
  shown.world = self.world * sprite_->getNodeToParentTransform();
  // Values multiply as fractions of 255: 128 with 128 gives 16384 / 255 = 64, and 255 leaves the
  // other value unchanged.
  shown.opacity = uint8_t(unsigned(self.opacity) * sprite_->getOpacity() / 255u);
  const Color3B& c = sprite_->getColor();
  shown.color = {uint8_t(unsigned(self.color.r) * c.r / 255u),
                 uint8_t(unsigned(self.color.g) * c.g / 255u),
                 uint8_t(unsigned(self.color.b) * c.b / 255u)};
  if (sprite_->isVisible()) sprite_->draw(ctx, shown);
}

}  // namespace tide
