#pragma once
#include <cstdint>

namespace Vellmora {

// One boss stage: boss stage N is entry N - 1 of GameManager::bossDungeonList.
struct BossDungeonReward {
  // The normal stage that opens it; its bricks have that stage's hit points.
  int32_t unlockStage = 1;
  // Jewels for clearing it, and the reward flights when the boss dies.
  int32_t reward = 0;
  // The boss's hit points as a multiple of a brick's.
  int32_t bossMultiple = 1;
};

}  // namespace Vellmora
