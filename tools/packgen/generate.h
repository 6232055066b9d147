// Makers of the pack's files, one call per manifest entry. Each writes the
// finished file at outPath (through the caller's temporary directory) and
// returns an error message, or an empty string.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "manifest.h"

namespace packgen {

std::string makePicture(const Entry& e, const std::string& outPath);
// A w x h picture drawn by `draw` on transparency, written as a PNG.
std::string writePicture(int w, int h, const std::string& outPath, const std::function<void(cairo_t*)>& draw);
// The line art of a colouring page (shape lineart) into w x h.
void drawColouringPage(cairo_t* cr, const Entry& e, int w, int h);
// Sets up the text machinery once, before pictures are drawn on many threads.
void prepareText();
// Frees the text machinery's caches once no picture is being drawn.
void releaseText();
// workDir is a private, empty directory for intermediate files.
std::string makeSound(const Entry& e, const std::string& outPath, const std::string& workDir);
std::string makeParticle(const Entry& e, const std::string& outPath);
std::string makeStrings(const Entry& e, const std::string& outPath);
std::string copyFont(const Entry& e, const std::string& outPath);

// Deterministic 32-bit hash of a text (FNV-1a), for colours and pitches.
unsigned hashText(const std::string& s);

}  // namespace packgen
