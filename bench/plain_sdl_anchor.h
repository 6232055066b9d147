#pragma once
// The plain-SDL anchor: a level-sized frame (three full-screen layers, 150
// sprites of assorted sizes, some rotated, scaled or faded, and three particle
// systems' worth of dots) drawn whole by a few lines of SDL's own calls on
// offscreen OpenGL, so that the engine's frames can be judged against it in the
// same run. Registered by including this header, before the benchmarks of the
// file that includes it, so it runs before the engine's start-up steps (the
// allocator setting).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/sdl_render_context.h"

namespace benchanchor {

inline std::vector<uint8_t> texturePixels(int w, int h, uint8_t shade, bool opaque) {
  std::vector<uint8_t> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = shade; px[i + 1] = uint8_t(255 - shade); px[i + 2] = 90;
    px[i + 3] = opaque || (i / 4) % 7 ? 255 : 0;
  }
  return px;
}

// The frame's make-up (the layers: one opaque, two with transparent parts).
inline constexpr int kSprites = 150, kSmallPictures = 10, kParticleSystems = 3;
inline int smallW(int k) { return 60 + 12 * k; }
inline int smallH(int k) { return 50 + 9 * k; }
struct SpritePlace {
  float x, y, rotation, scale;
  uint8_t opacity;
  bool flipX;
};
inline SpritePlace spritePlace(int i) {
  return {float((i * 97) % 1000 + 12), float((i * 53) % 740 + 14),
          i % 5 == 0 ? float(i * 7 % 360) : 0.f, i % 7 == 0 ? 1.3f : 1.f,
          uint8_t(i % 11 == 0 ? 150 : 255), i % 13 == 0};
}

// The anchor: one copy call per picture and particle. Its textures take SDL's default scale quality, nearest, for every quad,
// rotated, scaled and particles included, where the engine samples linearly
// all but the exact one-to-one quads of standalone pictures: the anchor
// rasterises less per pixel. SDL_RENDER_SCALE_QUALITY=linear in the
// environment makes it sample as the engine does (the engine's own textures
// set their scale mode and ignore it).
inline void plainSdlAnchor(benchmark::State& state) {
  if (tide::SdlRenderContext::openGLDisabled() ||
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

inline benchmark::internal::Benchmark* const kRegistered =
    benchmark::RegisterBenchmark("BM_DrawLevelFramePlainSdlAnchor", plainSdlAnchor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

}  // namespace benchanchor
