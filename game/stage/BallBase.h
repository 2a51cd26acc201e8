#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/framework/TransformBehaviour.h"

namespace engine {
class Rigidbody2D;
}

namespace Vellmora {

class BrickHitable;

// Every projectile that the physics moves: the ball and the physics skill
// projectiles (swept bodies on the stage, which keep their speed). Once thrown
// the physics bounces it; its own code damages at most one brick per physics
// step, leaves the board through the floor trigger and speeds itself up again
// if it is ever slowed too much (a body whose physics does not keep its speed,
// or one left at rest, which then falls). It stands still whenever the stage
// is not being played.
class BallBase : public TransformBehaviour {
 public:
  // The speed restore kicks in below this fraction of the throw speed, per axis.
  static constexpr float SLOW_FRACTION = 0.5f;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;

  // Launch. The direction is used as given: a longer one throws faster.
  void SetData(engine::Vector3 vecDirection_, engine::Vector3 vecPosi_, int32_t nDamange_, float nSpeed_);
  // true: keep the velocity and stop; false: fly on with the kept velocity.
  void Pause(bool b_);

  virtual void ShowHitBrickEffect(engine::Vector3 hitBrick_, BrickHitable* hitable_);
  virtual void SetAtShow() {}
  virtual void SetRotate(engine::Vector2 /*vec_*/) {}

  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  int32_t damage() const { return _nDamage; }
  float speed() const { return _nSpeed; }
  float speedSlow() const { return _nSpeedSlow; }
  engine::Vector3 direction() const { return _vecDirection; }
  bool didCollision() const { return _bDidCollision; }
  engine::Vector2 originalVelocity() const { return _vecOriginalVelocity; }
  engine::Rigidbody2D* rigidBody() const;

 protected:
  int32_t _nDamage = 0;
  float _nSpeed = 0.0f;
  float _nSpeedSlow = 0.0f;
  engine::Vector3 _vecDirection{};
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  bool _bDidCollision = false;
  engine::Vector2 _vecOriginalVelocity{};
};

}  // namespace Vellmora
