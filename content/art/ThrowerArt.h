#pragma once
#include "content/art/ArtCatalog.h"
#include "engine/art/Image.h"

namespace Vellmora::content {

// The thrower at the bottom of the board, drawn pointing straight up so that
// turning the sprite aims it (idle and throwing frames), and the aiming
// marks: the end-of-aim marker, the bounce marker, a dot and a dash for the
// aiming line.
class ThrowerArt {
 public:
  static constexpr int PICTURE_SIZE = 128;

  static void AddTo(ArtCatalog& catalog);
  static void DrawThrower(engine::art::Image& image, bool throwing);
};

}  // namespace Vellmora::content
