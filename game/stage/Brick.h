#pragma once
#include <cstdint>

#include "game/stage/BrickBoss.h"

namespace Vellmora {

// The ordinary brick. So far it only carries the brick kinds; spawning and
// its look come with the stage play.
class Brick : public BrickBoss {
 public:
  // Values are spaced by 100. Only STRONG changes play (its hit points); the
  // others differ in look.
  enum class E_Type : int32_t {
    NORMAL = 0,
    STRONG = 100,
    ZIGZAG_MOVE = 200,
    TANKER = 300,
    WALL_CLIMBING = 400,
    SPEED_UP = 500,
    SHIELD = 600,
    CLOAKING = 700,
    PALM_BLAST = 800,
    HEAL = 900,
    VEHICLE = 1000,
    SPAWN_AFTER_DIE = 1100,
    HOLD_ON = 1200,
    CLOSED_SPACE = 1300,
    SPAWN_IDLE = 1400,
  };
};

}  // namespace Vellmora
