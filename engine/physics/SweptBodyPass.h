#pragma once
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/SweptCircleStepper.h"

namespace engine {

class Collider2D;
class ContactDispatcher;
class PhysicsWorld;
class Rigidbody2D;

// Moves the Rigidbody2D bodies of type Swept after each Box2D step: bodies like
// the stage's balls, weightless circles that only bounce. A general solver spends
// hundreds of times more on them than an exact sweep, and is less exact.
//
// Contract of a Swept body:
// - Its shape is its first circle collider (on its object, or a child without a
//   nearer body); further colliders take no part. Its Box2D body is disabled, so
//   Box2D never pairs it: swept bodies never meet each other, and ray casts and
//   point queries do not see them.
// - Each fixed step it moves exactly: swept against every enabled static,
//   kinematic and dynamic shape its layer collides with (found through Box2D's
//   broad phase, at their pose after Box2D's step, moving at their velocity) to
//   the earliest time of impact, reflected perfectly elastically whatever the
//   materials, and carried on for the rest of the step, up to
//   SweptCircleStepper::kMaxBounces bounces (the rest of a step is then dropped).
//   It keeps its speed (as last set by code); gravity, drag, mass and forces are
//   ignored; it never pushes anything. A shape moved onto it by code pushes it out.
//   Moving shapes are swept as translating at their velocity (their spin is not
//   swept); off a moving shape the reflection is taken in the shape's frame and
//   the ball then keeps its own speed. Chain shapes are not swept (the runtime
//   makes none).
// - Messages are Box2D's: OnCollisionEnter2D once when it first hits a collider
//   (one contact point on its surface, the normal pointing from the collider
//   towards the ball), OnCollisionExit2D at the first step that neither hits nor
//   ends within SweptCircleStepper::kTouchSkin of it; triggers (either side) are
//   passed through, OnTriggerEnter2D when crossed or overlapped, OnTriggerExit2D
//   when no longer. All are recorded during the step and delivered after it.
class SweptBodyPass : private b2QueryCallback {
 public:
  SweptBodyPass(PhysicsWorld& world, ContactDispatcher& dispatcher)
      : world_(world), dispatcher_(dispatcher) {}

  void Run(const std::vector<Rigidbody2D*>& bodies, float dt);

 private:
  struct Mover {
    Rigidbody2D* body;
    Collider2D* circle;
    Vector2 offset;  // circle centre from the body's origin, world units
    float radius;
  };
  struct Touch {
    Collider2D* other;
    const SweptCircleStepper::Event* event;
  };

  bool ReportFixture(b2Fixture* fixture) override;
  void Move(const Mover& m, float dt);
  void RecordChanges(Collider2D& ball, Vector2 velocityBefore);

  PhysicsWorld& world_;
  ContactDispatcher& dispatcher_;
  SweptCircleStepper stepper_;
  std::vector<Mover> movers_;
  std::vector<Collider2D*> shapeColliders_;  // per stepper shape
  std::vector<SweptCircleStepper::Event> events_;
  std::vector<Touch> touches_;
};

}  // namespace engine
