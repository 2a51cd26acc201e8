/*
 * Flies an effect along a bent path to the treasure box and hands over the ability and level it
 * carries. Play stores both and starts the tween, whose completion calls OnArrive. The effect must
 * already be at its start position when Play is called, since the path begins there.
 */
#include "game/stage/EffectMergeObject.h"

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"

namespace Vellmora {

namespace {

InGameTreasureBox* TreasureBox() {
  Game* game = Game::singletonInstance();
  GameUI* ui = game != nullptr ? game->gameUI.get() : nullptr;
  return ui != nullptr ? ui->inGameTreasureBox.get() : nullptr;
}

}  // namespace

void EffectMergeObject::VellmoraAwake() {
  EffectBase::VellmoraAwake();
  cachedTransform()->set_localScale({GameConfig::MERGE_EFFECT_SCALE, GameConfig::MERGE_EFFECT_SCALE, 1.0f});
}

void EffectMergeObject::Play(E_Ability eAbility_, int32_t nLevel_) {
  InGameTreasureBox* box = TreasureBox();
  // Without a box the effect flies to the origin.
  const engine::Vector3 target = box != nullptr ? box->GetPosition() : engine::Vector3{};
  _eAbility = eAbility_;
  _nLevel = nLevel_;
  engine::Transform* t = cachedTransform();
  const engine::Vector3 start = t->position();
  _vecPath[0] = {start.x, start.y, 0.0f};
  // The bend lies somewhere between the box and half the way back: each flight curves its own way.
  _vecPath[1] = {engine::Random::Range(target.x, (start.x - target.x) * 0.5f), start.y, 0.0f};
  _vecPath[2] = {target.x, target.y, 0.0f};
  // Older tweens on this transform are stopped first, so a reused effect is not pulled along two
  // paths.
  engine::Tween::KillAll(t);
  engine::Tween::Path(t, _vecPath, FLY_SECONDS)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([self = engine::Ref<EffectMergeObject>(this)] {
        if (EffectMergeObject* effect = self.get()) effect->OnArrive();
      });
}

void EffectMergeObject::OnArrive() {
  // The box is looked up afresh, as it may have gone during the flight; the effect hides either
  // way.
  if (InGameTreasureBox* box = TreasureBox()) box->AddTreasureBox(_eAbility, _nLevel);
  Hide();
}

}  // namespace Vellmora
