#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vellmora {

// The share picture's list of the four equipped levels, with their pictures.
class ShareAbility {
 public:
  static constexpr const char* LEVEL_FORMAT = "LV.{0}";

  // Set in the scene.
  engine::Ref<engine::Text> textLevelPower, textLevelSpeed, textLevelRateOfFire, textLevelHP;
  engine::Ref<engine::Image> imagePower, imageSpeed, imageFireRate;
  engine::Ref<engine::Text> textHP;

  // From the player's equipped levels.
  void SetData();
};

}  // namespace Vellmora
