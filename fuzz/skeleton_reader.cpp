// Fuzzes the atlas and skeleton readers, then plays every animation of what
// they accept. Input: atlas text, a NUL byte, skeleton JSON. Without a NUL the
// whole input goes to both readers, the skeleton over a small fixed atlas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/log.h"
#include "gfx/render_context.h"
#include "skeleton/skeleton_node.h"

namespace {

const char* kFixedAtlas =
    "page p.png\nsize 64 64\nregion a\nbounds 0 0 16 16\nregion b\nbounds 16 0 8 8\n"
    "offset 1 1\noriginal 10 10\n";

void play(tide::SkeletonData* data) {
  tide::SkeletonNode* node = tide::SkeletonNode::createWithData(data);
  tide::NullRenderContext ctx;
  for (const tide::Animation& a : data->animations()) {
    node->setAnimation(1, a.name, true);
    node->addAnimation(1, a.name, false);
    node->setFlippedX(!node->isFlippedX());
    for (float dt : {0.0f, 0.3f, 1.7f}) node->advanceAnimation(dt);
    node->visit(ctx, tide::DrawState());
  }
  node->setToSetupPose();
  node->clearTracks();
  node->advanceAnimation(0.1f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static bool quiet = (tide::setLogToStderr(false), true);
  (void)quiet;
  std::string_view in(reinterpret_cast<const char*>(bytes), size);
  std::string_view atlasText = in, jsonText = in;
  if (auto nul = in.find('\0'); nul != std::string_view::npos) {
    atlasText = in.substr(0, nul);
    jsonText = in.substr(nul + 1);
  }
  std::string error;
  tide::Atlas* atlas = tide::Atlas::parse(atlasText, "", &error);
  if (!atlas) atlas = tide::Atlas::parse(kFixedAtlas, "", &error);
  for (float scale : {1.0f, 0.5f}) {
    tide::SkeletonData* data = tide::SkeletonData::parse(jsonText, atlas, scale, &error);
    if (!data) break;
    play(data);
    data->release();
  }
  atlas->release();
  tide::AutoreleasePool::get().drain();
  return 0;
}
