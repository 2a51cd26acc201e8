/*
 * Adds only a smaller x and y scale to BallBase.
 */
#include "game/stage/SkillFireRandom.h"

namespace Vellmora {

void SkillFireRandom::VellmoraAwake() {
  BallBase::VellmoraAwake();
  cachedTransform()->set_localScale({SCALE, SCALE, 1.0f});
}

}  // namespace Vellmora
