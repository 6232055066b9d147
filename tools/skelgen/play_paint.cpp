// Cairo drawings of the play look: soft shapes with a dark outline, big enough
// to read at the sizes the screens draw the characters.
#include "play_paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace skelgen::paint {

namespace {

using gendraw::mix;
using gendraw::roundRect;

constexpr double kTau = 2 * M_PI;

// Sets the source colour; k scales the brightness, so 0.55 gives the darker shade used for
// outlines.
void rgb(cairo_t* cr, Rgb c, double k = 1) { cairo_set_source_rgb(cr, c.r * k, c.g * k, c.b * k); }

// Fills the current path with c and outlines it a darker shade of c.
void fillOutline(cairo_t* cr, Rgb c, double line = 2.5) {
  // The fill keeps the path so that the stroke can follow it; the stroke then clears it. Half the
  // line's width falls outside the shape, so shapes near a region's edge need that much room.
  rgb(cr, c);
  cairo_fill_preserve(cr);
  rgb(cr, c, 0.55);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// Only adds to the path; the caller fills or strokes it. The scale is undone before that, or the
// pen would be stretched with the shape. Neither radius may be zero, because cairo rejects such a
// scale.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  // Without this, a current point left by an earlier shape would be joined to the arc by a
  // straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_restore(cr);
}

// Strokes the path already built and clears it. The round cap stays set on the context for later
// strokes.
void line(cairo_t* cr, Rgb c, double width) {
  rgb(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

const Rgb kInk{0.18, 0.12, 0.12}, kWhite{1, 1, 1}, kCheek{1.0, 0.55, 0.55}, kMouth{0.62, 0.12, 0.18};

// Hair that hangs behind the face.
void backHair(cairo_t* cr, const Person& who, double cx, double cy, double r, double top, double h) {
  switch (who.style) {
    case Hair::Long:
      // The height is capped so that the hair ends 1.2 r below the face's centre, or at the
      // region's lower edge if that comes first.
      roundRect(cr, cx - r * 1.12, top, r * 2.24, std::min(h - top, cy - top + r * 1.2), r * 0.6);
      fillOutline(cr, who.hair);
      break;
    case Hair::Pigtails:
      // The signs -1 and 1 mirror one set of offsets about the middle, a pattern used throughout
      // these painters.
      for (double s : {-1.0, 1.0}) {
        ellipse(cr, cx + s * r * 1.05, cy + r * 0.35, r * 0.32, r * 0.5);
        fillOutline(cr, who.hair);
        // The band comes after the tail, so it lies on top where the tail meets the head.
        ellipse(cr, cx + s * r * 0.92, cy - r * 0.1, r * 0.12, r * 0.12);
        fillOutline(cr, {0.95, 0.3, 0.5});
      }
      break;
    case Hair::Ponytail:
      // The tail hangs on the right side only; its root lies within the face's circle, which is
      // painted later and covers it.
      cairo_move_to(cr, cx + r * 0.6, cy - r * 0.7);
      cairo_curve_to(cr, cx + r * 1.4, cy - r * 0.6, cx + r * 1.25, cy + r * 0.6, cx + r * 0.95, cy + r * 1.0);
      cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.4, cx + r * 0.8, cy - r * 0.2, cx + r * 0.5, cy - r * 0.4);
      cairo_close_path(cr);
      fillOutline(cr, who.hair);
      break;
    case Hair::Buns:
      for (double s : {-1.0, 1.0}) {
        // Centre and radius both use 0.36 r, so the bun's upper edge just touches top.
        cairo_arc(cr, cx + s * r * 0.62, top + r * 0.36, r * 0.36, 0, kTau);
        fillOutline(cr, who.hair);
      }
      break;
    case Hair::Bun:
      cairo_arc(cr, cx, top + r * 0.4, r * 0.4, 0, kTau);
      fillOutline(cr, who.hair);
      break;
    default:
      break;
  }
}

// Hair over the top of the face, up to `top`: a cap with a fringe.
void frontHair(cairo_t* cr, const Person& who, double cx, double cy, double r, double top) {
  // The cap reaches up to top but is never lower than 1.06 r. With r 50, cy 80 and top 6, that is
  // the larger of 53 and 74, so 74.
  const double ry = std::max(r * 1.06, cy - top);
  if (who.style == Hair::Curly) {
    // Each curl has radius 0.3 r, so its centre sits that much lower for the highest curl to end
    // at ry.
    const double ringY = ry - r * 0.3;
    for (int i = 0; i <= 8; ++i) {
      // Nine curls go from the left side over the top to the right. Angles from pi to 2 pi point
      // upwards, as y grows downwards in cairo.
      double a = M_PI + i * M_PI / 8;
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + std::cos(a) * r * 0.98, cy + std::sin(a) * ringY, r * 0.3, 0, kTau);
    }
    fillOutline(cr, who.hair, 2);
    // This fill has no outline: it hides the curls' lines that run across the inside of the hair.
    // Closing the arc draws its straight lower edge over the forehead.
    cairo_arc(cr, cx, cy - r * 0.35, r * 0.78, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    rgb(cr, who.hair);
    cairo_fill(cr);
    return;
  }
  // The cap of hair down to the temples, the fringe's edge in scallops.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r * 1.06, ry);
  // Slightly more than half a turn, so both ends lie a little below the face's centre. The path
  // survives the restore, and the fringe continues it from the right end.
  cairo_arc(cr, 0, 0, 1, M_PI * 0.97, M_PI * 2.03);
  cairo_restore(cr);
  double edge = cy - r * 0.45;
  int scallops = who.style == Hair::Short ? 5 : 4;
  // The fringe runs from 1.03 r right of the middle to 1.03 r left. Four scallops are thus 0.515 r
  // wide each, five are 0.412 r.
  double step = 2.06 * r / scallops;
  cairo_line_to(cr, cx + r * 1.03, edge + r * 0.25);
  for (int i = 0; i < scallops; ++i) {
    double x0 = cx + r * 1.03 - i * step;
    // Goes from right to left. Even scallops end 0.08 r higher than odd ones, which makes the edge
    // uneven.
    cairo_curve_to(cr, x0 - step * 0.2, edge + r * 0.05, x0 - step * 0.8, edge, x0 - step, edge - r * 0.08 + (i % 2) * r * 0.08);
  }
  cairo_close_path(cr);
  fillOutline(cr, who.hair);
  // A shine on the hair.
  cairo_arc(cr, cx - r * 0.25, cy - ry * 0.72, r * 0.22, M_PI * 1.1, M_PI * 1.6);
  line(cr, mix(who.hair, kWhite, 0.45), 4);
}

}  // namespace

// The returned painter holds copies of who and the measures, so it can run after the caller's
// values are gone. Later shapes cover earlier ones, so the order is back hair, neck, ears, face,
// its features, then front hair.
Painter head(const Person& who, double crown, double face, double faceUp) {
  return [=](cairo_t* cr, double w, double h) {
    // faceUp is how far the face's centre lies above crown: with crown 130 and faceUp 40 it is at
    // y 90.
    const double cx = w / 2, by = crown, cy = by - faceUp, r = face;
    const double top = 6;
    backHair(cr, who, cx, cy, r, top, h);
    // Neck: from inside the face down to the lower edge, where the collar is.
    roundRect(cr, cx - r * 0.28, cy + r * 0.5, r * 0.56, h - (cy + r * 0.5) + 4, r * 0.12);
    // The neck's shape runs 4 past the lower edge, where the page's clip cuts it, so its bottom
    // outline does not show.
    fillOutline(cr, mix(who.skin, kInk, 0.12));
    for (double s : {-1.0, 1.0}) {  // ears
      ellipse(cr, cx + s * r * 0.98, cy + r * 0.15, r * 0.17, r * 0.22);
      fillOutline(cr, who.skin);
    }
    cairo_arc(cr, cx, cy, r, 0, kTau);
    fillOutline(cr, who.skin, 3);
    for (double s : {-1.0, 1.0}) {  // cheeks
      ellipse(cr, cx + s * r * 0.58, cy + r * 0.42, r * 0.17, r * 0.11);
      cairo_set_source_rgba(cr, kCheek.r, kCheek.g, kCheek.b, 0.55);
      cairo_fill(cr);
    }
    // A nose: a small soft arc.
    cairo_arc(cr, cx, cy + r * 0.2, r * 0.08, M_PI * 0.15, M_PI * 0.85);
    line(cr, mix(who.skin, kInk, 0.35), 3);
    frontHair(cr, who, cx, cy, r, top);
  };
}

// dx and dy give the direction of the look: positive dx is right and positive dy is up. They
// matter only when the lids are neither shut nor smiling.
Painter eyes(const Person& who, double dx, double dy, Lids lids) {
  return [=](cairo_t* cr, double w, double h) {
    // In a picture 100 wide, the eyes are centred at 24 and 76 and reach 15 to each side.
    const double rx = w * 0.15, ry = h * 0.42;
    for (double s : {-1.0, 1.0}) {
      const double ex = w / 2 + s * w * 0.26, ey = h / 2;
      if (lids == Lids::Shut) {
        cairo_move_to(cr, ex - rx, ey);
        // The control points lie below the ends, so a shut lid sags; the smiling one below arches
        // up instead.
        cairo_curve_to(cr, ex - rx * 0.4, ey + ry * 0.5, ex + rx * 0.4, ey + ry * 0.5, ex + rx, ey);
        line(cr, kInk, 4);
        continue;
      }
      if (lids == Lids::Smiling) {
        cairo_move_to(cr, ex - rx, ey + ry * 0.3);
        cairo_curve_to(cr, ex - rx * 0.4, ey - ry * 0.6, ex + rx * 0.4, ey - ry * 0.6, ex + rx, ey + ry * 0.3);
        line(cr, kInk, 4);
        continue;
      }
      ellipse(cr, ex, ey, rx, ry);
      rgb(cr, kWhite);
      cairo_fill_preserve(cr);
      rgb(cr, kInk);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      // dy is subtracted because y grows downwards. For a 100 by 60 picture, rx is 15 and pr 9.3;
      // at dx 1 the iris moves 6.3, so its edge reaches 15.6, just onto the white's outline.
      const double px = ex + dx * rx * 0.42, py = ey - dy * ry * 0.38, pr = std::min(rx, ry) * 0.62;
      cairo_arc(cr, px, py, pr, 0, kTau);
      rgb(cr, who.eyes);
      cairo_fill(cr);
      cairo_arc(cr, px, py, pr * 0.55, 0, kTau);
      rgb(cr, kInk);
      cairo_fill(cr);
      // The glint is up and to the left in both eyes, not mirrored, as if from one light.
      cairo_arc(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.28, 0, kTau);
      rgb(cr, kWhite);
      cairo_fill(cr);
    }
  };
}

Painter brows(const Person& who, Mood mood) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c = mix(who.hair, kInk, 0.4);
    for (double s : {-1.0, 1.0}) {
      const double bx = w / 2 + s * w * 0.26, half = w * 0.14;
      // Outer and inner ends; a sad brow lifts its inner end, a happy one arches high.
      double outer = h * 0.55, inner = h * 0.55, lift = h * 0.25;
      if (mood == Mood::Sad) {
        // A larger y is lower, so the outer end drops and the inner one rises. With lift 0 nothing
        // arches between them.
        outer = h * 0.8;
        inner = h * 0.15;
        lift = 0;
      } else if (mood == Mood::Happy) {
        outer = inner = h * 0.6;
        lift = h * 0.55;
      }
      // The sign puts xo on the side away from the nose for both brows.
      const double xo = bx + s * half, xi = bx - s * half;
      cairo_move_to(cr, xo, outer);
      // A happy brow in a height of 20 has its ends at y 12 and its control points at 1, so the
      // curve's peak is at 3.75.
      cairo_curve_to(cr, bx + s * half * 0.4, (outer + inner) / 2 - lift, bx - s * half * 0.4,
                     (outer + inner) / 2 - lift, xi, inner);
      line(cr, c, h * 0.22);
    }
  };
}

