/*
 * Draws antialiased shapes, paths and images into a target image. A draw normally fills a coverage
 * mask in the thread's shared scratch: BeginShape sizes it, a rasteriser or the image sampler
 * fills it, and EndShape or EndShapeWithPixels composites drop shadow, paint and inner shadow in
 * that order. Analytic shapes hand a distance function to FillSdf, polygons and paths go through
 * device-space points, and an unscaled image on whole pixels is blitted directly. Transform, clip,
 * opacity and blend last until changed or restored; shadows serve one draw and are then cleared.
 */
#include "engine/art/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/art/ColorTools.h"
#include "engine/art/detail/Blend.h"
#include "engine/art/detail/GaussianBlur.h"
#include "engine/art/detail/Compositor.h"
#include "engine/art/detail/Mask.h"
#include "engine/art/detail/PolygonRaster.h"
#include "engine/art/detail/Sdf.h"
#include "engine/art/detail/SdfRaster.h"
#include "engine/art/detail/StrokeRaster.h"

namespace engine::art {
namespace {

using detail::Sdf;

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kPi = 3.14159265358979f;
// Largest distance a flattened curve may stray from the true one, in pixels.
constexpr float kFlatness = 0.1f;
// Coordinates beyond this are treated as off the image before converting to int.
constexpr float kFar = 1.0e7f;

// Buffers every painter on a thread shares, so drawing stops allocating once warm.
struct Scratch {
  detail::Mask shape;
  // Holds the shadow being built, so that the drop shadow leaves the shape mask intact for the
  // paint that follows.
  detail::Mask effect;
  detail::GaussianBlur blur;
  detail::PolygonRaster polygon;
  detail::StrokeRaster stroke;
  detail::Compositor compositor;
  std::vector<Vector2> points;  // device space
  // One entry per contour: the index just past its last entry in points. closed runs parallel to
  // it.
  std::vector<int> ends;
  std::vector<bool> closed;
  std::vector<detail::StrokeRaster::Segment> segments;
  // Resampled image colours, one per pixel of shape.area(), row by row.
  std::vector<Pixel> pixels;
};

// One set of buffers per thread, so a draw must be finished with them before the next one on that
// thread begins.
Scratch& Shared() {
  thread_local Scratch scratch;
  return scratch;
}

// The clamp comes first because converting a float outside int's range is undefined.
int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar))); }
int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar))); }
int Round(float v) { return static_cast<int>(std::lround(std::clamp(v, -kFar, kFar))); }

// An empty span would give a huge negative size, so callers make sure there is at least one point.
RectF PointBounds(std::span<const Vector2> points) {
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vector2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectF Outset(const RectF& r, float by) { return r.Inset(-by); }

// Corner radii no larger than half the short side, in Sdf::RoundBox order.
struct RoundBoxRadii {
  RoundBoxRadii(const RectF& rect, const CornerRadii& radii) {
    // With a 40 by 10 rectangle the limit is 5, so a radius of 8 becomes 5 and opposite arcs
    // cannot overlap. The clamp needs a limit of zero or more, hence the callers' rect.empty()
    // test beforehand.
    float lim = std::min(rect.width, rect.height) * 0.5f;
    auto fit = [lim](float r) { return std::clamp(r, 0.0f, lim); };
    corner[0] = fit(radii.topLeft), corner[1] = fit(radii.topRight);
    corner[2] = fit(radii.bottomRight), corner[3] = fit(radii.bottomLeft);
  }
  float corner[4];
};

// Cutting a curve into n equal steps shrinks its error by n squared, so n is the square root of
// the one-piece error over kFlatness. A quad with deviation 40 has error 40 * 0.25 = 10 pixels and
// needs 10 pieces. A straight curve still gets one piece, and 256 bounds the work.
int CurvePieces(float deviation, float factor) {
  float n = std::ceil(std::sqrt(deviation * factor / kFlatness));
  return std::clamp(std::isfinite(n) ? static_cast<int>(n) : 1, 1, 256);
}

// p0 is not emitted because it is already the last point in out. It must be taken by value:
// FlattenPath passes out.back(), and a push_back that reallocates would leave a reference
// dangling.
void AddQuad(std::vector<Vector2>& out, Vector2 p0, Vector2 p1, Vector2 p2) {
  int n = CurvePieces((p0 - p1 * 2.0f + p2).magnitude(), 0.25f);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
    out.push_back(p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t));
  }
}

