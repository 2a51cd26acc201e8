#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class ContactDispatcher;
class PhysicsWorld;
class Rigidbody2D;

// Box2D makes contacts only when a dynamic body takes part, but the merge board
// drags kinematic triggers over static and kinematic colliders. After each step
// this pass tests the shapes of every kinematic body against the non-dynamic
// colliders around them and records begin/end for trigger pairs, which the
// dispatcher then delivers like Box2D's own. We chose our own pass over turning
// such bodies into zero-gravity dynamic ones because it also covers non-trigger
// kinematic colliders entering static triggers, never lets a dragged item be
// pushed, and costs nothing when no kinematic body exists (the stage has none).
// A pair reports only if at least one side has a Rigidbody2D, as with Box2D pairs.
class KinematicOverlapPass : private b2QueryCallback {
 public:
  KinematicOverlapPass(PhysicsWorld& world, ContactDispatcher& dispatcher)
      : world_(world), dispatcher_(dispatcher) {}

  void Run(const std::vector<Rigidbody2D*>& bodies);
  // Links of pairs seen by the latest pass carry this number.
  std::uint32_t epoch() const { return epoch_; }

 private:
  bool ReportFixture(b2Fixture* fixture) override;
  void Probe(b2Fixture* fixture);
  void Sweep(Collider2D& collider);
  bool RecordedThisPass(const Collider2D* a, const Collider2D* b) const;
  static bool OwnsPair(const Collider2D& self, const Collider2D& other);

  PhysicsWorld& world_;
  ContactDispatcher& dispatcher_;
  std::uint32_t epoch_ = 0;
  std::size_t passStart_ = 0;
  b2Fixture* probe_ = nullptr;
};

}  // namespace engine
