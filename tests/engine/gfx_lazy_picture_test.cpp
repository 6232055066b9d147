// Pictures loaded from PNG files are checked and sized at load and decoded at
// their first use. These cases hold the lazy path to what a full decode at load
// would give: the same size at once, the same pixels later, the same verdict on
// damaged files, and a counted failure for data that only breaks when decoded.
#include <gtest/gtest.h>

#include <cstring>

#include "core/log.h"
#include "gfx/image.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "gfx_support.h"

using namespace tide;
using gfxtest::Px;

namespace {

class LazyPictureTest : public gfxtest::PictureTest {};

using Bytes = std::vector<uint8_t>;

uint32_t crc(const uint8_t* p, std::size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
void putBe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
}

// A PNG as its chunks, to be damaged and put back together.
struct Chunk {
  std::string type;
  Bytes data;
};

std::vector<Chunk> chunksOf(const Bytes& png) {
  std::vector<Chunk> out;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = be32(&png[at]);
    out.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                   Bytes(png.begin() + at + 8, png.begin() + at + 8 + len)});
    at += 12 + len;
  }
  return out;
}

// Chunks back to bytes with correct checksums, except where `badCrc` names one.
Bytes assemble(const std::vector<Chunk>& chunks, const std::string& badCrc = "") {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Chunk& c : chunks) {
    std::size_t at = out.size();
    out.resize(at + 12 + c.data.size());
    putBe32(&out[at], uint32_t(c.data.size()));
    std::memcpy(&out[at + 4], c.type.data(), 4);
    if (!c.data.empty()) std::memcpy(&out[at + 8], c.data.data(), c.data.size());
    uint32_t sum = crc(&out[at + 4], 4 + c.data.size());
    putBe32(&out[at + 8 + c.data.size()], c.type == badCrc ? sum ^ 1 : sum);
  }
  return out;
}

// 7 x 5 with varied colour and alpha, so any decoding slip shows.
Bytes sample(int w, int h, bool alpha) {
  return gfxtest::picture(w, h, [&](int x, int y) {
    return Px{uint8_t(x * 37), uint8_t(y * 51), uint8_t(x * y * 9 + 3),
              uint8_t(alpha ? (x + y) * 20 : 255)};
  });
}

TEST_F(LazyPictureTest, SizeAtOnceAndPixelsAsAnEagerDecodeAtFirstUse) {
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    const std::string name = alpha ? "Phase1_towel.png" : "Phase1_sand.png";
    const Bytes png = encodePNG(sample(7, 5, true).data(), 7, 5, alpha);
    gfxtest::writeFile(path(name), png);
    Image eager;
    ASSERT_TRUE(eager.initWithImageData(png.data(), png.size()));

    Texture2D* t = TextureCache::get().addImage(name);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->pixelsDecoded());
    EXPECT_EQ(t->getPixelsWide(), 7);
    EXPECT_EQ(t->getPixelsHigh(), 5);
    EXPECT_EQ(t->getContentSize(), Size(7, 5));
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGBA8888);
    const uint64_t revision = t->revision();

    EXPECT_EQ(t->isOpaque(), !alpha);  // needs the pixels, so it decodes
    EXPECT_TRUE(t->pixelsDecoded());
    EXPECT_EQ(t->pixels(), Bytes(eager.getData(), eager.getData() + eager.getDataLen()));
    EXPECT_EQ(t->revision(), revision);  // decoding is not a change of picture
  }
  EXPECT_EQ(failureCount(), 0);
}

