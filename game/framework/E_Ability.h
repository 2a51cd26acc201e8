#pragma once
#include <cstdint>

namespace Vellmora {

// The four abilities of the thrower; per-ability arrays are indexed by it.
enum class E_Ability : int32_t { NONE = -1, POWER = 0, SPEED = 1, RATE_OF_FIRE = 2, HP = 3 };

}  // namespace Vellmora