void AddCubic(std::vector<Vector2>& out, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
  // A cubic's second derivative runs linearly between six times these two differences, so the
  // larger one bounds the error everywhere along the curve.
  float bend = std::max((p0 - p1 * 2.0f + p2).magnitude(), (p1 - p2 * 2.0f + p3).magnitude());
  int n = CurvePieces(bend, 0.75f);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
    out.push_back(p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t));
  }
}

// Leaves alpha alone; the tint's alpha is applied later through EndShapeWithPixels.
Pixel Tinted(Pixel p, Pixel tint) {
  using detail::Blend;
  return {static_cast<std::uint8_t>(Blend::Mul255(p.r, tint.r)), static_cast<std::uint8_t>(Blend::Mul255(p.g, tint.g)),
          static_cast<std::uint8_t>(Blend::Mul255(p.b, tint.b)), p.a};
}

// Bilinear sample at continuous pixel coordinates (pixel centres at +0.5), in
// premultiplied alpha, transparent beyond the image. Returns straight colour.
Pixel SampleBilinear(const Image& image, float u, float v) {
  // Shifts to coordinates where whole numbers are pixel centres: u = 2.0 becomes 1.5, halfway
  // between pixels 1 and 2.
  float sx = u - 0.5f, sy = v - 0.5f;
  // Written as a negated test so that NaN also returns here, before the conversion to int.
  if (!(sx > -1.0f && sy > -1.0f && sx < static_cast<float>(image.width()) &&
        sy < static_cast<float>(image.height())))
    return {};
  // floor, not a plain cast, because sx can lie between -1 and 0, where a cast would give 0
  // instead of -1.
  int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
  float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
  float acc[4] = {0, 0, 0, 0};
  // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the mix. Get
  // returns transparent outside the image, so the borders fade out.
  auto tap = [&](int x, int y, float w) {
    Pixel p = image.Get(x, y);
    float a = p.a * w;
    acc[0] += p.r * a, acc[1] += p.g * a, acc[2] += p.b * a, acc[3] += a;
  };
  tap(x0, y0, (1 - fx) * (1 - fy));
  tap(x0 + 1, y0, fx * (1 - fy));
  tap(x0, y0 + 1, (1 - fx) * fy);
  tap(x0 + 1, y0 + 1, fx * fy);
  // Such an alpha would round to zero; leaving here also keeps the divisions below away from zero.
  if (acc[3] < 0.5f) return {};
  // Halfway between opaque red and a transparent pixel, acc[3] is 127.5 and acc[0] is 255 * 127.5,
  // giving red 255 at alpha 128.
  auto channel = [&](float c) { return static_cast<std::uint8_t>(std::min(255.0f, c / acc[3] + 0.5f)); };
  return {channel(acc[0]), channel(acc[1]), channel(acc[2]), static_cast<std::uint8_t>(std::min(255.0f, acc[3] + 0.5f))};
}

}  // namespace

// The clip starts as the whole target and ClipRect can only shrink it; Restore brings back an
// earlier, wider one.
Painter::Painter(Image& target) : target_(target) { state_.clip = target.bounds(); }

// --- state ---

Painter& Painter::Save() {
  // Shadows set by Shadow and InnerShadow live outside state_, so saving and restoring do not
  // touch them.
  saved_.push_back(state_);
  return *this;
}

Painter& Painter::Restore() {
  // A Restore without a matching Save does nothing.
  if (!saved_.empty()) {
    state_ = saved_.back();
    saved_.pop_back();
  }
  return *this;
}

// The new step multiplies on the right, so it acts on a shape before the earlier ones: Translate
// by 10 and then Scale by 2 takes x = 1 to 12.
Painter& Painter::Translate(Vector2 by) { return SetTransform(state_.transform * Affine::Translation(by)); }
Painter& Painter::Scale(float by) { return Scale({by, by}); }
Painter& Painter::Scale(Vector2 by) { return SetTransform(state_.transform * Affine::Scaling(by)); }
Painter& Painter::Rotate(float degrees) { return SetTransform(state_.transform * Affine::Rotation(degrees)); }
// For a shape the steps apply last to first: the pivot moves to the origin, the rotation happens
// there, and the pivot moves back.
Painter& Painter::RotateAround(Vector2 pivot, float degrees) { return Translate(pivot).Rotate(degrees).Translate(-pivot); }

