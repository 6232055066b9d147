#pragma once
// What both generators draw with: a colour, colours from a hue, and the
// rounded rectangle their boards, cards and limbs are made of.
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace gendraw {

struct Rgb {
  double r, g, b;
};

inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The colour of saturation s and value v at hue h, given in sixths of the
// wheel (0 red, 2 green, 4 blue; 0 <= h < 6).
inline Rgb hueSixths(double h, double s, double v) {
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
  Rgb rgb{0, 0, 0};
  switch (static_cast<int>(h)) {
    case 0: rgb = {c, x, 0}; break;
    case 1: rgb = {x, c, 0}; break;
    case 2: rgb = {0, c, x}; break;
    case 3: rgb = {0, x, c}; break;
    case 4: rgb = {x, 0, c}; break;
    default: rgb = {c, 0, x}; break;
  }
  return {rgb.r + m, rgb.g + m, rgb.b + m};
}

// A closed rectangle path with corners of radius r (at most half a side).
inline void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// When `mirror`, what is drawn next is turned left to right within a box w wide.
inline void mirrorIf(cairo_t* cr, bool mirror, double w) {
  if (!mirror) return;
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);
}

}  // namespace gendraw
