#pragma once
#include "game/ui/AbstractPopup.h"
#include "game/ui/PopupSingletonForSceneObject.h"

namespace Vellmora {

// The game's popup host. The back-key handler asks it for currentPopup().
class PopupManager : public PopupSingletonForSceneObject<PopupManager, AbstractPopup> {
 public:
  static constexpr const char* HOST_NAME = "PopupManager";
};

}  // namespace Vellmora
