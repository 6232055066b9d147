// Skeletons: reading a child skeleton with its atlas, reading crafted large
// files (time should grow linearly with the count), one frame of advancing and
// posing eight of them, and drawing them on the offscreen OpenGL path.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "gfx/sdl_render_context.h"
#include "gfx/texture_cache.h"
#include "skeleton/skeleton_node.h"
#include "store/files.h"

using namespace tide;

namespace {

const char* kStems[8] = {"Boy_01", "Boy_02", "Girl_01", "Girl_02",
                         "Girl_03", "Girl_04", "Boy_01", "Girl_02"};
const char* kPlays[8] = {"Ideal",         "Ideal_Happy", "Lookaround_Left_p1", "Claping_EB_P1",
                         "Ideal_Sad_EB",  "Drink",       "Jump_happy",         "No"};

void usePack() { Files::get().setSearchPaths({std::string(BV_PACK_DIR) + "/"}); }

// Eight children, each playing its own animation on track 1, like a level's cast.
struct Cast {
  Cast() {
    usePack();
    for (int i = 0; i < 8; ++i) {
      std::string stem = kStems[i];
      SkeletonNode* n = SkeletonNode::createWithFiles(stem + ".json", stem + ".atlas", 1);
      n->retain();
      n->setPosition(float(100 + 110 * i), 60);
      n->setScale(0.8f);
      n->setAnimation(1, kPlays[i], true);
      n->advanceAnimation(0.1f * float(i));
      nodes.push_back(n);
    }
  }
  ~Cast() {
    for (SkeletonNode* n : nodes) n->release();
    AutoreleasePool::get().drain();
  }
  std::vector<SkeletonNode*> nodes;
};

void BM_ParseChildSkeletonWithAtlas(benchmark::State& state) {
  usePack();
  setLogToStderr(false);
  for (auto _ : state) {
    Atlas* atlas = Atlas::create("Boy_02.atlas");
    SkeletonData* data = SkeletonData::create("Boy_02.json", atlas, 1);
    benchmark::DoNotOptimize(data);
    AutoreleasePool::get().drain();
  }
  setLogToStderr(true);
}
BENCHMARK(BM_ParseChildSkeletonWithAtlas)->Unit(benchmark::kMillisecond);

// An atlas of N regions, and a skeleton with N attachments in one slot.
void BM_ReadAtlasOfManyRegions(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  std::string text = "page p.png\nsize 64 64\n";
  for (std::size_t i = 0; i < n; ++i) text += "region r" + std::to_string(i) + "\nbounds 0 0 1 1\n";
  std::string error;
  for (auto _ : state) {
    Atlas* a = Atlas::parse(text, "", &error);
    if (!a) state.SkipWithError(error.c_str());
    else a->release();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAtlasOfManyRegions)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReadSkeletonOfManyAttachments(benchmark::State& state) {
  const std::size_t n = std::size_t(state.range(0));
  std::string error;
  Atlas* atlas = Atlas::parse("page p.png\nsize 64 64\nregion a\nbounds 0 0 8 8\n", "", &error);
  std::string json = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "attachments": [)";
  for (std::size_t i = 0; i < n; ++i)
    json += std::string(i ? "," : "") + R"({"slot": "s", "name": "a)" + std::to_string(i) + R"(", "region": "a"})";
  json += "]}";
  for (auto _ : state) {
    SkeletonData* d = SkeletonData::parse(json, atlas, 1, &error);
    if (!d) state.SkipWithError(error.c_str());
    else d->release();
  }
  atlas->release();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSkeletonOfManyAttachments)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AdvanceEightSkeletons(benchmark::State& state) {
  Cast cast;
  for (auto _ : state)
    for (SkeletonNode* n : cast.nodes) n->advanceAnimation(1.0f / 60);
}
BENCHMARK(BM_AdvanceEightSkeletons)->Unit(benchmark::kMicrosecond);

// A whole frame: clear, the first N of the eight skeletons, and a read-back
// of one pixel, which waits for the drawing to be done (a present would time
// the submission only); fewer show what the frame itself costs.
void BM_DrawEightSkeletonsOpenGL(benchmark::State& state) {
  std::unique_ptr<SdlRenderContext> ctx = SdlRenderContext::createHeadless(RendererKind::OpenGL);
  if (!ctx) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  {
    Cast cast;
    DrawState root;
    ctx->setKeptScreen(false);  // the same still frame each time: draw it whole

    uint8_t pixel[4];
    for (auto _ : state) {
      ctx->beginScreen(1024, 768);
      for (int i = 0; i < int(state.range(0)); ++i) cast.nodes[std::size_t(i)]->visit(*ctx, root);
      ctx->readPixels(1, 1, pixel);
      benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["draw calls"] = double(ctx->drawCalls()) / double(state.iterations());
  }
  TextureCache::get().removeAllTextures();
  Director::reset();
}
BENCHMARK(BM_DrawEightSkeletonsOpenGL)->Arg(8)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
