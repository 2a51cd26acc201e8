#pragma once
#include "content/art/ArtSet.h"
#include "engine/art/Image.h"

namespace Vellmora::content {

// Mock-ups that put the pictures together the way the game does (a stage
// with its floor, frame, bricks, balls, thrower and HUD, and a merge board),
// so the gallery shows whether the set works as one look. Design-screen
// pixels: 720 x 1280.
class ArtPreview {
 public:
  static engine::art::Image Stage(const ArtSet& set, int episode);
  static engine::art::Image MergeBoard(const ArtSet& set);
};

}  // namespace Vellmora::content