Painter& Painter::SetTransform(const Affine& transform) {
  state_.transform = transform;
  return *this;
}

// rect is in target pixels; the current transform does not apply to it.
Painter& Painter::ClipRect(const RectI& rect) {
  state_.clip = state_.clip.Intersect(rect);
  return *this;
}

Painter& Painter::SetOpacity(float opacity) {
  state_.opacity = std::clamp(opacity, 0.0f, 1.0f);
  return *this;
}

Painter& Painter::SetBlend(BlendMode blend) {
  state_.blend = blend;
  return *this;
}

// Offset and blur are in target pixels, unaffected by the transform. A second call before the draw
// replaces the first.
Painter& Painter::Shadow(Vector2 offset, float blur, Color color) {
  drop_ = {offset, std::max(0.0f, blur), color, true};
  return *this;
}

Painter& Painter::InnerShadow(Vector2 offset, float blur, Color color) {
  inner_ = {offset, std::max(0.0f, blur), color, true};
  return *this;
}

// --- the drawing pipeline: coverage mask, then effects and paint ---

void Painter::ClearEffects() {
  drop_.on = false;
  inner_.on = false;
}

// How far beyond the clip the mask must reach, since a hidden part of the shape can still cast a
// shadow into view. An offset of (4, -6) with a blur extent of 9 needs 9 + 6 + 1 = 16. The larger
// effect decides, because each is built from the shape mask by itself.
int Painter::EffectMargin() const {
  int margin = 0;
  for (const Effect* e : {&drop_, &inner_}) {
    if (!e->on) continue;
    int shift = Ceil(std::max(std::fabs(e->offset.x), std::fabs(e->offset.y)));
    margin = std::max(margin, detail::GaussianBlur::Extent(e->blur) + shift + 1);
  }
  return margin;
}

// Transforms all four corners, because under rotation any of them may become the outermost.
RectF Painter::DeviceBounds(const RectF& b) const {
  const Affine& m = state_.transform;
  Vector2 corners[4] = {m.Apply({b.x, b.y}), m.Apply({b.right(), b.y}), m.Apply({b.x, b.bottom()}),
                        m.Apply({b.right(), b.bottom()})};
  return PointBounds(corners);
}

// Sizes the shared mask for a shape with device bounds d and returns false if nothing could show.
// Each draw that gets this far must still end in EndShape or EndShapeWithPixels.
bool Painter::BeginShape(const RectF& d) {
  Scratch& s = Shared();
  bool finite = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.width) && std::isfinite(d.height);
  if (!finite || state_.clip.empty() || state_.opacity <= 0.0f) {
    s.shape.Reset({});
    return false;
  }
  // Leaves a pixel of room on each side for soft edges: a span from 2.3 to 5.6 gets columns 1 to
  // 6.
  int l = Floor(d.x) - 1, t = Floor(d.y) - 1;
  RectI box{l, t, Ceil(d.right()) + 1 - l, Ceil(d.bottom()) + 1 - t};
  s.shape.Reset(box.Intersect(state_.clip.Expanded(EffectMargin())));
  return !s.shape.empty();
}

