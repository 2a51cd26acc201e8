#pragma once
#include <functional>
#include <span>

#include "engine/art/Painter.h"
#include "engine/art/Path.h"
#include "engine/core/Color.h"

namespace Vellmora::content {

// How a solid piece is finished. Widths are in drawing units (before the
// painter's transform); effects follow the transform's scale.
struct PieceStyle {
  float outline = 4.0f;
  bool shadow = true;
  float shadowAlpha = 0.35f;
  bool rimLight = true;
  bool gloss = true;
  float lighten = 0.30f;                       // top of the fill's gradient
  float darken = 0.10f;                        // bottom of the fill's gradient
  engine::Color ink = engine::Color::clear();  // clear: a dark shade of the fill
};

// The game's one art direction, as drawing helpers: flat bright fills with a
// light top and a shaded bottom, a dark outline tinted by the fill, a soft drop
// shadow and a gloss spot. Every drawer builds on these so that the set looks
// like one hand made it.
class ArtStyle {
 public:
  using Decorate = std::function<void(engine::art::Painter&)>;

  // The default outline colour: a deep violet that reads on every fill.
  static constexpr engine::Color INK{0.11f, 0.07f, 0.17f, 1.0f};

  // A dark outline colour for a fill: its hue, mostly ink.
  static engine::Color InkFor(engine::Color base);
  static engine::Color Shadow(float alpha) { return {0.07f, 0.03f, 0.12f, alpha}; }

  // A finished piece in the shape of path. decorate draws markings (stripes,
  // spots, patches) on the fill; they are cut to the shape.
  static void Piece(engine::art::Painter& p, const engine::art::Path& shape, engine::Color base,
                    const PieceStyle& style = {}, const Decorate& decorate = {});
  // A piece with a custom fill paint (gradients of several colours).
  static void PaintedPiece(engine::art::Painter& p, const engine::art::Path& shape,
                           const engine::art::Paint& fill, engine::Color ink, const PieceStyle& style = {},
                           const Decorate& decorate = {});
  // Everything of the layer outside the shape is removed (painter in layer space).
  static void CutToShape(engine::art::Painter& layer, const engine::art::Path& shape);

  // A soft white highlight, an ellipse turned by degrees.
  static void Gloss(engine::art::Painter& p, engine::Vector2 center, engine::Vector2 radii,
                    float degrees = -25.0f, float alpha = 0.6f);
  // A four-pointed twinkle.
  static void Twinkle(engine::art::Painter& p, engine::Vector2 center, float radius, engine::Color color);
  // Soft round light (drawn additively by the caller if wanted).
  static void Halo(engine::art::Painter& p, engine::Vector2 center, float radius, engine::Color color);

  // Path helpers.
  static engine::art::Path Circle(engine::Vector2 center, float radius);
  static engine::art::Path Ellipse(engine::Vector2 center, engine::Vector2 radii);
  static engine::art::Path RoundRect(const engine::art::RectF& rect, float radius);
  static engine::art::Path Polygon(std::span<const engine::Vector2> points);
  static engine::art::Path RegularPolygon(engine::Vector2 center, int sides, float radius,
                                          float rotationDegrees = 0);
  static engine::art::Path Star(engine::Vector2 center, int points, float outer, float inner,
                                float rotationDegrees = 0);
  // A soft rounded blob: a rounded rectangle whose sides bulge out.
  static engine::art::Path Blob(const engine::art::RectF& rect, float roundness, float bulge);
  // A point on a circle; degrees 0 points right, positive clockwise on screen.
  static engine::Vector2 OnCircle(engine::Vector2 center, float radius, float degrees);
  // Scales drawing so a picture designed on a side-by-side square of `design`
  // units fills the image.
  static void FitDesign(engine::art::Painter& p, float design);
};

}  // namespace Vellmora::content
