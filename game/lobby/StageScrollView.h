#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"  // the list view's inline setters need it whole
#include "engine/ui/RecyclingListView.h"
#include "game/lobby/StageListData.h"

namespace Vellmora {

// The lobby's horizontal list of episodes on the engine's recycling list view.
// Its items are the episodes 0 to LastEpisode() (one past the last episode for
// the coming-soon cell), made when the component wakes and remade by Reload if
// the number of episodes has changed since. Main thread only.
class StageScrollView : public engine::RecyclingListView<StageListData> {
 public:
  // Set in the scene: the list's content (the view's content when unset).
  engine::Ref<engine::Transform> transContent;

  void Awake() override;

  // Scrolls to the player's current episode (stopping a scroll view's glide on
  // this object), then rebuilds the visible cells.
  void Reload();
  // Where Reload puts the content: x = cellSize x 0.2 - (episode - 1) x (cellSize + spacing).
  float ScrollXForEpisode(int32_t nCurrentEpisode_) const;

 private:
  void BuildData();
  engine::Transform* Content() const;
};

}  // namespace Vellmora
