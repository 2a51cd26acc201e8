#pragma once
#include <vector>

#include "game/stage/Brick.h"
#include "game/stage/EnemySprite.h"

namespace Vellmora {

// The looks of one brick kind; a spawned brick wears one of them at random.
struct EnemyAnimSprite {
  Brick::E_Type eType = Brick::E_Type::NORMAL;
  std::vector<EnemySprite> arrSprite;

  // A uniformly random look (the engine's random source), or null when the
  // kind has none.
  const EnemySprite* GetEnemySprite() const;
};

}  // namespace Vellmora
