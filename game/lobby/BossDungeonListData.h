#pragma once
#include <cstdint>

namespace Vellmora {

// One cell of the boss dungeon list: an index into the dungeon list, 0-based.
struct BossDungeonListData {
  int32_t index = 0;
};

}  // namespace Vellmora
