#pragma once
#include "game/ui/AbstractPopup.h"
#include "game/ui/PopupSingletonForSceneObject.h"

namespace Vellmora {

// The game's popup host. The back-key handler asks it for currentPopup().
class PopupManager : public PopupSingletonForSceneObject<PopupManager, AbstractPopup> {
 public:
  static constexpr const char* HOST_NAME = "PopupManager";

  // Shows the popup; for a screen not built yet, the message popup saying it
  // is coming instead of an invisible popup (null then).
  static AbstractPopup* ShowOrComingSoon(E_Resource eResource_);
};

}  // namespace Vellmora
