// Colour emoji from Debian's Noto Color Emoji font (fonts-noto-color-emoji),
// read through FreeType's colour-bitmap support. Every glyph the play look
// needs is loaded once, before pictures are drawn on many threads; drawing
// then only reads the loaded pixels.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace packgen {

// The font file, and its Debian package for the message when it is missing.
extern const char* const kEmojiFont;
extern const char* const kEmojiPackage;

// Loads the glyphs of the given code points; returns an error message (a
// missing font, a code point the font lacks), or an empty string.
std::string loadEmoji(const std::vector<char32_t>& codePoints);
void releaseEmoji();

// The loaded glyph as a cairo surface (premultiplied ARGB32, the caller
// destroys it), or null when it was not loaded.
cairo_surface_t* emojiSurface(char32_t codePoint);

}  // namespace packgen
