#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries and settings of the current PhysicsWorld, in world units. Without a
// world every query logs an error and finds nothing.
class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = 1.0e30f;

  // The nearest collider on the ray within distance, or a hit that tests false.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  // The topmost collider (smallest world z) containing the point, or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  // Every collider containing the point, topmost first.
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out,
                             int layerMask = DefaultRaycastLayers);

  // Every collider overlapping the box (centre, size, angle in degrees), topmost first.
  // Keeps out's storage, so steady use does not allocate.
  static int OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out,
                           int layerMask = DefaultRaycastLayers);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static int GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, int mask);

  static Vector2 gravity();
  static void set_gravity(Vector2 g);
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool hit);
  static bool queriesStartInColliders();
  static void set_queriesStartInColliders(bool hit);
  static void SyncTransforms();
};

}  // namespace engine
