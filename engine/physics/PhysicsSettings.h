#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// How the physics world steps. Distances are world units, times seconds.
struct PhysicsSettings {
  // How bodies whose collision detection mode is Continuous avoid passing through thin colliders.
  enum class Continuous {
    // Box2D's time-of-impact solver (every dynamic body against static ones, continuous
    // bodies also against dynamic ones). Exact but its cost grows with the square of
    // the number of fast bodies.
    TimeOfImpact,
    // Box2D's continuous solver off; each fixed step is cut into enough sub-steps that no
    // continuous body moves more than maxTravelPerSubStep in one. A circle of radius r
    // cannot cross a box thinner than 2 * (maxTravelPerSubStep - r) + 2 units this way.
    BoundedSubSteps,
  };

  Vector2 gravity{0.0f, -981.0f};
  int velocityIterations = 8;
  int positionIterations = 3;
  Continuous continuous = Continuous::TimeOfImpact;
  int subSteps = 1;                   // Box2D steps per fixed step, at least
  int maxSubSteps = 8;                // upper bound for BoundedSubSteps
  float maxTravelPerSubStep = 20.0f;  // used by BoundedSubSteps
  bool allowSleeping = true;
  bool queriesHitTriggers = true;       // ray casts and point queries report triggers
  bool queriesStartInColliders = true;  // a ray starting inside a collider hits it at distance 0
  bool autoSyncTransforms = true;       // queries first push transforms moved by code

  // Box2D's own defaults: one step with the time-of-impact solver, 8 velocity and 3 position iterations.
  static PhysicsSettings Box2DDefaults() { return {}; }
};

}  // namespace engine
