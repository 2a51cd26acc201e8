#pragma once
#include "content/art/ArtCatalog.h"
#include "engine/art/Image.h"

namespace Vellmora::content {

// The merge pieces: 30 levels each of power (the thrown ball), speed and rate
// of fire, the hit-point heart, and one merge-board tile per ability. Each
// ability keeps its own colour family and outline shape; a level's tier (five
// levels each) adds a feature (band, gem, ring, spikes, crown) and the level
// within the tier adds marks, so every level is told apart at a glance.
class AbilityArt {
 public:
  static constexpr int LEVEL_COUNT = 30;
  static constexpr int PICTURE_SIZE = 96;
  static constexpr int TILE_SIZE = 72;

  static void AddTo(ArtCatalog& catalog);

  static void DrawPower(engine::art::Image& image, int level);
  static void DrawSpeed(engine::art::Image& image, int level);
  static void DrawRateOfFire(engine::art::Image& image, int level);
  static void DrawHeart(engine::art::Image& image);
  static void DrawMergeTile(engine::art::Image& image, int ability);
};

}  // namespace Vellmora::content
