/*
 * Widens a fill image as a stage's bricks are used up. Awake records the fill's full size,
 * Initialize sets the badges and the brick total for a new stage, and each AddProgress then scales
 * the recorded width by the share done.
 */
#include "game/stage/StageProgessBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/StageProgressBarIcon.h"

namespace Vellmora {

void StageProgessBar::VellmoraAwake() {
  DisplayBehaviour::VellmoraAwake();
  if (engine::RectTransform* fill = transProgress.get()) {
    // Read before SetProgress first changes the fill, since this width is what counts as 100
    // percent later.
    const engine::Vector2 size = fill->size();
    _nProgressWidth = size.x;
    _nProgressHeight = size.y;
  }
}

void StageProgessBar::Initialize() {
  if (Game::Instance()->isBossDungeon()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const int32_t stage = UserInfoManager::Instance().playStage();
  if (StageProgressBarIcon* icon = currentIcon.get()) icon->SetState(true, stage);
  if (StageProgressBarIcon* icon = nextIcon.get()) icon->SetState(true, stage + 1);
  _nCurrent = 0;
  _nTotal = GameManager::Instance()->GetBrickCount();
  SetProgress(0.0f);
}

bool StageProgessBar::AddProgress() {
  if (Game::Instance()->isBossDungeon()) return false;
  ++_nCurrent;
  // With a width of 400 and 12 bricks, the third step gives 0.25 and a fill of 100. A total of
  // zero counts as full, which also avoids the division.
  const float fraction = _nTotal > 0 ? static_cast<float>(_nCurrent) / static_cast<float>(_nTotal) : 1.0f;
  SetProgress(_nProgressWidth * fraction);
  return _nCurrent >= _nTotal;
}

void StageProgessBar::SetProgress(float nW_) {
  if (engine::RectTransform* fill = transProgress.get()) fill->set_sizeDelta({nW_, _nProgressHeight});
}

}  // namespace Vellmora
