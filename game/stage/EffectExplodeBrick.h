#pragma once
#include "engine/core/Color.h"
#include "game/stage/EffectPlayerDamage.h"

namespace Vellmora {

// A destroyed brick flying apart in its own colour.
class EffectExplodeBrick : public EffectPlayerDamage {
 public:
  void Play(engine::Color color_);
};

}  // namespace Vellmora
