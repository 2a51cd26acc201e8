#pragma once
#include "engine/render/Sprite.h"

namespace Vellmora {

// The floor-and-frame pictures of one episode (or of the boss dungeon): the
// floor tile, the frame's corner and its top and side strips.
struct EpisodeBackgroundSprite {
  engine::Sprite spriteTile;
  engine::Sprite spriteOutlineCorner;
  engine::Sprite spriteOutlineHorizontal;
  engine::Sprite spriteOutlineVertical;
};

}  // namespace Vellmora
