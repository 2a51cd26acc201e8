/*
 * Draws shapes in one common look: drop shadow, ink outline, shaded fill, markings and highlights.
 * Piece derives the fill and ink from a single base colour and hands over to PaintedPiece, which
 * puts shadow and outline straight on the target but builds the inside on a separate layer.
 * CutToShape trims that layer before it is blitted over the outline. The remaining functions build
 * paths, add small highlights or set up the painter's scale. Shapes follow the painter's
 * transform, while shadow sizes are multiplied by its scale by hand.
 */
#include "content/art/ArtStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

Color ArtStyle::InkFor(Color base) {
  // Mixing the darkened base with INK leaves a hint of its hue in the outline. Alpha is set back
  // to 1, so a see-through base still gets a solid line.
  Color deep = Darken(base, 0.72f);
  return Color::Lerp(deep, INK, 0.55f).WithAlpha(1.0f);
}

void ArtStyle::Piece(Painter& p, const Path& shape, Color base, const PieceStyle& style,
                     const Decorate& decorate) {
  RectF b = shape.Bounds();
  Paint fill = VerticalGradient(b, Lighten(base, style.lighten), Darken(base, style.darken));
  // An ink with zero alpha means "derive it from the base".
  Color ink = style.ink.a > 0.0f ? style.ink : InkFor(base);
  PaintedPiece(p, shape, fill, ink, style, [&](Painter& q) {
    // Shade the lower rim so the piece looks round.
    float k = q.transform().MeanScale();
    // With outline 4 and scale 2 the offset is -8.8 and the blur 14.4. The clear fill adds no
    // colour of its own, and the caller's markings come afterwards so that the shading does not
    // dull them.
    q.InnerShadow({0, -style.outline * k * 1.1f}, style.outline * k * 1.8f,
                  Darken(base, 0.55f).WithAlpha(0.45f))
        .FillPath(shape, Color::clear());
    if (decorate) decorate(q);
  });
}

void ArtStyle::PaintedPiece(Painter& p, const Path& shape, const Paint& fill, Color ink,
                            const PieceStyle& style, const Decorate& decorate) {
  const float k = p.transform().MeanScale();
  const float w = style.outline;
  if (w > 0.0f) {
    // A shadowless piece may be see-through, so it gets no solid base.
    if (style.shadow)
      p.Shadow({0, w * k * 0.9f}, w * k * 1.3f, Shadow(style.shadowAlpha)).FillPath(shape, ink);
    // The stroke straddles the path, so it is twice as wide as the outline wanted: for an outline
    // of 3, 3 of the 6 units lie outside and the fill covers the inner half.
    p.StrokePath(shape, 2.0f * w, ink);
  } else if (style.shadow) {
    p.Shadow({0, 2.0f * k}, 3.0f * k, Shadow(style.shadowAlpha)).FillPath(shape, Color::clear());
  }
  // The fill and its markings go on a layer of their own, cut to the shape,
  // so markings never spill over the outline.
  Image& target = p.target();
  // Same size and transform as the target, so that the blit at 0, 0 lines up with the outline.
  Image layer(target.width(), target.height());
  Painter q(layer);
  q.SetTransform(p.transform());
  q.FillPath(shape, fill);
  if (decorate) decorate(q);
  if (style.rimLight) {
    // The floor of 1 gives a piece without an outline a visible rim as well.
    float rim = std::max(1.0f, w * k * 0.8f);
    q.InnerShadow({0, rim}, rim * 1.1f, Color(1, 1, 1, 0.5f)).FillPath(shape, Color::clear());
  }
  if (style.gloss) {
    RectF b = shape.Bounds();
    // Sits at the upper left: in a 100 x 100 box the centre is 30, 22 from the corner and the
    // radii are 13 and 7.
    Gloss(q, {b.x + b.width * 0.30f, b.y + b.height * 0.22f}, {b.width * 0.13f, b.height * 0.07f});
  }
  // Comes last so that markings, rim and gloss are all trimmed.
  CutToShape(q, shape);
  target.Blit(layer, 0, 0);
}

void ArtStyle::CutToShape(Painter& layer, const Path& shape) {
  // A mask that is opaque outside the shape (overlapping contours count once),
  // then erased from the layer.
  Image& target = layer.target();
  Image outside(target.width(), target.height(), Color::white());
  Painter m(outside);
  // Erasing the shape from a white image leaves a mask that is solid only outside it.
  m.SetTransform(layer.transform()).SetBlend(BlendMode::Erase);
  m.FillPath(shape, Color::white());
  BlitOptions erase;
  erase.blend = BlendMode::Erase;
  target.Blit(outside, 0, 0, erase);
}

