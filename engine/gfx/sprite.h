#pragma once
// A sprite: a node that shows a rect of a texture. The content size is the rect's
// size. Swapping the texture (or the picture by name) keeps the rect and every
// node property; parts of the rect beyond the new picture are transparent.
#include <string>

#include "core/node.h"
#include "gfx/render_context.h"

namespace tide {

class Texture2D;

class Sprite : public Node {
 public:
  // No texture: draws nothing until one is set.
  static Sprite* create();
  // Through the texture cache. An empty or unloadable name raises the assertion
  // "Invalid filename for sprite" and gives null.
  static Sprite* create(const std::string& filename);
  // The whole texture; a null texture gives a sprite that draws nothing.
  static Sprite* createWithTexture(Texture2D* texture);
  // A pixel rect of the texture, origin at the texture's row 0 (its top-left for
  // pictures; a render texture's lower-left).
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

  Sprite();
  ~Sprite() override;

  bool init() override;
  virtual bool initWithFile(const std::string& filename);
  virtual bool initWithTexture(Texture2D* texture);
  // Re-initialisation: texture, rect, size = rect, anchor (0.5, 0.5), flips off;
  // position, scale, rotation, visibility, opacity, z, children and actions stay.
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

  // Keeps the rect (a sprite that never had one takes the texture's full rect).
  virtual void setTexture(Texture2D* texture);
  // By name through the cache, keeping the rect. A missing picture leaves the
  // sprite with no texture (it draws nothing).
  virtual void setTexture(const std::string& filename);
  void setSpriteFrame(const std::string& filename) { setTexture(filename); }
  Texture2D* getTexture() const { return texture_; }

  // Sets the rect and the content size.
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }

  // Texture-coordinate flips: neither the node nor its children move.
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendFunc(const BlendFunc& b) { blend_ = b; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // The texture's source name, or "" without a texture.
  std::string textureSourceName() const;

  const char* typeName() const override { return "Sprite"; }
  void draw(RenderContext& ctx, const DrawState& self) override;

 protected:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = kBlendAlpha;
};

}  // namespace tide
