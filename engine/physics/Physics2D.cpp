/*
 * Forwards each static call to the PhysicsWorld that is current at that moment; nothing is cached
 * here, so a replaced world is picked up by the next call. Without a world the lookup logs an
 * error, setters do nothing and getters return a neutral value: no hit, null, zero or false. Query
 * flags are changed by copying the world's settings whole, editing one field and handing the copy
 * back.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* World() {
  PhysicsWorld* w = PhysicsWorld::current();
  if (w == nullptr) Log::Error("Physics2D: no PhysicsWorld is running");
  return w;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld* w = World();
  return w != nullptr ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  PhysicsWorld* w = World();
  return w != nullptr ? w->OverlapPoint(point, layerMask) : nullptr;
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, int layerMask) {
  // Cleared before the lookup, so a caller reusing the vector finds no colliders of an earlier
  // query when no world is running.
  out.clear();
  PhysicsWorld* w = World();
  return w != nullptr ? w->OverlapPointAll(point, out, layerMask) : 0;
}

int Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out,
                             int layerMask) {
  out.clear();
  PhysicsWorld* w = World();
  return w != nullptr ? w->OverlapBoxAll(center, size, angle, out, layerMask) : 0;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = World();
  return w != nullptr && w->GetIgnoreLayerCollision(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  PhysicsWorld* w = World();
  return w != nullptr ? static_cast<int>(w->GetLayerCollisionMask(layer)) : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
  // The cast keeps the bit pattern: AllLayers (-1) becomes 0xffffffff and turns on all 32 layers.
  if (PhysicsWorld* w = World()) w->SetLayerCollisionMask(layer, static_cast<std::uint32_t>(mask));
}

Vector2 Physics2D::gravity() {
  PhysicsWorld* w = World();
  return w != nullptr ? w->gravity() : Vector2{};
}

void Physics2D::set_gravity(Vector2 g) {
  if (PhysicsWorld* w = World()) w->set_gravity(g);
}

bool Physics2D::queriesHitTriggers() {
  PhysicsWorld* w = World();
  return w != nullptr && w->settings().queriesHitTriggers;
}

void Physics2D::set_queriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = World()) {
    // set_settings also applies gravity, sleeping and continuous mode again, so the copy must
    // carry the current values of the other fields.
    PhysicsSettings s = w->settings();
    s.queriesHitTriggers = hit;
    w->set_settings(s);
  }
}

bool Physics2D::queriesStartInColliders() {
  PhysicsWorld* w = World();
  return w != nullptr && w->settings().queriesStartInColliders;
}

void Physics2D::set_queriesStartInColliders(bool hit) {
  if (PhysicsWorld* w = World()) {
    PhysicsSettings s = w->settings();
    s.queriesStartInColliders = hit;
    w->set_settings(s);
  }
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace engine
