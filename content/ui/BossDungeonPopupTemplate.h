#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The boss dungeon popup: a framed vertical list of the dungeons, each cell
// with its boss, its jewel reward, a fight button and the cleared and locked
// overlays, plus the close buttons.
class BossDungeonPopupTemplate {
 public:
  static constexpr float CELL_WIDTH = 500.0f;
  static constexpr float CELL_HEIGHT = 170.0f;
  static constexpr float CELL_SPACING = 14.0f;
  static constexpr float LIST_HEIGHT = 720.0f;

  static void Register(ResourceManager& resources_);
  static void Build(engine::GameObject& root);
  static void BuildCell(engine::GameObject& root);
};

}  // namespace Vellmora::content