// An open mouth ignores the mood. Otherwise happy and sad have shapes of their own, and any other
// mood gets the gentle smile.
Painter mouth(Mood mood, bool open) {
  return [=](cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    if (open) {
      ellipse(cr, cx, h / 2, w * 0.42, h * 0.42);
      fillOutline(cr, kMouth, 2);
      ellipse(cr, cx, h * 0.68, w * 0.22, h * 0.16);
      rgb(cr, {0.95, 0.45, 0.5});
      cairo_fill(cr);
      return;
    }
    if (mood == Mood::Happy) {  // a wide open smile with teeth
      cairo_move_to(cr, w * 0.06, h * 0.12);
      // The control points lie below the picture, but the curve goes only to about 0.89 h, so the
      // clip does not cut the lip.
      cairo_curve_to(cr, w * 0.2, h * 1.15, w * 0.8, h * 1.15, w * 0.94, h * 0.12);
      cairo_close_path(cr);
      fillOutline(cr, kMouth, 2);
      cairo_rectangle(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.18);
      rgb(cr, kWhite);
      cairo_fill(cr);
      ellipse(cr, cx, h * 0.72, w * 0.2, h * 0.14);
      rgb(cr, {0.95, 0.45, 0.5});
      cairo_fill(cr);
      return;
    }
    if (mood == Mood::Sad) {  // a frown
      cairo_move_to(cr, w * 0.1, h * 0.85);
      // The ends are low and the control points high, which bends the line into a frown; the
      // gentle smile swaps the two.
      cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.7, h * 0.05, w * 0.9, h * 0.85);
      line(cr, kMouth, h * 0.24);
      return;
    }
    cairo_move_to(cr, w * 0.1, h * 0.25);  // a gentle smile
    cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.7, h * 0.95, w * 0.9, h * 0.25);
    line(cr, kMouth, h * 0.3);
  };
}

