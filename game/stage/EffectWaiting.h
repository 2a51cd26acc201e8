#pragma once
#include "game/stage/EffectBase.h"

namespace Vellmora {

// A pooled effect that checks its own wait (particles, an animation, seconds)
// in its Update.
class EffectWaiting : public EffectBase {
 public:
  void Update() override { TickWait(); }
};

}  // namespace Vellmora
