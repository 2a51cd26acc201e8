#pragma once
#include "content/art/ArtCatalog.h"
#include "engine/art/Image.h"
#include "engine/core/Color.h"

namespace Vellmora::content {

// The user-interface skin: popup panels, cards, ribbons, buttons in several
// colours, tabs, badges, bars and their fills, and the skill button's parts.
// Stretchable pieces carry sprite borders for sliced drawing.
class InterfaceArt {
 public:
  static void AddTo(ArtCatalog& catalog);

  static void DrawButton(engine::art::Image& image, engine::Color color, bool round);
  static void DrawBarFill(engine::art::Image& image, engine::Color color);
};

}  // namespace Vellmora::content
