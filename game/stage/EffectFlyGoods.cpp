/*
 * Sends an icon along a curved three-point path and ends with a burst. SetData picks the icon,
 * stores what to do on arrival and starts FlyToTheTarget, whose tween calls OnFlyGoods when the
 * path is done. The icon, trail and burst objects may be unset.
 */
#include "game/stage/EffectFlyGoods.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/stage/Game.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"

namespace Vellmora {

void EffectFlyGoods::SetData(engine::Vector3 vecOccur_) {
  ShowIcon(false);
  Game* game = Game::singletonInstance();
  GameUI* ui = game != nullptr ? game->gameUI.get() : nullptr;
  engine::Ref<InGameTreasureBox> box = ui != nullptr ? ui->inGameTreasureBox.get() : nullptr;
  // The box is held by Ref and looked up again on arrival, since it may be gone 1.1 seconds later.
  // Without a box the flight goes to the origin and counts nothing.
  _onComplete = [box] {
    if (InGameTreasureBox* b = box.get()) b->AddTreasureBox();
  };
  FlyToTheTarget(vecOccur_, box ? box->GetPosition() : engine::Vector3{});
}

void EffectFlyGoods::ShowIcon(bool bCoin_) {
  if (goCoin) goCoin->SetActive(bCoin_);
  if (goJewel) goJewel->SetActive(!bCoin_);
}

void EffectFlyGoods::FlyToTheTarget(engine::Vector3 vecOccur_, engine::Vector3 vecTarget_) {
  if (psEffect) psEffect->gameObject()->SetActive(false);
  if (goFlyEffect) goFlyEffect->SetActive(true);
  engine::Transform* t = cachedTransform();
  const engine::Vector3 start = t->position();
  _vecPath[0] = {start.x, start.y, 0.0f};
  // The bend's height is DIP under the occurrence: y 300 gives 200.
  _vecPath[1] = {engine::Random::Range(vecTarget_.x, (vecOccur_.x - vecTarget_.x) * 0.5f), vecOccur_.y - DIP, 0.0f};
  _vecPath[2] = {vecTarget_.x, vecTarget_.y, 0.0f};
  engine::Tween::KillAll(t);
  engine::Tween::Path(t, _vecPath, FLY_SECONDS)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([self = engine::Ref<EffectFlyGoods>(this)] {
        if (EffectFlyGoods* effect = self.get()) effect->OnFlyGoods();
      });
}

void EffectFlyGoods::OnFlyGoods() {
  // Emptied before the call, so one SetData counts at most once.
  if (auto onComplete = std::exchange(_onComplete, nullptr)) onComplete();
  if (goFlyEffect) goFlyEffect->SetActive(false);
  // The icon is swallowed by the counter; only the burst stays.
  if (goCoin) goCoin->SetActive(false);
  if (goJewel) goJewel->SetActive(false);
  PlayParticleAndHide(psEffect.get());
}

}  // namespace Vellmora