// With dress set, trousers colours the belt instead of the shorts.
Painter torso(Rgb clothes, Rgb trousers, Rgb skin, bool dress) {
  return [=](cairo_t* cr, double w, double h) {
    if (dress) {  // a bodice flaring into a skirt, dots and a bow
      cairo_move_to(cr, w * 0.12, h * 0.1);
      cairo_curve_to(cr, w * 0.25, 0, w * 0.75, 0, w * 0.88, h * 0.1);
      cairo_line_to(cr, w * 0.8, h * 0.45);
      cairo_curve_to(cr, w * 0.95, h * 0.7, w, h * 0.9, w * 0.98, h - 3);
      cairo_curve_to(cr, w * 0.6, h + 2, w * 0.4, h + 2, w * 0.02, h - 3);
      cairo_curve_to(cr, 0, h * 0.9, w * 0.05, h * 0.7, w * 0.2, h * 0.45);
      cairo_close_path(cr);
      fillOutline(cr, clothes, 3);
      for (int i = 0; i < 9; ++i) {
        // Three rows of three dots, the middle row shifted right by 0.12 w. Dot 4 is in column 1
        // of row 1, at 0.62 w and 0.68 h.
        cairo_arc(cr, w * (0.22 + 0.28 * (i % 3)) + (i / 3 % 2) * w * 0.12, h * (0.55 + 0.13 * (i / 3)), w * 0.04, 0, kTau);
        rgb(cr, mix(clothes, kWhite, 0.6));
        cairo_fill(cr);
      }
      cairo_rectangle(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.06);
      rgb(cr, trousers);
      cairo_fill(cr);
    } else {  // a T-shirt over shorts
      // The shorts start at 0.72 h and the shirt, painted after them, ends at 0.78 h, so no gap
      // shows at the waist.
      roundRect(cr, w * 0.14, h * 0.72, w * 0.72, h * 0.28, w * 0.1);
      fillOutline(cr, trousers, 3);
      roundRect(cr, w * 0.1, h * 0.02, w * 0.8, h * 0.76, w * 0.22);
      fillOutline(cr, clothes, 3);
      cairo_arc(cr, w * 0.5, h * 0.4, w * 0.16, 0, kTau);  // a star-ish badge
      rgb(cr, mix(clothes, kWhite, 0.55));
      cairo_fill(cr);
    }
    // The collar, where the neck comes in.
    cairo_arc(cr, w / 2, h * 0.02, w * 0.2, 0, M_PI);
    // The half disc below the collar line uses the same blend as the neck in head, so the two
    // pieces match where they meet.
    fillOutline(cr, mix(skin, kInk, 0.12), 2);
    // The stroke above used up the path, so the arc is built again for the collar's edge.
    cairo_arc(cr, w / 2, h * 0.02, w * 0.2, 0, M_PI);
    line(cr, mix(clothes, kWhite, 0.5), 5);
  };
}