// The drop shadow works on a copy, but the inner shadow overwrites the shape mask, so it has to be
// the last use of that mask.
void Painter::DrawEffects(bool inner) {
  Scratch& s = Shared();
  const Effect& e = inner ? inner_ : drop_;
  int dx = Round(e.offset.x), dy = Round(e.offset.y);
  int extent = detail::GaussianBlur::Extent(e.blur);
  if (!inner) {
    // The extra border gives the blur room to spread past the shape's own mask.
    s.effect.Reset(s.shape.area().Expanded(extent));
    s.effect.CopyFrom(s.shape);
    s.blur.Apply(s.effect, e.blur);
    // Offsets are rounded to whole pixels, so the finished blur is moved without resampling.
    s.effect.Move(dx, dy);
    s.compositor.SetPaint(Paint(e.color), Affine{}, state_.opacity);
    s.compositor.Composite(target_, s.effect, state_.clip, state_.blend);
    return;
  }
  // Inner: the shape's outside, shifted and blurred, seen only through the shape.
  const RectI& area = s.shape.area();
  // Large enough for the shifted shape to lie wholly inside, so the row writes below stay in the
  // buffer, with a border for the blur besides.
  s.effect.Reset(area.Expanded(extent + std::max(std::abs(dx), std::abs(dy)) + 1));
  const RectI& ea = s.effect.area();
  // Whatever the shape mask does not reach counts as fully outside. Where that mask was cut near
  // the clip, EffectMargin has put the cut far enough away that its false shadow does not reach
  // visible pixels.
  std::fill_n(s.effect.data(), static_cast<std::size_t>(ea.width) * static_cast<std::size_t>(ea.height), 255);
  const RectI moved = area.Translated(dx, dy);
  for (int y = moved.y; y < moved.bottom(); ++y) {
    // Rows are addressed in target coordinates, so subtracting dy finds the unshifted source row.
    // Coverage 200 there becomes 55 in the outside mask.
    const std::uint8_t* inside = s.shape.Row(y - dy);
    std::uint8_t* row = s.effect.Row(y) + (moved.x - ea.x);
    for (int i = 0; i < moved.width; ++i) row[i] = static_cast<std::uint8_t>(255 - inside[i]);
  }
  s.blur.Apply(s.effect, e.blur);
  // Multiplying by the shape's coverage confines the shadow to the shape and keeps its soft edge:
  // full coverage with outside 80 gives 80, and zero coverage stays zero.
  for (int y = area.y; y < area.bottom(); ++y) {
    std::uint8_t* row = s.shape.Row(y);
    const std::uint8_t* outside = s.effect.Row(y) + (area.x - ea.x);
    for (int i = 0; i < area.width; ++i) row[i] = static_cast<std::uint8_t>(detail::Blend::Mul255(row[i], outside[i]));
  }
  s.compositor.SetPaint(Paint(e.color), Affine{}, state_.opacity);
  s.compositor.Composite(target_, s.shape, state_.clip, state_.blend);
}

// The drop shadow goes under the paint and the inner shadow over it. Effects are cleared even if
// nothing was drawn, so they cannot leak into the next shape.
void Painter::EndShape(bool drawn, const Paint& paint) {
  Scratch& s = Shared();
  if (drawn && !s.shape.empty()) {
    if (drop_.on) DrawEffects(false);
    s.compositor.SetPaint(paint, state_.transform, state_.opacity);
    s.compositor.Composite(target_, s.shape, state_.clip, state_.blend);
    if (inner_.on) DrawEffects(true);
  }
  ClearEffects();
}

void Painter::EndShapeWithPixels(bool drawn, std::uint8_t alpha) {
  Scratch& s = Shared();
  if (drawn && !s.shape.empty()) {
    if (drop_.on) DrawEffects(false);
    // The pixels are laid out over shape.area(), so that area must be unchanged since SampleImage
    // filled them.
    s.compositor.SetPixels(s.pixels.data(), s.shape.area(), alpha);
    s.compositor.Composite(target_, s.shape, state_.clip, state_.blend);
    if (inner_.on) DrawEffects(true);
  }
  ClearEffects();
}

// distance takes a point in the shape's own frame and returns a signed distance in drawing units,
// negative inside. bounds must enclose all of the shape, since the mask ends there.
template <class Distance>
Painter& Painter::FillSdf(const RectF& bounds, const Affine& shapeFrame, float exactness, const Paint& paint,
                          Distance&& distance) {
  bool drawn = BeginShape(DeviceBounds(bounds));
  if (drawn) {
    const Affine& m = state_.transform;
    // Read right to left, the product takes a target pixel back to drawing units and then into the
    // shape's frame.
    detail::SdfRaster::Fill(Shared().shape, shapeFrame * m.Inverse(), m.MeanScale(), m.MinScale(), exactness,
                            distance);
  }
  EndShape(drawn, paint);
  return *this;
}

// --- analytic shapes ---

Painter& Painter::FillRect(const RectF& rect, const Paint& paint) { return FillRoundRect(rect, CornerRadii{}, paint); }

Painter& Painter::StrokeRect(const RectF& rect, float width, const Paint& paint) {
  return StrokeRoundRect(rect, CornerRadii{}, width, paint);
}

Painter& Painter::FillRoundRect(const RectF& rect, float radius, const Paint& paint) {
  return FillRoundRect(rect, CornerRadii::All(radius), paint);
}

Painter& Painter::StrokeRoundRect(const RectF& rect, float radius, float width, const Paint& paint) {
  return StrokeRoundRect(rect, CornerRadii::All(radius), width, paint);
}

