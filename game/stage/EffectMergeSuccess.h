#pragma once
#include "game/stage/EffectPlayerDamage.h"

namespace Vellmora {

// The burst over a merge on the merge board.
class EffectMergeSuccess : public EffectPlayerDamage {};

}  // namespace Vellmora
