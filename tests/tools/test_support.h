// Shared by the pack tests: the game's manifest, and readers for the files the
// pack holds (PNG pixels, MP3 length, the property-list tree).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manifest.h"

namespace packtest {

// All files of assets/manifest/, parsed and checked.
const packgen::Manifest& gameManifest();

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, row 0 at the top
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The size from the PNG header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);
bool readPng(const std::string& path, Picture& out);

// The playing time of an MP3 file from its frames (the encoder's information
// frame left out), or a negative value when the file is not a clean MP3.
double mp3Seconds(const std::string& path);

std::string readFile(const std::string& path);

}  // namespace packtest
