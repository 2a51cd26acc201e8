#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"  // the list view's inline setters need it whole
#include "engine/ui/RecyclingListView.h"
#include "game/lobby/BossDungeonListData.h"

namespace Vellmora {

// The boss dungeon popup's vertical list, one item per dungeon of the balance.
// Rebuilt from the player's progress at every Reload. Main thread only.
class BossDungeonScrollView : public engine::RecyclingListView<BossDungeonListData> {
 public:
  // Set in the scene: the list's content (the view's content when unset).
  engine::Ref<engine::Transform> transContent;

  void Awake() override;

  // Scrolls so the next dungeon to clear is in view, then rebuilds the visible cells.
  void Reload();
  // y = cleared x (cellSize + spacing) - cellSize x 0.5, never above the list's top.
  float ScrollYForCleared(int32_t nCleared_) const;

 private:
  void BuildData();
  engine::Transform* Content() const;
};

}  // namespace Vellmora
