// The play look's painters: emoji fitted into their boxes, and cairo drawings
// of what no emoji shows (scenery, boards, frames, towels, cream, dust).

#include "play.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "../common/draw.h"
#include "emoji.h"
#include "generate.h"

namespace packgen {

namespace {

using gendraw::mix;
using gendraw::Rgb;
using gendraw::roundRect;

// Member colours: 1 red, 2 blue, 3 yellow (the wires' order), then the rest.
Rgb memberColour(int n) {
  static const Rgb kColours[] = {
      {0.35, 0.70, 0.95}, {0.90, 0.20, 0.20}, {0.18, 0.42, 0.90}, {0.98, 0.82, 0.12}, {0.22, 0.70, 0.28},
      {0.98, 0.52, 0.10}, {0.58, 0.30, 0.80}, {0.98, 0.42, 0.70}, {0.08, 0.68, 0.68}, {0.58, 0.38, 0.20},
      {0.62, 0.84, 0.18}, {0.16, 0.20, 0.52}, {0.55, 0.55, 0.60}};
  // The remainder is taken twice because % keeps the sign in C++: -1 % 13 is -1, and adding 13
  // brings it back into the table as entry 12. Number 13 wraps to entry 0, the light blue that
  // number 0 gets. The 13 has to stay equal to the table's length, or entries go unused or the
  // read runs past the end.
  return kColours[((n % 13) + 13) % 13];
}

// A wall takes a soft version of its member colour; its swatch shows the same.
Rgb wallColour(int n) {
  Rgb c = memberColour(n);
  // Each channel is squeezed into 0.55 to 1, so a wall stays light whatever its member. Red (0.90,
  // 0.20, 0.20) becomes (0.955, 0.64, 0.64).
  return {0.45 * c.r + 0.55, 0.45 * c.g + 0.55, 0.45 * c.b + 0.55};
}

// Multiplies the channels without clamping; the factors passed in here stay below 1, so it darkens
// and cannot leave the range.
Rgb shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
const Rgb kWhite{1, 1, 1}, kInk{0.25, 0.18, 0.12};

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Makes a top-to-bottom gradient the current source and draws nothing itself, so the path may be
// built before or after the call. y0 and y1 are in the user space in force at the call; above and
// below them the end colours simply continue. A later set() replaces it.
void vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context took its own reference in cairo_set_source, so dropping ours here leaves the
  // gradient alive for as long as it is the source.
  cairo_pattern_destroy(p);
}

// Whether the member's pattern is on at (x, y): plain, stripes, dots, checks.
bool patternAt(int member, double x, double y, double cell) {
  // Members 1 to 4 give 0 plain, 1 stripes, 2 dots and 3 checks, and member 5 is plain again. The
  // added 4 keeps member 0 in range: -1 becomes 3, so it has checks. fillMember uses the same
  // formula, which keeps emoji and drawn cloth of one member in the same pattern.
  switch (((member - 1) % 4 + 4) % 4) {
    // Points with the same x + y lie on one diagonal, so this gives slanted bands that repeat
    // every 2 cells and are on for 0.8 of a cell, 40% of the way.
    case 1: return std::fmod(std::fabs(x + y), 2 * cell) < cell * 0.8;
    case 2: {
      // gx and gy are measured from the middle of the cell the point lies in. The limit 0.08 is
      // the square of about 0.28, so the dots have the radius of 0.28 cells that fillMember draws.
      double gx = std::fmod(std::fabs(x), cell) - cell / 2, gy = std::fmod(std::fabs(y), cell) - cell / 2;
      return gx * gx + gy * gy < cell * cell * 0.08;
    }
    case 3: return (static_cast<int>(std::floor(x / cell)) + static_cast<int>(std::floor(y / cell))) % 2 == 0;
    default: return false;
  }
}

// Fills the current path with the member's colour and pattern, keeps the path.
void fillMember(cairo_t* cr, int member, double cell, bool pattern = true) {
  set(cr, memberColour(member));
  // The solid colour goes down first and the path is kept, because the pattern below needs the
  // same shape as its clip.
  cairo_fill_preserve(cr);
  if (pattern && ((member - 1) % 4 + 4) % 4 != 0) {
    cairo_save(cr);
    // Clipping to the shape lets the pattern be laid out over the whole bounding box without care
    // for the edges. The extents read next are that box in user units, so the pattern starts from
    // the shape's own corner and not from the picture's.
    cairo_clip_preserve(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    // The clip holds the shape from here on. Left in the path, the shape itself would be stroked
    // or filled together with the white pattern.
    cairo_new_path(cr);
    set(cr, kWhite, 0.6);
    const int kind = ((member - 1) % 4 + 4) % 4;
    if (kind == 1) {
      cairo_set_line_width(cr, cell * 0.8);
      // Each stripe climbs at 45 degrees from the bottom edge to the top, so the first one must
      // start a full height to the left or the upper left corner stays bare. In a box 100 wide and
      // 60 high with cell 10, the starts run -60, -40 and so on to 80, and the first line reaches
      // the top at x = 0.
      for (double s = x0 - (y1 - y0); s < x1; s += 2 * cell) {
        cairo_move_to(cr, s, y1);
        cairo_line_to(cr, s + (y1 - y0), y0);
      }
      cairo_stroke(cr);
    } else if (kind == 2) {
      for (double y = y0 + cell / 2; y < y1; y += cell)
        for (double x = x0 + cell / 2; x < x1; x += cell) {
          // cairo_arc joins itself to the current point with a line; a new sub-path for every dot
          // keeps the dots apart while one fill paints them all.
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, cell * 0.28, 0, 2 * M_PI);
        }
      cairo_fill(cr);
    } else {
      // Odd rows start one cell further right and the squares in a row are two cells apart, which
      // together make the chequerboard.
      for (double y = y0; y < y1; y += cell)
        for (double x = x0 + (static_cast<int>((y - y0) / cell) % 2) * cell; x < x1; x += 2 * cell)
          cairo_rectangle(cr, x, y, cell, cell);
      cairo_fill(cr);
    }
    // Ends the clip and puts back the line width used for the stripes, so the caller can draw
    // outside the shape again.
    cairo_restore(cr);
  }
}

// Strokes the current path, half of the width falling on either side of it, and leaves the path in
// place. Callers therefore clear it with cairo_new_path before they draw anything else; otherwise
// the next fill or stroke would take the old shape along.
void outline(cairo_t* cr, double width, Rgb c = kInk, double a = 0.8) {
  set(cr, c, a);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

// ---- emoji ----

void hsv(double r, double g, double b, double& h, double& s, double& v) {
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  v = mx;
  // Saturation is the spread of the channels relative to the brightest: (1, 0.5, 0.5) has
  // saturation 0.5 and value 1. Black has no brightest channel to divide by and counts as
  // unsaturated.
  s = mx > 0 ? (mx - mn) / mx : 0;
  h = 0;
}

// Recolours the coloured parts of a glyph (premultiplied ARGB32) in the member's
// colour and pattern, greys it, or thins it out.
void treatPixels(cairo_surface_t* s, unsigned flags, int member) {
  // The pixels are changed in place, behind cairo's back. Pending drawing has to be flushed before
  // the bytes are read, and cairo_surface_mark_dirty at the end tells cairo to drop anything it
  // kept of the old contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const Rgb target = memberColour(member);
  // The same cell size as the towels and dresses use, so a pattern on an emoji has the scale of
  // one on drawn cloth of the same box: 7 cells across the smaller side, but no cell under 4
  // pixels.
  const double cell = std::max(4.0, std::min(w, h) / 7.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stride bytes apart, which may be more than 4 times the width. Within a pixel the
      // bytes are blue, green, red, alpha, the order of ARGB32 on a little-endian machine.
      unsigned char* p = data + y * stride + x * 4;
      const double a = p[3] / 255.0;
      // A clear pixel has no colour to treat, and the next line would divide by its zero alpha.
      if (a <= 0) continue;
      // Undoes the premultiplication, so the tests and blends below see the real colour of a
      // half-transparent edge pixel and not a darkened one.
      double b = p[0] / 255.0 / a, g = p[1] / 255.0 / a, r = p[2] / 255.0 / a, hue, sat, val;
      hsv(r, g, b, hue, sat, val);
      double alpha = a;
      // Only clearly coloured pixels are recoloured. White, grey and near-black parts, such as
      // eyes, highlights and outlines, fall under one of the two limits and stay: (0.9, 0.85, 0.8)
      // has a saturation of about 0.11 and is left alone.
      if ((flags & Tint) && sat > 0.28 && val > 0.2) {
        // The glyph's own light and shade is carried over as a factor on the member's colour. A
        // luminance of 0.5 gives 0.9; from about 0.89 upwards the factor stays at 1.25, which is
        // why the channels are cut to 1 on the next line.
        const double lum = 0.3 * r + 0.59 * g + 0.11 * b, k = std::clamp(0.45 + lum * 0.9, 0.0, 1.25);
        Rgb c{std::min(1.0, target.r * k), std::min(1.0, target.g * k), std::min(1.0, target.b * k)};
        if ((flags & Pattern) && patternAt(member, x, y, cell)) c = mix(c, kWhite, 0.6);
        r = c.r, g = c.g, b = c.b;
      }
      // Runs after the tint, so with both flags set the result is grey. Luminance 0 to 1 is
      // pressed into 0.35 to 0.80, which leaves neither black nor white and makes the whole glyph
      // look washed out.
      if (flags & Grey) {
        const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
        r = g = b = 0.35 + lum * 0.45;
      }
      // Thinning changes alpha before the colours are multiplied by it again below, so all four
      // bytes shrink together. Lowering the alpha byte alone would leave colours larger than
      // alpha, which is not valid premultiplied data.
      if (flags & Faint) alpha *= 0.45;
      p[0] = static_cast<unsigned char>(std::lround(std::clamp(b, 0.0, 1.0) * alpha * 255));
      p[1] = static_cast<unsigned char>(std::lround(std::clamp(g, 0.0, 1.0) * alpha * 255));
      p[2] = static_cast<unsigned char>(std::lround(std::clamp(r, 0.0, 1.0) * alpha * 255));
      p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  cairo_surface_mark_dirty(s);
}

// Draws one emoji fitted into the box (kept in shape, centred).
void drawEmoji(cairo_t* cr, char32_t cp, double x, double y, double w, double h, unsigned flags, int member,
               double turn = 0) {
  // The surface belongs to this call and is released on every way out, also when the box is under
  // one unit wide or high. Without a glyph the box simply stays empty; nothing is reported.
  cairo_surface_t* glyph = emojiSurface(cp);
  if (!glyph || w < 1 || h < 1) {
    if (glyph) cairo_surface_destroy(glyph);
    return;
  }
  const double gw = cairo_image_surface_get_width(glyph), gh = cairo_image_surface_get_height(glyph);
  // The smaller ratio decides, so the glyph keeps its proportions and fits both ways. A 120 x 120
  // glyph in a 100 x 60 box gets min(0.83, 0.5) = 0.5 and is drawn 60 x 60; with Small it comes to
  // about 40 x 40, still centred.
  double fit = std::min(w / gw, h / gh) * ((flags & Small) ? 0.67 : 1.0);
  if (turn != 0) fit *= 0.88;  // room for the corners
  const int bw = std::max(1, static_cast<int>(std::ceil(w))), bh = std::max(1, static_cast<int>(std::ceil(h)));
  // The emoji is drawn on a surface of its own, so that treatPixels changes only its pixels and
  // not what already lies under it on the picture. The size is rounded up to whole pixels so that
  // a fractional box loses no edge.
  cairo_surface_t* box = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
  cairo_t* b = cairo_create(box);
  // The glyph passes through these steps in reverse order: it is scaled, mirrored, turned and then
  // moved to the middle of the box. Because the mirror comes before the turn, a mirrored emoji
  // leans the same way as a plain one.
  cairo_translate(b, w / 2, h / 2);
  if (turn != 0) cairo_rotate(b, turn);
  if (flags & Mirror) cairo_scale(b, -1, 1);
  cairo_scale(b, fit, fit);
  cairo_set_source_surface(b, glyph, -gw / 2, -gh / 2);
  cairo_pattern_set_filter(cairo_get_source(b), CAIRO_FILTER_GOOD);
  // Paints only the glyph's rows from 45% down to the bottom. The rectangle is in glyph units,
  // since the scale is already in force, and the part keeps its place and size: the upper part of
  // the box stays empty.
  if (flags & Lower) {
    cairo_rectangle(b, -gw / 2, -gh / 2 + gh * 0.45, gw, gh * 0.55);
    cairo_fill(b);
  } else {
    cairo_paint(b);
  }
  // The context goes first, as it still holds the glyph as its source and must be finished with
  // the box before treatPixels works on the box's bytes.
  cairo_destroy(b);
  cairo_surface_destroy(glyph);
  if (flags & (Tint | Grey | Faint)) treatPixels(box, flags, member);
  cairo_set_source_surface(cr, box, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(box);
}

// Members count from 1 and wrap round the list: with three emoji, member 4 gets the first again.
// Zero and negative numbers also get the first, and a rule without emoji gives 0.
char32_t pick(const Rule& r, int member) {
  if (r.emoji.empty()) return 0;
  return r.emoji[static_cast<std::size_t>(std::max(0, member - 1)) % r.emoji.size()];
}

// The emoji of a rule in its box, with a little margin.
void emojiArt(cairo_t* cr, const Rule& r, int w, int h, int member) {
  // A copy, because the rule is shared by all its members and the flags are changed for this one
  // only.
  unsigned flags = r.flags;
  // Emoji taken in turn: the second round of them is mirrored, the third
  // smaller, so no two members match.
  if (const int n = static_cast<int>(r.emoji.size()); n > 1 && member > n) {
    // With three emoji, members 1 to 3 are round 0 and plain, 4 to 6 are mirrored, 7 to 9 smaller,
    // and 10 to 12 both. The mirror is toggled and not set, so a rule that mirrors by itself is
    // turned back in the odd rounds. A rule with a single emoji does not come here and looks alike
    // for all its members.
    const int round = (member - 1) / n;
    if (round % 2 == 1) flags ^= Mirror;
    if (round >= 2) flags |= Small;
  }
  // The wobble depends on the member alone, so a picture comes out the same in every run; it stays
  // within 0.22 radians, about 12.6 degrees either way. Without Wobble the rule's value is the
  // turn in degrees.
  const double turn = (flags & Wobble) ? std::sin(member * 1.7) * 0.22 : r.value * M_PI / 180;
  const double m = std::max(1.0, std::min(w, h) * 0.04);
  // Two emoji share the picture: the first at the left, the second smaller in the lower right
  // corner and drawn later, so it lies on top where they overlap. At 100 x 100 the first box spans
  // x 4 to 62 and the second 50 to 96. The second loses Tint and the turn, and so keeps its own
  // colours and stands upright.
  if ((flags & Spare) && r.emoji.size() > 1) {
    drawEmoji(cr, r.emoji[0], m, m, w * 0.62 - m, h - 2 * m, flags & ~Spare, member, turn);
    drawEmoji(cr, r.emoji[1], w * 0.5, h * 0.38, w * 0.5 - m, h * 0.62 - m, flags & ~(Spare | Tint), member);
    return;
  }
  drawEmoji(cr, pick(r, member), m, m, w - 2 * m, h - 2 * m, flags, member, turn);
}

// ---- buttons and cards ----

void buttonDisc(cairo_t* cr, double w, double h, Rgb c) {
  // Half the smaller side less a margin of 4%: 46 in a 100 x 100 picture. The dark disc of this
  // radius sits a little low and the face, at 94% of it, a little high, so a dark sickle shows
  // below as the button's thickness.
  const double r = std::min(w, h) / 2 - std::max(1.0, std::min(w, h) * 0.04);
  cairo_arc(cr, w / 2, h / 2 + r * 0.05, r, 0, 2 * M_PI);
  set(cr, shade(c, 0.55), 0.6);
  cairo_fill(cr);
  // The inner circle of the gradient lies up and to the left of the outer one, which puts the
  // light spot there.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2 - r * 0.3, h / 2 - r * 0.4, r * 0.1, w / 2, h / 2, r);
  Rgb light = mix(c, kWhite, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
  cairo_arc(cr, w / 2, h / 2 - r * 0.03, r * 0.94, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set(cr, kWhite, 0.95);
  cairo_set_line_width(cr, std::max(1.5, r * 0.09));
  cairo_stroke(cr);
}

// Play, tick and cross are drawn in white: their emoji are grey or boxed.
bool whiteSymbol(cairo_t* cr, char32_t cp, double cx, double cy, double s) {
  // Any other code point returns before the context is touched, and buttonArt then draws the emoji
  // itself.
  if (cp != 0x25B6 && cp != 0x2714 && cp != 0x2716) return false;
  cairo_save(cr);
  set(cr, kWhite);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.16);
  if (cp == 0x25B6) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.4);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    // The filled triangle is stroked as well, with a thinner line than the tick and cross get,
    // only to round its corners through the round join.
    cairo_set_line_width(cr, s * 0.08);
  } else if (cp == 0x2714) {
    cairo_move_to(cr, cx - s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
  } else {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  return true;
}

void buttonArt(cairo_t* cr, const Rule& r, int w, int h, int member) {
  // A colour fixed in the rule wins over the member's. paint passes the entry's own index here and
  // not the resolved member, so a rule with a fixed colour still takes its emoji in turn by
  // number.
  buttonDisc(cr, w, h, memberColour(r.colour ? r.colour : member));
  const double s = std::min(w, h) * 0.56;
  // Tint is dropped because it would give the symbol the member's colour, often that of the disc
  // under it.
  if (!whiteSymbol(cr, pick(r, member), w / 2.0, h / 2.0, s))
    drawEmoji(cr, pick(r, member), (w - s) / 2, (h - s) / 2, s, s, r.flags & ~Tint, member);
}

// A white arrow on a round button; "Arrow.png" (a down arrow) and the tall
// ones stay plain arrows without a disc.
void arrowArt(cairo_t* cr, const Entry& e, const Rule& r, int w, int h) {
  const std::string& dir = e.shape;
  // A disc needs a nearly square picture: the sides may differ by a third of the smaller one. 100
  // x 130 gets a disc (30 against 33), 100 x 140 does not. A value other than 0 in the rule also
  // turns the disc off.
  const bool disc = std::abs(w - h) <= std::min(w, h) / 3 && r.value == 0;
  if (disc) buttonDisc(cr, w, h, memberColour(r.colour ? r.colour : 4));
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // y points down here, so a positive angle turns clockwise on the screen and a quarter turn makes
  // the right-pointing arrow point down. A shape with no arrow name stays pointing right; Mirror
  // adds half a turn and so reverses the direction.
  const double turn = dir == "arrow-down" ? M_PI / 2 : dir == "arrow-left" ? M_PI : dir == "arrow-up" ? -M_PI / 2 : 0;
  cairo_rotate(cr, turn + ((r.flags & Mirror) ? M_PI : 0));
  const bool across = dir == "arrow-left" || dir == "arrow-right";
  // The arrow is built along its own x axis before the turn, so for an up or down arrow its length
  // comes from the picture's height and its breadth from the width. A 60 x 200 down arrow without
  // a disc is 172 long and 48 wide.
  const double len = (across ? w : h) * (disc ? 0.5 : 0.86), wide = (across ? h : w) * (disc ? 0.5 : 0.8);
  const double half = len / 2, head = len * 0.5, thick = wide * 0.2;
  cairo_move_to(cr, -half, -thick);
  cairo_line_to(cr, half - head, -thick);
  cairo_line_to(cr, half - head, -wide / 2);
  cairo_line_to(cr, half, 0);
  cairo_line_to(cr, half - head, wide / 2);
  cairo_line_to(cr, half - head, thick);
  cairo_line_to(cr, -half, thick);
  cairo_close_path(cr);
  if (disc) {
    set(cr, kWhite);
    cairo_fill(cr);
  } else {
    set(cr, memberColour(r.colour ? r.colour : 5));
    cairo_fill_preserve(cr);
    outline(cr, std::max(2.0, wide * 0.06), kWhite, 1);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

void cardArt(cairo_t* cr, const Rule& r, int w, int h, int member) {
  const double m = std::min(w, h) * 0.04, rad = std::min(w, h) * 0.12;
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, rad);
  vertical(cr, m, h - m, mix(memberColour(member), kWhite, 0.55), memberColour(member));
  cairo_fill_preserve(cr);
  outline(cr, m * 0.8, kWhite, 1);
  cairo_new_path(cr);
  // The first emoji large in the middle, the others smaller at its sides.
  const std::size_t n = r.emoji.size();
  // A rule without emoji leaves the card as an empty panel.
  if (n == 0) return;
  const double big = std::min(w, h) * 0.62;
  drawEmoji(cr, r.emoji[0], (w - big) / 2, (h - big) / 2, big, big, 0, member);
  const double small = std::min(w, h) * 0.36;
  // Fractions of the picture. The y is the top of a small emoji; the x is its left edge for the
  // spots on the left, but its right edge for those above 0.5, which is why the loop takes the
  // width off. At 100 x 100 a small one is 36 wide, so the first two stand at x 6 and 58.
  const double spots[4][2] = {{0.06, 0.56}, {0.94, 0.56}, {0.08, 0.08}, {0.92, 0.08}};
  // Four spots exist, so a sixth emoji and later ones are left out; the second bound also keeps
  // the index within the table.
  for (std::size_t i = 1; i < n && i <= 4; ++i) {
    double x = spots[i - 1][0] * w - (spots[i - 1][0] > 0.5 ? small : 0);
    double y = spots[i - 1][1] * h;
    drawEmoji(cr, r.emoji[i], x, y, small, small, 0, member);
  }
}

// ---- scenery ----

void skyArt(cairo_t* cr, int w, int h, double bottom) {
  // bottom is the share of the height that is sky: 1 for a sky alone, 0.5 under the beach.
  vertical(cr, 0, h * bottom, {0.38, 0.68, 0.98}, {0.78, 0.92, 1.0});
  cairo_rectangle(cr, 0, 0, w, h * bottom);
  cairo_fill(cr);
  // The sun's glow, fading to fully clear at 35% of the height from its middle. It is painted
  // through the sky's rectangle, so it cannot spill onto whatever is drawn below.
  cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.82, h * 0.12, 10, w * 0.82, h * 0.12, h * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.85, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h * bottom);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void wavyBand(cairo_t* cr, int w, double y, double amp, double period, Rgb c, double a, double to) {
  cairo_move_to(cr, 0, y);
  // The crest is sampled eight times a period and runs one period past the right edge. Stopping at
  // w could end up to an eighth of a period short and leave a slanted gap at the border. The last
  // argument of the function is the y where the band ends, not its height.
  for (double x = 0; x <= w + period; x += period / 8) cairo_line_to(cr, x, y + amp * std::sin(x / period * 2 * M_PI));
  cairo_line_to(cr, w, to);
  cairo_line_to(cr, 0, to);
  cairo_close_path(cr);
  set(cr, c, a);
  cairo_fill(cr);
}

void beachArt(cairo_t* cr, int w, int h) {
  skyArt(cr, w, h, 0.5);
  // The sea starts at 45% although the sky reaches 50%, and its lower end at 72% lies under the
  // sand's edge at 68%. These overlaps mean no uncovered line can show between the layers, as long
  // as they are painted in this order.
  vertical(cr, h * 0.45, h * 0.7, {0.10, 0.45, 0.80}, {0.25, 0.70, 0.90});
  cairo_rectangle(cr, 0, h * 0.45, w, h * 0.27);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) wavyBand(cr, w, h * (0.52 + i * 0.06), 3, 60 + 15 * i, kWhite, 0.25, h * (0.53 + i * 0.06));
  wavyBand(cr, w, h * 0.68, 8, 180, {0.97, 0.88, 0.62}, 1, h);
  // The gradient begins in the colour of the wavy sand above it, so the straight top of this
  // rectangle does not show.
  vertical(cr, h * 0.75, h, {0.97, 0.88, 0.62}, {0.92, 0.78, 0.50});
  cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
  cairo_fill(cr);
  // A grassy dune at the far left of the sea, where the main screen's boy stands.
  cairo_save(cr);
  // A unit circle stretched into an ellipse. Place and radii are taken from the height alone, so
  // the dune keeps its shape at any width; its middle is 0.08 h from the left and it reaches 0.27
  // h, so its left part falls outside the picture.
  cairo_translate(cr, h * 0.08, h * 0.475);
  cairo_scale(cr, h * 0.27, h * 0.055);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps the points it was given under the stretched scale, but the gradient set next
  // has to be in picture units, so the scale is undone before it.
  cairo_restore(cr);
  vertical(cr, h * 0.42, h * 0.53, {0.45, 0.72, 0.32}, {0.93, 0.84, 0.58});
  cairo_fill(cr);
}

// Grass with a paved walk; the top stays open where the shape says so.
void lawnArt(cairo_t* cr, const Entry& e, int w, int h) {
  // The same 28% that the test look leaves open for this shape, so both looks keep the same strip
  // transparent: 280 rows of 1000.
  const double top = e.shape == "ground" ? std::round(h * 0.28) : 0;
  // The wave swings 10 either side of top + 14, that is from top + 4 to top + 24. It stays below
  // the open strip, and the flat rectangle starting at top + 30 does not cut its edge off.
  wavyBand(cr, w, top + 14, 10, 260, {0.40, 0.72, 0.30}, 1, h);
  vertical(cr, top + 40, h, {0.45, 0.78, 0.32}, {0.30, 0.62, 0.22});
  cairo_rectangle(cr, 0, top + 30, w, h - top - 30);
  cairo_fill(cr);
  // A paved walk round the pool, light stone tiles.
  const double y0 = top + (h - top) * 0.42, y1 = h - (h - top) * 0.08;
  cairo_rectangle(cr, w * 0.06, y0, w * 0.88, y1 - y0);
  set(cr, {0.93, 0.88, 0.78});
  cairo_fill(cr);
  set(cr, {0.80, 0.74, 0.64});
  cairo_set_line_width(cr, 2);
  for (double x = w * 0.06; x <= w * 0.94; x += 48) {
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
  }
  for (double y = y0; y <= y1; y += 48) {
    cairo_move_to(cr, w * 0.06, y);
    cairo_line_to(cr, w * 0.94, y);
  }
  cairo_stroke(cr);
}

// inset is the space left free on all sides: 16 inside the basin's rim, 0 for water alone. The
// ripples are clipped to the rounded shape, so they can start outside it.
void waterArt(cairo_t* cr, int w, int h, int member, double inset) {
  roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.12);
  vertical(cr, inset, h - inset, {0.35, 0.80, 0.95}, {0.10, 0.52, 0.85});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  set(cr, kWhite, 0.45);
  cairo_set_line_width(cr, 3);
  // Each member moves the ripples 9 pixels on, so numbered pictures differ only in where the
  // ripples stand. Ripples repeat every 80 pixels, and the y term below gives each row a different
  // start so that they do not line up in columns.
  const double shift = member * 9.0;
  for (double y = inset + 18; y < h - inset; y += 34)
    for (double x = inset - 60 + std::fmod(shift + y * 0.7, 80.0); x < w; x += 80) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 10, y - 6, x + 20, y - 6, x + 30, y);
    }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void poolBasinArt(cairo_t* cr, int w, int h) {
  roundRect(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.16);
  set(cr, {0.95, 0.95, 0.92});
  cairo_fill_preserve(cr);
  outline(cr, 4, {0.60, 0.70, 0.78}, 1);
  cairo_new_path(cr);
  // Tiles on the rim.
  set(cr, {0.55, 0.80, 0.92});
  // The rim tiles fill rows 8 to 16 and the water, drawn afterwards, begins at 16, so changing one
  // of these numbers means changing the other.
  for (double x = 20; x < w - 20; x += 40) {
    cairo_rectangle(cr, x, 8, 18, 8);
    cairo_rectangle(cr, x, h - 16, 18, 8);
  }
  cairo_fill(cr);
  waterArt(cr, w, h, 0, 16);
}

// floorAt is the share of the height taken by the wall. At 1, as for a wall alone, the floor's
// rectangle and boards shrink to nothing and only the 14-pixel skirting marks the lower edge.
void roomArt(cairo_t* cr, int w, int h, Rgb wall, double floorAt, int floorMember) {
  vertical(cr, 0, h * floorAt, mix(wall, kWhite, 0.25), wall);
  cairo_rectangle(cr, 0, 0, w, h * floorAt);
  cairo_fill(cr);
  // Wallpaper stripes, faint.
  set(cr, kWhite, 0.18);
  for (double x = 0; x < w; x += 64) cairo_rectangle(cr, x, 0, 22, h * floorAt);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h * floorAt - 14, w, 14);
  set(cr, {0.92, 0.90, 0.86});
  cairo_fill(cr);
  vertical(cr, h * floorAt, h, {0.80, 0.60, 0.40}, {0.62, 0.42, 0.26});
  cairo_rectangle(cr, 0, h * floorAt, w, h * (1 - floorAt));
  cairo_fill(cr);
  set(cr, {0.50, 0.32, 0.18}, 0.5);
  cairo_set_line_width(cr, 2);
  // The joints lean right towards the wall by half the floor's height, 150 pixels for a floor 300
  // high. Starting at -h puts enough of them left of the picture to fill the lower left corner.
  for (double x = -h; x < w; x += 70) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + (h * (1 - floorAt)) * 0.5, h * floorAt);
  }
  cairo_stroke(cr);
  // Members from 1 up lay their colour and pattern over the boards; 0 keeps the wood.
  if (floorMember > 0) {
    cairo_rectangle(cr, 0, h * floorAt, w, h * (1 - floorAt));
    fillMember(cr, floorMember, 30);
    cairo_new_path(cr);
  }
}

