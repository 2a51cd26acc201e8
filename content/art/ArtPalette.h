#pragma once
#include <array>
#include <vector>

#include "engine/core/Color.h"

namespace Vellmora::content {

// The colours the whole set is drawn with. Brick colours double as the tint of
// a brick's explosion, so they are bright and clearly apart.
class ArtPalette {
 public:
  static constexpr int BRICK_COLOR_COUNT = 12;

  static const std::array<engine::Color, BRICK_COLOR_COUNT>& BrickColors();
  static std::vector<engine::Color> BrickColorList();
  // Indexed by E_Ability: power, speed, rate of fire, hit points.
  static const std::array<engine::Color, 4>& AbilityColors();

  // A picture's colour within an ability's family at a level 1..30: the hue
  // walks along the family and the colour grows richer.
  static engine::Color AbilityLevelColor(int ability, int level);

  static constexpr engine::Color GOLD{1.0f, 0.80f, 0.22f, 1.0f};
  static constexpr engine::Color JEWEL{0.78f, 0.30f, 1.0f, 1.0f};
  static constexpr engine::Color CREAM{1.0f, 0.96f, 0.86f, 1.0f};
};

}  // namespace Vellmora::content
