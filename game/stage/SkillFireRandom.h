#pragma once
#include "game/stage/BallBase.h"

namespace Vellmora {

// One small ball of the fire-random skill's fan: a plain ball, drawn small.
class SkillFireRandom : public BallBase {
 public:
  static constexpr float SCALE = 0.23f;

  void VellmoraAwake() override;
};

}  // namespace Vellmora