Painter& Painter::FillRoundRect(const RectF& rect, const CornerRadii& radii, const Paint& paint) {
  // Even a shape that draws nothing uses up the pending shadows.
  if (rect.empty()) {
    ClearEffects();
    return *this;
  }
  Vector2 h = rect.size() * 0.5f;
  RoundBoxRadii r(rect, radii);
  // Moving the centre to the origin lets the distance function work from the half size alone.
  return FillSdf(rect, Affine::Translation(-rect.center()), 1.0f, paint,
                 [h, r](Vector2 p) { return Sdf::RoundBox(p, h, r.corner); });
}

Painter& Painter::StrokeRoundRect(const RectF& rect, const CornerRadii& radii, float width, const Paint& paint) {
  // The negated test below turns away NaN as well as zero and negative widths.
  float hw = width * 0.5f;
  if (rect.empty() || !(hw > 0.0f)) {
    ClearEffects();
    return *this;
  }
  Vector2 h = rect.size() * 0.5f;
  RoundBoxRadii r(rect, radii);
  // Taking the absolute distance minus hw leaves a band centred on the outline: width 4 covers 2
  // inside and 2 outside, so the bounds grow by 2.
  return FillSdf(Outset(rect, hw), Affine::Translation(-rect.center()), 1.0f, paint,
                 [h, r, hw](Vector2 p) { return std::fabs(Sdf::RoundBox(p, h, r.corner)) - hw; });
}

Painter& Painter::FillPill(const RectF& rect, const Paint& paint) {
  // Half the short side rounds the ends into semicircles, and a square becomes a circle.
  return FillRoundRect(rect, std::min(rect.width, rect.height) * 0.5f, paint);
}

Painter& Painter::FillCircle(Vector2 center, float radius, const Paint& paint) {
  if (!(radius > 0.0f)) {
    ClearEffects();
    return *this;
  }
  return FillSdf(RectF::Centered(center, {2 * radius, 2 * radius}), Affine::Translation(-center), 1.0f, paint,
                 [radius](Vector2 p) { return Sdf::Circle(p, radius); });
}

Painter& Painter::StrokeCircle(Vector2 center, float radius, float width, const Paint& paint) {
  // Radius 10 and width 4 make a ring from 8 to 12. A stroke wider than the diameter gives a
  // negative inner radius, which fills the middle.
  return FillRing(center, radius + width * 0.5f, radius - width * 0.5f, paint);
}

Painter& Painter::FillRing(Vector2 center, float outerRadius, float innerRadius, const Paint& paint) {
  if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
  // The ring is a band of half width hw around the circle of radius mid; radii 12 and 8 give mid
  // 10 and hw 2.
  float mid = (outerRadius + innerRadius) * 0.5f, hw = (outerRadius - innerRadius) * 0.5f;
  if (!(hw > 0.0f) || !(outerRadius > 0.0f)) {
    ClearEffects();
    return *this;
  }
  float size = 2 * outerRadius;
  return FillSdf(RectF::Centered(center, {size, size}), Affine::Translation(-center), 1.0f, paint,
                 [mid, hw](Vector2 p) { return std::fabs(Sdf::Length(p.x, p.y) - mid) - hw; });
}

Painter& Painter::FillEllipse(Vector2 center, Vector2 radii, const Paint& paint) {
  if (!(radii.x > 0.0f && radii.y > 0.0f)) {
    ClearEffects();
    return *this;
  }
  return FillSdf(RectF::Centered(center, radii * 2.0f), Affine::Translation(-center), 0.5f, paint,
                 [radii](Vector2 p) { return Sdf::Ellipse(p, radii); });
}

Painter& Painter::StrokeEllipse(Vector2 center, Vector2 radii, float width, const Paint& paint) {
  float hw = width * 0.5f;
  if (!(radii.x > 0.0f && radii.y > 0.0f && hw > 0.0f)) {
    ClearEffects();
    return *this;
  }
  // The bounds take in the outer half of the stroke, as the radii describe its centre line.
  return FillSdf(RectF::Centered(center, (radii + Vector2{hw, hw}) * 2.0f), Affine::Translation(-center), 0.5f,
                 paint, [radii, hw](Vector2 p) { return std::fabs(Sdf::Ellipse(p, radii)) - hw; });
}

Painter& Painter::Line(Vector2 from, Vector2 to, float width, const Paint& paint) {
  return FillCapsule(from, to, width * 0.5f, paint);
}

