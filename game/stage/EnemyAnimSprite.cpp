/*
 * Picks a look by random index; the returned pointer aims into arrSprite, so changing that vector
 * invalidates it.
 */
#include "game/stage/EnemyAnimSprite.h"

#include "engine/core/Random.h"

namespace Vellmora {

const EnemySprite* EnemyAnimSprite::GetEnemySprite() const {
  if (arrSprite.empty()) return nullptr;
  int index = engine::Random::Range(0, static_cast<int>(arrSprite.size()));
  return &arrSprite[static_cast<std::size_t>(index)];
}

}  // namespace Vellmora
