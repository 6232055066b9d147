#pragma once
// Shared helpers of the picture tests: a temporary directory, PNG files written
// with our own encoder, log capture and pixel access.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "core/trace.h"
#include "gfx/image.h"
#include "gfx/sdl_render_context.h"
#include "gfx/texture_cache.h"
#include "store/files.h"

namespace gfxtest {

struct Px {
  uint8_t r, g, b, a;
  bool operator==(const Px&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Px& p) {
  return o << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// A picture of w x h, row 0 at the top, from a function of (x, y).
template <class F>
std::vector<uint8_t> picture(int w, int h, F f) {
  std::vector<uint8_t> px(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Px p = f(x, y);
      std::size_t i = (std::size_t(y) * w + x) * 4;
      px[i] = p.r; px[i + 1] = p.g; px[i + 2] = p.b; px[i + 3] = p.a;
    }
  return px;
}

inline Px at(const uint8_t* rgba, int w, int x, int y) {
  const uint8_t* p = rgba + (std::size_t(y) * w + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Both renderers, for tests that run on each, named "OpenGL" and "Software".
inline auto bothRenderers() {
  return ::testing::Values(tide::RendererKind::OpenGL, tide::RendererKind::Software);
}
inline std::string rendererName(const ::testing::TestParamInfo<tide::RendererKind>& info) {
  return info.param == tide::RendererKind::OpenGL ? "OpenGL" : "Software";
}

// A test with a fresh temporary asset directory on the search path, log lines
// captured and the cache emptied afterwards.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tide::Director::reset();
    tide::setLogToStderr(false);
    tide::resetFailures();
    dir_ = std::filesystem::temp_directory_path() /
           ("tide_gfx_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    tide::Files::get().setSearchPaths({dir_.string() + "/"});
    tide::Files::get().setWritablePath(dir_.string() + "/out/");
    sink_ = tide::Trace::get().addSink([this](const std::string& l) { lines_.push_back(l); });
  }
  void TearDown() override {
    tide::Trace::get().removeSink(sink_);
    tide::TextureCache::get().removeAllTextures();
    tide::Director::reset();
    tide::Files::get().reset();
    std::filesystem::remove_all(dir_);
    tide::setLogToStderr(true);
  }
  // Writes a PNG named `name` into the asset directory.
  void addPicture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    writeFile(path(name), tide::encodePNG(rgba.data(), w, h, true));
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  bool logged(const std::string& text) const {
    for (const auto& l : lines_)
      if (l.find("\"ev\":\"log\"") != std::string::npos && l.find(text) != std::string::npos)
        return true;
    return false;
  }

  // Trace records of one kind, as text.
  std::vector<std::string> records(const std::string& ev) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }

  std::filesystem::path dir_;
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace gfxtest
