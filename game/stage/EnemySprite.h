#pragma once
#include "game/stage/BossSprite.h"

namespace Vellmora {

// One look variant of a brick kind; the same record as a boss look.
struct EnemySprite : BossSprite {};

}  // namespace Vellmora
