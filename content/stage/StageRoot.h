#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace Vellmora::content {

// What the root scene and the lobby do around a stage while the game has only
// its stage screen: the back key (the top popup first, then pausing play),
// lessons without an overlay yet dismissed as a player would, screens not
// built yet (shop, share) closed as soon as they open, and a stage readied
// again once the stage screen has been left (after a clear, or on the way
// home) where the lobby would show. Lives on its own object, never hidden.
class StageRoot : public engine::Behaviour {
 public:
  // Runs in the frame after the stage screen was left with no popup open;
  // cleared tells whether the stage left behind was cleared.
  std::function<void(bool cleared)> onStageLeft;

  static StageRoot* Create();

  void Update() override;

 private:
  static void DismissLesson();
  static void CloseUnbuiltPopups();
  static void BackKey();
  void CheckStageLeft();
};

}  // namespace Vellmora::content
