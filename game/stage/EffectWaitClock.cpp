/*
 * Passes each Update on to the effect's TickWait, while one is set.
 */
#include "game/stage/EffectWaitClock.h"

#include "game/stage/EffectBase.h"

namespace Vellmora {

void EffectWaitClock::Update() {
  if (EffectBase* e = effect.get()) e->TickWait();
}

}  // namespace Vellmora
