#pragma once
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Vellmora::content {

// The parts of a brick around its creature, drawn by code and packed once per
// process: "shadow" (the patch under its feet), "gauge_back", "gauge_fill"
// (pivot on its left edge, so scaling along x empties it to the left).
class BrickPictures {
 public:
  static const BrickPictures& Get();
  engine::Sprite Sprite(std::string_view name) const { return atlas_.Get(name); }

 private:
  BrickPictures();
  engine::SpriteAtlas atlas_;
};

}  // namespace Vellmora::content
