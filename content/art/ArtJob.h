#pragma once
#include <functional>
#include <string>

#include "content/art/ArtCategory.h"
#include "engine/art/Image.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace Vellmora::content {

// One picture to draw: where it goes, how big it is and the code that paints
// it. Drawing functions must depend on nothing but their own captures, so that
// jobs can run on any thread in any order and still give the same pixels.
struct ArtJob {
  std::string name;
  ArtCategory category = ArtCategory::Shape;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 1.0f;
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::SpriteBorder border;
  std::function<void(engine::art::Image&)> draw;
};

}  // namespace Vellmora::content
