#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/framework/DisplayBehaviour.h"

namespace engine {
class RectTransform;
}

namespace Vellmora {

class StageProgressBarIcon;

// A normal stage's progress between the badges of this stage and the next:
// one step per brick destroyed or arrived, out of the stage's brick count. It
// tells the step that fills it; it is hidden in the boss dungeon.
class StageProgessBar : public DisplayBehaviour {
 public:
  // Set in the scene.
  engine::Ref<StageProgressBarIcon> currentIcon;
  engine::Ref<StageProgressBarIcon> nextIcon;
  // The fill, sized by width from its left edge.
  engine::Ref<engine::RectTransform> transProgress;

  void VellmoraAwake() override;
  void Initialize();
  // One step; true once the bar is full. Never true in the boss dungeon.
  bool AddProgress();
  void SetProgress(float nW_);

  int32_t current() const { return _nCurrent; }
  int32_t total() const { return _nTotal; }
  float progressWidth() const { return _nProgressWidth; }

 private:
  int32_t _nCurrent = 0;
  int32_t _nTotal = 0;
  float _nProgressWidth = 0.0f;
  float _nProgressHeight = 0.0f;
};

}  // namespace Vellmora