Painter& Painter::FillCapsule(Vector2 from, Vector2 to, float radius, const Paint& paint) {
  if (!(radius > 0.0f)) {
    ClearEffects();
    return *this;
  }
  Vector2 ends[2] = {from, to};
  // The round ends reach radius beyond both points: from x = 0 to 10 with radius 2 covers -2 to
  // 12.
  return FillSdf(Outset(PointBounds(ends), radius), Affine{}, 1.0f, paint,
                 [from, to, radius](Vector2 p) { return Sdf::Segment(p, from, to) - radius; });
}

Painter& Painter::StrokeArc(Vector2 center, float radius, float startDegrees, float sweepDegrees, float width,
                            const Paint& paint) {
  float hw = width * 0.5f;
  // A full turn has no ends, so it is drawn as a closed ring.
  if (std::fabs(sweepDegrees) >= 360.0f) return StrokeCircle(center, radius, width, paint);
  if (!(hw > 0.0f && radius > 0.0f) || sweepDegrees == 0.0f) {
    ClearEffects();
    return *this;
  }
  float half = std::fabs(sweepDegrees) * 0.5f * kDegToRad;
  Vector2 edge{std::cos(half), std::sin(half)};
  // Turns the middle of the arc onto the positive x axis, where the arc is symmetric and one edge
  // direction describes both ends. Start 0 with sweep 90 turns by -45 and has edges at plus and
  // minus 45; start 90 with sweep -90 gives the same arc.
  Affine frame = Affine::Rotation(-(startDegrees + sweepDegrees * 0.5f)) * Affine::Translation(-center);
  float size = 2 * (radius + hw);
  return FillSdf(RectF::Centered(center, {size, size}), frame, 1.0f, paint,
                 [radius, edge, hw](Vector2 p) { return Sdf::Arc(p, radius, edge) - hw; });
}

Painter& Painter::FillPie(Vector2 center, float radius, float startDegrees, float sweepDegrees, const Paint& paint) {
  if (std::fabs(sweepDegrees) >= 360.0f) return FillCircle(center, radius, paint);
  if (!(radius > 0.0f) || sweepDegrees == 0.0f) {
    ClearEffects();
    return *this;
  }
  // Capped at half a turn because a sweep just under 360 may round slightly past it.
  float half = std::min(std::fabs(sweepDegrees) * 0.5f * kDegToRad, kPi);
  Vector2 edge{std::cos(half), std::sin(half)};
  Affine frame = Affine::Rotation(-(startDegrees + sweepDegrees * 0.5f)) * Affine::Translation(-center);
  return FillSdf(RectF::Centered(center, {2 * radius, 2 * radius}), frame, 1.0f, paint,
                 [radius, edge](Vector2 p) { return Sdf::Pie(p, radius, edge); });
}

// --- polygons and paths ---

void Painter::TransformedPolygon(std::span<const Vector2> points, bool closed) {
  Scratch& s = Shared();
  s.points.clear();
  for (Vector2 p : points) s.points.push_back(state_.transform.Apply(p));
  // The whole list forms a single contour.
  s.ends.assign(1, static_cast<int>(s.points.size()));
  s.closed.assign(1, closed);
}

void Painter::StarPoints(Vector2 center, int vertices, float evenRadius, float oddRadius, float rotationDegrees) {
  Scratch& s = Shared();
  s.points.clear();
  float step = 2.0f * kPi / static_cast<float>(vertices);
  // y grows downward, so -90 degrees puts the first vertex at the top when there is no rotation.
  float start = (rotationDegrees - 90.0f) * kDegToRad;
  for (int i = 0; i < vertices; ++i) {
    float a = start + step * static_cast<float>(i);
    // Even vertices are tips and odd ones notches; a five-pointed star has ten vertices 36 degrees
    // apart. Equal radii give a regular polygon.
    float r = i % 2 == 0 ? evenRadius : oddRadius;
    s.points.push_back(state_.transform.Apply({center.x + r * std::cos(a), center.y + r * std::sin(a)}));
  }
  s.ends.assign(1, vertices);
  s.closed.assign(1, true);
}

void Painter::FillDevicePoints(const Paint& paint, FillRule rule) {
  Scratch& s = Shared();
  // With too few points BeginShape does not run and the mask still holds an earlier draw, so
  // EndShape has to be told through drawn.
  bool drawn = s.points.size() >= 3 && BeginShape(PointBounds(s.points));
  if (drawn) s.polygon.Fill(s.shape, s.points, s.ends, rule);
  EndShape(drawn, paint);
}

