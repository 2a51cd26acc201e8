#pragma once
#include <span>
#include <string_view>

#include "content/art/ArtCatalog.h"
#include "engine/art/Image.h"
#include "engine/art/Painter.h"

namespace Vellmora::content {

// The interface's pictograms ("ui/icon/<name>"): chunky glossy symbols with
// the set's dark outline, readable on any button colour.
class IconArt {
 public:
  static constexpr int ICON_SIZE = 64;

  static void AddTo(ArtCatalog& catalog);
  static std::span<const std::string_view> Names();
  // Draws the named icon in a 100-unit design square; false for an unknown name.
  static bool Draw(engine::art::Painter& p, std::string_view name);
};

}  // namespace Vellmora::content
