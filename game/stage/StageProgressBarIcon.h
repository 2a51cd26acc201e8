#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/framework/DisplayBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Vellmora {

// The stage-number badge of the progress bar and of the stage popups: a
// normal badge or a boss badge, each with its own number label.
class StageProgressBarIcon : public DisplayBehaviour {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> goNormal;
  engine::Ref<engine::GameObject> goBoss;
  engine::Ref<engine::Text> textStageNormal;
  engine::Ref<engine::Text> textStageBoss;

  void SetState(bool bNormal_, int32_t nStage_);
};

}  // namespace Vellmora
