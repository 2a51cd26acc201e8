#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace Vellmora {

// One look of a walking figure: the sprites of its walk (walk renderer i of a
// brick shows sprite i) and the brick colour its explosion takes.
struct BossSprite {
  std::vector<engine::Sprite> arrSpriteWalk;
  engine::Color colorBrick{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Vellmora
