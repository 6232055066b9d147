#pragma once
// A render texture: a node showing a canvas of whole pixels that nodes are drawn
// into. Every operation completes inside its call. The canvas keeps its rows
// bottom-first: canvas pixel (x, y) is point (x, y) of the visit space.
#include <string>

#include "core/node.h"

namespace tide {

class Image;
class Sprite;
class Texture2D;
class SdlRenderContext;

class RenderTexture : public Node {
 public:
  // A (int)w x (int)h canvas, transparent black. A size <= 0 fails with a log line.
  static RenderTexture* create(float w, float h);
  RenderTexture();
  ~RenderTexture() override;
  virtual bool initWithWidthAndHeight(int w, int h);

  // Fills the canvas with a colour (channels 0..1) at once.
  void clear(float r, float g, float b, float a);
  // Between begin and end, visit(node) draws a node as if the canvas were its
  // parent: its own transform maps design units 1:1 to canvas pixels; ancestors
  // are ignored, its own visibility counts. A visit outside begin/end draws at once.
  void begin();
  using Node::visit;
  void visit(Node* node);
  void end();

  // With auto-draw on, the children are drawn into the canvas each time the node
  // is drawn; off (the default), children are drawn nowhere.
  void setAutoDraw(bool on) { autoDraw_ = on; }
  bool isAutoDraw() const { return autoDraw_; }

  Sprite* getSprite() const { return sprite_; }
  Texture2D* getTexture() const;
  int pixelsWide() const { return w_; }
  int pixelsHigh() const { return h_; }

  // A new RGBA image owned by the caller (one reference, not autoreleased). With
  // flip, row 0 is the canvas's top; without, its bottom. Null when no renderer.
  Image* newImage(bool flipImage = true);
  // Writes an upright PNG "<writable directory><fileName>" (or `fileName` when it
  // is a full path), with alpha or as RGB. The result is logged and returned.
  bool saveToFile(const std::string& fileName, bool withAlpha = true);

  const char* typeName() const override { return "RenderTexture"; }
  void visit(RenderContext& ctx, const DrawState& parent) override;

 private:
  SdlRenderContext* context();
  int w_ = 0, h_ = 0;
  Sprite* sprite_ = nullptr;
  Texture2D* canvas_ = nullptr;
  bool autoDraw_ = false;
  int begun_ = 0;
};

}  // namespace tide
