/*
 * Registers tintable shapes, each built as a path in a 100-unit square and copied into its
 * painter, which fills it near white without outline, drop shadow or gloss. The numbered names
 * start at 0 and must agree with the counts in the header.
 */
#include "content/art/ShapeArt.h"

#include <string>

#include "content/art/ArtStyle.h"

namespace Vellmora::content {

using engine::Color;
using namespace engine::art;

namespace {

void Shape(Image& img, const Path& path) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  PieceStyle s;
  s.outline = 0.0f;
  s.shadow = false;
  s.gloss = false;
  ArtStyle::PaintedPiece(
      p, path, VerticalGradient({0, 0, 100, 100}, Color::white(), Color::Hex(0xe4e2ea)), Color::clear(), s,
      [&](Painter& q) {
        q.InnerShadow({0, -3}, 5, Color(0.55f, 0.53f, 0.62f, 0.6f)).FillPath(path, Color::clear());
      });
}

}  // namespace

void ShapeArt::AddTo(ArtCatalog& catalog) {
  auto add = [&](std::string name, Path path) {
    catalog.Add("shape/" + std::move(name), ArtCategory::Shape, SHAPE_SIZE, SHAPE_SIZE,
                [path = std::move(path)](Image& img) { Shape(img, path); });
  };
  add("public_rect", ArtStyle::RoundRect({4, 4, 92, 92}, 18));
  add("rect/0", ArtStyle::RoundRect({4, 4, 92, 92}, 4));
  add("rect/1", ArtStyle::RoundRect({4, 18, 92, 64}, 14));
  add("polygon/0", ArtStyle::RegularPolygon({50, 53}, 5, 47));
  add("polygon/1", ArtStyle::RegularPolygon({50, 50}, 6, 47, 30));
  add("polygon/2", ArtStyle::RegularPolygon({50, 50}, 8, 47, 22.5f));
  // A triangle's centre lies nearer its base, so it is moved down to look centred: 60 with radius
  // 48 spans 12 to 84. The flipped one mirrors this, from 16 to 88.
  add("triangle/0", ArtStyle::RegularPolygon({50, 60}, 3, 48));
  add("triangle/1", ArtStyle::RegularPolygon({50, 40}, 3, 48, 180));
}

}  // namespace Vellmora::content
