#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/art/Affine.h"
#include "engine/art/BlendMode.h"
#include "engine/art/CornerRadii.h"
#include "engine/art/FillRule.h"
#include "engine/art/Image.h"
#include "engine/art/Paint.h"
#include "engine/art/Path.h"
#include "engine/art/RectF.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine::art {

// Draws anti-aliased shapes onto an Image. Coordinates are pixels with y downward
// (pixel i covers [i, i + 1)), passed through the current transform. Strokes are
// centred on the outline and have round joins and caps. Angles are degrees, 0
// pointing right and positive turning clockwise on screen.
//
// Shadow, Glow, InnerShadow and InnerGlow apply to the next shape drawn only and
// are in target pixels, untouched by the transform, so light falls the same way
// on rotated pieces. They use the current blend mode (Add makes glows shine). A
// shape filled with a transparent colour draws only its effects, which is how a
// rim light goes onto something already drawn:
//   p.InnerGlow(8, Color::white().WithAlpha(0.4f)).FillRoundRect(r, 18, Color::clear());
//
// A typical piece:
//
//   Painter p(img);
//   p.Shadow({0, 4}, 6, Color::Bytes(0, 0, 0, 90))
//       .FillRoundRect({8, 8, 112, 112}, 18, VerticalGradient({8, 8, 112, 112}, top, bottom));
//   p.StrokeRoundRect({8, 8, 112, 112}, 18, 4, Color::Hex(0x2a1a4a));
//
// A Painter keeps a reference to its image; scratch buffers are shared per thread,
// so steady drawing does not allocate. One Painter must not be used from two
// threads at once.
class Painter {
 public:
  explicit Painter(Image& target);

  Image& target() { return target_; }

  // --- state (Save/Restore keep transform, clip, opacity and blend) ---
  Painter& Save();
  Painter& Restore();
  Painter& Translate(Vector2 by);
  Painter& Scale(float by);
  Painter& Scale(Vector2 by);
  Painter& Rotate(float degrees);
  Painter& RotateAround(Vector2 pivot, float degrees);
  Painter& SetTransform(const Affine& transform);
  const Affine& transform() const { return state_.transform; }
  // Narrows drawing to rect (target pixels) until Restore.
  Painter& ClipRect(const RectI& rect);
  const RectI& clip() const { return state_.clip; }
  Painter& SetOpacity(float opacity);
  Painter& SetBlend(BlendMode blend);

  // --- one-shot effects for the next shape ---
  Painter& Shadow(Vector2 offset, float blur, Color color);
  Painter& Glow(float blur, Color color) { return Shadow({0.0f, 0.0f}, blur, color); }
  Painter& InnerShadow(Vector2 offset, float blur, Color color);
  Painter& InnerGlow(float blur, Color color) { return InnerShadow({0.0f, 0.0f}, blur, color); }

  // --- shapes ---
  Painter& FillRect(const RectF& rect, const Paint& paint);
  Painter& StrokeRect(const RectF& rect, float width, const Paint& paint);
  Painter& FillRoundRect(const RectF& rect, float radius, const Paint& paint);
  Painter& FillRoundRect(const RectF& rect, const CornerRadii& radii, const Paint& paint);
  Painter& StrokeRoundRect(const RectF& rect, float radius, float width, const Paint& paint);
  Painter& StrokeRoundRect(const RectF& rect, const CornerRadii& radii, float width, const Paint& paint);
  // A rounded rectangle whose short sides are half circles: bars, buttons, pills.
  Painter& FillPill(const RectF& rect, const Paint& paint);
  Painter& FillCircle(Vector2 center, float radius, const Paint& paint);
  Painter& StrokeCircle(Vector2 center, float radius, float width, const Paint& paint);
  Painter& FillEllipse(Vector2 center, Vector2 radii, const Paint& paint);
  Painter& StrokeEllipse(Vector2 center, Vector2 radii, float width, const Paint& paint);
  Painter& FillRing(Vector2 center, float outerRadius, float innerRadius, const Paint& paint);
  // Thick line with round caps.
  Painter& Line(Vector2 from, Vector2 to, float width, const Paint& paint);
  Painter& FillCapsule(Vector2 from, Vector2 to, float radius, const Paint& paint);
  Painter& StrokeArc(Vector2 center, float radius, float startDegrees, float sweepDegrees, float width,
                     const Paint& paint);
  Painter& FillPie(Vector2 center, float radius, float startDegrees, float sweepDegrees, const Paint& paint);
  Painter& FillPolygon(std::span<const Vector2> points, const Paint& paint, FillRule rule = FillRule::NonZero);
  Painter& FillPolygon(std::initializer_list<Vector2> points, const Paint& paint,
                       FillRule rule = FillRule::NonZero);
  Painter& StrokePolygon(std::span<const Vector2> points, float width, const Paint& paint, bool closed = true);
  Painter& StrokePolygon(std::initializer_list<Vector2> points, float width, const Paint& paint,
                         bool closed = true);
  // Regular polygon (hexagon: sides 6); rotation 0 puts a corner straight up.
  Painter& FillRegularPolygon(Vector2 center, int sides, float radius, const Paint& paint,
                              float rotationDegrees = 0.0f);
  // Star with `points` tips; rotation 0 puts a tip straight up.
  Painter& FillStar(Vector2 center, int points, float outerRadius, float innerRadius, const Paint& paint,
                    float rotationDegrees = 0.0f);
  Painter& StrokeStar(Vector2 center, int points, float outerRadius, float innerRadius, float width,
                      const Paint& paint, float rotationDegrees = 0.0f);
  Painter& FillPath(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
  Painter& StrokePath(const Path& path, float width, const Paint& paint);

  // --- images (text pictures, earlier drawings) ---
  // At topLeft in drawing units; tint multiplies colour and alpha. Untransformed
  // whole-pixel placements are plain blits; anything else is resampled bilinearly
  // (shrink by more than half with Image::Scaled first).
  Painter& DrawImage(const Image& image, Vector2 topLeft, Color tint = Color::white());
  Painter& DrawImageScaled(const Image& image, const RectF& dest, Color tint = Color::white());

 private:
  struct State {
    Affine transform;
    RectI clip;
    float opacity = 1.0f;
    BlendMode blend = BlendMode::Over;
  };
  struct Effect {
    Vector2 offset;
    float blur = 0.0f;
    Color color;
    bool on = false;
  };

  template <class Distance>
  Painter& FillSdf(const RectF& bounds, const Affine& shapeFrame, float exactness, const Paint& paint,
                   Distance&& distance);
  bool BeginShape(const RectF& deviceBounds);
  // Composites the shape mask with its effects when drawn; always ends one-shot effects.
  void EndShape(bool drawn, const Paint& paint);
  void EndShapeWithPixels(bool drawn, std::uint8_t alpha);
  void DrawEffects(bool inner);
  void ClearEffects();
  int EffectMargin() const;
  RectF DeviceBounds(const RectF& bounds) const;
  void FillDevicePoints(const Paint& paint, FillRule rule);
  void StrokeDevicePoints(float width, const Paint& paint);
  void FlattenPath(const Path& path);
  void StarPoints(Vector2 center, int points, float outerRadius, float innerRadius, float rotationDegrees);
  void TransformedPolygon(std::span<const Vector2> points, bool closed);
  bool BlitIfAligned(const Image& image, Vector2 topLeft, Color tint);
  void SampleImage(const Image& image, const RectF& dest, Color tint);

  Image& target_;
  State state_;
  std::vector<State> saved_;
  Effect drop_;
  Effect inner_;
};

}  // namespace engine::art
