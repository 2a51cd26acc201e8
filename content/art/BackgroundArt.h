#pragma once
#include <string>

#include "content/art/ArtCatalog.h"
#include "content/art/BackgroundTheme.h"
#include "engine/art/Image.h"

namespace Vellmora::content {

// The floor and frame behind the board: per episode a seamless floor tile
// (drawn tiled over the board), the frame's top-left corner, and its top and
// side strips, which repeat seamlessly along their length; plus the same set
// for the boss dungeon. The top strip has the board below it, the side strip
// the board to its right.
class BackgroundArt {
 public:
  static constexpr int EPISODE_COUNT = 12;
  static constexpr int TILE_SIZE = 240;
  static constexpr int CORNER_SIZE = 72;
  static constexpr int STRIP_LENGTH = 96;
  static constexpr int STRIP_THICKNESS = 44;

  static void AddTo(ArtCatalog& catalog);
  static const BackgroundTheme& EpisodeTheme(int episode);  // 0-based
  static const BackgroundTheme& DungeonTheme();
  // "<prefix>/tile", "<prefix>/corner", "<prefix>/horizontal", "<prefix>/vertical";
  // prefix "episode/<n>" (1-based) or "dungeon".
  static std::string Prefix(int episode);

  static void DrawTile(engine::art::Image& image, const BackgroundTheme& theme);
  static void DrawCorner(engine::art::Image& image, const BackgroundTheme& theme);
  static void DrawHorizontal(engine::art::Image& image, const BackgroundTheme& theme);
  static void DrawVertical(engine::art::Image& image, const BackgroundTheme& theme);
};

}  // namespace Vellmora::content
