#pragma once
// Basic value types of the platform layer: points, sizes, rects, colours and
// 2D affine transforms. Design units, origin at the lower left, y up.
#include <cmath>
#include <cstdint>

namespace tide {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float distance(Vec2 o) const { return std::hypot(x - o.x, y - o.y); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Edges are inclusive, also for degenerate (zero-width or zero-height) rects.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  constexpr bool containsPoint(Vec2 p) const {
    return minX() <= p.x && p.x <= maxX() && minY() <= p.y && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& b) const {
    return minX() <= b.maxX() && b.minX() <= maxX() && minY() <= b.maxY() && b.minY() <= maxY();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

// x' = a·x + c·y + tx ; y' = b·x + d·y + ty
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise rotation by `degrees` (the node convention).
  static Affine rotationCW(double degrees) {
    double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    // (x, y) -> (x cos + y sin, -x sin + y cos)
    return {cs, -sn, sn, cs, 0, 0};
  }
  // this · o  (o applied first)
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const {
    return {float(a * p.x + c * p.y + tx), float(b * p.x + d * p.y + ty)};
  }
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return determinant() != 0.0; }
  // Inverse; only meaningful when invertible().
  Affine inverse() const {
    double det = determinant();
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned bounds of a rect under this transform.
  Rect applyRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::fmin(x0, q.x); x1 = std::fmax(x1, q.x);
      y0 = std::fmin(y0, q.y); y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// Conversion to a singular node space gives this point: finite and outside every rect.
inline constexpr Vec2 kSingularPoint{-1e9f, -1e9f};

}  // namespace tide
