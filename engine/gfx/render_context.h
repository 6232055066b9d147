#pragma once
// The drawing interface every node draws through. Coordinates handed in are in
// the visit space (design units, origin lower left); the context maps them to its
// target (the screen or a render texture's canvas).
#include <cstdint>

#include "core/types.h"

namespace tide {

class Texture2D;

struct Vertex {
  Vec2 pos;       // visit space
  Color4B color;  // tint rgb, alpha = displayed opacity
  float u = 0, v = 0;
};

// Blend pairs the game uses; (src alpha, one minus src alpha) is straight-alpha
// source-over, the default.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor };
struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  bool operator==(const BlendFunc&) const = default;
};
inline constexpr BlendFunc kBlendAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

class RenderContext {
 public:
  virtual ~RenderContext() = default;
  // Triangles with an optional texture (null: flat colour).
  virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendFunc blend) = 0;
  // A textured quad: rect r of the node's space under `world`, uv (u0,v0)-(u1,v1)
  // at its lower-left and upper-right corners.
  virtual void drawQuad(Texture2D* texture, const Affine& world, const Rect& r, float u0, float v0,
                        float u1, float v1, Color4B color, BlendFunc blend);
  void fillRect(const Affine& world, const Rect& r, Color4B color) {
    drawQuad(nullptr, world, r, 0, 0, 1, 1, color, kBlendAlpha);
  }
  // Clip to the bounds of a visit-space rect, intersected with the current clip.
  virtual void pushClip(const Rect& visitRect) = 0;
  virtual void popClip() = 0;
  // Draw calls issued (benchmarks and tests).
  uint64_t drawCalls() const { return drawCalls_; }

 protected:
  uint64_t drawCalls_ = 0;
};

// Draws nothing; serves logic-only tests.
class NullRenderContext : public RenderContext {
 public:
  void drawTriangles(Texture2D*, const Vertex*, int, const int*, int, BlendFunc) override {
    ++drawCalls_;
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
};

}  // namespace tide