void ArtStyle::Gloss(Painter& p, Vector2 center, Vector2 radii, float degrees, float alpha) {
  // Save and Restore keep the rotation from reaching the caller's later drawing.
  p.Save().RotateAround(center, degrees);
  p.FillEllipse(center, radii, Color(1, 1, 1, alpha));
  p.Restore();
}

void ArtStyle::Twinkle(Painter& p, Vector2 center, float radius, Color color) {
  // The notches between the four tips sit close to the centre: a radius of 10 puts them 1.8 away
  // on each axis.
  float t = radius * 0.18f;
  Vector2 pts[8] = {{center.x, center.y - radius}, {center.x + t, center.y - t},
                    {center.x + radius, center.y}, {center.x + t, center.y + t},
                    {center.x, center.y + radius}, {center.x - t, center.y + t},
                    {center.x - radius, center.y}, {center.x - t, center.y - t}};
  p.FillPolygon(pts, color);
}

void ArtStyle::Halo(Painter& p, Vector2 center, float radius, Color color) {
  Paint glow = RadialGradient(center, radius, color, color.WithAlpha(0.0f));
  // Makes the glow fall off faster near the middle than a straight fade, which would still be at
  // 65% here.
  glow.AddStop(0.35f, color.WithAlpha(color.a * 0.55f));
  p.FillCircle(center, radius, glow);
}

Path ArtStyle::Circle(Vector2 center, float radius) {
  Path path;
  path.AddCircle(center, radius);
  return path;
}

Path ArtStyle::Ellipse(Vector2 center, Vector2 radii) {
  Path path;
  path.AddEllipse(center, radii);
  return path;
}

Path ArtStyle::RoundRect(const RectF& rect, float radius) {
  Path path;
  path.AddRoundRect(rect, radius);
  return path;
}

Path ArtStyle::Polygon(std::span<const Vector2> points) {
  Path path;
  path.AddPolygon(points);
  return path;
}

Path ArtStyle::RegularPolygon(Vector2 center, int sides, float radius, float rotationDegrees) {
  std::vector<Vector2> pts;
  for (int i = 0; i < sides; ++i) {
    // Starting at -90 degrees puts the first corner at the top, since y grows downwards.
    pts.push_back(
        OnCircle(center, radius, -90.0f + rotationDegrees + 360.0f * static_cast<float>(i) / sides));
  }
  return Polygon(pts);
}

Path ArtStyle::Star(Vector2 center, int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vector2> pts;
  // Outer and inner corners alternate, so a star of 5 points has 10 corners, 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(OnCircle(center, r, -90.0f + rotationDegrees + 180.0f * static_cast<float>(i) / points));
  }
  return Polygon(pts);
}

// The exponent n runs from 2 at roundness 1 through 4.5 at 0.5 to 7 at 0.
Path ArtStyle::Blob(const RectF& r, float roundness, float bulge) {
  // A superellipse: an ellipse at roundness 1, close to a rounded square at 0.
  // bulge fattens the middle of the sides a little more.
  const float n = 2.0f + (1.0f - std::clamp(roundness, 0.0f, 1.0f)) * 5.0f;
  const Vector2 c = r.center();
  const float a = r.width * 0.5f, b = r.height * 0.5f;
  std::vector<Vector2> pts;
  const int steps = 96;
  for (int i = 0; i < steps; ++i) {
    float t = 6.2831853f * static_cast<float>(i) / steps;
    float ct = std::cos(t), st = std::sin(t);
    // The power is taken of the absolute value and the sign put back, because a negative number to
    // a fractional power is not a number.
    float x = std::copysign(std::pow(std::fabs(ct), 2.0f / n), ct);
    float y = std::copysign(std::pow(std::fabs(st), 2.0f / n), st);
    // The swell is 1 + bulge / 2 at the middle of each side and 1 on the diagonals. A positive
    // bulge therefore passes the rect: 100 wide with bulge 0.1 reaches 52.5 from the centre.
    float swell = 1.0f + bulge * (1.0f - std::fabs(ct * st) * 2.0f) * 0.5f;
    pts.push_back({c.x + a * x * swell, c.y + b * y * swell});
  }
  return Polygon(pts);
}

Vector2 ArtStyle::OnCircle(Vector2 center, float radius, float degrees) {
  float a = degrees * kDegToRad;
  return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

// Centres a square of design units in the image: 300 x 200 with design 100 moves 50 pixels right
// and scales by 2. The move comes before the scale so that it counts in unscaled units. The
// painter keeps this transform afterwards.
void ArtStyle::FitDesign(Painter& p, float design) {
  const Image& img = p.target();
  float side = static_cast<float>(std::min(img.width(), img.height()));
  p.Translate(
      {(static_cast<float>(img.width()) - side) * 0.5f, (static_cast<float>(img.height()) - side) * 0.5f});
  p.Scale(side / design);
}

}  // namespace Vellmora::content