// The limb lies along the width, with round ends of radius h / 2. A band above 0 colours that many
// pixels at its left end; 0 leaves it plain.
Painter limb(Rgb colour, double band, Rgb bandColour) {
  return [=](cairo_t* cr, double w, double h) {
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2);
    fillOutline(cr, colour);
    if (band > 0) {
      cairo_save(cr);
      // Clipping to the limb's own shape makes the band follow the rounded end.
      roundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2);
      cairo_clip(cr);
      cairo_rectangle(cr, 0, 0, band, h);
      rgb(cr, bandColour);
      cairo_fill(cr);
      cairo_restore(cr);
      // The band has painted over part of the outline, so it is drawn again once the clip is gone.
      roundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2);
      rgb(cr, colour, 0.55);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  };
}

Painter hand(Rgb skin) {
  return [=](cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
    fillOutline(cr, skin);
    ellipse(cr, w * 0.22, h * 0.35, w * 0.16, h * 0.12);  // a thumb
    fillOutline(cr, skin, 2);
  };
}

// Drawn with the toe to the left; the mirror turns it for the other foot, so one set of points
// serves both.
Painter shoe(Rgb colour, bool toeLeft) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    gendraw::mirrorIf(cr, !toeLeft, w);
    cairo_move_to(cr, w * 0.96, h * 0.2);
    cairo_line_to(cr, w * 0.96, h * 0.9);
    cairo_line_to(cr, w * 0.08, h * 0.9);
    cairo_curve_to(cr, 0, h * 0.9, 0, h * 0.35, w * 0.25, h * 0.3);
    cairo_curve_to(cr, w * 0.45, h * 0.25, w * 0.5, h * 0.05, w * 0.7, h * 0.05);
    cairo_close_path(cr);
    fillOutline(cr, colour);
    cairo_rectangle(cr, w * 0.04, h * 0.78, w * 0.92, h * 0.14);
    rgb(cr, kWhite, 0.92);
    cairo_fill(cr);
    cairo_restore(cr);
  };
}