void Painter::StrokeDevicePoints(float width, const Paint& paint) {
  Scratch& s = Shared();
  // The points are already in target pixels, so the width is scaled to match: width 3 at scale 2
  // gives hw = 3. Under uneven scaling the line keeps one average width.
  float hw = width * 0.5f * state_.transform.MeanScale();
  s.segments.clear();
  int begin = 0;
  for (std::size_t c = 0; c < s.ends.size(); ++c) {
    int end = s.ends[c];
    for (int i = begin; i + 1 < end; ++i) {
      s.segments.push_back({s.points[static_cast<std::size_t>(i)], s.points[static_cast<std::size_t>(i + 1)]});
    }
    // With only two points the closing segment would just retrace the first one.
    if (s.closed[c] && end - begin > 2) {
      s.segments.push_back({s.points[static_cast<std::size_t>(end - 1)], s.points[static_cast<std::size_t>(begin)]});
    }
    begin = end;
  }
  bool drawn = !s.segments.empty() && hw > 0.0f && BeginShape(Outset(PointBounds(s.points), hw));
  if (drawn) s.stroke.Stroke(s.shape, s.segments, hw);
  EndShape(drawn, paint);
}

// Transforms control points before splitting curves, so kFlatness holds in target pixels at any
// zoom. An affine map of a curve's control points gives the mapped curve.
void Painter::FlattenPath(const Path& path) {
  Scratch& s = Shared();
  s.points.clear();
  s.ends.clear();
  s.closed.clear();
  const Affine& m = state_.transform;
  auto points = path.points();
  std::size_t k = 0;
  int contourStart = 0;
  // Ends the current contour. One with fewer than two points is removed from the list, so stray
  // moves leave nothing behind.
  auto finish = [&](bool closed) {
    int n = static_cast<int>(s.points.size());
    if (n - contourStart >= 2) {
      s.ends.push_back(n);
      s.closed.push_back(closed);
    } else {
      s.points.resize(static_cast<std::size_t>(contourStart));
    }
    contourStart = static_cast<int>(s.points.size());
  };
  for (Path::Verb verb : path.verbs()) {
    switch (verb) {
      case Path::Verb::Move:
        finish(false);
        s.points.push_back(m.Apply(points[k++]));
        break;
      case Path::Verb::Line: s.points.push_back(m.Apply(points[k++])); break;
      // Curves start from the last point in the list, so one must already be there. k advances by
      // the points each verb uses: one for Move and Line, two here, three for Cubic and none for
      // Close.
      case Path::Verb::Quad:
        AddQuad(s.points, s.points.back(), m.Apply(points[k]), m.Apply(points[k + 1]));
        k += 2;
        break;
      case Path::Verb::Cubic:
        AddCubic(s.points, s.points.back(), m.Apply(points[k]), m.Apply(points[k + 1]), m.Apply(points[k + 2]));
        k += 3;
        break;
      case Path::Verb::Close: finish(true); break;
    }
  }
  // Records a last contour that had no Close.
  finish(false);
}

Painter& Painter::FillPolygon(std::span<const Vector2> points, const Paint& paint, FillRule rule) {
  TransformedPolygon(points, true);
  FillDevicePoints(paint, rule);
  return *this;
}

Painter& Painter::FillPolygon(std::initializer_list<Vector2> points, const Paint& paint, FillRule rule) {
  return FillPolygon(std::span<const Vector2>(points.begin(), points.size()), paint, rule);
}

Painter& Painter::StrokePolygon(std::span<const Vector2> points, float width, const Paint& paint, bool closed) {
  TransformedPolygon(points, closed);
  StrokeDevicePoints(width, paint);
  return *this;
}

Painter& Painter::StrokePolygon(std::initializer_list<Vector2> points, float width, const Paint& paint, bool closed) {
  return StrokePolygon(std::span<const Vector2>(points.begin(), points.size()), width, paint, closed);
}

Painter& Painter::FillRegularPolygon(Vector2 center, int sides, float radius, const Paint& paint,
                                     float rotationDegrees) {
  StarPoints(center, std::clamp(sides, 3, 1024), radius, radius, rotationDegrees);
  FillDevicePoints(paint, FillRule::NonZero);
  return *this;
}

