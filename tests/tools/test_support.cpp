/*
 * Loads the game's manifest once for all tests that ask for it, and reads asset files directly so
 * that tests can check them. The PNG size comes from the header bytes alone, while the pixels go
 * through libpng; the MP3 length comes from walking the frame headers over the whole file. Bad
 * input is reported through the return value, false or -1.
 */
#include "test_support.h"

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace packtest {

const packgen::Manifest& gameManifest() {
  static const packgen::Manifest manifest = [] {
    packgen::Manifest m;
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(BV_MANIFEST_DIR))
      if (f.path().extension() == ".txt") files.push_back(f.path().string());
    // Directory order is unspecified; sorting makes the files load in the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) packgen::loadManifestFile(f, m);
    // Runs once all files are in, so it sees the complete manifest.
    packgen::checkFamilies(m);
    return m;
  }();
  return manifest;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool pngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width at 16 and
  // height at 20.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, head) || std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") return false;
  auto be32 = [&](int o) { return head[o] << 24 | head[o + 1] << 16 | head[o + 2] << 8 | head[o + 3]; };
  width = be32(16);
  height = be32(20);
  return true;
}

bool readPng(const std::string& path, Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE depends on the format, so that must be set first.
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

double mp3Seconds(const std::string& path) {
  const std::string d = readFile(path);
  auto u = [&](std::size_t i) { return static_cast<unsigned char>(d[i]); };
  std::size_t p = 0;
  // The tag size has 7 bits per byte: 0, 0, 2, 1 gives 257, so frames start at 267.
  if (d.size() > 10 && d.compare(0, 3, "ID3") == 0)
    p = 10 + ((u(6) & 127) << 21 | (u(7) & 127) << 14 | (u(8) & 127) << 7 | (u(9) & 127));
  static const int kbps1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kbps2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int rates[3] = {44100, 48000, 32000};
  double seconds = 0;
  int frames = 0;
  while (p + 4 <= d.size()) {
    if (d.size() - p == 128 && d.compare(p, 3, "TAG") == 0) break;  // trailing tag
    if (u(p) != 0xff || (u(p + 1) & 0xe0) != 0xe0) return -1;
    int version = (u(p + 1) >> 3) & 3;  // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
    int layer = (u(p + 1) >> 1) & 3;    // 1 = layer III
    int bitrate = (u(p + 2) >> 4) & 15, rateIndex = (u(p + 2) >> 2) & 3, pad = (u(p + 2) >> 1) & 1;
    if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rateIndex == 3) return -1;
    int rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    int kbps = version == 3 ? kbps1[bitrate] : kbps2[bitrate];
    int samples = version == 3 ? 1152 : 576;
    // For MPEG 1 at 128 kbps and 44100 Hz: 144 * 128000 / 44100 = 417, plus the padding byte.
    std::size_t size = static_cast<std::size_t>(samples / 8 * kbps * 1000 / rate + pad);
    // When find fails, npos is beyond p + 64, so the test is false.
    bool info = frames == 0 && (d.find("Info", p) < p + 64 || d.find("Xing", p) < p + 64);
    if (!info) seconds += static_cast<double>(samples) / rate;
    ++frames;
    p += size;
  }
  // A last frame cut short leaves p past the end and is refused here.
  if (p != d.size() && !(d.size() - p == 128)) return -1;
  return frames > 1 ? seconds : -1;
}

}  // namespace packtest