TEST_F(LazyPictureTest, DamagedFilesGetTheDecodersVerdictAtLoad) {
  const Bytes good = encodePNG(sample(7, 5, true).data(), 7, 5, true);
  const std::vector<Chunk> base = chunksOf(good);
  ASSERT_EQ(base.front().type, "IHDR");
  ASSERT_EQ(base.back().type, "IEND");
  auto with = [&](auto change) {
    std::vector<Chunk> c = base;
    change(c);
    return assemble(c);
  };
  auto header = [&](int offset, uint8_t value) {
    return with([=](std::vector<Chunk>& c) { c[0].data[offset] = value; });
  };
  auto dataAt = [](const std::vector<Chunk>& c) {
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i].type == "IDAT") return i;
    return c.size();
  };
  Bytes truncatedData = good;
  truncatedData.resize(good.size() - 12 - 6);  // into the last image data chunk

  struct Case { const char* what; Bytes bytes; bool loads; };
  const Case cases[] = {
      {"whole", good, true},
      {"no end chunk", with([](std::vector<Chunk>& c) { c.pop_back(); }), true},
      {"ancillary chunk with a bad checksum",
       [&] {
         std::vector<Chunk> c = base;
         c.insert(c.begin() + 1, Chunk{"tEXt", Bytes{'a', 0, 'b'}});
         return assemble(c, "tEXt");
       }(),
       true},
      {"chunks after the image data are not read",
       [&] {
         std::vector<Chunk> c = base;
         c.insert(c.end() - 1, Chunk{"ABCD", Bytes{1, 2}});
         return assemble(c, "IEND");
       }(),
       true},
      {"a chunk after the image data claims more bytes than there are",
       [&] {
         Bytes b = good;
         putBe32(&b[b.size() - 12], 0x000D0000u);  // the end chunk's length
         return b;
       }(),
       true},
      {"signature only", Bytes(good.begin(), good.begin() + 8), false},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 20), false},
      {"cut inside the image data", truncatedData, false},
      {"header checksum", assemble(base, "IHDR"), false},
      {"image data checksum", assemble(base, "IDAT"), false},
      {"zero width", header(3, 0), false},
      {"bad bit depth", header(8, 3), false},
      {"bad colour type", header(9, 5), false},
      {"bad compression method", header(10, 1), false},
      {"bad interlace method", header(12, 2), false},
      {"no image data",
       with([&](std::vector<Chunk>& c) { c.erase(c.begin() + long(dataAt(c))); }), false},
      {"palette picture without a palette", header(9, 3), false},
      {"unknown critical chunk",
       with([](std::vector<Chunk>& c) { c.insert(c.begin() + 1, Chunk{"ABCD", Bytes{1}}); }),
       false},
      {"not a PNG at all", Bytes{'G', 'I', 'F', '8', '9', 'a'}, false},
  };
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image eager;
    ASSERT_EQ(eager.initWithImageData(c.bytes.data(), c.bytes.size()), c.loads);
    const std::string name = std::string(c.what) + ".png";
    gfxtest::writeFile(path(name), c.bytes);
    lines_.clear();
    Texture2D* t = TextureCache::get().addImage(name);
    EXPECT_EQ(t != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_TRUE(logged("cannot load image " + name));
      ++expected;
    } else if (t) {
      EXPECT_EQ(t->pixels(), Bytes(eager.getData(), eager.getData() + eager.getDataLen()));
    }
    EXPECT_EQ(failureCount(), expected);
  }
}

TEST_F(LazyPictureTest, DataThatBreaksOnlyWhenDecodedFailsAtFirstUseAndCounts) {
  // Checksums right, but the compressed image data is nonsense.
  std::vector<Chunk> c = chunksOf(encodePNG(sample(7, 5, true).data(), 7, 5, true));
  for (Chunk& k : c)
    if (k.type == "IDAT") std::fill(k.data.begin(), k.data.end(), uint8_t(0xA5));
  gfxtest::writeFile(path("Phase1_cloud.png"), assemble(c));

  Texture2D* t = TextureCache::get().addImage("Phase1_cloud.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getContentSize(), Size(7, 5));
  EXPECT_EQ(failureCount(), 0);
  EXPECT_FALSE(logged("cannot load image"));

  // The first use says so once, counts a strict failure and shows nothing.
  EXPECT_EQ(t->pixels(), Bytes(7 * 5 * 4, 0));
  EXPECT_TRUE(logged("cannot load image Phase1_cloud.png"));
  EXPECT_EQ(failureCount(), 1);
  EXPECT_FALSE(t->isOpaque());
  lines_.clear();
  EXPECT_EQ(t->pixels().size(), 7u * 5 * 4);
  EXPECT_FALSE(logged("cannot load image"));
  EXPECT_EQ(failureCount(), 1);
}

TEST_F(LazyPictureTest, ALoadedPictureKeepsItsFileAsItWasAtLoad) {
  addPicture("Phase1_chair.png", 2, 2, gfxtest::picture(2, 2, [](int, int) {
               return Px{10, 20, 30, 255};
             }));
  Texture2D* t = TextureCache::get().addImage("Phase1_chair.png");
  ASSERT_NE(t, nullptr);
  t->retain();
  // The file changes and the cache is emptied before the picture is first used.
  TextureCache::get().removeAllTextures();
  addPicture("Phase1_chair.png", 2, 2, gfxtest::picture(2, 2, [](int, int) {
               return Px{99, 99, 99, 255};
             }));
  EXPECT_FALSE(t->pixelsDecoded());
  EXPECT_EQ(gfxtest::at(t->pixels().data(), 2, 1, 1), (Px{10, 20, 30, 255}));
  // A whole new buffer before any use replaces the file's picture outright.
  Texture2D* u = TextureCache::get().addImage("Phase1_chair.png");
  ASSERT_NE(u, nullptr);
  const Bytes fresh(2 * 2 * 4, 7);
  ASSERT_TRUE(u->updateWithData(fresh.data(), fresh.size()));
  EXPECT_TRUE(u->pixelsDecoded());
  EXPECT_EQ(u->pixels(), fresh);
  t->release();
}

}  // namespace
