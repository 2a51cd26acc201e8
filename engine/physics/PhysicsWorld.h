#pragma once
#include <box2d/b2_world.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/KinematicOverlapPass.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/SweptBodyPass.h"

namespace engine {

class Collider2D;
class Runtime;
class Rigidbody2D;

// The 2D physics of the current runtime: one Box2D world in metres (100 units per
// metre), fed by the enabled Rigidbody2D and Collider2D components.
//
// Whoever sets up the game creates it next to the Runtime; it registers itself
// with that runtime and becomes current (Physics2D and the components use the
// current world). Components enabled before a world exists stay out of physics.
//
// Each fixed step (never the frame's delta): transforms moved by code are pushed
// to their bodies, Box2D steps (in sub-steps if configured), swept bodies move by
// their own exact sweep against what Box2D left (SweptBodyPass, which keeps
// them and writes their transforms itself), moving bodies write
// their pose back, the kinematic overlap pass runs, then the contact messages
// recorded meanwhile are delivered to every behaviour of the objects involved.
// Steady-state stepping makes no heap allocations of its own.
class PhysicsWorld : public System {
 public:
  static constexpr int kDefaultOrder = 0;

  explicit PhysicsWorld(PhysicsSettings settings = {}, int systemOrder = kDefaultOrder);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current();

  const PhysicsSettings& settings() const { return settings_; }
  // Gravity and continuous mode take effect at once; bodies keep their state.
  void set_settings(const PhysicsSettings& settings);
  Vector2 gravity() const { return settings_.gravity; }
  void set_gravity(Vector2 g);

  // The layer collision matrix (all layers collide by default). Changes end the
  // contacts of pairs that no longer collide at the next step.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  std::uint32_t GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, std::uint32_t mask);
  bool LayersCollide(int a, int b) const {
    return ((layerMasks_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
  }

  // One fixed step of dt seconds; the runtime calls it through OnFixedStep.
  void Simulate(float dt);
  // Pushes transforms moved by code to their bodies and shapes.
  void SyncTransforms();

  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  // The topmost (smallest world z) collider containing the point, or nullptr.
  Collider2D* OverlapPoint(Vector2 point, int layerMask);
  // Every collider containing the point, topmost first; returns the count.
  int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, int layerMask);
  // Every collider overlapping the box (angle in degrees), topmost first; returns the count.
  int OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out, int layerMask);

  // Sub-steps used by the last Simulate call.
  int lastSubSteps() const { return lastSubSteps_; }
  std::size_t bodyCount() const { return bodies_.size() + sweptPass_.count(); }
  std::size_t colliderCount() const { return colliders_.size() + sweptColliders_.size(); }
  // Whether a query with this mask sees the collider (layer, and triggers if queries hit them).
  bool QueryAccepts(const Collider2D& c, int layerMask) const;
  b2World& box2d() { return world_; }
  const b2World& box2d() const { return world_; }

  void OnFixedStep() override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void AttachCollider(Collider2D& c);
  void DetachCollider(Collider2D& c, bool notify);
  void ReattachCollider(Collider2D& c);
  void RefreshShape(Collider2D& c);
  void AttachBody(Rigidbody2D& rb);
  void DetachBody(Rigidbody2D& rb, bool notify);
  void AdoptColliders(Rigidbody2D& rb);
  void ReleaseColliders(Rigidbody2D& rb);
  void ApplyContinuousMode();

  void SyncCollider(Collider2D& c);
  void WriteBack(Rigidbody2D& rb);
  int SubStepCount(float dt) const;
  void NoteSpeeds();
  void HoldSpeeds();
  template <typename T>
  static void SwapRemove(std::vector<T*>& list, T& item);

  PhysicsSettings settings_;
  b2World world_;
  ContactDispatcher dispatcher_;
  ContactRecorder recorder_;
  KinematicOverlapPass overlapPass_;
  SweptBodyPass sweptPass_;
  std::array<std::uint32_t, 32> layerMasks_{};
  std::vector<Rigidbody2D*> bodies_;         // with a Box2D body; swept ones are in sweptPass_
  std::vector<Collider2D*> colliders_;       // with Box2D shapes
  std::vector<Collider2D*> sweptColliders_;  // on swept bodies: no shapes, not synced
  std::vector<Collider2D*> found_;           // scratch of AdoptColliders/ReleaseColliders
  std::vector<Ref<Collider2D>> pending_;     // colliders being moved; a stack for nested calls
  Runtime* runtime_ = nullptr;
  int lastSubSteps_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
