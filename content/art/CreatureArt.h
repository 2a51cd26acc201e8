#pragma once
#include "content/art/ArtCatalog.h"
#include "content/art/CreatureFigure.h"
#include "engine/art/Image.h"
#include "engine/core/Color.h"

namespace Vellmora::content {

// The brick creatures: every brick kind in two looks, each look a walk of two
// frames. Pictures are drawn at twice their world size (88 px for 44 units),
// since the brick shows them doubled.
class CreatureArt {
 public:
  static constexpr int LOOKS_PER_KIND = 2;
  static constexpr int WALK_FRAMES = 2;
  static constexpr int PICTURE_SIZE = 88;
  static constexpr float PIXELS_PER_UNIT = 2.0f;

  static void AddTo(ArtCatalog& catalog);
  // "enemy/<KIND>/<look>/walk<frame>"
  static std::string Name(int kindIndex, int look, int frame);
  // The brick colour of a look (the creature's body colour).
  static engine::Color LookColor(int kindIndex, int look);

  static void Draw(engine::art::Image& image, const CreatureFigure& figure, int frame);
  static void DrawFeet(engine::art::Painter& p, engine::Vector2 center, float spread, engine::Color color,
                       int frame);
};

}  // namespace Vellmora::content