void floorArt(cairo_t* cr, int w, int h, int member) {
  const Rgb c = mix(memberColour(member), kWhite, 0.35);
  set(cr, c);
  cairo_paint(cr);
  const double cell = 64;
  set(cr, shade(c, 0.82));
  for (double y = 0; y < h; y += cell)
    for (double x = 0; x < w; x += cell) {
      // Members 1 to 4 get chequers, bars, dots and diamonds, so member 1 is patterned here while
      // fillMember leaves it plain. Member 0 gives -1, which matches none of the four, and its
      // floor is one flat colour.
      const int kind = (member - 1) % 4;
      if (kind == 0 && (static_cast<int>(x / cell) + static_cast<int>(y / cell)) % 2) cairo_rectangle(cr, x, y, cell, cell);
      if (kind == 1) cairo_rectangle(cr, x, y, cell, 6);
      if (kind == 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + cell / 2, y + cell / 2, cell * 0.22, 0, 2 * M_PI);
      }
      if (kind == 3) {
        cairo_move_to(cr, x, y + cell / 2);
        cairo_line_to(cr, x + cell / 2, y);
        cairo_line_to(cr, x + cell, y + cell / 2);
        cairo_line_to(cr, x + cell / 2, y + cell);
        cairo_close_path(cr);
      }
    }
  // All the shapes are gathered in one path and painted by this single fill, which works because
  // they share one colour.
  cairo_fill(cr);
}

