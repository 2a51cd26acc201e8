#pragma once
#include "engine/core/Color.h"

namespace Vellmora {

// A boss look. So far only its brick colour; the walking figure's sprites come
// with the art.
struct BossSprite {
  engine::Color colorBrick{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Vellmora
