/*
 * Turns a sprite and a rectangle into a plain quad, sliced or tiled quads, or a triangle fan. Draw
 * settles the target rectangle through DrawRect, then picks a path by type. The fill paths crop
 * the texture coordinates together with the shape, so the sprite is uncovered rather than
 * squeezed. The radial path refills fan_ and fanIndices_ each time it runs.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SlicedQuads.h"
#include "engine/render/TiledQuads.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

UvRect UvOf(const Sprite& s) {
  if (!s) return {};
  return {s.uMin(), s.vTop(), s.uMax(), s.vBottom()};
}

// Texture coordinates of a point of rectangle r.
Vector2 UvAt(const Rect& r, const UvRect& uv, Vector2 p) {
  const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
  const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
}

// Where a ray from the centre of r at angle a (radians) leaves r.
Vector2 EdgePoint(const Rect& r, float a) {
  const Vector2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float dx = std::cos(a), dy = std::sin(a);
  // The nearer side ends the ray. A ray almost parallel to a side gets a huge distance instead of
  // a division by nearly zero: in a 200 x 100 rectangle at angle 0, tx is 100 and wins over 1e30.
  const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = rectTransform();
  // Both anchors collapse to one point, because sizeDelta is added to the span between them and
  // would otherwise not be the full size.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->set_sizeDelta(sprite_.size());
}

Rect Image::DrawRect() {
  Rect r = rectTransform()->rect();
  if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced || type_ == Type::Tiled) return r;
  const Vector2 s = sprite_.size();
  if (s.x <= 0.0f || s.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  // The smaller ratio fits both sides: a 100 x 50 sprite in a 200 x 200 rectangle gets k = 2 and
  // is drawn 200 x 100 about the centre.
  const float k = std::min(r.width / s.x, r.height / s.y);
  const Vector2 c = r.center();
  return {c.x - s.x * k * 0.5f, c.y - s.y * k * 0.5f, s.x * k, s.y * k};
}

void Image::Draw(RenderContext& context) {
  const Rect r = DrawRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const UvRect uv = UvOf(sprite_);
  if (type_ == Type::Sliced && sprite_ && !sprite_.border().empty()) {
    SlicedQuads::Draw(context, sprite_, transform()->worldMatrix(), r, drawColor(), BlendMode::Alpha, fillCenter_);
  } else if (type_ == Type::Tiled && sprite_) {
    TiledQuads::Draw(context, sprite_, transform()->worldMatrix(), r, drawColor(), BlendMode::Alpha);
  } else if (type_ == Type::Filled && fillAmount_ < 1.0f) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
      DrawRadialFill(context, r, uv);
    } else {
      DrawLinearFill(context, r, uv);
    }
  } else {
    // Also reached by a full Filled image, a Sliced one without a border and a Tiled one without a
    // sprite.
    context.DrawRect(sprite_.texture(), BlendMode::Alpha, transform()->worldMatrix(), r, uv, drawColor());
  }
}

void Image::DrawLinearFill(RenderContext& context, const Rect& r, const UvRect& uv) {
  Rect part = r;
  UvRect puv = uv;
  const float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = r.width * f;
    const float u = uv.u0 + (uv.u1 - uv.u0) * f;
    if (fillOrigin_ == 1) {
      part.x = r.xMax() - part.width;
      // Keeps the right-hand part: with f = 0.25 and u running from 0 to 1, u0 becomes 0.75.
      puv.u0 = uv.u1 - (uv.u1 - uv.u0) * f;
    } else {
      puv.u1 = u;
    }
  } else {
    part.height = r.height * f;
    if (fillOrigin_ == 1) {
      part.y = r.yMax() - part.height;
      puv.vBottom = uv.vTop + (uv.vBottom - uv.vTop) * f;
    } else {
      puv.vTop = uv.vBottom + (uv.vTop - uv.vBottom) * f;
    }
  }
  context.DrawRect(sprite_.texture(), BlendMode::Alpha, transform()->worldMatrix(), part, puv, drawColor());
}

void Image::DrawRadialFill(RenderContext& context, const Rect& r, const UvRect& uv) {
  // Origins bottom, right, top, left as angles; the sweep turns clockwise by default.
  static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = 2.0f * kPi * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  const Color color = drawColor();
  fan_.clear();
  fanIndices_.clear();
  const Vector2 c = r.center();
  fan_.push_back({c, UvAt(r, uv, c), color});
  fan_.push_back({EdgePoint(r, start), UvAt(r, uv, EdgePoint(r, start)), color});
  // Corners passed by the sweep, in sweep order.
  const float corners[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                            std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  float passed[4];
  int n = 0;
  for (float a : corners) {
    // Distance from the start along the sweep, brought into (0, 2 pi]. A corner exactly at the
    // start becomes a full turn, so the strict test below drops it instead of repeating the first
    // edge point.
    float d = a - start;
    if (sweep < 0.0f) d = -d;
    while (d <= 0.0f) d += 2.0f * kPi;
    while (d > 2.0f * kPi) d -= 2.0f * kPi;
    if (d < std::fabs(sweep)) passed[n++] = d;
  }
  // The fan needs its corners in sweep order. On a square half filled clockwise from the bottom,
  // 45 and 135 degrees remain: lower left, then upper left.
  std::sort(passed, passed + n);
  for (int i = 0; i < n; ++i) {
    const Vector2 p = EdgePoint(r, start + (sweep < 0.0f ? -passed[i] : passed[i]));
    fan_.push_back({p, UvAt(r, uv, p), color});
  }
  const Vector2 end = EdgePoint(r, start + sweep);
  fan_.push_back({end, UvAt(r, uv, end), color});
  for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i) fanIndices_.insert(fanIndices_.end(), {0, i, i + 1});
  context.DrawMesh(sprite_.texture(), BlendMode::Alpha, transform()->worldMatrix(), fan_, fanIndices_);
}

}  // namespace engine
