// Pictures: one frame of a level-sized scene on each renderer (targets: OpenGL
// offscreen <= 5 ms wall, and at most 0.6 of the plain-SDL anchor below, which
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

namespace {

using namespace tide;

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

std::vector<uint8_t> texturePixels(int w, int h, uint8_t shade, bool opaque) {
  std::vector<uint8_t> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = shade; px[i + 1] = uint8_t(255 - shade); px[i + 2] = 90;
    px[i + 3] = opaque || (i / 4) % 7 ? 255 : 0;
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

// About level 1: three full-screen layers (an opaque background, two with
// transparent parts), 150 sprites of assorted sizes, some
// rotated, scaled or faded, and three particle systems.
constexpr int kSprites = 150, kSmallPictures = 10, kParticleSystems = 3;
int smallW(int k) { return 60 + 12 * k; }
int smallH(int k) { return 50 + 9 * k; }
struct SpritePlace {
  float x, y, rotation, scale;
  uint8_t opacity;
  bool flipX;
};
SpritePlace spritePlace(int i) {
  return {float((i * 97) % 1000 + 12), float((i * 53) % 740 + 14),
          i % 5 == 0 ? float(i * 7 % 360) : 0.f, i % 7 == 0 ? 1.3f : 1.f,
          uint8_t(i % 11 == 0 ? 150 : 255), i % 13 == 0};
}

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

// The anchor: the same frame drawn by a few lines of plain SDL (its own copy
// calls, one per picture and particle) on the same offscreen OpenGL renderer,
// so the engine's frame can be judged against it in the same run. Registered
// first, so it runs before the engine's start-up steps (the allocator setting).
// Its textures take SDL's default scale quality, nearest, for every quad,
// rotated, scaled and particles included, where the engine samples linearly
// all but the exact one-to-one quads of standalone pictures: the anchor
// rasterises less per pixel. SDL_RENDER_SCALE_QUALITY=linear in the
// environment makes it sample as the engine does (the engine's own textures
// set their scale mode and ignore it).
void BM_DrawLevelFramePlainSdlAnchor(benchmark::State& state) {
  if (SdlRenderContext::openGLDisabled() ||
      (!SDL_WasInit(SDL_INIT_VIDEO) &&
       (SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"), SDL_InitSubSystem(SDL_INIT_VIDEO) != 0))) {
    state.SkipWithError("no video driver");
    return;
  }
  SDL_Window* win = SDL_CreateWindow("anchor", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    state.SkipWithError("no OpenGL renderer");
    if (win) SDL_DestroyWindow(win);
    return;
  }
  auto upload = [r](int w, int h, const std::vector<uint8_t>& px) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  std::vector<SDL_Texture*> layers, small;
  for (int i = 0; i < 3; ++i) layers.push_back(upload(1024, 768, texturePixels(1024, 768, uint8_t(60 * i), i == 0)));
  for (int k = 0; k < kSmallPictures; ++k)
    small.push_back(upload(smallW(k), smallH(k), texturePixels(smallW(k), smallH(k), uint8_t(20 * k), false)));
  SDL_Texture* dot = upload(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
  SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_ADD);
  uint8_t pixel[4];
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (SDL_Texture* t : layers) SDL_RenderCopy(r, t, nullptr, nullptr);
    for (int i = 0; i < kSprites; ++i) {
      const SpritePlace p = spritePlace(i);
      const int k = i % kSmallPictures;
      const float w = float(smallW(k)) * p.scale, h = float(smallH(k)) * p.scale;
      SDL_FRect dst{p.x - w / 2, 768 - p.y - h / 2, w, h};
      SDL_SetTextureAlphaMod(small[std::size_t(k)], p.opacity);
      SDL_RenderCopyExF(r, small[std::size_t(k)], nullptr, &dst, p.rotation, nullptr,
                        p.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // 80 live particles in each system, 8 to 24 units across.
    for (int sys = 0; sys < kParticleSystems; ++sys)
      for (int i = 0; i < 80; ++i) {
        const float size = 8.f + float(i % 17);
        SDL_FRect dst{200.f + 300.f * float(sys) + float((i * 37) % 160) - 80.f,
                      768.f - 300.f - float((i * 23) % 120) - size / 2, size, size};
        SDL_SetTextureAlphaMod(dot, uint8_t(255 - i * 3));
        SDL_RenderCopyF(r, dot, nullptr, &dst);
      }
    SDL_Rect one{1, 1, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);  // waits for the frame
    benchmark::DoNotOptimize(pixel[0]);
  }
  for (SDL_Texture* t : layers) SDL_DestroyTexture(t);
  for (SDL_Texture* t : small) SDL_DestroyTexture(t);
  SDL_DestroyTexture(dot);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
}

BENCHMARK(BM_DrawLevelFramePlainSdlAnchor)->Unit(benchmark::kMillisecond)->UseRealTime();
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
