#pragma once
#include "engine/core/Color.h"

namespace Vellmora::content {

// The look of one floor-and-frame set: the floor's colours, layout and the
// small things scattered on it, and the frame's colours and build.
struct BackgroundTheme {
  enum class Floor { Checker, Stones, Planks, Plain };
  enum class Decor {
    Grass,
    Ripples,
    Pebbles,
    Leaves,
    Snow,
    Sprinkles,
    Lava,
    Crystals,
    Clouds,
    Stars,
    Glyphs,
    Moss
  };
  enum class Frame { Bricks, Planks, Studs, Stripes, Rocks, Ice };

  const char* name;
  Floor floor;
  Decor decor;
  Frame frame;
  engine::Color floorA;
  engine::Color floorB;
  engine::Color decorColor;
  engine::Color frameColor;
  engine::Color accent;
};

}  // namespace Vellmora::content
