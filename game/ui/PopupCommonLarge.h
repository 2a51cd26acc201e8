#pragma once
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The large message frame as a popup of its own; no key shows it.
class PopupCommonLarge : public AnimatorPopup {};

}  // namespace Vellmora