Painter ball() {
  return [](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    const Rgb bands[] = {{0.95, 0.25, 0.25}, {1, 1, 1}, {0.2, 0.5, 0.95}, {1, 0.85, 0.2}, {1, 1, 1}, {0.3, 0.8, 0.4}};
    for (int i = 0; i < 6; ++i) {
      // Starting at the centre makes each arc a closed slice of 60 degrees; six of them fill the
      // ball.
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, i * kTau / 6, (i + 1) * kTau / 6);
      cairo_close_path(cr);
      rgb(cr, bands[i]);
      cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, kTau);
    rgb(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.18, 0, kTau);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
  };
}

// Sea water round a sitting child's waist, in the beach picture's colours:
// opaque in the middle (it hides her legs), fading out to the sides and below
// so the patch melts into the drawn sea, with foam on its crest.
Painter sea() {
  return [](cairo_t* cr, double w, double h) {
    const double crest = h * 0.22;
    // Everything up to the pop goes to a layer of its own, so that water, foam and ripples fade
    // together under a single mask.
    cairo_push_group(cr);
    cairo_move_to(cr, 0, crest);
    for (int i = 0; i < 6; ++i)
      cairo_curve_to(cr, w * (i + 0.25) / 6, crest - h * 0.08, w * (i + 0.75) / 6, crest + h * 0.08,
                     w * (i + 1) / 6, crest);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.18, 0.59, 0.86);  // the beach picture's sea at her height
    cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.68, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 6; ++i) {  // foam on the crests
      cairo_move_to(cr, w * (i + 0.1) / 6, crest - h * 0.02);
      cairo_curve_to(cr, w * (i + 0.3) / 6, crest - h * 0.09, w * (i + 0.5) / 6, crest - h * 0.07,
                     w * (i + 0.65) / 6, crest + h * 0.01);
      line(cr, kWhite, std::max(2.0, h * 0.02));
    }
    for (int k = 1; k <= 2; ++k) {  // ripples spreading from her waist
      cairo_save(cr);
      cairo_translate(cr, w / 2, crest + h * 0.05);
      // The first ripple is 0.30 w by 0.085 h in half sizes, the second 0.42 w by 0.12 h and half
      // as strong.
      cairo_scale(cr, w * (0.18 + 0.12 * k), h * (0.05 + 0.035 * k));
      cairo_arc(cr, 0, 0, 1, 0.1 * M_PI, 0.9 * M_PI);
      // The scale ends before the stroke, or the line would be thicker sideways than down.
      cairo_restore(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.55 / k);
      cairo_set_line_width(cr, std::max(2.0, h * 0.015));
      cairo_stroke(cr);
    }
    // The layer becomes the source before the scale below, because cairo ties a source to the
    // coordinates in force when it is set.
    cairo_pop_group_to_source(cr);
    cairo_save(cr);  // the soft edge: an ellipse of full water fading out
    cairo_translate(cr, w / 2, crest);
    // The fade's unit circle now reaches the sides and the lower edge. The top is only 0.22 /
    // 0.78, about 0.28, from the centre, so the foam in the middle keeps its full strength.
    cairo_scale(cr, w / 2, h - crest);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    // Opaque up to 0.7 of the way out, then fading to nothing at the rim. Beyond it the last stop
    // goes on, so the corners stay clear.
    cairo_pattern_add_color_stop_rgba(fade, 0.7, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
  };
}

