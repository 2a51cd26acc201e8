#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// How the physics world steps. Distances are world units, times seconds.
//
// The defaults come from measuring the stage (bench/physics_bench.cpp): only the
// time-of-impact solver keeps a ball from slipping into a slot between two brick
// rows narrower than itself (sub-steps alone bound tunnelling but not that), and
// with it half of Box2D's solver iterations cost less with no loss on the stage,
// whose contacts are single balls against static boxes. Splitting the step in two
// pays off only beyond several hundred balls.
struct PhysicsSettings {
  Vector2 gravity{0.0f, -981.0f};
  int velocityIterations = 4;
  int positionIterations = 2;
  // Box2D's time-of-impact solver: dynamic bodies never pass through static or
  // kinematic ones, and bodies whose collision detection mode is Continuous never
  // pass through dynamic ones either. Without it a body may cross anything thinner
  // than its travel in one sub-step, and may slip into gaps narrower than itself.
  bool timeOfImpact = true;
  int subSteps = 1;  // Box2D steps per fixed step, at least
  // When above 0, more sub-steps are taken so that no Continuous body moves further
  // than this in one (up to maxSubSteps).
  float maxTravelPerSubStep = 0.0f;
  int maxSubSteps = 8;
  // Elastic bounces off static bodies conserve speed: a weightless dynamic body
  // (gravity scale 0, no linear drag) that touched nothing but static bodies in
  // a sub-step leaves it no faster than it came in. Box2D's solver can add speed
  // when a bouncy body meets two static surfaces at once (each contact restores
  // its own bounce, and together they overshoot), and in a world of balls that
  // nothing slows such gains add up. Forces added by code to such a body are
  // held back by it too.
  bool staticBouncesAddNoSpeed = false;
  bool allowSleeping = true;
  bool queriesHitTriggers = true;       // ray casts and point queries report triggers
  bool queriesStartInColliders = true;  // a ray starting inside a collider hits it at distance 0
  bool autoSyncTransforms = true;       // queries first push transforms moved by code

  // Box2D's own defaults: one step with the time-of-impact solver, 8 velocity and 3 position iterations.
  static PhysicsSettings Box2DDefaults() {
    PhysicsSettings s;
    s.velocityIterations = 8;
    s.positionIterations = 3;
    return s;
  }
};

}  // namespace engine
