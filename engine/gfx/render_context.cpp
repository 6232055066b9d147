/*
 * Turns a rect into four transformed corners and two triangles sharing the lower-left to
 * upper-right diagonal, then passes them to drawTriangles, so a context implementing only that can
 * still draw quads.
 */
#include "gfx/render_context.h"

namespace tide {

void RenderContext::drawQuad(Texture2D* texture, const Affine& world, const Rect& r, float u0,
                             float v0, float u1, float v1, Color4B color, BlendFunc blend) {
  Vertex v[4];
  v[0] = {world.apply({r.minX(), r.minY()}), color, u0, v0};
  v[1] = {world.apply({r.maxX(), r.minY()}), color, u1, v0};
  v[2] = {world.apply({r.maxX(), r.maxY()}), color, u1, v1};
  v[3] = {world.apply({r.minX(), r.maxY()}), color, u0, v1};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, v, 4, idx, 6, blend);
}

}  // namespace tide
