/*
 * Keeps one index per dungeon of GameManager's list and places the list by the player's cleared
 * count. Awake fills the data; Reload checks it again, stops the scrolling, moves the content and
 * only then has the cells rebuilt.
 */
#include "game/lobby/BossDungeonScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void BossDungeonScrollView::Awake() { BuildData(); }

void BossDungeonScrollView::BuildData() {
  const GameManager* gm = GameManager::singletonInstance();
  const int32_t count = gm != nullptr ? static_cast<int32_t>(gm->bossDungeonList.size()) : 0;
  // Each item is just its own index, so an equal count means equal data.
  if (static_cast<int32_t>(cellData().size()) == count) return;
  cellData().clear();
  for (int32_t i = 0; i < count; ++i) cellData().push_back(BossDungeonListData{i});
}

engine::Transform* BossDungeonScrollView::Content() const {
  if (engine::Transform* t = transContent.get()) return t;
  engine::RectTransform* rect = content();
  return rect != nullptr ? rect->transform() : nullptr;
}

// With cells of 100 and spacing 10, 3 cleared gives 3 x 110 - 50 = 280; none cleared gives -50,
// raised to 0.
float BossDungeonScrollView::ScrollYForCleared(int32_t nCleared_) const {
  // Before the first clear the rule would pull the list half a cell below its top.
  return std::max(0.0f, static_cast<float>(nCleared_) * (cellSize() + spacing()) - cellSize() * 0.5f);
}

void BossDungeonScrollView::Reload() {
  // The balance may have arrived after the popup was built.
  BuildData();
  if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
  if (engine::Transform* t = Content()) {
    const float y = ScrollYForCleared(UserInfoManager::Instance().clearedBossStage());
    t->set_localPosition({t->localPosition().x, y, t->localPosition().z});
  }
  ReloadData();
}

}  // namespace Vellmora
