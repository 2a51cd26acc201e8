#pragma once
#include <cstdint>

namespace Vellmora {

// Short tunes; the names are the clip names, the value the clip index.
enum class E_Jingle : int32_t { NONE = -1, game_clear = 0, game_fail = 1 };

}  // namespace Vellmora
