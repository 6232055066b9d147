// The mutable texture: pixel access at the edges of the content size, the
// packing of every pixel format, the upload, copies and the disabled restore.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/log.h"
#include "driver/headless_driver.h"
#include "toolkit/texture2d_mutable.h"

using namespace tide;

namespace {

// A texture of the format over a malloc'ed buffer of zeros.
Texture2DMutable* make(PixelFormat f, unsigned w, unsigned h, Size content) {
  void* buffer = std::calloc(std::size_t(w) * h, std::size_t(bytesPerPixel(f)));
  auto* t = new Texture2DMutable();
  EXPECT_TRUE(t->initWithData(buffer, f, w, h, content));
  return t;
}

struct Released {
  Texture2DMutable* t;
  ~Released() { t->release(); }
  Texture2DMutable* operator->() { return t; }
};

constexpr Color4B kClear{0, 0, 0, 0};

TEST(Texture2DMutable, PixelAccessStopsAtTheContentSize) {
  // Pixel width 8 > content width 5: columns 5..7 live in the buffer but are never reachable.
  Released t{make(PixelFormat::RGBA8888, 8, 4, {5, 4})};
  const Color4B red{255, 0, 0, 255};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {{{4.5f, 0}, true},   {{4.99f, 3.99f}, true}, {{0, 0}, true},
                        {{5, 0}, false},     {{-0.5f, 0}, false},    {{0, -0.5f}, false},
                        {{0, 4}, false},     {{6, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(t->setPixelAt(c.p, red), c.inside);
    EXPECT_EQ(t->pixelAt(c.p), c.inside ? red : kClear);
  }
  // (4.5, 0) truncates to the last pixel of the first row.
  const auto* px = static_cast<const uint8_t*>(t->getTexData());
  EXPECT_EQ(px[4 * 4], 255);
  for (int x = 5; x < 8; ++x) EXPECT_EQ(px[x * 4], 0) << "column " << x;

  Texture2DMutable empty;
  EXPECT_EQ(empty.pixelAt({0, 0}), kClear);
  EXPECT_FALSE(empty.setPixelAt({0, 0}, red));
  EXPECT_EQ(empty.getBytesPerPixel(), 0u);
}

TEST(Texture2DMutable, EveryPackedFormatReadsBackWhatItKeeps) {
  struct Case {
    PixelFormat format;
    Color4B written, read;
    unsigned bytes;
  };
  const Case cases[] = {
      {PixelFormat::RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}, 4},
      {PixelFormat::RGB565, {0xFF, 0xFF, 0xFF, 7}, {0xF8, 0xFC, 0xF8, 255}, 2},
      {PixelFormat::RGB565, {0x37, 0x37, 0x37, 0}, {0x30, 0x34, 0x30, 255}, 2},
      {PixelFormat::RGBA4444, {0x37, 0xFF, 0x00, 0x9A}, {0x33, 0xFF, 0x00, 0x99}, 2},
      {PixelFormat::RGB5A1, {0xFF, 0x37, 0x08, 1}, {0xF8, 0x30, 0x08, 255}, 2},
      {PixelFormat::RGB5A1, {0xFF, 0x37, 0x08, 0}, {0xF8, 0x30, 0x08, 0}, 2},
      {PixelFormat::A8, {10, 20, 30, 0x42}, {255, 255, 255, 0x42}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pixelFormatName(c.format));
    Released t{make(c.format, 2, 2, {2, 2})};
    EXPECT_EQ(t->getBytesPerPixel(), c.bytes);
    EXPECT_TRUE(t->setPixelAt({1, 1}, c.written));
    EXPECT_EQ(t->pixelAt({1, 1}), c.read);
    EXPECT_NE(t->pixelAt({0, 1}), c.read) << "only the one element changed";
  }
}

TEST(Texture2DMutable, WritesMarkItDirtyAndTheUploadShowsThem) {
  Released t{make(PixelFormat::RGBA8888, 4, 4, {4, 4})};
  EXPECT_FALSE(t->isDirty());
  const Color4B blue{0, 0, 255, 255};
  ASSERT_TRUE(t->setPixelAt({2, 1}, blue));
  EXPECT_FALSE(t->setPixelAt({9, 9}, blue));
  EXPECT_TRUE(t->isDirty()) << "a refused write keeps the mark";
  // The engine's picture changes only with the upload.
  const std::size_t at = (1 * 4 + 2) * 4;
  EXPECT_EQ(t->pixels()[at + 2], 0);
  const uint64_t before = t->revision();
  t->apply();
  EXPECT_EQ(t->pixels()[at + 2], 255);
  EXPECT_GT(t->revision(), before);
  EXPECT_FALSE(t->isDirty());
}

TEST(Texture2DMutable, TheUploadKeepsTheOpacityFlagTrue) {
  // The renderer draws an opaque texture without blending, so a stale flag would
  // paint cleared pixels black or keep blending a texture that became solid.
  Released t{make(PixelFormat::RGBA8888, 2, 2, {2, 2})};
  t->fill({10, 20, 30, 255});
  t->apply();
  EXPECT_TRUE(t->isOpaque());
  ASSERT_TRUE(t->setPixelAt({1, 0}, kClear));
  t->apply();
  EXPECT_FALSE(t->isOpaque()) << "a cleared pixel after an opaque upload";
  ASSERT_TRUE(t->setPixelAt({1, 0}, {1, 2, 3, 255}));
  t->apply();
  EXPECT_TRUE(t->isOpaque()) << "every pixel solid again";
  // Bytes written straight into the buffer count too.
  static_cast<uint8_t*>(t->getTexData())[3] = 0;
  t->apply();
  EXPECT_FALSE(t->isOpaque()) << "a pixel cleared through the buffer";
}

TEST(Texture2DMutable, FillAndCopyCoverTheReceivingTexture) {
  Released src{make(PixelFormat::RGBA8888, 20, 2, {20, 2})};
  for (int x = 0; x < 20; ++x) src->setPixelAt({float(x), 0}, Color4B{uint8_t(x + 1), 0, 0, 255});
  Released dst{make(PixelFormat::RGBA8888, 20, 2, {20, 2})};
  dst->fill(Color4B{0, 9, 0, 255});
  EXPECT_EQ(dst->pixelAt({19, 1}), (Color4B{0, 9, 0, 255}));
  dst->copy(src.t, {10, 0});
  for (int x = 0; x < 10; ++x) EXPECT_EQ(dst->pixelAt({float(x), 0}), (Color4B{0, 9, 0, 255})) << x;
  // Destination column 10 + k takes source column k; source columns 10..19 fall outside.
  for (int x = 10; x < 20; ++x) EXPECT_EQ(dst->pixelAt({float(x), 0}).r, x - 10 + 1) << x;
  EXPECT_EQ(dst->pixelAt({12, 1}), (Color4B{0, 0, 0, 0})) << "source row 1 is transparent black";
}

TEST(Texture2DMutable, CopiesAreIndependent) {
  Released a{make(PixelFormat::RGBA4444, 3, 3, {3, 3})};
  a->setPixelAt({1, 1}, Color4B{0x77, 0x77, 0x77, 0xFF});
  Released b{a->copy()};
  EXPECT_EQ(b->pixelAt({1, 1}), a->pixelAt({1, 1}));
  EXPECT_EQ(b->getPixelFormat(), PixelFormat::RGBA4444);
  b->setPixelAt({1, 1}, Color4B{0, 0, 0, 0});
  a->setPixelAt({0, 0}, Color4B{0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(a->pixelAt({1, 1}), (Color4B{0x77, 0x77, 0x77, 0xFF}));
  EXPECT_EQ(b->pixelAt({0, 0}), (Color4B{0, 0, 0, 0}));

  Texture2D* plain = a->copyMutable(false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<Texture2DMutable*>(plain), nullptr);
  EXPECT_EQ(plain->pixels()[(1 * 3 + 1) * 4], 0x77);
  plain->release();
}

TEST(Texture2DMutable, FailuresAndTheDisabledRestore) {
  TraceLog trace;
  setLogToStderr(false);
  auto* t = new Texture2DMutable();
  EXPECT_FALSE(t->initWithData(nullptr, PixelFormat::RGBA8888, 4, 4, {4, 4}));
  void* unsupported = std::calloc(16, 3);
  EXPECT_FALSE(t->initWithData(unsupported, PixelFormat::RGB888, 4, 4, {4, 4}))
      << "a format without packing cannot be made";
  std::free(unsupported);  // not adopted: still the caller's
  EXPECT_EQ(t->getTexData(), nullptr);
  t->apply();  // without a buffer: nothing

  void* buffer = std::calloc(4 * 4, 4);
  ASSERT_TRUE(t->initWithData(buffer, PixelFormat::RGBA8888, 4, 4, {4, 4}));
  t->setPixelAt({0, 0}, Color4B{5, 5, 5, 5});
  trace.clear();
  t->restore();
  EXPECT_EQ(t->pixelAt({0, 0}), (Color4B{5, 5, 5, 5}));
  EXPECT_EQ(trace.count("log"), 2u);
  EXPECT_NE(trace.lines().front().find("restore of the mutable texture was disabled by the user"),
            std::string::npos);

  // A buffer handed over replaces (and frees) the old one.
  void* other = t->keepData(t->getTexData(), 4 * 4 * 4);
  static_cast<uint8_t*>(other)[0] = 77;
  t->setTexData(other);
  EXPECT_EQ(t->pixelAt({0, 0}).r, 77);
  t->release();
  setLogToStderr(true);
}

}  // namespace
