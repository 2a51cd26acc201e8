#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The merge screen: the four boards (tiles and items built by the boards from
// the two templates here), the four ability slots in a strip above them, the
// tabs coloured per ability, the result ball and the bottom buttons. Laid out
// in design units, 720 x 1280.
class MergePopupTemplate {
 public:
  // Binds the screen's template under E_Resource::PopupMerge.
  static void Register(ResourceManager& resources_);

  static void Build(engine::GameObject& root);
  static void BuildTile(engine::GameObject& root);
  static void BuildObject(engine::GameObject& root);

  // Where the boards sit and how large: tile [0, 0] at the origin, and the scale of 70-unit tiles.
  static constexpr float BOARD_SCALE = 0.8f;
  static constexpr float BOARD_ORIGIN_X = -252.0f;
  static constexpr float BOARD_ORIGIN_Y = -483.0f;
};

}  // namespace Vellmora::content