void corridorArt(cairo_t* cr, int w, int h) {
  set(cr, {0.86, 0.78, 0.64});
  cairo_paint(cr);
  set(cr, {0.78, 0.68, 0.52});
  for (double y = 0; y < h; y += 60)
    for (double x = (static_cast<int>(y / 60) % 2) * 60; x < w; x += 120) cairo_rectangle(cr, x, y, 60, 60);
  cairo_fill(cr);
  // A red runner down the middle.
  cairo_rectangle(cr, 0, h * 0.40, w, h * 0.2);
  set(cr, {0.78, 0.18, 0.20});
  cairo_fill_preserve(cr);
  outline(cr, 6, {0.95, 0.80, 0.30}, 1);
  cairo_new_path(cr);
}

void wallStripArt(cairo_t* cr, int w, int h) {
  set(cr, {0.72, 0.38, 0.28});
  cairo_paint(cr);
  set(cr, {0.90, 0.85, 0.78});
  cairo_set_line_width(cr, 2);
  // Bricks are twice as long as high, three courses to the smaller side: a 300 x 30 strip has
  // courses of 10 and bricks of 20, with odd courses shifted by half a brick. The minimum of 8
  // keeps the joints from closing up on a thin strip.
  const double bh = std::max(8.0, std::min(w, h) / 3.0), bw = bh * 2;
  for (double y = 0; y < h; y += bh) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    for (double x = (static_cast<int>(y / bh) % 2) * bw / 2; x < w; x += bw) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + bh);
    }
  }
  cairo_stroke(cr);
}

void windowOpening(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  vertical(cr, y, y + h, {0.45, 0.72, 0.98}, {0.80, 0.93, 1.0});
  cairo_fill_preserve(cr);
  outline(cr, 10, kWhite, 1);
  // The frame's path is still there after outline; without this the window bars' stroke would run
  // round the frame again.
  cairo_new_path(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  set(cr, kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void deskArt(cairo_t* cr, const Entry& e, int w, int h, Rgb wall) {
  const double top = e.shape == "ground" ? std::round(h * 0.28) : 0;
  // The counter's top at the height where the scanner and the printer stand.
  const double counter = h * 0.66;
  vertical(cr, top, counter, mix(wall, kWhite, 0.3), wall);
  cairo_rectangle(cr, 0, top, w, counter - top);
  cairo_fill(cr);
  // The window sits between 10% and 42% of the height, which would reach into the strip that a
  // ground picture leaves open.
  if (top == 0) windowOpening(cr, w * 0.62, h * 0.10, w * 0.28, h * 0.32);
  vertical(cr, counter, h, {0.62, 0.40, 0.24}, {0.45, 0.28, 0.16});
  cairo_rectangle(cr, 0, counter, w, h - counter);
  cairo_fill(cr);
  set(cr, {0.95, 0.85, 0.55});
  cairo_rectangle(cr, 0, counter, w, 10);
  cairo_fill(cr);
}

void clinicArt(cairo_t* cr, const Entry& e, int w, int h) {
  const double top = e.shape == "ground" ? std::round(h * 0.28) : 0;
  set(cr, {0.86, 0.95, 0.96});
  cairo_rectangle(cr, 0, top, w, h * 0.75 - top);
  cairo_fill(cr);
  set(cr, {0.70, 0.86, 0.90});
  cairo_set_line_width(cr, 2);
  for (double y = top; y < h * 0.75; y += 40) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  for (double x = 0; x < w; x += 40) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, h * 0.75);
  }
  cairo_stroke(cr);
  vertical(cr, h * 0.75, h, {0.55, 0.75, 0.70}, {0.40, 0.60, 0.56});
  cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
  cairo_fill(cr);
  // A red cross on the wall.
  set(cr, {0.90, 0.15, 0.15});
  // s is half the thickness of the cross's bars. They are 52 thick and 156 long in pixels,
  // whatever the picture's size; only the place follows the picture.
  const double cx = w * 0.18, cy = h * 0.45, s = 26;
  cairo_rectangle(cr, cx - s, cy - s * 3, s * 2, s * 6);
  cairo_rectangle(cr, cx - s * 3, cy - s, s * 6, s * 2);
  cairo_fill(cr);
}

// ---- boards, frames, rails ----

void boardArt(cairo_t* cr, int w, int h, double margin, Rgb c) {
  // A margin above 0 is taken as pixels; otherwise it is 4% of the smaller side and at least 2, so
  // a 200 x 100 board gets 4. The edge line, the inner line's inset and its width all follow from
  // it.
  const double m = margin > 0 ? margin : std::max(2.0, std::min(w, h) * 0.04);
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.14);
  vertical(cr, m, h - m, mix(c, kWhite, 0.25), c);
  cairo_fill_preserve(cr);
  outline(cr, std::max(2.0, m * 0.8), shade(c, 0.6), 1);
  cairo_new_path(cr);
  roundRect(cr, m * 2.5, m * 2.5, w - 5 * m, h - 5 * m, std::min(w, h) * 0.1);
  set(cr, kWhite, 0.25);
  cairo_set_line_width(cr, std::max(1.5, m * 0.4));
  cairo_stroke(cr);
}

