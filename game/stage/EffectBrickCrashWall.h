#pragma once
#include "game/stage/EffectPlayerDamage.h"

namespace Vellmora {

// The crash on the thrower's line where a brick (or the boss) got through.
class EffectBrickCrashWall : public EffectPlayerDamage {};

}  // namespace Vellmora
