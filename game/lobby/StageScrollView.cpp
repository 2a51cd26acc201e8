#include "game/lobby/StageScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void StageScrollView::Awake() { BuildData(); }

void StageScrollView::BuildData() {
  const GameManager* gm = GameManager::singletonInstance();
  const int32_t last = gm != nullptr ? gm->LastEpisode() : 0;
  if (static_cast<int32_t>(cellData().size()) == last + 1) return;
  cellData().clear();
  for (int32_t e = 0; e <= last; ++e) cellData().push_back(StageListData{e});
}

engine::Transform* StageScrollView::Content() const {
  if (engine::Transform* t = transContent.get()) return t;
  engine::RectTransform* rect = content();
  return rect != nullptr ? rect->transform() : nullptr;
}

float StageScrollView::ScrollXForEpisode(int32_t nCurrentEpisode_) const {
  return cellSize() * 0.2f - static_cast<float>(nCurrentEpisode_ - 1) * (cellSize() + spacing());
}

void StageScrollView::Reload() {
  // The shared pictures may have been bound after the lobby was built.
  BuildData();
  // A glide left over from the last drag would carry the list off the episode.
  if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
  if (engine::Transform* t = Content()) {
    const float x = ScrollXForEpisode(UserInfoManager::Instance().currentEpisode());
    t->set_localPosition({x, 0.0f, t->localPosition().z});
  }
  ReloadData();
}

}  // namespace Vellmora
