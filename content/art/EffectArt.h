#pragma once
#include "content/art/ArtCatalog.h"
#include "engine/art/Image.h"

namespace Vellmora::content {

// Effect and reward pictures: hit spark, explosion, smoke, stars, coin,
// jewel, treasure chest closed and open, thunder bolt, the skill projectiles
// and white particles that the particle systems tint.
class EffectArt {
 public:
  static void AddTo(ArtCatalog& catalog);

  static void DrawCoin(engine::art::Image& image, bool edgeOn);
  static void DrawJewel(engine::art::Image& image);
  static void DrawChest(engine::art::Image& image, bool open);
};

}  // namespace Vellmora::content