// Nothing: a piece kept for its name that the look hides (legs under water).
Painter nothing() {
  // A painter that draws nothing still counts as set in drawPage, so the region stays transparent.
  // An empty Painter would get the labelled box instead.
  return [](cairo_t*, double, double) {};
}

Painter towel(Rgb colour) {
  return [=](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 6);
    fillOutline(cr, colour);
    // Odd eighths only: in a towel 80 wide the white stripes start at 10, 30, 50 and 70.
    for (int i = 1; i < 8; i += 2) {
      cairo_rectangle(cr, w * i / 8.0, 3, w / 8.0, h - 6);
      rgb(cr, kWhite, 0.95);
      cairo_fill(cr);
    }
  };
}

Painter uniformDress(Rgb colour, bool back) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.25, 2);
    cairo_line_to(cr, w * 0.75, 2);
    cairo_curve_to(cr, w * 0.85, h * 0.3, w * 0.9, h * 0.7, w - 2, h - 2);
    cairo_line_to(cr, 2, h - 2);
    cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.15, h * 0.3, w * 0.25, 2);
    cairo_close_path(cr);
    // The back view has a different shade and no buttons, but the same outline as the front.
    fillOutline(cr, back ? mix(colour, kInk, 0.25) : colour, 3);
    if (!back) {
      for (int i = 0; i < 3; ++i) {  // buttons
        cairo_arc(cr, w / 2, h * (0.12 + 0.12 * i), 4, 0, kTau);
        rgb(cr, kWhite);
        cairo_fill(cr);
      }
    }
  };
}

Painter apron(bool back) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c{0.97, 0.97, 0.93};
    roundRect(cr, w * 0.2, 2, w * 0.6, h * 0.3, 8);
    fillOutline(cr, back ? mix(c, kInk, 0.15) : c);
    // The skirt starts at 0.28 h, above the bib's lower edge, and covers the join.
    roundRect(cr, 3, h * 0.28, w - 6, h * 0.7, 14);
    fillOutline(cr, back ? mix(c, kInk, 0.15) : c);
    if (!back) {  // a pocket and lace
      roundRect(cr, w * 0.3, h * 0.55, w * 0.4, h * 0.2, 6);
      fillOutline(cr, {0.85, 0.9, 1.0}, 2);
    }
  };
}

Painter legs(Rgb tights) {
  return [=](cairo_t* cr, double w, double h) {
    for (double s : {-1.0, 1.0}) {
      // At width 100 the legs span 6 to 46 and 54 to 94, leaving a gap of 8.
      roundRect(cr, w / 2 + s * w * 0.24 - w * 0.2, 2, w * 0.4, h - 4, w * 0.2);
      fillOutline(cr, tights);
    }
  };
}

// Unlike limb, this arm runs down the height with the hand at the bottom. The sleeve comes last to
// cover the upper arm; a share of 0 leaves it bare.
Painter sleeveArm(Rgb sleeve, Rgb skin, double sleeveShare) {
  return [=](cairo_t* cr, double w, double h) {
    roundRect(cr, w * 0.12, 2, w * 0.76, h - 4, w * 0.38);
    fillOutline(cr, skin);
    ellipse(cr, w / 2, h - w * 0.45, w * 0.45, w * 0.42);  // the hand
    fillOutline(cr, skin);
    if (sleeveShare > 0) {
      roundRect(cr, 2, 2, w - 4, h * sleeveShare, w * 0.45);
      fillOutline(cr, sleeve);
    }
  };
}