void frameArt(cairo_t* cr, int w, int h, double thick, Rgb c) {
  const double t = thick > 0 ? thick : std::max(4.0, std::min(w, h) * 0.1);
  roundRect(cr, 1, 1, w - 2, h - 2, t * 1.2);
  roundRect(cr, t, t, w - 2 * t, h - 2 * t, t * 0.5);
  // With the even-odd rule the area inside both rectangles counts as outside, so the middle stays
  // transparent. The outline then strokes the inner and the outer edge in one go.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  vertical(cr, 0, h, mix(c, kWhite, 0.3), shade(c, 0.8));
  cairo_fill_preserve(cr);
  outline(cr, 2, shade(c, 0.5), 1);
  cairo_new_path(cr);
  // The fill rule is part of the context's state; left at even-odd, overlapping shapes in a later
  // fill would get holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A trolley's two wheels of radius r, their middles at height y.
void wheels(cairo_t* cr, int w, double y, double r) {
  set(cr, {0.2, 0.2, 0.25});
  for (double x : {w * 0.15, w * 0.85}) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void railArt(cairo_t* cr, int w, int h) {
  const Rgb metal{0.72, 0.75, 0.80};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, metal);
  cairo_set_line_width(cr, std::max(4.0, h * 0.06));
  cairo_move_to(cr, w * 0.06, h * 0.15);
  cairo_line_to(cr, w * 0.94, h * 0.15);
  cairo_move_to(cr, w * 0.06, h * 0.78);
  cairo_line_to(cr, w * 0.94, h * 0.78);
  // Posts stand at 0.06, 0.28, 0.50, 0.72 and 0.94 of the width. The limit is a little above 0.94
  // so that rounding in the repeated additions cannot lose the last one.
  for (double x = w * 0.06; x <= w * 0.95; x += w * 0.22) {
    cairo_move_to(cr, x, h * 0.15);
    cairo_line_to(cr, x, h * 0.78);
  }
  cairo_stroke(cr);
  wheels(cr, w, h * 0.88, h * 0.09);
}

// ---- things drawn by hand ----

void swatchArt(cairo_t* cr, int w, int h, int member) {
  const double m = std::min(w, h) * 0.08;
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.3);
  set(cr, wallColour(member));
  cairo_fill_preserve(cr);
  outline(cr, std::max(2.0, m * 0.6), kWhite, 1);
  cairo_new_path(cr);
  // A paint drop on it in the full colour.
  cairo_arc(cr, w * 0.75, h * 0.35, std::min(w, h) * 0.14, 0, 2 * M_PI);
  set(cr, memberColour(member));
  cairo_fill(cr);
}

// A towel's white fringe along its lower edge, from margin m in from the
// sides; none within `gap` of the middle (where a worn towel is open).
void towelFringe(cairo_t* cr, int w, int h, double m, double gap) {
  set(cr, kWhite, 0.9);
  cairo_set_line_width(cr, std::max(1.0, w * 0.02));
  for (double x = m * 2; x < w - m * 1.5; x += std::max(4.0, w * 0.06)) {
    // A worn towel passes 0.13 of the width and so has no threads from 37% to 63%, just past the
    // opening between 38% and 62% at its hem. With a gap of 0 the test never holds and the fringe
    // runs right across.
    if (std::fabs(x - w * 0.5) < gap) continue;
    cairo_move_to(cr, x, h * 0.9);
    cairo_line_to(cr, x, h * 0.97);
  }
  cairo_stroke(cr);
}

// A towel worn round the shoulders: a shawl whose top dips round the neck,
// its ends hanging down in front, a fringe at the bottom.
void wornTowelArt(cairo_t* cr, int w, int h, int member) {
  const double m = std::min(w, h) * 0.06, cell = std::max(4.0, std::min(w, h) / 7.0);
  cairo_move_to(cr, m, h * 0.2);
  cairo_curve_to(cr, w * 0.25, m, w * 0.4, h * 0.3, w * 0.5, h * 0.32);  // round the neck
  cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.75, m, w - m, h * 0.2);
  cairo_line_to(cr, w - m * 1.5, h * 0.9);
  cairo_line_to(cr, w * 0.62, h * 0.9);
  cairo_line_to(cr, w * 0.5, h * 0.55);  // open in front
  cairo_line_to(cr, w * 0.38, h * 0.9);
  cairo_line_to(cr, m * 1.5, h * 0.9);
  cairo_close_path(cr);
  fillMember(cr, member, cell);
  outline(cr, std::max(1.5, m * 0.4), shade(memberColour(member), 0.5));
  cairo_new_path(cr);
  towelFringe(cr, w, h, m, w * 0.13);
}

void towelArt(cairo_t* cr, int w, int h, int member, unsigned flags) {
  const double m = std::min(w, h) * 0.08, cell = std::max(4.0, std::min(w, h) / 7.0);
  // A towel folded over: the body, its folded top and a fringe.
  roundRect(cr, m, h * 0.18, w - 2 * m, h * 0.72, m);
  fillMember(cr, member, cell);
  outline(cr, std::max(1.5, m * 0.3), shade(memberColour(member), 0.5));
  cairo_new_path(cr);
  // The folded top is drawn over the body and hides the body's upper edge: at 100 x 100 the fold
  // covers rows 8 to 34 and the body starts at 18.
  roundRect(cr, m, m, w - 2 * m, h * 0.26, m);
  set(cr, mix(memberColour(member), kWhite, 0.3));
  cairo_fill_preserve(cr);
  outline(cr, std::max(1.5, m * 0.3), shade(memberColour(member), 0.5));
  cairo_new_path(cr);
  towelFringe(cr, w, h, m, 0);
  // In this drawing Grey does not take the colour away as it does for an emoji; it adds four brown
  // spots, at alternating heights.
  if (flags & Grey) {  // a used towel: brown dirt on it
    set(cr, {0.45, 0.30, 0.15}, 0.75);
    for (int i = 0; i < 4; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, w * (0.25 + 0.17 * i), h * (0.45 + 0.12 * (i % 2)), std::min(w, h) * 0.08, 0, 2 * M_PI);
    }
    cairo_fill(cr);
  }
}

void umbrellaArt(cairo_t* cr, int w, int h, int member, double open, unsigned flags) {
  const Rgb c = memberColour(member);
  // A high, flat canopy: the children sit under it with their faces clear.
  const double cx = w / 2, top = h * 0.03, canopyH = h * 0.27;
  // open scales the canopy's half width, but never below 12%, so a shut umbrella is still a thin
  // roll: at a width of 100, 46 when open and about 5.5 when shut. Its height does not change.
  const double half = (w * 0.46) * std::max(0.12, open);
  // Pole to the ground, air all round it.
  set(cr, {0.45, 0.35, 0.28});
  cairo_set_line_width(cr, std::max(2.0, w * 0.03));
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, cx, h * 0.96);
  cairo_stroke(cr);
  const int segments = 6;
  // Six panels fan out from the top of the pole. Their lower edge curves up to control points at
  // 88% of the canopy's height, which gives the scalloped rim.
  for (int i = 0; i < segments; ++i) {
    const double x0 = cx - half + 2 * half * i / segments, x1 = cx - half + 2 * half * (i + 1) / segments;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, x0, top + canopyH);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top + canopyH * 0.88, x1 - (x1 - x0) * 0.3, top + canopyH * 0.88, x1,
                   top + canopyH);
    cairo_close_path(cr);
    // The patterns follow the member as elsewhere, drawn to suit panels: every other panel white
    // for members 2, 6 and so on, a dot in each for 3, 7, a white rim for 4, 8. Member 0 gives -1
    // and stays plain.
    const bool stripe = ((member - 1) % 4 == 1 && i % 2 == 1);
    set(cr, stripe ? kWhite : c);
    cairo_fill_preserve(cr);
    outline(cr, 1.5, shade(c, 0.55), 0.9);
    cairo_new_path(cr);
    if ((member - 1) % 4 == 2) {  // dots
      // The dot lies on the panel's middle line at the rim, moved 40% of the way towards the pole,
      // as the panel narrows upwards.
      cairo_arc(cr, (x0 + x1) / 2 + (cx - (x0 + x1) / 2) * 0.4, top + canopyH * 0.65, std::max(1.5, half * 0.05), 0, 2 * M_PI);
      set(cr, kWhite);
      cairo_fill(cr);
    }
  }
  if ((member - 1) % 4 == 3) {  // a white trim along the scalloped rim
    for (int i = 0; i < segments; ++i) {
      const double x0 = cx - half + 2 * half * i / segments, x1 = cx - half + 2 * half * (i + 1) / segments;
      const double y = top + canopyH * 0.95;
      cairo_move_to(cr, x0 + (cx - x0) * 0.05, y);
      cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y - canopyH * 0.12, x1 - (x1 - x0) * 0.3, y - canopyH * 0.12,
                     x1 + (cx - x1) * 0.05, y);
    }
    set(cr, kWhite, 0.95);
    cairo_set_line_width(cr, std::max(2.0, canopyH * 0.12));
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, top, std::max(2.0, w * 0.025), 0, 2 * M_PI);
  set(cr, shade(c, 0.6));
  cairo_fill(cr);
  if (flags & Faint) {
    // Painting with this operator multiplies the alpha of everything already on the surface by
    // 0.45, which fades the finished umbrella evenly, overlaps included. It reaches the whole
    // surface, so nothing else may have been drawn on it before. The normal operator has to be put
    // back afterwards.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
}

