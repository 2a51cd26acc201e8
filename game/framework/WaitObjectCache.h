#pragma once
#include "engine/core/Routine.h"

namespace Vellmora {

// Shared wait objects, so routines that wait the same time share one object.
// Keys are compared by exact float equality. Main thread only.
class WaitObjectCache {
 public:
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  static const engine::WaitForEndOfFrame& WaitForEndOfFrame();
  static const engine::WaitForFixedUpdate& WaitForFixedUpdate();
};

}  // namespace Vellmora
