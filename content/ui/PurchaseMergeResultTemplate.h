#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The result of a merge item purchase: a framed panel with a drum-roll
// picture (a shaking chest under a turning ring) that gives way to a
// two-column list of the bought groups, with the close and inventory buttons
// under it. Laid out in design units, 720 x 1280.
class PurchaseMergeResultTemplate {
 public:
  // Binds the popup under E_Resource::PopupPurchaseMergeResult.
  static void Register(ResourceManager& resources_);

  static void Build(engine::GameObject& root);
  // One list row: two group cards side by side.
  static void BuildRow(engine::GameObject& root);

  static constexpr float LIST_WIDTH = 540.0f;
  static constexpr float LIST_HEIGHT = 560.0f;
  static constexpr float ROW_HEIGHT = 230.0f;
  static constexpr float ROW_SPACING = 14.0f;
  static constexpr float CARD_WIDTH = 250.0f;
  // The state the loading picture loops while the drum rolls.
  static constexpr const char* LOADING_STATE = "purchase_loading";
};

}  // namespace Vellmora::content
