#pragma once
#include "content/art/ArtCatalog.h"

namespace Vellmora::content {

// Plain white shapes (the default picture, squares, polygons, triangles) for
// tinting: a light rim and a soft lower shade keep them from looking flat
// while leaving the tint in charge of the colour.
class ShapeArt {
 public:
  static constexpr int SHAPE_SIZE = 64;
  static constexpr int RECT_COUNT = 2;
  static constexpr int POLYGON_COUNT = 3;
  static constexpr int TRIANGLE_COUNT = 2;

  static void AddTo(ArtCatalog& catalog);
};

}  // namespace Vellmora::content
