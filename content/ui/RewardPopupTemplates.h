#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The scene data of the lobby's two rewards: the treasure chest and the
// episode gift, with the gift's animation.
class RewardPopupTemplates {
 public:
  static void Register(ResourceManager& resources_);

  static void BuildTreasure(engine::GameObject& root);
  static void BuildEpisodeGift(engine::GameObject& root);
};

}  // namespace Vellmora::content