// Dresses, aprons and sleeves: a dress shape, the member's colour and pattern.
void dressArt(cairo_t* cr, int w, int h, int member, double kind) {
  const double cell = std::max(4.0, std::min(w, h) / 7.0);
  // kind is the rule's value, compared exactly; that is sound for small whole numbers. Any value
  // other than 1 and 2 gives the dress.
  if (kind == 2) {  // a sleeve: a rounded tube
    roundRect(cr, w * 0.15, h * 0.05, w * 0.7, h * 0.9, w * 0.3);
  } else if (kind == 1) {  // an apron: a bib and a wide skirt, with a pocket
    cairo_move_to(cr, w * 0.32, h * 0.04);
    cairo_line_to(cr, w * 0.68, h * 0.04);
    cairo_line_to(cr, w * 0.68, h * 0.38);
    cairo_line_to(cr, w * 0.92, h * 0.42);
    cairo_line_to(cr, w * 0.86, h * 0.96);
    cairo_line_to(cr, w * 0.14, h * 0.96);
    cairo_line_to(cr, w * 0.08, h * 0.42);
    cairo_line_to(cr, w * 0.32, h * 0.38);
    cairo_close_path(cr);
  } else {  // a dress: shoulders, waist and a flared skirt
    cairo_move_to(cr, w * 0.30, h * 0.03);
    cairo_line_to(cr, w * 0.70, h * 0.03);
    cairo_line_to(cr, w * 0.80, h * 0.22);
    cairo_line_to(cr, w * 0.66, h * 0.40);
    cairo_line_to(cr, w * 0.95, h * 0.96);
    cairo_line_to(cr, w * 0.05, h * 0.96);
    cairo_line_to(cr, w * 0.34, h * 0.40);
    cairo_line_to(cr, w * 0.20, h * 0.22);
    cairo_close_path(cr);
  }
  fillMember(cr, member, cell);
  outline(cr, std::max(1.5, std::min(w, h) * 0.025), shade(memberColour(member), 0.45));
  cairo_new_path(cr);
  if (kind == 1) {
    roundRect(cr, w * 0.34, h * 0.6, w * 0.32, h * 0.18, 4);
    set(cr, kWhite, 0.8);
    cairo_fill(cr);
  }
}

void shoeArt(cairo_t* cr, int w, int h, int member, bool mirror) {
  cairo_save(cr);
  // The shoe is drawn with its toe to the right and flipped within the width when asked. The
  // surrounding save and restore keep the flip from reaching later drawing.
  gendraw::mirrorIf(cr, mirror, w);
  cairo_move_to(cr, w * 0.08, h * 0.25);
  cairo_line_to(cr, w * 0.45, h * 0.25);
  cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.95, h * 0.45, w * 0.95, h * 0.8);
  cairo_line_to(cr, w * 0.08, h * 0.8);
  cairo_close_path(cr);
  // The last argument turns the pattern off, so shoes differ by colour only.
  fillMember(cr, member, std::max(3.0, h / 5.0), false);
  outline(cr, std::max(1.0, h * 0.05), shade(memberColour(member), 0.4));
  cairo_new_path(cr);
  cairo_rectangle(cr, w * 0.06, h * 0.8, w * 0.9, h * 0.14);
  set(cr, {0.25, 0.22, 0.2});
  cairo_fill(cr);
  cairo_restore(cr);
}

// A cover; spread > 0 draws only that much of it, from the left (a sheet being spread).
void coverArt(cairo_t* cr, int w, int h, int member, double spread) {
  const double m = std::min(w, h) * 0.05;
  // Narrowing w itself makes everything below draw a smaller sheet with complete rounded corners.
  // The margin was taken from the full size before, so it is the same in each step of the
  // spreading. Four margins is the least width, as two are taken off again: at 200 x 100 with a
  // spread of 0.3 the sheet gets 60, and never under 20.
  if (spread > 0) w = static_cast<int>(std::max(4 * m, w * spread));
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, m * 2);
  fillMember(cr, member, std::max(6.0, std::min(w, h) / 8.0));
  outline(cr, std::max(2.0, m * 0.5), shade(memberColour(member), 0.5));
  cairo_new_path(cr);
  roundRect(cr, m, m, w - 2 * m, (h - 2 * m) * 0.22, m * 2);
  set(cr, kWhite, 0.85);
  cairo_fill(cr);
}

// A colour stop of a soft shape: where from its middle (0) to its rim (1), and
// the colour there.
struct Stop {
  double at, r, g, b, a;
};

// The caller owns the returned pattern and has to destroy it, as softDot does. Stops run from the
// middle to the rim; a last stop with alpha 0 lets the shape fade out without an edge.
cairo_pattern_t* radial(double x, double y, double r, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.r, s.g, s.b, s.a);
  return p;
}

// A disc of radius r at (x, y), its colour running through the stops.
void softDot(cairo_t* cr, double x, double y, double r, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = radial(x, y, r, stops);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The same as an ellipse of radii (rx, ry) centred at (cx, cy).
void softOval(cairo_t* cr, double cx, double cy, double rx, double ry, std::initializer_list<Stop> stops) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The gradient is set while this scale is in force, so it is stretched together with the circle
  // and its rim meets the ellipse's edge. Both radii must be above 0, since cairo puts the context
  // into an error state on a zero scale.
  cairo_scale(cr, rx, ry);
  softDot(cr, 0, 0, 1, stops);
  cairo_restore(cr);
}

void creamArt(cairo_t* cr, int w, int h, int member) {
  // Soft blobs, brighter in the middle, never covering the whole box.
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    // Each blob is turned 2.4 radians on from the last, and the square root pushes it outwards,
    // which spreads the nine evenly instead of crowding them in the middle. The member turns the
    // whole set, so numbered pictures differ but come out the same in each run.
    const double a = i * 2.4 + member, rr = 0.32 * std::sqrt((i + 1.0) / n);
    const double x = w * (0.5 + rr * std::cos(a)), y = h * (0.5 + rr * std::sin(a));
    const double r = std::min(w, h) * (0.16 + 0.04 * (i % 3));
    softDot(cr, x, y, r, {{0, 1, 1, 1, 0.55}, {1, 0.95, 0.97, 1, 0}});
  }
}

void blobsArt(cairo_t* cr, int w, int h, int member, Rgb c, double alpha) {
  for (int i = 0; i < 6; ++i) {
    // The member shifts the angles and, below, which blob gets which size, so the numbered stains
    // have different outlines without any random numbers. Every blob is filled by itself, so the
    // half-transparent ones grow denser where they overlap.
    const double a = i * 2.1 + member * 0.9;
    const double x = w * (0.5 + 0.28 * std::cos(a)), y = h * (0.5 + 0.22 * std::sin(a * 1.3));
    const double r = std::min(w, h) * (0.14 + 0.05 * ((i + member) % 3));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set(cr, shade(c, 0.85 + 0.05 * (i % 3)), alpha);
    cairo_fill(cr);
  }
}

// Grey-brown fluff: soft clumps with specks.
void dustArt(cairo_t* cr, int w, int h, int member) {
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2.3 + member * 0.7;
    const double x = w * (0.5 + 0.3 * std::cos(a)), y = h * (0.5 + 0.25 * std::sin(a * 1.3));
    const double r = std::min(w, h) * (0.18 + 0.05 * ((i + member) % 3));
    // The clumps fade to clear at their rims; the specks that follow are solid and go on top, or
    // the clumps would veil them.
    softDot(cr, x, y, r, {{0, 0.5, 0.45, 0.38, 0.85}, {1, 0.6, 0.56, 0.5, 0}});
  }
  set(cr, {0.35, 0.3, 0.25}, 0.8);
  for (int i = 0; i < 9; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * (0.2 + 0.07 * i), h * (0.3 + 0.4 * std::fabs(std::sin(i * 1.9 + member))), 1.5, 0, 2 * M_PI);
  }
  cairo_fill(cr);
}

// A crack in the wall: a soft patch of bare plaster fading into the wall
// round it (no card edge), the crack across it.
void crackArt(cairo_t* cr, int w, int h) {
  // Two units are kept free on each side, and the colour is already clear at the rim, so the patch
  // has no visible edge in front of any wall.
  softOval(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2,
           {{0, 0.93, 0.88, 0.80, 0.9}, {0.6, 0.93, 0.88, 0.80, 0.6}, {1, 0.93, 0.88, 0.80, 0}});
  set(cr, {0.3, 0.22, 0.18});
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w * 0.2, h * 0.1);
  cairo_line_to(cr, w * 0.45, h * 0.35);
  cairo_line_to(cr, w * 0.35, h * 0.55);
  cairo_line_to(cr, w * 0.65, h * 0.75);
  cairo_line_to(cr, w * 0.55, h * 0.92);
  cairo_move_to(cr, w * 0.45, h * 0.35);
  cairo_line_to(cr, w * 0.75, h * 0.3);
  cairo_stroke(cr);
}

void wireArt(cairo_t* cr, const Entry& e, int w, int h, int colour) {
  // A level run across the middle with a loose end is what the wire starts from; playWireRun gets
  // it together with the name and may replace it.
  WireRun run{w * 0.05, h * 0.5, w * 0.9, h * 0.5, true};
  playWireRun(e.name, run);
  const Rgb c = memberColour(colour);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double thick = std::max(6.0, std::min(w, h) * 0.05), mid = (run.x0 + run.x1) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    set(cr, pass == 0 ? shade(c, 0.5) : c);
    cairo_set_line_width(cr, pass == 0 ? thick + 4 : thick);
    cairo_move_to(cr, run.x0, run.y0);
    // Both control points lie half-way across, each at the height of its own end, so the wire
    // leaves and arrives level and bends in an S when the ends differ in height.
    cairo_curve_to(cr, mid, run.y0, mid, run.y1, run.x1, run.y1);
    cairo_stroke(cr);
  }
  if (run.loose) {  // the bare copper end
    cairo_arc(cr, run.x1, run.y1, thick * 0.6, 0, 2 * M_PI);
    set(cr, {0.85, 0.55, 0.25});
    cairo_fill(cr);
  }
}

void softEllipse(cairo_t* cr, int w, int h, Rgb c, double alpha) {
  softOval(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0, {{0, c.r, c.g, c.b, alpha}, {1, c.r, c.g, c.b, 0}});
}

void thoughtArt(cairo_t* cr, int w, int h) {
  set(cr, kWhite, 0.95);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * M_PI / 7;
    // The puffs and the middle disc are separate circles in one path, all drawn the same way
    // round, so a single fill paints overlaps once. Filled one by one, the 0.95 alpha would build
    // up and show the seams.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * (0.5 + 0.3 * std::cos(a)), h * (0.45 + 0.25 * std::sin(a)), std::min(w, h) * 0.22, 0, 2 * M_PI);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, w * 0.5, h * 0.45, std::min(w, h) * 0.35, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.14, h * 0.9, std::min(w, h) * 0.06, 0, 2 * M_PI);
  cairo_fill(cr);
}

void screenArt(cairo_t* cr, const Rule& r, int w, int h, int member) {
  const double m = std::max(3.0, std::min(w, h) * 0.05);
  roundRect(cr, 1, 1, w - 2, h - 2, m * 1.5);
  set(cr, {0.25, 0.27, 0.32});
  cairo_fill(cr);
  cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  vertical(cr, m, h - m, mix(memberColour(member), kWhite, 0.6), mix(memberColour(member), kWhite, 0.2));
  cairo_fill(cr);
  if (!r.emoji.empty()) {
    // On a screen more than 1.8 times as wide as high the emoji takes 80% of the smaller side,
    // otherwise 55%: 80 at 300 x 100, 55 at 150 x 100.
    const double s = std::min(w, h) * (w > 1.8 * h ? 0.8 : 0.55);
    drawEmoji(cr, pick(r, member), (w - s) / 2, (h - s) / 2, s, s, 0, member);
  }
}

void hiddenArt(cairo_t* cr, int w, int h) {
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_arc(cr, w / 2.0, h / 2.0, std::max(2.0, std::min(w, h) * 0.42), 0, 2 * M_PI);
  set(cr, kWhite, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Back to solid lines, since the dash pattern stays in the context until it is changed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void titleArt(cairo_t* cr, int w, int h) {
  boardArt(cr, w, h, 8, {0.98, 0.62, 0.18});
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const char* name = "Bright Villa";
  double size = h * 0.34;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, name, &ext);
  // The title may take 84% of the width. In a picture 400 wide that is 336, so a text measured at
  // 420 has its size multiplied by 0.8. It is then measured again, because the centring below
  // needs the extents at the final size.
  if (ext.width > w * 0.84) {
    size *= w * 0.84 / ext.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, name, &ext);
  }
  // The bearings are the offset from the text's origin to its inked box. Taking them off centres
  // the visible letters and not the origin; y_bearing is negative for letters above the baseline,
  // so it moves the text down.
  const double x = (w - ext.width) / 2 - ext.x_bearing, y = (h - ext.height) / 2 - ext.y_bearing;
  cairo_move_to(cr, x, y);
  // The text becomes a path instead of being shown directly, so that it can be filled and then
  // outlined.
  cairo_text_path(cr, name);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, std::max(2.0, size * 0.06), {0.65, 0.25, 0.05}, 1);
  cairo_new_path(cr);
}

