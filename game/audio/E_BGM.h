#pragma once
#include <cstdint>

namespace Vellmora {

// Music tracks; the names are the clip names, the value the clip index.
enum class E_BGM : int32_t { NONE = -1, bgm_boss_dungeon = 0, bgm_lobby = 1, bgm_stage_mode = 2 };

}  // namespace Vellmora
