/*
 * Moves the rock by hand in fixed steps, with rays looking ahead of it. Each step checks for a
 * brick, then for a wall, and only then moves. Bricks take damage without turning the rock, walls
 * reflect it, and the floor or a position below the thrower hides it.
 */
#include "game/stage/SkillRock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/SoundManager.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/Player.h"

namespace Vellmora {

void SkillRock::SetData(engine::Vector3 vecDirection_, engine::Vector3 vecPosi_, int32_t nDamange_,
                        float nSpeed_) {
  _vecDirection = vecDirection_;
  _nDamage = nDamange_;
  _nSpeed = nSpeed_;
  cachedTransform()->set_position(vecPosi_);
}

void SkillRock::FixedUpdate() {
  if (!Game::IsStagePlaying()) return;
  if (_vecDirection.x == 0.0f && _vecDirection.y == 0.0f && _vecDirection.z == 0.0f) return;
  const float step = engine::Time::fixedDeltaTime();
  // The rays grow with speed: at 1000 units a second and a 0.02 second step, they reach 20 units
  // times REACH_STEPS.
  _nReach = _nSpeed * step * REACH_STEPS;
  CheckHitBrick(GetRaycastHit2D(BRICK_MASK));
  CheckWall(GetRaycastHit2D(WALL_MASK));
  // The wall check may just have hidden the rock at the floor.
  if (!gameObject()->activeSelf()) return;
  engine::Transform* t = cachedTransform();
  // Uses the direction after any reflection, so a bounce counts in the same step.
  t->set_position(t->position() + _vecDirection * (step * _nSpeed));
  // Past the thrower it has left the board.
  Player* player = Player::singletonInstance();
  // Without a thrower the limit is four brick sizes below zero.
  const float bottom = player != nullptr ? player->transform()->position().y : -GameConfig::BRICK_SIZE * 4.0f;
  if (t->position().y < bottom) Hide();
}

engine::RaycastHit2D SkillRock::GetRaycastHit2D(int32_t nLayerMask_) {
  const engine::Vector3 p = cachedTransform()->position();
  return engine::Physics2D::Raycast({p.x, p.y}, {_vecDirection.x, _vecDirection.y}, _nReach, nLayerMask_);
}

// No hit is remembered: a brick takes the damage again in each step whose ray still meets it.
void SkillRock::CheckHitBrick(const engine::RaycastHit2D& hitBrick_) {
  if (!hitBrick_) return;
  engine::GameObject* go = hitBrick_.collider()->gameObject();
  if (!go->CompareTag(GameConfig::TAG_HITABLE)) return;
  auto* hitable = go->GetComponent<BrickHitable>();
  BrickBoss* brick = hitable != nullptr ? hitable->brick.get() : nullptr;
  const engine::Vector3 here = cachedTransform()->position();
  const engine::Vector2 at = hitBrick_.point();
  EffectManager* effects = EffectManager::Instance();
  effects->BallHit({at.x, at.y, here.z});
  if (brick != nullptr) effects->BrickDamage(brick->transform()->position(), _nDamage);
  SoundManager::Instance()->sfx()->Play(E_SFX::skill_rock_attack);
  // Comes last, after the damage effect has read the brick's position.
  if (brick != nullptr) brick->BallHit(_nDamage);
}

void SkillRock::CheckWall(const engine::RaycastHit2D& hit) {
  if (!hit) return;
  if (hit.collider()->gameObject()->CompareTag(GameConfig::TAG_FLOOR)) {
    Hide();
    return;
  }
  // Off a side wall with normal (-1, 0), (0.6, 0.8) becomes (-0.6, 0.8); the speed stays the same.
  const engine::Vector2 r = engine::Vector2::Reflect({_vecDirection.x, _vecDirection.y}, hit.normal());
  _vecDirection = {r.x, r.y, 0.0f};
}

}  // namespace Vellmora
