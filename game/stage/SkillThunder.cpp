/*
 * Extends a ball's hit on a brick to the bricks beside it. The base effect runs first, then the
 * touched brick's centre becomes the shared origin for four short rays. Each ray that meets
 * another brick's hit collider deals the ball's damage there and shows the damage and thunder
 * effects. The touched brick gets only the thunder effect from this code.
 */
#include "game/stage/SkillThunder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/SoundManager.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

void SkillThunder::VellmoraAwake() {
  BallBase::VellmoraAwake();
  cachedTransform()->set_localScale({SCALE, SCALE, 1.0f});
}

void SkillThunder::ShowHitBrickEffect(engine::Vector3 hitBrick_, BrickHitable* hitable_) {
  BallBase::ShowHitBrickEffect(hitBrick_, hitable_);
  SoundManager::Instance()->sfx()->Play(E_SFX::skill_thunder_attack);
  BrickBoss* brick = hitable_ != nullptr ? hitable_->brick.get() : nullptr;
  // Without a brick there is no centre to cast from, so only the base effect and the sound remain.
  if (brick == nullptr) return;
  const engine::Vector3 at = brick->transform()->position();
  EffectManager::Instance()->SkillThunder(at);
  for (const engine::Vector2& d : _arrThunderTarget) CheckThunderTarget(at, d, hitable_);
}

// A neighbour is struck when its hit collider meets the short segment that
// starts half a brick from the touched brick's centre.
void SkillThunder::CheckThunderTarget(engine::Vector3 vecFrom_, engine::Vector2 vecDirection_,
                                      BrickHitable* touched_) {
  // With a brick size of b, the upward ray from a centre (x, y) starts at (x, y + b / 2), so its
  // short length is spent outside the touched brick.
  const engine::Vector2 from = engine::Vector2{vecFrom_.x, vecFrom_.y} +
                               vecDirection_ * (static_cast<float>(GameConfig::BRICK_SIZE) * 0.5f);
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(from, vecDirection_, NEIGHBOUR_RAY_LENGTH, BRICK_MASK);
  if (!hit) return;
  engine::GameObject* go = hit.collider()->gameObject();
  if (!go->CompareTag(GameConfig::TAG_HITABLE)) return;
  auto* hitable = go->GetComponent<BrickHitable>();
  // The touched brick's own edge is not a neighbour; it takes the ball's own hit.
  if (hitable == nullptr || hitable == touched_) return;
  BrickBoss* brick = hitable->brick.get();
  // Another hitable can still belong to the touched brick, so the owners are compared too;
  // otherwise that brick would take this damage as well.
  if (brick == nullptr || (touched_ != nullptr && brick == touched_->brick.get())) return;
  brick->BallHit(_nDamage);
  EffectManager* effects = EffectManager::Instance();
  effects->BrickDamage(brick->transform()->position(), _nDamage);
  effects->SkillThunder(brick->transform()->position());
}

}  // namespace Vellmora
