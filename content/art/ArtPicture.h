#pragma once
#include <string>

#include "content/art/ArtCategory.h"
#include "engine/art/Image.h"
#include "engine/render/Sprite.h"

namespace Vellmora::content {

// One finished picture: its pixels (kept for the gallery and for tests) and
// the sprite cut for it from an atlas page.
struct ArtPicture {
  std::string name;
  ArtCategory category = ArtCategory::Shape;
  int index = 0;  // position within its category
  engine::art::Image image;
  engine::Sprite sprite;
};

}  // namespace Vellmora::content
