// Placeholder pictures: a flat colour per family, a 2-px outline, a centre
// cross and the file name written at the top left, so that a swapped, cropped
// or mirrored picture shows in a screenshot. A few pictures get the shape the
// game relies on (the iris's hole, the hand's fingertip, line art to colour in).

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "../common/draw.h"
#include "generate.h"

namespace packgen {

unsigned hashText(const std::string& s) {
  unsigned h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

namespace {

using gendraw::Rgb;

// A clear, saturated colour per family, from its name.
Rgb familyColour(const std::string& family) {
  unsigned h = hashText(family);
  double s = 0.45 + ((h >> 9) % 30) / 100.0, v = 0.75 + ((h >> 17) % 20) / 100.0;
  return gendraw::hueSixths((h % 360) / 60.0, s, v);
}

Rgb darker(Rgb c) { return {c.r * 0.35, c.g * 0.35, c.b * 0.35}; }

void setColour(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The name, small, at the top left of the box (x, y, w, h in cairo's y-down space).
void writeName(cairo_t* cr, const std::string& name, double x, double y, double w, double h, Rgb ink) {
  if (w < 30 || h < 16) return;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double size = std::clamp(h / 8.0, 7.0, 12.0);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, name.c_str(), &ext);
  double room = w - 8;
  if (ext.x_advance > room) {
    size = std::max(5.0, size * room / ext.x_advance);
    cairo_set_font_size(cr, size);
  }
  setColour(cr, ink);
  cairo_move_to(cr, x + 4, y + 3 + size);
  cairo_show_text(cr, name.c_str());
}

// The common look, drawn into the box (x, y, w, h) of a picture of
// pictureW x pictureH; the cross marks the picture's centre.
void drawBase(cairo_t* cr, const Entry& e, double x, double y, double w, double h, double pictureW,
              double pictureH) {
  Rgb fill = familyColour(e.family), ink = darker(fill);
  setColour(cr, fill);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);

  setColour(cr, ink);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
  cairo_stroke(cr);

  // Centre cross, arms a quarter of the smaller side.
  double cx = std::floor(pictureW / 2), cy = std::floor(pictureH / 2);
  double arm = std::max(2.0, std::min(w, h) / 4);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx - arm, cy);
  cairo_line_to(cr, cx + arm, cy);
  cairo_move_to(cr, cx, cy - arm);
  cairo_line_to(cr, cx, cy + arm);
  cairo_stroke(cr);

  // A solid corner mark, so that even tiny pictures show a mirror.
  double mark = std::clamp(std::min(w, h) / 8, 2.0, 8.0);
  cairo_rectangle(cr, x + 2, y + 2, mark, mark);
  cairo_fill(cr);

  writeName(cr, e.name, x + mark, y, w - mark, h, ink);
}

void drawArrowGlyph(cairo_t* cr, double w, double h, const std::string& dir, Rgb ink) {
  // An arrow pointing right, turned to the asked direction.
  double len = std::min(w, h) * 0.6;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  double turn = dir == "arrow-down" ? M_PI / 2 : dir == "arrow-left" ? M_PI : dir == "arrow-up" ? -M_PI / 2 : 0;
  if (dir == "arrow-down" || dir == "arrow-up") len = std::max(w, h) * 0.7;
  cairo_rotate(cr, turn);
  double half = len / 2, head = len * 0.45, thick = std::min(w, h) * 0.14;
  cairo_move_to(cr, -half, -thick);
  cairo_line_to(cr, half - head, -thick);
  cairo_line_to(cr, half - head, -thick * 2.6);
  cairo_line_to(cr, half, 0);
  cairo_line_to(cr, half - head, thick * 2.6);
  cairo_line_to(cr, half - head, thick);
  cairo_line_to(cr, -half, thick);
  cairo_close_path(cr);
  setColour(cr, ink);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Black 6-px lines, no anti-aliasing, on transparency; every area closed and
// the drawing kept clear of the 5 outer rows and columns.
void drawLineArt(cairo_t* cr, const Entry& e, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  const double in = 10;  // line centre; its pixels start at 7
  cairo_rectangle(cr, in, in, w - 2 * in, h - 2 * in);
  cairo_stroke(cr);

  int k = std::max(1, e.index);
  int columns = 1 + k % 3;
  for (int c = 1; c <= columns; ++c) {
    double x = std::round(in + (w - 2 * in) * c / (columns + 1.0));
    cairo_move_to(cr, x, in);
    cairo_line_to(cr, x, h - in);
  }
  if (k % 2 == 0) {
    double y = std::round(h * (0.3 + 0.03 * k));
    cairo_move_to(cr, in, y);
    cairo_line_to(cr, w - in, y);
  }
  if (k % 4 == 1) {
    cairo_move_to(cr, in, in);
    cairo_line_to(cr, w - in, h - in);
  }
  cairo_stroke(cr);
  // A closed figure in the middle: a circle, or a triangle on every third picture.
  double cx = w / 2.0, cy = h / 2.0, r = 50 + 5 * k;
  if (k % 3 == 0) {
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r, cy + r * 0.8);
    cairo_line_to(cr, cx - r, cy + r * 0.8);
    cairo_close_path(cr);
  } else {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  }
  cairo_stroke(cr);
}

// The hint hand: a palm at the right and one finger pointing left, its tip at
// the left edge, half-way up (50 px left of the centre in a 100 x 100 picture).
void drawHand(cairo_t* cr, int w, int h) {
  Rgb skin{0.96, 0.78, 0.62}, ink{0.35, 0.2, 0.1};
  double mid = h / 2.0, finger = h * 0.13;
  cairo_new_path(cr);
  cairo_arc(cr, w * 0.70, h * 0.55, std::min(w, h) * 0.25, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.6, mid - finger / 2);
  cairo_line_to(cr, finger / 2, mid - finger / 2);
  cairo_arc_negative(cr, finger / 2, mid, finger / 2, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, w * 0.6, mid + finger / 2);
  cairo_close_path(cr);
  setColour(cr, skin);
  cairo_fill_preserve(cr);
  setColour(cr, ink);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The fingertip itself.
  cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
  cairo_arc(cr, 3, mid, 3, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The test look of one picture: its shape, or its family's colour, outline,
// cross and name.
void drawTestPicture(cairo_t* cr, const Entry& e, int w, int h) {
  if (e.shape == "iris") {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, w / 2.0, h / 2.0, 40, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (e.shape == "white") {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  } else if (e.shape == "lineart") {
    drawLineArt(cr, e, w, h);
  } else if (e.shape == "hand") {
    drawHand(cr, w, h);
  } else if (e.shape == "ground") {
    // Open sky above: only the lower part is drawn.
    double top = std::round(h * 0.28);
    drawBase(cr, e, 0, top, w, h - top, w, h);
  } else {
    drawBase(cr, e, 0, 0, w, h, w, h);
    Rgb ink = darker(familyColour(e.family));
    if (e.shape.rfind("arrow-", 0) == 0) {
      drawArrowGlyph(cr, w, h, e.shape, ink);
    } else if (e.shape == "ring") {
      setColour(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.35, 0, 2 * M_PI);
      cairo_stroke(cr);
    } else if (e.shape == "nozzle") {
      // The nozzle where the game puts its jet; at is measured from the lower left.
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      cairo_arc(cr, e.atX, h - e.atY, 6, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

}  // namespace

void drawColouringPage(cairo_t* cr, const Entry& e, int w, int h) { drawLineArt(cr, e, w, h); }

void prepareText() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16);
  cairo_t* cr = cairo_create(surface);
  Entry probe;
  probe.name = "prepare";
  writeName(cr, probe.name, 0, 0, 64, 16, Rgb{0, 0, 0});
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void releaseText() {
  cairo_debug_reset_static_data();
  FcFini();
}

std::string writePicture(int w, int h, const std::string& outPath, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return "cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
  }
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_status_t st = cairo_surface_write_to_png(surface, outPath.c_str());
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) return std::string("cannot write the PNG: ") + cairo_status_to_string(st);
  return {};
}

std::string makePicture(const Entry& e, const std::string& outPath) {
  const int w = e.width, h = e.height;
  return writePicture(w, h, outPath, [&](cairo_t* cr) { drawTestPicture(cr, e, w, h); });
}

}  // namespace packgen
