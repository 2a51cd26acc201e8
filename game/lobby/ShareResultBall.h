#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Vellmora {

// The share picture's ball, drawn from the equipped levels. Without a speed
// item (level 0) the ball has no speed look.
class ShareResultBall {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> imagePower, imageSpeed, imageRateOfFire;

  // From the player's equipped levels.
  void SetData();
};

}  // namespace Vellmora
