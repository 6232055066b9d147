/*
 * Builds sprites from a file or a texture and turns the texture rect into one textured quad when
 * drawn. The initialisers lead to initWithTexture(texture, rect), which takes the texture and
 * hands the rect to setTextureRect, so the content size follows the rect. draw() reads that state
 * together with the node's DrawState and changes neither.
 */
#include "gfx/sprite.h"

#include <algorithm>

#include "core/log.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"

namespace tide {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  auto* s = new Sprite();
  // A sprite whose init failed has not been given to autorelease, so it is deleted by hand below.
  if (s->initWithFile(filename)) return static_cast<Sprite*>(s->autorelease());
  delete s;
  return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  auto* s = new Sprite();
  s->initWithTexture(texture);
  return static_cast<Sprite*>(s->autorelease());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* s = new Sprite();
  s->initWithTexture(texture, rect);
  return static_cast<Sprite*>(s->autorelease());
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* t = filename.empty() ? nullptr : TextureCache::get().addImage(filename);
  if (!t) {
    assertFailed("Invalid filename for sprite", __FILE__, __func__, __LINE__,
                 "\"" + filename + "\"");
    return false;
  }
  return initWithTexture(t);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  Rect r;
  if (texture) r = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
  return initWithTexture(texture, r);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  flipX_ = flipY_ = false;
  assignRetained(texture_, texture);
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  // Setting the current texture again ends here and leaves the rect alone too.
  if (texture == texture_) return;
  assignRetained(texture_, texture);
  // A sprite that never had a rect shows the whole picture.
  if (texture && rect_.size.width <= 0 && rect_.size.height <= 0)
    setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

void Sprite::setTexture(const std::string& filename) {
  setTexture(filename.empty() ? nullptr : TextureCache::get().addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

std::string Sprite::textureSourceName() const {
  return texture_ ? texture_->sourceName() : std::string();
}

void Sprite::draw(RenderContext& ctx, const DrawState& self) {
  if (!texture_ || self.opacity == 0) return;
  const float W = float(texture_->getPixelsWide()), H = float(texture_->getPixelsHigh());
  const float w = rect_.size.width, h = rect_.size.height;
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return;
  // Only the part of the rect that lies on the picture is drawn; the rest is
  // transparent.
  const float rx = rect_.origin.x, ry = rect_.origin.y;
  // Clips the rect to the picture: x 80 and width 40 on a picture 100 wide give tx0 80 and tx1
  // 100, so the right half of the sprite stays empty.
  const float tx0 = std::max(rx, 0.f), tx1 = std::min(rx + w, W);
  const float ty0 = std::max(ry, 0.f), ty1 = std::min(ry + h, H);
  // A rect wholly off the picture leaves the ends crossed or equal.
  if (tx0 >= tx1 || ty0 >= ty1) return;
  // Texture column t lies at node x (t - rx), mirrored by flipX; texture row t
  // (counted down from row 0) lies at node y h - (t - ry), mirrored by flipY.
  float nx0 = tx0 - rx, nx1 = tx1 - rx;
  // In the example above the drawn part spans 0 to 20; mirrored within the width of 40 it spans 20
  // to 40, so the empty part changes sides as well.
  if (flipX_) { nx0 = w - (tx1 - rx); nx1 = w - (tx0 - rx); }
  float ny0 = h - (ty1 - ry), ny1 = h - (ty0 - ry);
  if (flipY_) { ny0 = ty0 - ry; ny1 = ty1 - ry; }
  float uL = tx0 / W, uR = tx1 / W;
  // Moving the quad is half of the flip; swapping the ends mirrors the pixels inside it.
  if (flipX_) std::swap(uL, uR);
  // Rows count down while node y counts up, so the quad's bottom edge takes the larger row, ty1.
  float vB = ty1 / H, vT = ty0 / H;
  if (flipY_) std::swap(vB, vT);
  ctx.drawQuad(texture_, self.world, Rect(nx0, ny0, nx1 - nx0, ny1 - ny0), uL, vB, uR, vT,
               Color4B{self.color.r, self.color.g, self.color.b, self.opacity}, blend_);
}

}  // namespace tide
