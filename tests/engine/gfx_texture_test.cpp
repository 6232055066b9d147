// Textures from pixel buffers, PNG coding and the texture cache, with no
// renderer involved: a texture knows its size and pixels on its own.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/image.h"
#include "gfx/render_texture.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "gfx_support.h"

using namespace tide;
using gfxtest::Px;

namespace {

// Checks pictures at three levels: raw buffers converted to RGBA pixels, PNG files written and
// read back, and the cache that shares textures by name. A texture made here with new belongs to
// the test, which gives it up with release, while the cache holds its own reference to what it
// loads. The cache tests depend on the base fixture emptying the cache and resetting the failure
// count between tests, since they check exact sizes and counts.
class TextureTest : public gfxtest::PictureTest {};

TEST_F(TextureTest, PixelFormatsConvertToRGBA) {
  struct Case { PixelFormat fmt; std::vector<uint8_t> bytes; Px want; };
  // Copies the word in the machine's own byte order, so the table can give packed pixels as 16-bit
  // values.
  auto word = [](uint16_t v) {
    std::vector<uint8_t> b(2);
    std::memcpy(b.data(), &v, 2);
    return b;
  };
  // Short channels are widened so that their top value becomes 255. In 565, 0x8410 holds red 16,
  // green 32 and blue 16; repeating the high bits gives 128 + 4 = 132 for red and blue and 128 + 2
  // = 130 for green. In 4444, 0x0F38 holds 0, 15, 3 and 8, each times 17. In 5A1 the lowest bit is
  // the alpha, so 0x07C0 is green with alpha 0. A8 supplies only alpha and the colour becomes
  // white.
  const Case cases[] = {
      {PixelFormat::RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {PixelFormat::RGB565, word(0xF800), {255, 0, 0, 255}},
      {PixelFormat::RGB565, word(0x07E0), {0, 255, 0, 255}},
      {PixelFormat::RGB565, word(0x001F), {0, 0, 255, 255}},
      {PixelFormat::RGB565, word(0x8410), {132, 130, 132, 255}},
      {PixelFormat::RGBA4444, word(0xF00F), {255, 0, 0, 255}},
      {PixelFormat::RGBA4444, word(0x0F38), {0, 255, 51, 136}},
      {PixelFormat::RGB5A1, word(0xF801), {255, 0, 0, 255}},
      {PixelFormat::RGB5A1, word(0x07C0), {0, 255, 0, 0}},
      {PixelFormat::RGB5A1, word(0x003F), {0, 0, 255, 255}},
      {PixelFormat::A8, {0x80}, {255, 255, 255, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pixelFormatName(c.fmt));
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithData(c.bytes.data(), c.bytes.size(), c.fmt, 1, 1, Size(1, 1)));
    EXPECT_EQ(t->getPixelFormat(), c.fmt);
    EXPECT_EQ(gfxtest::at(t->pixels().data(), 1, 0, 0), c.want);
    t->release();
  }
}

TEST_F(TextureTest, BadBuffersFailWithALogLine) {
  // A 2 x 2 picture needs at most 16 bytes at four bytes a pixel, so with 64 the unsupported
  // formats cannot fail for want of data.
  uint8_t bytes[64] = {};
  struct Case { const char* what; PixelFormat fmt; std::size_t len; int w, h; const char* log; };
  // The short buffer is one byte under the 2 * 2 * 4 = 16 that RGBA8888 needs, and the last case
  // has a width of 0.
  const Case cases[] = {
      {"RGB888 is a name only", PixelFormat::RGB888, 64, 2, 2, "not supported"},
      {"I8", PixelFormat::I8, 64, 2, 2, "not supported"},
      {"AI88", PixelFormat::AI88, 64, 2, 2, "not supported"},
      {"compressed", PixelFormat::Compressed, 64, 2, 2, "not supported"},
      {"short buffer", PixelFormat::RGBA8888, 15, 2, 2, "too small"},
      {"no size", PixelFormat::RGBA8888, 64, 0, 2, "cannot make"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases expect the same words, so an earlier case's line must not satisfy this one.
    lines_.clear();
    auto* t = new Texture2D();
    EXPECT_FALSE(t->initWithData(bytes, c.len, c.fmt, c.w, c.h, Size(2, 2)));
    EXPECT_TRUE(logged(c.log));
    t->release();
  }
}

TEST_F(TextureTest, WholeBufferReuploadReplacesThePicture) {
  std::vector<uint8_t> a(2 * 2 * 4, 10), b(2 * 2 * 4, 200);
  auto* t = new Texture2D();
  ASSERT_TRUE(t->initWithData(a.data(), a.size(), PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
  // Kept to show that a successful update raises the revision; the test asks for a higher number,
  // not for a certain step.
  uint64_t before = t->revision();
  EXPECT_TRUE(t->updateWithData(b.data(), b.size()));
  EXPECT_EQ(t->pixels(), b);
  EXPECT_GT(t->revision(), before);
  EXPECT_EQ(t->getPixelsWide(), 2);
  // 3 bytes are too few for the 16 of this picture. The update is refused as a whole, and the
  // pixels stay as the last good update left them.
  EXPECT_FALSE(t->updateWithData(b.data(), 3));
  EXPECT_EQ(t->pixels(), b);
  t->release();
}

// The solid box: the largest box of pixels all at alpha 255, drawn from a
// map ('#' at 255, '+' nearly opaque, '.' see-through).
TEST_F(TextureTest, TheSolidBoxIsTheLargestFullyOpaqueBox) {
  struct Case {
    const char* what;
    std::vector<const char*> rows;
    // Left, top, right and bottom, with right and bottom one past the last solid pixel.
    std::array<int, 4> box;
  };
  // The area decides. In the L the arm has 2 x 4 = 8 pixels and the foot 6 x 1 = 6. With the hole,
  // the two full rows at the bottom give 5 x 2 = 10, more than the 2 x 4 = 8 of the columns beside
  // it, hence top 2 and bottom 4. With no solid pixel the box is all zeros.
  const std::vector<Case> cases = {
      {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
      {"none", {"...", ".+."}, {0, 0, 0, 0}},
      {"an L: the tall arm beats the long foot", {"##....", "##....", "##....", "######"},
       {0, 0, 2, 4}},
      {"a hole splits it", {"#####", "##.##", "#####", "#####"}, {0, 2, 5, 4}},
      {"nearly opaque is not solid", {"++++", "+##+", "+##+", "++++"}, {1, 1, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = int(std::strlen(c.rows[0])), h = int(c.rows.size());
    // The colour bytes stay at 100 throughout, so only the alpha written below can decide the box.
    std::vector<uint8_t> px(std::size_t(w) * h * 4, 100);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const char m = c.rows[std::size_t(y)][x];
        px[(std::size_t(y) * w + x) * 4 + 3] = m == '#' ? 255 : m == '+' ? 254 : 0;
      }
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                                Size(float(w), float(h))));
    EXPECT_EQ(t->solidBox(), c.box);
    t->release();
  }
}

TEST_F(TextureTest, PngRoundTrips) {
  // Column 2 has alpha 0 but keeps a colour, so the round trip also shows that colour under full
  // transparency is not lost. Other alphas are 255, 254 and 253 by row, which would reveal
  // rounding.
  std::vector<uint8_t> rgba = gfxtest::picture(5, 3, [](int x, int y) {
    return Px{uint8_t(x * 50), uint8_t(y * 90), uint8_t(x + y), uint8_t(x == 2 ? 0 : 255 - y)};
  });
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    Image src;
    ASSERT_TRUE(src.initWithRGBAData(rgba.data(), 5, 3));
    std::string file = path(alpha ? "a.png" : "b.png");
    ASSERT_TRUE(src.saveToFile(file, alpha));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(file));
    ASSERT_EQ(back.getWidth(), 5);
    ASSERT_EQ(back.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        Px want = gfxtest::at(rgba.data(), 5, x, y);
        // A file saved without alpha reads back as opaque, with the colours unchanged even where
        // the source was see-through.
        if (!alpha) want.a = 255;
        EXPECT_EQ(gfxtest::at(back.getData(), 5, x, y), want) << x << "," << y;
      }
  }
}

TEST_F(TextureTest, UndecodableAndMissingPicturesFail) {
  const std::string text = "not a picture";
  Image img;
  EXPECT_FALSE(img.initWithImageData(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_FALSE(img.initWithImageFile(path("nowhere.png")));
  EXPECT_TRUE(logged("nowhere.png"));
  // The parent directory does not exist, and saving reports failure instead of creating it.
  EXPECT_FALSE(img.saveToFile(path("no/such/dir/x.png")));
}

// ---- the cache ----------------------------------------------------------------------

std::vector<uint8_t> flat(int w, int h, uint8_t v) {
  // The grey level goes into each colour byte, so the first byte of a texture tells which version
  // of a file was loaded.
  return gfxtest::picture(w, h, [&](int, int) { return Px{v, v, v, 255}; });
}

TEST_F(TextureTest, CacheLoadsBySearchPathOrFullPathAndReturnsTheCachedTexture) {
  addPicture("phase3_back_ground_picbg01 (2).png", 3, 2, flat(3, 2, 7));
  TextureCache& cache = TextureCache::get();
  Texture2D* t = cache.addImage("phase3_back_ground_picbg01 (2).png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 3);
  EXPECT_EQ(t->getContentSize(), Size(3, 2));
  EXPECT_EQ(t->sourceName(), "phase3_back_ground_picbg01 (2).png");
  EXPECT_EQ(t->pixels().size(), 3u * 2 * 4);
  // A second load is the cached texture, even when the file has gone.
  std::filesystem::remove(path("phase3_back_ground_picbg01 (2).png"));
  EXPECT_EQ(cache.addImage("phase3_back_ground_picbg01 (2).png"), t);
  addPicture("full.png", 1, 1, flat(1, 1, 9));
  Texture2D* full = cache.addImage(path("full.png"));
  ASSERT_NE(full, nullptr);
  // A picture loaded by its full path is found again under that same path.
  EXPECT_EQ(cache.getTextureForKey(path("full.png")), full);
  EXPECT_EQ(failureCount(), 0);
}

TEST_F(TextureTest, MissingPicturesAreLoggedCountedAndNull) {
  const std::string text = "not a picture";
  gfxtest::writeFile(path("broken.png"), std::vector<uint8_t>(text.begin(), text.end()));
  // Three ways to fail: no such file, a file that cannot be decoded, and an empty name.
  const std::string names[] = {"nothing here.png", "broken.png", ""};
  int expected = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    lines_.clear();
    EXPECT_EQ(TextureCache::get().addImage(name), nullptr);
    EXPECT_TRUE(logged("cannot load image " + name));
    // The count is not reset between names, so it must go 1, 2, 3: one failure for each load.
    EXPECT_EQ(failureCount(), ++expected);
  }
  // A failed load leaves no entry behind.
  EXPECT_EQ(TextureCache::get().size(), 0u);
}

TEST_F(TextureTest, RemoveAllDropsOnlyTheCachesReferencesAndReloadsFresh) {
  addPicture("Image_Save.png", 2, 2, flat(2, 2, 10));
  TextureCache& cache = TextureCache::get();
  Sprite* s = Sprite::create("Image_Save.png");
  ASSERT_NE(s, nullptr);
  // Holds the sprite, and through it the texture, until the release at the end of the test.
  s->retain();
  Texture2D* first = s->getTexture();
  cache.removeAllTextures();
  EXPECT_EQ(cache.size(), 0u);
  // The sprite's texture lives on with its picture.
  EXPECT_EQ(s->getTexture(), first);
  EXPECT_EQ(first->pixels()[0], 10);
  // The next load reads the file again.
  addPicture("Image_Save.png", 2, 2, flat(2, 2, 99));
  Texture2D* second = cache.addImage("Image_Save.png");
  ASSERT_NE(second, nullptr);
  // The first texture is still alive here, so the second cannot have the same address by reuse of
  // freed memory.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->pixels()[0], 99);
  EXPECT_EQ(first->pixels()[0], 10);
  cache.purge();
  EXPECT_EQ(cache.size(), 0u);
  s->release();
}

TEST_F(TextureTest, RemoveUnusedAndRemoveOne) {
  for (const char* n : {"a.png", "b.png", "c.png"}) addPicture(n, 1, 1, flat(1, 1, 1));
  TextureCache& cache = TextureCache::get();
  Texture2D* a = cache.addImage("a.png");
  cache.addImage("b.png");
  cache.addImage("c.png");
  // With this the texture has two references, the cache's and the test's; b.png and c.png have
  // only the cache's, which makes them unused.
  a->retain();  // held by the game
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.getTextureForKey("a.png"), a);
  EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("c.png"), nullptr);
  cache.removeTexture(a);
  EXPECT_EQ(cache.size(), 0u);
  // The cache has given up its reference and the test's is left, so the pointer stays valid until
  // the release below.
  EXPECT_EQ(a->referenceCount(), 1u);
  a->release();
  EXPECT_NE(cache.addImage("b.png"), nullptr);
  cache.removeTextureForKey("b.png");
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureTest, LoadsHitsMissesAndRemovalsAreTraced) {
  addPicture("a.png", 1, 1, flat(1, 1, 1));
  TextureCache& cache = TextureCache::get();
  cache.addImage("a.png");
  cache.addImage("a.png");
  cache.addImage("b.png");
  cache.removeTextureForKey("a.png");
  cache.removeAllTextures();
  std::vector<std::string> recs = records("texture");
  // Each of the five calls above leaves one record, in call order. The match is on text, so the op
  // and name fields must stay next to each other in this order.
  const char* want[] = {"\"op\":\"load\",\"name\":\"a.png\"", "\"op\":\"cached\",\"name\":\"a.png\"",
                        "\"op\":\"missing\",\"name\":\"b.png\"", "\"op\":\"remove\",\"name\":\"a.png\"",
                        "\"op\":\"removeAll\""};
  ASSERT_EQ(recs.size(), std::size(want));
  for (std::size_t i = 0; i < recs.size(); ++i)
    EXPECT_NE(recs[i].find(want[i]), std::string::npos) << recs[i];
}

TEST_F(TextureTest, RenderTextureOfNoSizeFails) {
  // A width of 0.5 is above zero but holds no whole pixel, so it is refused like zero and negative
  // sizes.
  for (Size s : {Size(0, 10), Size(10, -1), Size(0.5f, 4)}) {
    lines_.clear();
    EXPECT_EQ(RenderTexture::create(s.width, s.height), nullptr);
    EXPECT_TRUE(logged("cannot make a render texture"));
  }
}

}  // namespace
