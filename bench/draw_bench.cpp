// Pictures: one frame of a level-sized scene on each renderer (targets: OpenGL
// offscreen <= 5 ms wall, and at most 0.6 of the plain-SDL anchor (plain_sdl_anchor.h), which
// draws the same frame whole with SDL's own calls in the same run; software
// <= 40 ms; the OpenGL frame also drawn whole, and presented),
// a texture-cache hit (<= 1 us), decoding and saving a 1024 x 768 PNG (<= 20 ms
// and <= 40 ms).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/allocator.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "gfx/image.h"
#include "gfx/particles.h"
#include "gfx/sdl_render_context.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "store/files.h"
#include "plain_sdl_anchor.h"

namespace {

using namespace tide;
using namespace benchanchor;

// A screen-like picture: gradients, a grid of flat shapes and some noise, so
// that it neither compresses to nothing nor is pure noise.
std::vector<uint8_t> screenPicture(int w, int h, bool alpha) {
  std::vector<uint8_t> px(std::size_t(w) * h * 4);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
      bool shape = ((x / 64) + (y / 48)) % 3 == 0;
      seed = seed * 1664525u + 1013904223u;
      uint8_t noise = (x % 97 < 20) ? uint8_t(seed >> 24) : 0;
      p[0] = shape ? 220 : uint8_t(x * 255 / w);
      p[1] = shape ? 120 : uint8_t(y * 255 / h);
      p[2] = uint8_t(((x ^ y) & 63) + noise / 4);
      p[3] = alpha && (x / 128) % 2 ? uint8_t(128 + y % 128) : 255;
    }
  return px;
}

Texture2D* makeTexture(int w, int h, uint8_t shade, bool opaque = false) {
  std::vector<uint8_t> px = texturePixels(w, h, shade, opaque);
  auto* t = new Texture2D();
  t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h, Size(float(w), float(h)));
  return t;
}

ParticleConfig particleConfig() {
  ParticleConfig c;
  c.maxParticles = 80;
  c.rate = 80;
  c.duration = -1;
  c.life = 1;
  c.angle = 90;
  c.angleVar = 40;
  c.speed = 120;
  c.startSize = 24;
  c.endSize = 8;
  c.blend = kBlendAdditive;
  std::vector<uint8_t> dot(16 * 16 * 4, 255);
  c.textureData = encodePNG(dot.data(), 16, 16, true);
  return c;
}

// About level 1, the anchor's frame as a scene: three full-screen layers, 150
// sprites and three particle systems.
Scene* levelScene(std::vector<Texture2D*>& owned) {
  Scene* scene = Scene::create();
  for (int i = 0; i < 3; ++i) {
    owned.push_back(makeTexture(1024, 768, uint8_t(60 * i), i == 0));
    Sprite* bg = Sprite::createWithTexture(owned.back());
    bg->setPosition(512, 384);
    scene->addChild(bg);
  }
  for (int i = 0; i < kSmallPictures; ++i) owned.push_back(makeTexture(smallW(i), smallH(i), uint8_t(20 * i)));
  for (int i = 0; i < kSprites; ++i) {
    Sprite* s = Sprite::createWithTexture(owned[3 + i % kSmallPictures]);
    const SpritePlace p = spritePlace(i);
    s->setPosition(p.x, p.y);
    if (p.rotation != 0) s->setRotation(p.rotation);
    if (p.scale != 1) s->setScale(p.scale);
    if (p.opacity != 255) s->setOpacity(p.opacity);
    if (p.flipX) s->setFlippedX(true);
    scene->addChild(s);
  }
  for (int i = 0; i < kParticleSystems; ++i) {
    ParticleSystem* p = ParticleSystem::createWithConfig(particleConfig(), "bench");
    if (!p) continue;
    p->setPosition(200.f + 300.f * i, 300);
    scene->addChild(p);
  }
  return scene;
}