void curtainsArt(cairo_t* cr, int w, int h, int member) {
  const Rgb c = memberColour(member);
  for (int side = 0; side < 2; ++side) {
    // One strip of 12% of the width at each side; the 76% between them stays transparent.
    const double x0 = side == 0 ? 0 : w * 0.88, x1 = side == 0 ? w * 0.12 : w;
    cairo_rectangle(cr, x0, 0, x1 - x0, h * 0.9);
    fillMember(cr, member, 24, false);
    cairo_new_path(cr);
    set(cr, shade(c, 0.7), 0.6);
    cairo_set_line_width(cr, 3);
    for (double x = x0 + 14; x < x1; x += 22) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, h * 0.9);
    }
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, h * 0.97, w, h * 0.03);
  set(cr, {0.92, 0.90, 0.86});
  cairo_fill(cr);
}

void crackLines(cairo_t* cr, double x, double y, double s) {
  set(cr, {0.2, 0.15, 0.12});
  cairo_set_line_width(cr, std::max(2.0, s * 0.04));
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + s * 0.2, y + s * 0.25);
  cairo_line_to(cr, x + s * 0.1, y + s * 0.45);
  cairo_line_to(cr, x + s * 0.3, y + s * 0.7);
  cairo_move_to(cr, x + s * 0.2, y + s * 0.25);
  cairo_line_to(cr, x + s * 0.45, y + s * 0.2);
  cairo_stroke(cr);
}

void headboardArt(cairo_t* cr, int w, int h, int member, unsigned flags) {
  const Rgb wood = (flags & Grey) ? Rgb{0.55, 0.52, 0.5} : mix(memberColour(member), {0.55, 0.35, 0.2}, 0.35);
  cairo_move_to(cr, w * 0.04, h * 0.96);
  cairo_line_to(cr, w * 0.04, h * 0.3);
  // The curve starts and ends at 0.30 h with both control points at 0.02 h, so the arch peaks at
  // 0.25 x 0.30 + 0.75 x 0.02 = 0.09 of the height, clear of the top edge.
  cairo_curve_to(cr, w * 0.04, h * 0.02, w * 0.96, h * 0.02, w * 0.96, h * 0.3);
  cairo_line_to(cr, w * 0.96, h * 0.96);
  cairo_close_path(cr);
  vertical(cr, 0, h, mix(wood, kWhite, 0.2), shade(wood, 0.85));
  cairo_fill_preserve(cr);
  outline(cr, std::max(2.0, w * 0.01), shade(wood, 0.5), 1);
  cairo_new_path(cr);
  // Two pillows resting against it.
  for (double x : {w * 0.16, w * 0.54}) {
    roundRect(cr, x, h * 0.55, w * 0.3, h * 0.38, h * 0.12);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, 2, {0.7, 0.7, 0.75}, 1);
    cairo_new_path(cr);
  }
  if (flags & Grey) crackLines(cr, w * 0.42, h * 0.12, std::min(w, h) * 0.6);
}

void bedFrontArt(cairo_t* cr, int w, int h, int member, unsigned flags) {
  const bool broken = flags & Grey;
  const Rgb cover = broken ? Rgb{0.6, 0.6, 0.62} : memberColour(member);
  // Legs, the frame, then the cover hanging over the mattress.
  set(cr, broken ? Rgb{0.45, 0.42, 0.4} : Rgb{0.5, 0.32, 0.18});
  cairo_rectangle(cr, w * 0.06, h * 0.7, w * 0.05, h * 0.28);
  cairo_rectangle(cr, w * 0.89, h * 0.7, w * 0.05, h * 0.28);
  cairo_fill(cr);
  roundRect(cr, w * 0.03, h * 0.55, w * 0.94, h * 0.22, h * 0.05);
  cairo_fill(cr);
  // The cover spans 6% to 66% of the height and is drawn after the frame, whose board starts at
  // 55%, so it hangs over the frame's upper half. Drawn earlier, it would lie behind the wood.
  roundRect(cr, w * 0.05, h * 0.06, w * 0.9, h * 0.6, h * 0.12);
  if (broken) {
    set(cr, cover);
    cairo_fill_preserve(cr);
  } else {
    fillMember(cr, member, std::max(8.0, h / 8.0));
  }
  outline(cr, std::max(2.0, h * 0.02), shade(cover, 0.5), 1);
  cairo_new_path(cr);
  roundRect(cr, w * 0.05, h * 0.06, w * 0.9, h * 0.16, h * 0.08);
  set(cr, kWhite, 0.9);
  cairo_fill(cr);
  if (broken) crackLines(cr, w * 0.45, h * 0.55, h * 0.45);
}

void airConArt(cairo_t* cr, int w, int h, unsigned flags, double blowing) {
  const bool broken = flags & Grey;
  roundRect(cr, w * 0.03, h * 0.06, w * 0.94, h * 0.62, h * 0.14);
  set(cr, broken ? Rgb{0.72, 0.72, 0.74} : Rgb{0.98, 0.98, 1.0});
  cairo_fill_preserve(cr);
  outline(cr, 3, {0.5, 0.55, 0.6}, 1);
  cairo_new_path(cr);
  set(cr, {0.55, 0.6, 0.66});
  cairo_set_line_width(cr, 3);
  for (double y = h * 0.5; y < h * 0.66; y += h * 0.06) {
    cairo_move_to(cr, w * 0.1, y);
    cairo_line_to(cr, w * 0.9, y);
  }
  cairo_stroke(cr);
  // The small lamp tells the state: red when broken, green otherwise.
  cairo_arc(cr, w * 0.88, h * 0.2, h * 0.05, 0, 2 * M_PI);
  set(cr, broken ? Rgb{0.9, 0.15, 0.1} : Rgb{0.2, 0.85, 0.3});
  cairo_fill(cr);
  if (broken) crackLines(cr, w * 0.3, h * 0.1, h * 0.55);
  // The streams start at 74% of the height, below the case that ends at 68%; with a value of 0
  // that part stays empty.
  if (blowing > 0) {  // cool air
    set(cr, {0.35, 0.7, 1.0}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x = w * 0.2; x < w * 0.85; x += w * 0.16) {
      cairo_move_to(cr, x, h * 0.74);
      cairo_curve_to(cr, x - 10, h * 0.82, x + 10, h * 0.88, x, h * 0.96);
    }
    cairo_stroke(cr);
  }
}

void lampArt(cairo_t* cr, int w, int h, int member) {
  set(cr, {0.55, 0.45, 0.35});
  cairo_rectangle(cr, w * 0.46, h * 0.42, w * 0.08, h * 0.46);
  cairo_fill(cr);
  roundRect(cr, w * 0.2, h * 0.86, w * 0.6, h * 0.1, h * 0.04);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.3, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.06);
  cairo_line_to(cr, w * 0.94, h * 0.45);
  cairo_line_to(cr, w * 0.06, h * 0.45);
  cairo_close_path(cr);
  // The shade comes after the stand and covers its upper end.
  fillMember(cr, member, std::max(4.0, w / 6.0));
  outline(cr, 2, shade(memberColour(member), 0.5), 1);
  cairo_new_path(cr);
}

void trolleyArt(cairo_t* cr, int w, int h) {
  const Rgb brass{0.85, 0.68, 0.25};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, brass);
  cairo_set_line_width(cr, std::max(5.0, w * 0.035));
  cairo_move_to(cr, w * 0.1, h * 0.82);
  cairo_line_to(cr, w * 0.1, h * 0.12);
  cairo_curve_to(cr, w * 0.1, h * 0.02, w * 0.9, h * 0.02, w * 0.9, h * 0.12);
  cairo_line_to(cr, w * 0.9, h * 0.82);
  cairo_stroke(cr);
  roundRect(cr, w * 0.04, h * 0.74, w * 0.92, h * 0.1, h * 0.04);
  set(cr, {0.62, 0.12, 0.14});
  cairo_fill_preserve(cr);
  outline(cr, 3, brass, 1);
  cairo_new_path(cr);
  wheels(cr, w, h * 0.9, h * 0.08);
}

