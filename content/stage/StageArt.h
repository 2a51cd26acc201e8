#pragma once
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Vellmora::content {

class ArtSet;

// The pictures of the board, the thrower and the stage HUD, drawn by code and
// packed into one atlas the first time they are asked for (once per process).
// Names: "floor", "deadline", "danger", "pad", "turret", "ring", "glow",
// "spark", "pause", "bar_frame", "bar_hp", "bar_progress", "heart", "chest",
// "badge", "badge_boss", "topbar", "ball", "white" (8 x 8, for tinted
// panels). With the game's art set in use,
// the pieces it has ("turret", "ring", "chest", the badges, bars, icons...)
// come from it instead, so the stage matches the rest of the game.
class StageArt {
 public:
  static const StageArt& Get();
  // The art set to take pictures from (it must outlive the stage), or null.
  static void UseArtSet(const ArtSet* art);
  static const ArtSet* artSet() { return s_art; }

  // The sprite of that name; an empty sprite (logged) for an unknown name.
  engine::Sprite Sprite(std::string_view name) const;
  // A picture of the art set by its own name, or an empty sprite when there is none.
  static engine::Sprite FromArtSet(std::string_view name);

 private:
  StageArt();
  engine::SpriteAtlas atlas_;
  static inline const ArtSet* s_art = nullptr;
};

}  // namespace Vellmora::content
