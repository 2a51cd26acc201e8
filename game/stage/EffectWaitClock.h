#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vellmora {

class EffectBase;

// Ticks the wait of an effect that has no Update of its own, when it plays
// without whatever drives it (a damage number outside the stage's manager).
class EffectWaitClock : public engine::Behaviour {
 public:
  engine::Ref<EffectBase> effect;

  void Update() override;
};

}  // namespace Vellmora
