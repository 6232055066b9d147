#pragma once
// A render context that keeps what it is asked to draw, with the clip in force
// at each draw (the intersection of the pushed clips, as a renderer applies it).
#include <algorithm>
#include <optional>
#include <vector>

#include "gfx/render_context.h"

namespace tide::testing {

struct RecordedDraw {
  Texture2D* texture = nullptr;
  std::vector<Vertex> vertices;  // expanded through the indices
  BlendFunc blend;
  std::optional<Rect> clip;      // none: unclipped
};

class RecordingContext : public RenderContext {
 public:
  void drawTriangles(Texture2D* texture, const Vertex* v, int, const int* idx, int n,
                     BlendFunc blend) override {
    ++drawCalls_;
    RecordedDraw d{texture, {}, blend, clips_.empty() ? std::nullopt : std::optional(clips_.back())};
    for (int i = 0; i < n; ++i) d.vertices.push_back(v[idx[i]]);
    draws.push_back(std::move(d));
  }
  void pushClip(const Rect& r) override {
    Rect c = r;
    if (!clips_.empty()) {
      const Rect& o = clips_.back();
      float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
      float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
      c = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(c);
    pushes.push_back(r);
  }
  void popClip() override { clips_.pop_back(); }
  std::size_t depth() const { return clips_.size(); }

  std::vector<RecordedDraw> draws;
  std::vector<Rect> pushes;  // as pushed, before intersection

 private:
  std::vector<Rect> clips_;
};

}  // namespace tide::testing