Painter& Painter::FillStar(Vector2 center, int points, float outerRadius, float innerRadius, const Paint& paint,
                           float rotationDegrees) {
  // Clamping before doubling rules out overflow and limits the outline to 1024 vertices.
  StarPoints(center, 2 * std::clamp(points, 2, 512), outerRadius, innerRadius, rotationDegrees);
  FillDevicePoints(paint, FillRule::NonZero);
  return *this;
}

Painter& Painter::StrokeStar(Vector2 center, int points, float outerRadius, float innerRadius, float width,
                             const Paint& paint, float rotationDegrees) {
  StarPoints(center, 2 * std::clamp(points, 2, 512), outerRadius, innerRadius, rotationDegrees);
  StrokeDevicePoints(width, paint);
  return *this;
}

Painter& Painter::FillPath(const Path& path, const Paint& paint, FillRule rule) {
  FlattenPath(path);
  FillDevicePoints(paint, rule);
  return *this;
}

Painter& Painter::StrokePath(const Path& path, float width, const Paint& paint) {
  FlattenPath(path);
  StrokeDevicePoints(width, paint);
  return *this;
}

// --- images ---

bool Painter::BlitIfAligned(const Image& image, Vector2 topLeft, Color tint) {
  const Affine& m = state_.transform;
  // Shadows need a mask and any scale or rotation needs resampling, so false sends the caller to
  // DrawImageScaled. Returning true means the image is dealt with, even if fully clipped.
  if (drop_.on || inner_.on || !m.IsTranslation()) return false;
  Vector2 at = m.Apply(topLeft);
  if (std::fabs(at.x - std::round(at.x)) > 1e-4f || std::fabs(at.y - std::round(at.y)) > 1e-4f) return false;
  RectI dest = RectI{Round(at.x), Round(at.y), image.width(), image.height()}.Intersect(state_.clip);
  if (dest.empty()) return true;
  // Skips the part cut off by the clip: an image placed at x = -5 with the clip at 0 is read from
  // column 5.
  RectI src{dest.x - Round(at.x), dest.y - Round(at.y), dest.width, dest.height};
  target_.Blit(image, src, dest.x, dest.y, {tint, state_.opacity, state_.blend});
  return true;
}

Painter& Painter::DrawImage(const Image& image, Vector2 topLeft, Color tint) {
  if (BlitIfAligned(image, topLeft, tint)) return *this;
  return DrawImageScaled(image, RectF{topLeft.x, topLeft.y, static_cast<float>(image.width()),
                                static_cast<float>(image.height())}, tint);
}

Painter& Painter::DrawImageScaled(const Image& image, const RectF& dest, Color tint) {
  if (image.empty() || dest.empty()) {
    ClearEffects();
    return *this;
  }
  bool drawn = BeginShape(DeviceBounds(dest));
  if (drawn) SampleImage(image, dest, tint);
  // The tint's alpha and the opacity go in here, once for the whole image; its colour was applied
  // per pixel.
  EndShapeWithPixels(drawn, Color::ToByte(tint.a * state_.opacity));
  return *this;
}

void Painter::SampleImage(const Image& image, const RectF& dest, Color tint) {
  Scratch& s = Shared();
  const RectI& area = s.shape.area();
  s.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  // Image pixels per drawing unit: 64 pixels drawn 32 wide give 2.
  Vector2 scale{static_cast<float>(image.width()) / dest.width, static_cast<float>(image.height()) / dest.height};
  // Read right to left: target pixel to drawing units, then relative to dest's corner, then to
  // image pixels.
  Affine toImage = Affine::Scaling(scale) * Affine::Translation({-dest.x, -dest.y}) * state_.transform.Inverse();
  // Alpha is set to one because EndShapeWithPixels applies the tint's own alpha.
  Pixel tintPixel = ToPixel(tint.WithAlpha(1.0f));
  Pixel* out = s.pixels.data();
  for (int y = area.y; y < area.bottom(); ++y) {
    std::uint8_t* cover = s.shape.Row(y);
    for (int x = area.x; x < area.right(); ++x, ++out, ++cover) {
      Vector2 u = toImage.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // The sample's alpha becomes the coverage, so shadows follow the picture's outline and not
      // its rectangle.
      Pixel p = SampleBilinear(image, u.x, u.y);
      *cover = p.a;
      *out = Tinted(p, tintPixel);
    }
  }
}

}  // namespace engine::art