// Each frame the scene first moves on by a frame (its particles move, the rest
// stands still), as in a level. Kept: the screen kept from frame to frame, only
// what changed drawn again; Whole: every frame drawn whole; Presented: kept, and
// copied to the output and presented, as the window does.
enum class Draw { Kept, Whole, Presented };
void drawFrame(benchmark::State& state, RendererKind kind, Draw how = Draw::Kept) {
  setLogToStderr(false);
  tuneAllocator();  // the game's start-up step
  Director::reset();
  auto ctx = SdlRenderContext::createHeadless(kind, 1024, 768);
  if (!ctx) {
    state.SkipWithError("no renderer of this kind");
    return;
  }
  std::vector<Texture2D*> owned;
  Director& d = Director::get();
  d.setDesignResolutionSize(1024, 768);
  d.runWithScene(levelScene(owned));
  for (int i = 0; i < 60; ++i) d.stepFrame();  // particles under way
  ctx->setKeptScreen(how != Draw::Whole);
  uint8_t pixel[4];
  uint64_t redrawn = 0;
  for (auto _ : state) {
    d.stepFrame();
    ctx->beginScreen(1024, 768);
    d.drawScene(*ctx);
    if (how == Draw::Presented) ctx->present();
    ctx->readPixels(1, 1, pixel);  // waits for the frame to be drawn
    benchmark::DoNotOptimize(pixel[0]);
    redrawn += ctx->redrawnPixels();
  }
  state.SetLabel(ctx->rendererName());
  state.counters["redrawn share"] =
      double(redrawn) / double(state.iterations()) / (1024.0 * 768.0);
  state.counters["geometry calls"] = double(ctx->geometryCalls()) / double(state.iterations());
  Director::reset();
  for (Texture2D* t : owned) t->release();
  ctx.reset();
}

void BM_DrawLevelFrameOpenGL(benchmark::State& state) { drawFrame(state, RendererKind::OpenGL); }
void BM_DrawLevelFrameOpenGLWhole(benchmark::State& state) {
  drawFrame(state, RendererKind::OpenGL, Draw::Whole);
}
void BM_DrawLevelFrameOpenGLPresented(benchmark::State& state) {
  drawFrame(state, RendererKind::OpenGL, Draw::Presented);
}
void BM_DrawLevelFrameSoftware(benchmark::State& state) {
  drawFrame(state, RendererKind::Software);
}

BENCHMARK(BM_DrawLevelFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawLevelFrameOpenGLWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawLevelFrameOpenGLPresented)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawLevelFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureCacheHit(benchmark::State& state) {
  setLogToStderr(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tide_draw_bench";
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> px(64 * 64 * 4, 200);
  Image img;
  img.initWithRGBAData(px.data(), 64, 64);
  img.saveToFile((dir / "Phase1_umbrella.png").string());
  Files::get().setSearchPaths({dir.string() + "/"});
  TextureCache& cache = TextureCache::get();
  cache.addImage("Phase1_umbrella.png");
  for (auto _ : state) benchmark::DoNotOptimize(cache.addImage("Phase1_umbrella.png"));
  cache.removeAllTextures();
  Files::get().reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TextureCacheHit);

void BM_DecodePng1024x768(benchmark::State& state) {
  std::vector<uint8_t> px = screenPicture(1024, 768, true);
  std::vector<uint8_t> png = encodePNG(px.data(), 1024, 768, true);
  for (auto _ : state) {
    Image img;
    benchmark::DoNotOptimize(img.initWithImageData(png.data(), png.size()));
  }
  state.counters["png_kb"] = double(png.size()) / 1024;
}
BENCHMARK(BM_DecodePng1024x768)->Unit(benchmark::kMillisecond);

void BM_SavePng1024x768(benchmark::State& state) {
  const bool alpha = state.range(0) != 0;
  std::vector<uint8_t> px = screenPicture(1024, 768, alpha);
  Image img;
  img.initWithRGBAData(px.data(), 1024, 768);
  std::string file = (std::filesystem::temp_directory_path() / "tide_draw_bench_save.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(img.saveToFile(file, alpha));
  std::remove(file.c_str());
  state.SetLabel(alpha ? "RGBA" : "RGB");
}
BENCHMARK(BM_SavePng1024x768)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
