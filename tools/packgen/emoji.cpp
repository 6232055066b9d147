/*
 * Loads colour glyphs from one font file into a map shared by the whole process and hands them out
 * as cairo surfaces. loadEmoji fills the map, emojiSurface copies pixels out of it, and
 * releaseEmoji empties it. The map has no lock, so loading and releasing must not overlap with any
 * other use, while several threads may look glyphs up at once.
 */
#include "emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace packgen {

const char* const kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const kEmojiPackage = "fonts-noto-color-emoji";

namespace {

struct Glyph {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bgra;  // premultiplied, as FreeType gives it and cairo takes it
};

std::map<char32_t, Glyph>& glyphs() {
  static std::map<char32_t, Glyph> g;
  return g;
}

std::string hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

std::string loadEmoji(const std::vector<char32_t>& codePoints) {
  if (!std::filesystem::exists(kEmojiFont))
    return std::string("the emoji font ") + kEmojiFont + " is not installed (Debian package " + kEmojiPackage +
           ", listed in tools/debian-packages.txt)";
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) return "FreeType does not start";
  FT_Face face = nullptr;
  std::string err;
  if (FT_New_Face(lib, kEmojiFont, 0, &face)) {
    err = std::string("cannot read the emoji font ") + kEmojiFont;
  } else if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0)) {
    err = std::string("the emoji font ") + kEmojiFont + " has no colour bitmaps";
  } else {
    for (char32_t cp : codePoints) {
      if (glyphs().count(cp)) continue;
      const FT_UInt index = FT_Get_Char_Index(face, cp);
      // Index 0 is FreeType's answer for a character the font lacks.
      if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR)) {
        err = "the emoji font has no " + hex(cp);
        break;
      }
      // This bitmap belongs to the face and is overwritten by the next FT_Load_Glyph, so its
      // pixels are copied out below.
      const FT_Bitmap& bm = face->glyph->bitmap;
      if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) {
        err = "the emoji font's " + hex(cp) + " is not a colour bitmap";
        break;
      }
      Glyph g;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      // Rows are packed at width * 4 bytes, while FreeType's rows lie pitch bytes apart and
      // cairo's stride bytes, so both copies go row by row.
      g.bgra.resize(static_cast<std::size_t>(g.width) * g.height * 4);
      for (int y = 0; y < g.height; ++y)
        std::memcpy(&g.bgra[static_cast<std::size_t>(y) * g.width * 4], bm.buffer + y * bm.pitch,
                    static_cast<std::size_t>(g.width) * 4);
      glyphs()[cp] = std::move(g);
    }
  }
  // face is still null when the font could not be opened. It has to go before the library it
  // belongs to.
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return err;
}

void releaseEmoji() { glyphs().clear(); }

cairo_surface_t* emojiSurface(char32_t codePoint) {
  auto it = glyphs().find(codePoint);
  if (it == glyphs().end()) return nullptr;
  Glyph& g = it->second;
  // A private copy, so that threads never share a surface.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, g.width, g.height);
  // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < g.height; ++y)
    std::memcpy(data + y * stride, &g.bgra[static_cast<std::size_t>(y) * g.width * 4],
                static_cast<std::size_t>(g.width) * 4);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace packgen
