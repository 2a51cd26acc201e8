#pragma once
#include <cstdint>

namespace Vellmora {

// Sound effects; the names are the clip names, the value the clip index.
enum class E_SFX : int32_t {
  NONE = -1,
  boss_die = 0,
  brick_break = 1,
  brick_hit = 2,
  button = 3,
  chest_open = 4,
  drum = 5,
  get_goods = 6,
  ingame_treausure_get = 7,
  merge_result = 8,
  merge_value_down = 9,
  merge_value_up = 10,
  ready_to_fire_skill = 11,
  skill_fire_random = 12,
  skill_level_up = 13,
  skill_rock = 14,
  skill_rock_attack = 15,
  skill_stop = 16,
  skill_thunder = 17,
  skill_thunder_attack = 18,
};

}  // namespace Vellmora