Painter sunRays(bool second) {
  return [=](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    for (int i = 0; i < 8; ++i) {
      // Rays are 45 degrees apart; the second set is turned by half of that, so it points between
      // the rays of the first.
      double a = i * kTau / 8 + (second ? kTau / 16 : 0);
      cairo_move_to(cr, cx + std::cos(a - 0.2) * r * 0.5, cy + std::sin(a - 0.2) * r * 0.5);
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
      cairo_line_to(cr, cx + std::cos(a + 0.2) * r * 0.5, cy + std::sin(a + 0.2) * r * 0.5);
      cairo_close_path(cr);
    }
    fillOutline(cr, second ? Rgb{1.0, 0.62, 0.12} : Rgb{1.0, 0.8, 0.2}, 2);
  };
}

Painter sunDisc() {
  return [](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 3;
    // The inner circle is off centre, which puts the brightest spot up and to the left.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.4, h * 0.4, r * 0.1, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.98, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.8, 0.15);
    cairo_arc(cr, w / 2, h / 2, r, 0, kTau);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so this one can be dropped before the
    // stroke.
    cairo_pattern_destroy(p);
    rgb(cr, {0.9, 0.55, 0.1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

Painter sunFace() {
  return [](cairo_t* cr, double w, double h) {
    for (double s : {-1.0, 1.0}) {
      ellipse(cr, w / 2 + s * w * 0.22, h * 0.3, w * 0.06, h * 0.14);
      rgb(cr, kInk);
      cairo_fill(cr);
      ellipse(cr, w / 2 + s * w * 0.36, h * 0.62, w * 0.08, h * 0.08);
      cairo_set_source_rgba(cr, kCheek.r, kCheek.g, kCheek.b, 0.7);
      cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.3, h * 0.6);
    cairo_curve_to(cr, w * 0.4, h * 0.92, w * 0.6, h * 0.92, w * 0.7, h * 0.6);
    line(cr, kMouth, 4);
  };
}

Painter wing(Rgb colour, bool left) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // All points are for a left wing; the right one is the same drawing mirrored, so a pair
    // matches.
    gendraw::mirrorIf(cr, !left, w);
    // The body is to the right of a left wing: an upper and a lower lobe.
    ellipse(cr, w * 0.48, h * 0.32, w * 0.46, h * 0.3);
    fillOutline(cr, colour, 2.5);
    ellipse(cr, w * 0.6, h * 0.72, w * 0.34, h * 0.25);
    fillOutline(cr, mix(colour, kWhite, 0.25), 2.5);
    ellipse(cr, w * 0.38, h * 0.3, w * 0.14, h * 0.1);
    rgb(cr, kWhite, 0.95);
    cairo_fill(cr);
    ellipse(cr, w * 0.58, h * 0.74, w * 0.1, h * 0.07);
    rgb(cr, mix(colour, kInk, 0.5));
    cairo_fill(cr);
    cairo_restore(cr);
  };
}

Painter butterflyBody() {
  return [](cairo_t* cr, double w, double h) {
    for (double s : {-1.0, 1.0}) {  // antennae
      // The antennae start at the head's centre and are drawn first, so the head hides their
      // roots.
      cairo_move_to(cr, w / 2, h * 0.2);
      cairo_curve_to(cr, w / 2 + s * w * 0.1, h * 0.08, w / 2 + s * w * 0.3, h * 0.04, w / 2 + s * w * 0.4, h * 0.03);
      line(cr, kInk, 1.5);
    }
    ellipse(cr, w / 2, h * 0.58, w * 0.22, h * 0.38);
    fillOutline(cr, {0.3, 0.22, 0.2}, 1.5);
    cairo_arc(cr, w / 2, h * 0.2, w * 0.2, 0, kTau);
    fillOutline(cr, {0.3, 0.22, 0.2}, 1.5);
  };
}

}  // namespace skelgen::paint
