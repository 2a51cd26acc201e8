#pragma once
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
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
// - It has no Box2D body: its pose and velocity live here, in a dense array of
//   movers kept from step to step (Rigidbody2D's accessors read and write it).
//   Box2D never sees it: swept bodies never meet each other, and ray casts,
//   point and box queries do not see them. Its colliders have no Box2D shapes;
//   bounds() and OverlapPoint() of its circle still answer.
// - Its shape is its first circle collider (on its object, or a child without a
//   nearer body); further colliders take no part. A body without one stays put.
//   The circle's place on the body is taken when it joins and again when its
//   radius or offset change, or the body's transform is turned or scaled.
// - Each fixed step it moves exactly: swept against every enabled static,
//   kinematic and dynamic shape its layer collides with (found through Box2D's
//   broad phase, at their pose after Box2D's step, moving at their velocity) to
//   the earliest time of impact, reflected perfectly elastically whatever the
//   materials, and carried on for the rest of the step, up to
//   SweptCircleStepper::kMaxBounces bounces (the rest of a step is then dropped).
//   It keeps its speed (as last set by code); gravity, drag, mass, forces and
//   spin are ignored; it never pushes anything. A shape moved onto it by code
//   pushes it out. Moving shapes are swept as translating at their velocity
//   (their spin is not swept); off a moving shape the reflection is taken in
//   the shape's frame and the ball then keeps its own speed. Chain shapes are
//   not swept (the runtime makes none).
// - Its transform is written after its move (position only); a transform moved
//   by code, or by its parent, before a step moves the body there.
// - Messages are Box2D's: OnCollisionEnter2D once when it first hits or touches
//   a collider (one contact point on its surface, the normal pointing from the
//   collider towards the ball), OnCollisionExit2D at the first step that neither
//   hits nor ends within SweptCircleStepper::kTouchSkin of it. A bounce off a
//   collider it has already bounced off during the contact is a new collision:
//   OnCollisionExit2D then OnCollisionEnter2D (both after the step), so a ball
//   bouncing in a pocket narrower than a step's travel enters at each step it
//   bounces there, as Box2D's balls do. Touching (ending within the skin, no
//   bounce) keeps the contact, and so does the first bounce after touching;
//   several bounces off one collider within a step make one enter. Triggers
//   (either side) are passed through, OnTriggerEnter2D when crossed or
//   overlapped, OnTriggerExit2D when no longer. All are recorded during the step
//   and delivered after it.
//   Disabling, deactivating or destroying the body or its circle ends its
//   contacts at once, as for any collider.
class SweptBodyPass : private b2QueryCallback {
 public:
  SweptBodyPass(PhysicsWorld& world, ContactDispatcher& dispatcher)
      : world_(world), dispatcher_(dispatcher) {}

  // Membership, kept by the world: the body joins with its transform's pose and its kept velocity.
  void Add(Rigidbody2D& rb, Vector2 velocity);
  void Remove(Rigidbody2D& rb);
  void ColliderJoined(Collider2D& c);
  void ColliderLeft(Collider2D& c);
  void ShapeChanged(Collider2D& c);
  // The world goes away: every body forgets its slot, keeping its velocity.
  void ForgetAll();
  std::size_t count() const { return movers_.size(); }

  Vector2 position(const Rigidbody2D& rb) const { return Of(rb).position; }
  Vector2 velocity(const Rigidbody2D& rb) const { return Of(rb).velocity; }
  void set_velocity(const Rigidbody2D& rb, Vector2 v) {
    Mover& m = Of(rb);
    m.velocity = v;
    Expand(m);
  }
  // The transform was set or re-parented by code: the body follows it now.
  void Place(const Rigidbody2D& rb) { Place(Of(rb)); }
  // The collider's circle in world units, if it is its body's moving shape.
  bool Circle(const Collider2D& c, Vector2& center, float& radius) const;

  void Run(float dt);

 private:
  struct Mover {
    Vector2 position;  // the body's origin, world units
    Vector2 velocity;
    Vector2 offset;  // circle centre from the origin
    float radius = 0.0f;
    Collider2D* circle = nullptr;  // nullptr: it does not move
    Rigidbody2D* body = nullptr;
    Transform* transform = nullptr;
    // The transform's local values when last in step with the body, and its parent's matrix.
    Vector3 local;
    Vector3 localScale;
    float localRotation = 0.0f;
    Transform* parent = nullptr;  // kept by Place: a new parent calls it
    bool touching = false;        // may have contact links to end
    Transform::Affine parentMatrix;
  };
  struct Touch {
    Collider2D* other;
    const SweptCircleStepper::Event* event;
  };

  Mover& Of(const Rigidbody2D& rb);
  const Mover& Of(const Rigidbody2D& rb) const;
  bool ReportFixture(b2Fixture* fixture) override;
  void Place(Mover& m);
  void Shape(Mover& m);
  // Widens the region the next step gathers shapes in to take the body.
  void Expand(const Mover& m);
  // Its transform was changed by code since the body last wrote it.
  static bool Moved(const Mover& m);
  void Gather(Vector2 lo, Vector2 hi);
  void WriteBack(Mover& m);
  void Move(Mover& m, float dt);
  // Returns whether the ball still touches something (its links stay or begin).
  bool RecordChanges(Collider2D& ball, Vector2 velocityBefore, bool clear);

  PhysicsWorld& world_;
  ContactDispatcher& dispatcher_;
  SweptCircleStepper stepper_;
  std::vector<Mover> movers_;
  std::vector<Collider2D*> shapeColliders_;  // per stepper shape
  std::vector<Collider2D*> found_;           // scratch of ColliderLeft
  std::vector<SweptCircleStepper::Event> events_;
  std::vector<Touch> touches_;
  std::vector<std::size_t> late_;  // moved by code beyond the region gathered
  Vector2 reachLo_{1e30f, 1e30f};  // the bodies' circles now, grown by kRegionMargin
  Vector2 reachHi_{-1e30f, -1e30f};
  float reachSpeed_ = 0.0f;  // fastest along either axis
};

}  // namespace engine
