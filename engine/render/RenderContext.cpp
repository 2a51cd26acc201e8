/*
 * Projects local geometry through an object matrix and the current view into screen vertices, and
 * records them in the active draw list. That list is the frame's own, or a scratch list between
 * BeginBatchedGroup and EndBatchedGroup, whose content is then reordered into the frame's.
 * BeginFrame resets the view, clip and opacity, and SetView then chooses what later calls project
 * through.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

void RenderContext::BeginFrame(int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  alpha_ = 1.0f;
  camera_ = nullptr;
  viewport_ = SDL_Rect{0, 0, screenWidth, screenHeight};
  view_ = ViewTransform::Centered({0.0f, 0.0f}, 1.0f, screenWidth, screenHeight);
  list_ = &main_;
  // Only the clip is reset; commands already in the list stay there.
  list_->SetClip(nullptr);
}

// Groups cannot be nested, because beginning one empties the scratch list.
void RenderContext::BeginBatchedGroup() {
  scratch_.Clear();
  // The scratch list takes over the frame's clip, so clips pushed inside the group still narrow
  // it.
  scratch_.SetClip(main_.clipped() ? &main_.clip() : nullptr);
  list_ = &scratch_;
}

void RenderContext::EndBatchedGroup() {
  list_ = &main_;
  batcher_.Append(scratch_, main_);
}

void RenderContext::SetView(const ViewTransform& view, const SDL_Rect& viewport, Camera* camera) {
  view_ = view;
  viewport_ = viewport;
  camera_ = camera;
}

RenderContext::ClipState RenderContext::PushClip(const SDL_Rect& rect) {
  ClipState previous{list_->clipped(), list_->clip()};
  SDL_Rect next = rect;
  // With no common area the clip becomes an empty rectangle. Passing null instead would turn
  // clipping off and let everything through.
  if (previous.clipped && !SDL_IntersectRect(&previous.rect, &rect, &next)) next = SDL_Rect{rect.x, rect.y, 0, 0};
  list_->SetClip(&next);
  return previous;
}

// Clips must be popped in the reverse order of pushing, and before the batched group they were
// pushed in ends, since the state goes to the active list.
void RenderContext::PopClip(const ClipState& previous) { list_->SetClip(previous.clipped ? &previous.rect : nullptr); }

SDL_Rect RenderContext::clipBounds() const {
  if (!list_->clipped()) return viewport_;
  SDL_Rect out;
  const SDL_Rect clip = list_->clip();
  if (!SDL_IntersectRect(&clip, &viewport_, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

SDL_Color RenderContext::ToSdl(Color c) const {
  // The context's opacity scales alpha only: a colour alpha of 0.5 under an opacity of 0.5 is
  // recorded as 0.25.
  return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a * alpha_)};
}

SDL_FPoint RenderContext::Project(const Transform::Affine& m, float x, float y) const {
  return view_.Apply(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

// Tests the box around the points, so a turned shape near a corner may be kept although it misses
// the view. That costs some drawing but loses nothing visible.
bool RenderContext::Outside(const SDL_FPoint* p, int count) const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  const SDL_Rect b = clipBounds();
  return x1 < static_cast<float>(b.x) || y1 < static_cast<float>(b.y) || x0 > static_cast<float>(b.x + b.w) ||
         y0 > static_cast<float>(b.y + b.h);
}

void RenderContext::DrawRect(Texture* texture, BlendMode blend, const Transform::Affine& m, const Rect& r,
                             const UvRect& uv, Color color) {
  SDL_Color c = ToSdl(color);
  // A fully transparent colour changes nothing under alpha blending; other modes are not assumed
  // to behave so.
  if (c.a == 0 && blend == BlendMode::Alpha) return;
  SDL_FPoint p[4] = {Project(m, r.xMin(), r.yMin()), Project(m, r.xMax(), r.yMin()), Project(m, r.xMax(), r.yMax()),
                     Project(m, r.xMin(), r.yMax())};
  if (Outside(p, 4)) return;
  // SDL's software renderer copies exactly upright quads as rectangles, which
  // cannot turn or flip the picture: keep turned or flipped ones off that path.
  const bool upright = p[0].y == p[1].y && p[0].x == p[3].x && p[1].x > p[0].x && p[0].y > p[3].y &&
                       uv.u0 <= uv.u1 && uv.vTop <= uv.vBottom;
  // A shift of 1/512 pixel is too small to see, but it breaks the exact equality that marks an
  // upright rectangle.
  if (!upright) p[2].x += 1.0f / 512.0f;
  const SDL_Vertex v[4] = {{p[0], c, {uv.u0, uv.vBottom}},
                           {p[1], c, {uv.u1, uv.vBottom}},
                           {p[2], c, {uv.u1, uv.vTop}},
                           {p[3], c, {uv.u0, uv.vTop}}};
  list_->AddQuad(texture, blend, v);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Transform::Affine& m, Color color, BlendMode blend,
                               bool flipX, bool flipY) {
  if (!sprite) return;
  const Vector2 size = sprite.size();
  const Vector2 pivot = sprite.pivot();
  // The pivot is a fraction of the size and lands on the local origin. A 100 x 50 sprite with
  // pivot (0.5, 0) spans x from -50 to 50 and y from 0 to 50.
  const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  UvRect uv{sprite.uMin(), sprite.vTop(), sprite.uMax(), sprite.vBottom()};
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite covers the same
  // area; DrawRect notices the reversed order.
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.vTop, uv.vBottom);
  DrawRect(sprite.texture(), blend, m, local, uv, color);
}

void RenderContext::DrawMesh(Texture* texture, BlendMode blend, const Transform::Affine& m,
                             std::span<const MeshVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  const int count = static_cast<int>(vertices.size());
  const int base = list_->Reserve(texture, blend, count, static_cast<int>(indices.size()));
  for (int i = 0; i < count; ++i) {
    const MeshVertex& mv = vertices[static_cast<std::size_t>(i)];
    *list_->vertexAt(base + i) = SDL_Vertex{Project(m, mv.position.x, mv.position.y), ToSdl(mv.color),
                                           SDL_FPoint{mv.uv.x, mv.uv.y}};
  }
  int* out = list_->indexEnd(static_cast<int>(indices.size()));
  // Indices are moved to where this mesh starts in the shared list. Clamping keeps a bad one
  // inside the mesh: with 4 vertices, index 10 becomes 3, not a vertex of another mesh.
  for (std::size_t i = 0; i < indices.size(); ++i) out[i] = base + std::clamp(indices[i], 0, count - 1);
}

}  // namespace engine
