#pragma once
#include "engine/core/Ref.h"
#include "game/data/LocalizationText.h"
#include "game/lobby/PopupGameReady.h"

namespace Vellmora {

// The stage-clear banner between play and the clear popup; its hide delegate
// shows the clear popup.
class PopupGameClearPreview : public PopupGameReady {
 public:
  engine::Ref<LocalizationText> textComplete;

  void Show() override;
};

}  // namespace Vellmora
