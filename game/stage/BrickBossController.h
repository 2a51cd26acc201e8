#pragma once
#include "game/stage/BrickControllerBase.h"

namespace Vellmora {

// The spawner of the boss dungeon. The boss and its escorts come with the
// stage play; so far it behaves as the base field.
class BrickBossController : public BrickControllerBase {};

}  // namespace Vellmora
