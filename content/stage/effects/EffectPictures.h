#pragma once
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Vellmora::content {

// The particles and icons of the stage's effects, drawn by code and packed into
// one atlas the first time they are asked for (once per process). Particle
// pictures are white so that the systems tint them. Names: "dot", "twinkle",
// "shard", "chunk", "ring", "star", "smoke", "flash", "ghost", "bolt", "jewel",
// "coin", "orb", "orb_glow", "frost", "heart".
class EffectPictures {
 public:
  static const EffectPictures& Get();
  // The sprite of that name; an empty sprite (logged) for an unknown name.
  engine::Sprite Sprite(std::string_view name) const { return atlas_.Get(name); }

 private:
  EffectPictures();
  engine::SpriteAtlas atlas_;
};

}  // namespace Vellmora::content