void pageThumbArt(cairo_t* cr, const Entry& e, int w, int h) {
  const double m = std::min(w, h) * 0.05;
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, m * 2);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, m * 0.8, memberColour(e.index), 1);
  cairo_new_path(cr);
  Entry page = e;
  page.shape = "lineart";
  // The page is drawn at its full 602 x 386 and scaled down, so the lines get thinner with it. A
  // 200 x 150 thumbnail has a margin of 7.5 and the fit min(170 / 602, 120 / 386) = 0.28, which
  // makes the 6-pixel lines about 1.7 wide. The drawing depends on the entry's index, so a
  // thumbnail shows what a page of the same number and size shows.
  const double pw = 602, ph = 386, fit = std::min((w - 4 * m) / pw, (h - 4 * m) / ph);
  cairo_save(cr);
  cairo_translate(cr, (w - pw * fit) / 2, (h - ph * fit) / 2);
  cairo_scale(cr, fit, fit);
  drawColouringPage(cr, page, static_cast<int>(pw), static_cast<int>(ph));
  cairo_restore(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void stripes(cairo_t* cr, double x, double y, double w, double h, bool across, std::initializer_list<Rgb> cs,
             std::initializer_list<double> parts) {
  // The parts are weights and not sizes: 1, 2, 1 over a height of 100 gives 25, 50, 25. With
  // across the bands lie one above the other, without it side by side. There must be at least as
  // many parts as colours, as the two lists are walked together.
  double total = 0, at = 0;
  for (double p : parts) total += p;
  auto part = parts.begin();
  for (Rgb c : cs) {
    const double size = *part++ / total * (across ? h : w);
    if (across) cairo_rectangle(cr, x, y + at, w, size);
    else cairo_rectangle(cr, x + at, y, size, h);
    set(cr, c);
    cairo_fill(cr);
    at += size;
  }
}

void star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart from the top, alternate between the full radius and 40% of it.
    // The star is filled with whatever source the caller has set.
    const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.4 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The flag of a language, drawn over the box (x, y, w, h).
void drawFlag(cairo_t* cr, int flag, double x, double y, double w, double h) {
  const Rgb red{0.85, 0.1, 0.15}, blue{0.1, 0.25, 0.6}, white{1, 1, 1}, yellow{1, 0.8, 0.1};
  const double cx = x + w / 2, cy = y + h / 2;
  switch (flag) {
    case 1:  // Chinese
      set(cr, red);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      set(cr, yellow);
      star(cr, x + w * 0.3, y + h * 0.35, h * 0.16);
      for (int i = 0; i < 4; ++i) star(cr, x + w * (0.48 + 0.05 * (i % 2)), y + h * (0.2 + 0.1 * i), h * 0.05);
      break;
    case 2: stripes(cr, x, y, w, h, false, {blue, white, red}, {1, 1, 1}); break;                      // French
    case 3: stripes(cr, x, y, w, h, true, {{0.1, 0.1, 0.1}, red, yellow}, {1, 1, 1}); break;          // German
    case 4: stripes(cr, x, y, w, h, true, {red, yellow, red}, {1, 2, 1}); break;                       // Spanish
    case 5: stripes(cr, x, y, w, h, true, {white, {0.0, 0.3, 0.7}, red}, {1, 1, 1}); break;           // Russian
    case 6:  // Korean
    case 7:  // Japanese
      set(cr, white);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      set(cr, red);
      // Angles grow clockwise on the screen because y points down, so pi to 2 pi is the upper
      // half: flag 6 gets it in red and the lower half in blue below, flag 7 a full disc.
      cairo_arc(cr, cx, cy, h * 0.28, flag == 6 ? M_PI : 0, flag == 6 ? 2 * M_PI : 2 * M_PI);
      cairo_fill(cr);
      if (flag == 6) {
        set(cr, blue);
        cairo_arc(cr, cx, cy, h * 0.28, 0, M_PI);
        cairo_fill(cr);
        set(cr, {0.1, 0.1, 0.1});
        for (double dx : {-0.36, 0.36}) cairo_rectangle(cr, cx + w * dx - w * 0.05, cy - h * 0.3, w * 0.1, h * 0.18);
        cairo_fill(cr);
      }
      break;
    case 8: stripes(cr, x, y, w, h, true, {red, white, blue}, {1, 1, 1}); break;  // Dutch
    case 9:  // Arabic
      set(cr, {0.0, 0.45, 0.25});
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      set(cr, white);
      cairo_rectangle(cr, x + w * 0.25, y + h * 0.62, w * 0.5, h * 0.05);
      cairo_fill(cr);
      cairo_arc(cr, cx, cy - h * 0.08, h * 0.14, M_PI, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 10:  // Hindi
      stripes(cr, x, y, w, h, true, {{1, 0.6, 0.2}, white, {0.07, 0.53, 0.03}}, {1, 1, 1});
      set(cr, {0.0, 0.0, 0.5});
      cairo_set_line_width(cr, h * 0.03);
      cairo_arc(cr, cx, cy, h * 0.12, 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
    default:  // English: the crosses of the Union flag
      set(cr, {0.0, 0.15, 0.45});
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      // White goes first and the narrower red over it, which leaves white edges; the upright cross
      // in the second loop then covers the middle of the diagonals. The thick diagonal lines poke
      // out past the corners of the box, and the clip in flagArt cuts that off.
      for (int pass = 0; pass < 2; ++pass) {
        set(cr, pass ? red : white);
        cairo_set_line_width(cr, h * (pass ? 0.07 : 0.2));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w, y + h);
        cairo_move_to(cr, x + w, y);
        cairo_line_to(cr, x, y + h);
        cairo_stroke(cr);
      }
      for (int pass = 0; pass < 2; ++pass) {
        set(cr, pass ? red : white);
        const double t = h * (pass ? 0.12 : 0.22);
        cairo_rectangle(cr, cx - t / 2, y, t, h);
        cairo_rectangle(cr, x, cy - t / 2, w, t);
        cairo_fill(cr);
      }
      break;
  }
}

void flagArt(cairo_t* cr, int w, int h, int flag) {
  const double r = std::min(w, h) / 2 - std::max(1.0, std::min(w, h) * 0.04);
  cairo_arc(cr, w / 2.0, h / 2.0 + r * 0.05, r, 0, 2 * M_PI);
  set(cr, {0, 0, 0}, 0.3);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, r * 0.94, 0, 2 * M_PI);
  cairo_clip(cr);
  // The flag is as high as the disc, 1.88 r, but 2.8 r wide, so it keeps a flag's proportions and
  // the clip shows only about the middle two thirds of its width.
  drawFlag(cr, flag, w / 2.0 - r * 1.4, h / 2.0 - r * 0.94, r * 2.8, r * 1.88);
  // The clip has to end before the white ring is stroked, or it would cut off the ring's outer
  // half.
  cairo_restore(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, r * 0.94, 0, 2 * M_PI);
  set(cr, kWhite);
  cairo_set_line_width(cr, std::max(2.0, r * 0.09));
  cairo_stroke(cr);
}

void tapArt(cairo_t* cr, int w, int h, bool running) {
  const Rgb metal{0.75, 0.78, 0.82}, dark{0.45, 0.48, 0.52};
  // The pipe from the wall, the spout bending down, the handle on top.
  roundRect(cr, w * 0.04, h * 0.3, w * 0.62, h * 0.16, h * 0.05);
  set(cr, metal);
  cairo_fill_preserve(cr);
  outline(cr, 2, dark, 1);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, h * 0.14);
  set(cr, metal);
  cairo_move_to(cr, w * 0.6, h * 0.38);
  cairo_curve_to(cr, w * 0.74, h * 0.38, w * 0.76, h * 0.44, w * 0.76, h * 0.56);
  cairo_stroke(cr);
  roundRect(cr, w * 0.26, h * 0.08, w * 0.2, h * 0.1, h * 0.04);
  set(cr, {0.85, 0.2, 0.2});
  cairo_fill(cr);
  cairo_rectangle(cr, w * 0.34, h * 0.16, w * 0.04, h * 0.15);
  set(cr, dark);
  cairo_fill(cr);
  if (running) {
    vertical(cr, h * 0.6, h, {0.55, 0.82, 1.0}, {0.25, 0.6, 0.95});
    // The stream starts at 60% of the height, while the spout's round end reaches 63% (0.56 plus
    // half the line width of 0.14), so there is no gap between them.
    cairo_move_to(cr, w * 0.72, h * 0.6);
    cairo_line_to(cr, w * 0.8, h * 0.6);
    cairo_line_to(cr, w * 0.84, h * 0.97);
    cairo_line_to(cr, w * 0.68, h * 0.97);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// ---- one picture ----

// The hint hand: the pointing emoji scaled and placed so that its fingertip
// (the middle of its leftmost opaque column) lands at the left edge half-way
// up, where the game aims the hint.
void handArt(cairo_t* cr, char32_t cp, int w, int h) {
  cairo_surface_t* glyph = emojiSurface(cp);
  if (!glyph) return;
  cairo_surface_flush(glyph);
  const int gw = cairo_image_surface_get_width(glyph), gh = cairo_image_surface_get_height(glyph);
  const int stride = cairo_image_surface_get_stride(glyph);
  const unsigned char* px = cairo_image_surface_get_data(glyph);
  // left and right, top and bottom start at the opposite ends, so the first solid pixel sets them
  // all. A pixel counts as solid above half alpha, which leaves out the soft edge of the glyph.
  int left = gw, tipSum = 0, tipCount = 0, top = gh, bottom = 0, right = 0;
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x)
      if (px[y * stride + x * 4 + 3] > 128) {  // alpha of premultiplied ARGB32 (little-endian)
        top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
        // A new leftmost column throws away the sum gathered for the old one; the next line then
        // counts this pixel too. With solid pixels at column 10, row 20, then column 8, rows 21
        // and 23, the sum restarts at 21 and the tip ends up at row 22.
        if (x < left) left = x, tipSum = 0, tipCount = 0;
        if (x == left) tipSum += y, ++tipCount;
      }
  // A glyph without a solid pixel has no tip, and the average below would divide by zero.
  if (tipCount == 0) {
    cairo_surface_destroy(glyph);
    return;
  }
  const double tipY = double(tipSum) / tipCount, mid = h / 2.0;
  // The smallest of three limits: the width, the room above the tip and the room below it. With
  // 100 x 100, a hand 100 columns wide, its tip 30 rows below its top and 60 above its bottom,
  // they are 0.99, 1.67 and 0.83, so 0.83 is used. The lower bound of 1 guards against a tip at
  // the very top or bottom.
  const double fit = std::min({(w - 1.0) / (right - left + 1), mid / std::max(1.0, tipY - top),
                               mid / std::max(1.0, bottom + 1 - tipY)});
  cairo_save(cr);
  cairo_translate(cr, 0, mid);
  cairo_scale(cr, fit, fit);
  // Puts the glyph's fingertip on the origin, which the translation has set to the left edge
  // half-way up. The scale is taken about that point and so cannot move the tip.
  cairo_set_source_surface(cr, glyph, -left, -tipY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(glyph);
}

// A garden bed seen from above: a lawn with a soft edge, short blades and
// flowers dotted over it.
void gardenArt(cairo_t* cr, int w, int h) {
  roundRect(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.2);
  vertical(cr, 0, h, {0.42, 0.75, 0.32}, {0.30, 0.62, 0.24});
  cairo_fill_preserve(cr);
  outline(cr, 4, {0.22, 0.45, 0.18}, 0.8);
  set(cr, {0.55, 0.85, 0.40}, 0.8);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 160; ++i) {  // blades: a fixed scatter, the same every time
    // The remainders of two uneven steps scatter the blades from 20 to within 20 of the far edge.
    // This needs a picture well over 40 each way, and the flowers below over 60; paint only comes
    // here from 400 x 200 up.
    const double x = 20 + std::fmod(i * 97.31, w - 40.0), y = 20 + std::fmod(i * 57.77, h - 40.0);
    cairo_move_to(cr, x, y + 6);
    cairo_line_to(cr, x + 2 * std::sin(i), y - 6);
  }
  cairo_stroke(cr);
  const Rgb petals[] = {{1, 0.85, 0.2}, {1, 0.45, 0.6}, {1, 1, 1}, {0.7, 0.5, 1}};
  for (int i = 0; i < 18; ++i) {
    const double x = 30 + std::fmod(i * 137.5, w - 60.0), y = 30 + std::fmod(i * 71.3, h - 60.0);
    set(cr, petals[i % 4]);
    for (int k = 0; k < 5; ++k) {
      cairo_arc(cr, x + 6 * std::cos(k * 2 * M_PI / 5), y + 6 * std::sin(k * 2 * M_PI / 5), 4.5, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    set(cr, {0.95, 0.6, 0.1});
    cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// A wooden table seen from the front a little above: its top, an apron under
// it and four legs (the back two shorter and darker).
void tableArt(cairo_t* cr, int w, int h, Rgb wood) {
  const Rgb dark = shade(wood, 0.7);
  // At a height of 100 the top spans rows 18 to 40, the apron 40 to 50 and the front legs 50 to
  // 97, while the back legs end at 90 and so look further away. The back legs are drawn first so
  // that the apron covers their upper ends.
  const double top = h * 0.18, slab = h * 0.22, leg = std::max(6.0, w * 0.07);
  for (double x : {w * 0.16, w * 0.84 - leg}) {  // back legs
    cairo_rectangle(cr, x, top + slab, leg, h * 0.5);
    set(cr, shade(dark, 0.8));
    cairo_fill(cr);
  }
  cairo_move_to(cr, w * 0.12, top);  // the top, in perspective
  cairo_line_to(cr, w * 0.88, top);
  cairo_line_to(cr, w - 3, top + slab);
  cairo_line_to(cr, 3, top + slab);
  cairo_close_path(cr);
  vertical(cr, top, top + slab, mix(wood, kWhite, 0.25), wood);
  cairo_fill_preserve(cr);
  outline(cr, 2, shade(wood, 0.45), 1);
  cairo_new_path(cr);
  cairo_rectangle(cr, 3, top + slab, w - 6, h * 0.1);
  set(cr, dark);
  cairo_fill_preserve(cr);
  outline(cr, 2, shade(wood, 0.45), 1);
  cairo_new_path(cr);
  for (double x : {6.0, w - 6.0 - leg}) {  // front legs
    cairo_rectangle(cr, x, top + slab + h * 0.1, leg, h - 3 - (top + slab + h * 0.1));
    set(cr, wood);
    cairo_fill_preserve(cr);
    outline(cr, 2, shade(wood, 0.45), 1);
    cairo_new_path(cr);
  }
}

// A door filling its box: a frame, the leaf in the colour with two sunk
// panels and a knob. Opening (0 shut .. 1 wide open), the leaf swings in
// about its left hinge, narrower, and the dark doorway shows beside it.
void doorArt(cairo_t* cr, int w, int h, Rgb c, double open) {
  const double f = std::max(3.0, w * 0.08);
  roundRect(cr, 1, 1, w - 2, h - 2, f);
  set(cr, shade(c, 0.55));
  cairo_fill(cr);
  cairo_rectangle(cr, f, f, w - 2 * f, h - f - 1);
  set(cr, {0.16, 0.13, 0.12});
  cairo_fill(cr);
  // Even wide open the leaf keeps a fifth of the doorway's width. At a width of 100 the doorway is
  // 84, and the leaf is 84 when shut, about 81 just ajar (0.04) and about 17 at 1. Its left edge
  // stays put, and panels and knob are placed by lw, so they narrow along with it.
  const double lw = (w - 2 * f) * (1 - 0.8 * open);
  roundRect(cr, f, f, lw, h - f - 1, f * 0.6);
  vertical(cr, f, h, mix(c, kWhite, 0.2), c);
  cairo_fill_preserve(cr);
  outline(cr, 1.5, shade(c, 0.45), 1);
  cairo_new_path(cr);
  for (double y0 : {0.08, 0.52}) {
    roundRect(cr, f + lw * 0.22, h * y0, lw * 0.56, h * 0.38, f * 0.5);
    set(cr, shade(c, 0.85));
    cairo_fill_preserve(cr);
    outline(cr, 1.2, shade(c, 0.5), 0.8);
    cairo_new_path(cr);
  }
  cairo_arc(cr, f + lw * 0.84, h * 0.5, std::max(2.5, lw * 0.06), 0, 2 * M_PI);
  set(cr, {0.95, 0.8, 0.3});
  cairo_fill_preserve(cr);
  outline(cr, 1, shade(c, 0.4), 0.8);
  cairo_new_path(cr);
}

// A room's ceiling along the top of a picture: plain and light, with a
// cornice where it meets the wall.
void ceilingBand(cairo_t* cr, int w, double bottom) {
  vertical(cr, 0, bottom, {0.98, 0.97, 0.94}, {0.92, 0.90, 0.86});
  cairo_rectangle(cr, 0, 0, w, bottom);
  cairo_fill(cr);
  set(cr, {0.82, 0.78, 0.72});
  cairo_rectangle(cr, 0, bottom - 8, w, 8);
  cairo_fill(cr);
}

// A lab machine standing on the floor: a cabinet filling its box, a recess at
// the top where the game stands the tube stand, a screen with the emoji low
// down (the game lays the start button over its middle).
void labMachineArt(cairo_t* cr, const Rule& r, int w, int h) {
  const Rgb body{0.88, 0.9, 0.93};
  roundRect(cr, 2, h * 0.02, w - 4, h * 0.98 - 2, w * 0.08);
  vertical(cr, 0, h, mix(body, kWhite, 0.4), shade(body, 0.85));
  cairo_fill_preserve(cr);
  outline(cr, 2.5, shade(body, 0.5), 1);
  cairo_new_path(cr);
  roundRect(cr, w * 0.1, h * 0.07, w * 0.8, h * 0.38, w * 0.05);
  vertical(cr, h * 0.07, h * 0.45, shade(body, 0.55), shade(body, 0.75));
  cairo_fill(cr);
  roundRect(cr, w * 0.18, h * 0.64, w * 0.64, h * 0.26, w * 0.04);
  set(cr, {0.22, 0.25, 0.3});
  cairo_fill(cr);
  // The emoji's box lies inside the screen drawn above, 66% to 88% of the height within 64% to
  // 90%. With no flags the member number has no effect.
  if (!r.emoji.empty()) drawEmoji(cr, r.emoji[0], w * 0.39, h * 0.66, w * 0.22, h * 0.22, 0, 1);
}

void paint(cairo_t* cr, const Entry& e, const Rule& r, int w, int h) {
  // A colour fixed in the rule stands in for the entry's number in both colour and pattern. Where
  // the number itself matters, as for a button's emoji or a door's frames, the cases below use
  // e.index.
  const int member = r.colour ? r.colour : e.index;
  switch (r.art) {
    case Art::Emoji: emojiArt(cr, r, w, h, member); break;
    case Art::Card: cardArt(cr, r, w, h, member); break;
    case Art::Button: buttonArt(cr, r, w, h, e.index); break;
    case Art::Arrow: arrowArt(cr, e, r, w, h); break;
    case Art::Sky: skyArt(cr, w, h, 1); break;
    case Art::Beach: beachArt(cr, w, h); break;
    case Art::Lawn: lawnArt(cr, e, w, h); break;
    case Art::PoolBasin: poolBasinArt(cr, w, h); break;
    case Art::Water: waterArt(cr, w, h, member, 0); break;
    case Art::Wave:
      // Two waves fit the width. The crest swings between 25% and 65% of the height and the band
      // ends at 95%, so the picture stays open above and just below.
      wavyBand(cr, w, h * 0.45, h * 0.2, w / 2.0, {0.55, 0.85, 1.0}, 0.9, h * 0.95);
      break;
    case Art::Grass:
      if (w >= 400 && h >= 200) {  // a whole bed of it (seen from above), not one giant tuft
        gardenArt(cr, w, h);
        break;
      }
      if (r.value > 0) {  // hanging from the top edge: leaves reaching in from above
        // Turns the drawing upside down, so that the blades below grow from the top edge. The flip
        // is not undone; that is fine as long as these blades are the last thing drawn on the
        // picture.
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
      }
      set(cr, {0.30, 0.68, 0.25});
      // At most about 28 blades, and none closer than 3 pixels in a narrow picture. Each is a
      // triangle whose tip height and lean come from its x, so the tuft is uneven but the same in
      // each run.
      for (double x = 2; x < w - 2; x += std::max(3.0, w / 28.0)) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + w / 60.0 + std::sin(x) * 4, h * (0.15 + 0.3 * std::fabs(std::sin(x * 0.7))));
        cairo_line_to(cr, x + w / 30.0, h);
      }
      cairo_fill(cr);
      break;
    case Art::Ladder:
      set(cr, {0.78, 0.80, 0.85});
      cairo_set_line_width(cr, w * 0.08);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (double x : {w * 0.25, w * 0.75}) {
        cairo_move_to(cr, x, h * 0.95);
        cairo_line_to(cr, x, h * 0.2);
        cairo_curve_to(cr, x, h * 0.02, x - w * 0.2, h * 0.02, x - w * 0.2, h * 0.18);
      }
      for (double y = h * 0.35; y < h * 0.95; y += h * 0.16) {
        cairo_move_to(cr, w * 0.25, y);
        cairo_line_to(cr, w * 0.75, y);
      }
      cairo_stroke(cr);
      break;
    case Art::Diving:
      roundRect(cr, w * 0.04, h * 0.25, w * 0.92, h * 0.14, h * 0.05);
      set(cr, {0.2, 0.55, 0.9});
      cairo_fill(cr);
      cairo_rectangle(cr, w * 0.10, h * 0.39, w * 0.12, h * 0.56);
      set(cr, {0.8, 0.8, 0.85});
      cairo_fill(cr);
      break;
    // The rule's value is the share of the wall; without one the floor starts at 70% of the
    // height.
    case Art::Room: roomArt(cr, w, h, wallColour(member), r.value > 0 ? r.value : 0.7, 0); break;
    case Art::Wall: roomArt(cr, w, h, wallColour(member), 1.0, 0); break;
    case Art::Floor:
      floorArt(cr, w, h, member);
      if (h >= 700) ceilingBand(cr, w, h * 0.165);  // a whole room's floor: above the wall is the ceiling
      break;
    case Art::Corridor: corridorArt(cr, w, h); break;
    case Art::WallStrip: wallStripArt(cr, w, h); break;
    case Art::Desk: deskArt(cr, e, w, h, wallColour(r.colour ? r.colour : 5)); break;
    case Art::Clinic: clinicArt(cr, e, w, h); break;
    case Art::Board: boardArt(cr, w, h, r.value, memberColour(r.colour ? r.colour : 9)); break;
    case Art::Frame: frameArt(cr, w, h, r.value, memberColour(r.colour ? r.colour : 9)); break;
    case Art::Rail: railArt(cr, w, h); break;
    case Art::Swatch: swatchArt(cr, w, h, member); break;
    case Art::Towel:
      if (r.value > 0) wornTowelArt(cr, w, h, member);
      else towelArt(cr, w, h, member, r.flags);
      break;
    // The value is how far the umbrella is open, and a rule that gives none means fully open.
    case Art::Umbrella: umbrellaArt(cr, w, h, member, r.value > 0 ? r.value : 1, r.flags); break;
    case Art::Dress: dressArt(cr, w, h, member, r.value); break;
    case Art::Shoe: shoeArt(cr, w, h, member, r.flags & Mirror); break;
    case Art::Cover: coverArt(cr, w, h, member, r.value); break;
    case Art::Cream: creamArt(cr, w, h, member); break;
    case Art::Dust: dustArt(cr, w, h, member); break;
    case Art::Stain: blobsArt(cr, w, h, member, {0.45, 0.30, 0.15}, 0.85); break;
    case Art::Crack: crackArt(cr, w, h); break;
    case Art::Wire: wireArt(cr, e, w, h, member); break;
    case Art::Shadow: softEllipse(cr, w, h, {0, 0, 0}, 0.4); break;
    case Art::Glow: softEllipse(cr, w, h, {1, 0.95, 0.6}, 0.9); break;
    case Art::Cloud: thoughtArt(cr, w, h); break;
    case Art::Screen: screenArt(cr, r, w, h, member); break;
    case Art::Hidden: hiddenArt(cr, w, h); break;
    case Art::Title: titleArt(cr, w, h); break;
    case Art::Curtains: curtainsArt(cr, w, h, member); break;
    case Art::Headboard: headboardArt(cr, w, h, member, r.flags); break;
    case Art::BedFront: bedFrontArt(cr, w, h, member, r.flags); break;
    case Art::AirCon: airConArt(cr, w, h, r.flags, r.value); break;
    case Art::Lamp: lampArt(cr, w, h, member); break;
    case Art::Trolley: trolleyArt(cr, w, h); break;
    case Art::PageThumb: pageThumbArt(cr, e, w, h); break;
    case Art::Flag: flagArt(cr, w, h, static_cast<int>(r.value)); break;
    case Art::Tap: tapArt(cr, w, h, r.value > 0); break;
    // Takes the first emoji whatever the entry's number, since the fingertip is found from the
    // glyph itself.
    case Art::Hand: handArt(cr, pick(r, 1), w, h); break;
    case Art::Table: tableArt(cr, w, h, mix(memberColour(member), kWhite, 0.1)); break;
    case Art::Door:  // the value 1: the frames of a door opening, by member number (the first
                     // just ajar); 2: the same door shut
      doorArt(cr, w, h, memberColour(r.value > 0 ? 9 : member),
              r.value == 1 ? std::clamp((e.index - 1) / 5.0, 0.04, 1.0) : 0);
      break;
    case Art::LabMachine: labMachineArt(cr, r, w, h); break;
  }
}

}  // namespace

std::string makePlayPicture(const Entry& e, const std::string& outPath) {
  // These entries are drawn by the test look in full, before any rule is looked up, so a rule for
  // such a name has no effect.
  if (keepsTestShape(e)) return makePicture(e, outPath);
  const Rule* rule = playRule(e.name);
  // Arrows point as their shape says; a picture the table has no rule for
  // yet is a plain board (the generator names it).
  static const Rule kArrow{"", Art::Arrow}, kUnknown{"", Art::Board};
  if (!rule) rule = e.shape.rfind("arrow-", 0) == 0 ? &kArrow : &kUnknown;
  // The callback runs before writePicture returns, so capturing the local rule pointer by
  // reference holds. The result is writePicture's: empty when the PNG was written, otherwise the
  // message.
  return writePicture(e.width, e.height, outPath, [&](cairo_t* cr) { paint(cr, e, *rule, e.width, e.height); });
}

}  // namespace packgen
