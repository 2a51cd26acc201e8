#include "game/stage/BallBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

void BallBase::VellmoraAwake() {
  TransformBehaviour::VellmoraAwake();
  _rigidBody = GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* BallBase::rigidBody() const { return _rigidBody.get(); }

void BallBase::Show() {
  TransformBehaviour::Show();
  SetAtShow();
}

void BallBase::Hide() { TransformBehaviour::Hide(); }

void BallBase::SetData(engine::Vector3 vecDirection_, engine::Vector3 vecPosi_, int32_t nDamange_, float nSpeed_) {
  _vecDirection = vecDirection_;
  cachedTransform()->set_position(vecPosi_);
  _nDamage = nDamange_;
  _nSpeed = nSpeed_;
  _nSpeedSlow = nSpeed_ * SLOW_FRACTION;
  _vecOriginalVelocity = engine::Vector2{vecDirection_.x, vecDirection_.y} * nSpeed_;
  if (engine::Rigidbody2D* rb = _rigidBody.get()) rb->set_velocity(_vecOriginalVelocity);
  _bDidCollision = false;
}

void BallBase::Pause(bool b_) {
  engine::Rigidbody2D* rb = _rigidBody.get();
  if (rb == nullptr) return;
  if (b_) {
    _vecOriginalVelocity = rb->velocity();
    rb->set_velocity({0.0f, 0.0f});
  } else {
    rb->set_velocity(_vecOriginalVelocity);
  }
}

void BallBase::ShowHitBrickEffect(engine::Vector3 hitBrick_, BrickHitable* hitable_) {
  EffectManager* effects = EffectManager::Instance();
  effects->BallHit(hitBrick_);
  BrickBoss* brick = hitable_ != nullptr ? hitable_->brick.get() : nullptr;
  if (brick != nullptr) effects->BrickDamage(brick->transform()->position(), _nDamage);
}

// The hit guard lasts one physics step: the hits of a step are all delivered
// after it, so clearing here, before the next step's physics, lets exactly one
// through per step. (A per-hit routine would say the same but allocate a frame
// per hit.)
void BallBase::FixedUpdate() { _bDidCollision = false; }

void BallBase::Update() {
  engine::Rigidbody2D* rb = _rigidBody.get();
  if (rb == nullptr) return;
  if (!Game::IsStagePlaying()) {
    rb->set_velocity({0.0f, 0.0f});
    return;
  }
  const engine::Vector2 velocity = rb->velocity();
  engine::Vector2 v = velocity;
  // A ball at rest starts to fall.
  if (v.x == 0.0f && v.y == 0.0f) v = engine::Vector2{0.0f, -1.0f} * _nSpeed;
  v = v.normalized();
  SetRotate(v);
  // Only a ball slowed on both axes is sped up; a fast one is never slowed.
  if (std::fabs(velocity.y) < _nSpeedSlow && std::fabs(velocity.x) < _nSpeedSlow) rb->set_velocity(v * _nSpeed);
}

void BallBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Collider2D* other = collision.collider();
  if (other == nullptr || !other->gameObject()->CompareTag(GameConfig::TAG_HITABLE) || _bDidCollision) return;
  _bDidCollision = true;
  auto* hitable = other->gameObject()->GetComponent<BrickHitable>();
  const engine::Vector3 here = cachedTransform()->position();
  engine::Vector3 point = here;
  if (collision.contactCount() > 0) {
    const engine::Vector2 p = collision.GetContact(0).point();
    point = {p.x, p.y, here.z};
  }
  ShowHitBrickEffect(point, hitable);
  if (hitable != nullptr) {
    if (BrickBoss* brick = hitable->brick.get()) brick->BallHit(_nDamage);
  }
}

void BallBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other != nullptr && other->gameObject()->CompareTag(GameConfig::TAG_FLOOR)) Hide();
}

}  // namespace Vellmora
