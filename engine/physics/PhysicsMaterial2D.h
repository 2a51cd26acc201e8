#pragma once

namespace engine {

// Surface response of a collider. Box2D mixes two surfaces as the game expects:
// friction by geometric mean, bounciness by maximum.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

}  // namespace engine
