#pragma once
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/DisplayBehaviour.h"

namespace Vellmora {

// One stage button of the current episode's grid: its number, a gift look on
// every twentieth stage, and a locked, current or cleared look by the
// player's progress. Pressing it starts the stage from the lobby; cleared
// stages can be played again. The object is renamed "Stage<n>" for the stage
// it shows, so it can be found by name.
class StageItemInListItem : public DisplayBehaviour {
 public:
  static constexpr float LOCKED_ALPHA = 0.5f;

  // Set in the scene; the scene owns them.
  engine::Ref<engine::Text> textStage;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> goBackgroundCurrent;
  engine::Ref<engine::GameObject> goBackground;
  engine::Ref<engine::Button> buttonStart;
  engine::Ref<engine::GameObject> goStage;
  std::array<engine::Ref<engine::GameObject>, 2> arrGoGift;
  std::array<engine::Ref<engine::GameObject>, 2> arrGoRect;

  void VellmoraAwake() override;

  void SetData(int32_t nStage);
  void OnClickStart();

  int32_t stage() const { return _nStage; }
  static bool IsGiftStage(int32_t nStage_);

 private:
  int32_t _nStage = 0;
};

}  // namespace Vellmora
