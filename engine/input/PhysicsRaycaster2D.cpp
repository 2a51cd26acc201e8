/*
 * Answers which object's 2D collider lies under a screen point for the camera on the same object.
 * Enabling a raycaster adds it to a static list and disabling removes it, and Of searches just
 * that list. Raycast takes the point to world space, gathers overlapping colliders and returns the
 * first one not claimed by a canvas.
 */
#include "engine/input/PhysicsRaycaster2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

std::vector<PhysicsRaycaster2D*> PhysicsRaycaster2D::s_listed;

void PhysicsRaycaster2D::OnEnable() {
  if (std::find(s_listed.begin(), s_listed.end(), this) == s_listed.end()) s_listed.push_back(this);
}

void PhysicsRaycaster2D::OnDisable() { std::erase(s_listed, this); }

PhysicsRaycaster2D* PhysicsRaycaster2D::Of(Camera& camera) {
  for (PhysicsRaycaster2D* r : s_listed) {
    if (r->gameObject() == camera.gameObject()) return r;
  }
  return nullptr;
}

GameObject* PhysicsRaycaster2D::Raycast(Vector2 screenPoint) {
  auto* camera = GetComponent<Camera>();
  if (camera == nullptr || !camera->isActiveAndEnabled() || PhysicsWorld::current() == nullptr)
    return nullptr;
  if (!camera->pixelRect().Contains(screenPoint)) return nullptr;
  const Vector3 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  // The last term takes out the ignore-raycast layer even when eventMask_ includes it.
  const auto mask =
      static_cast<int>(camera->cullingMask() & eventMask_ & ~(1u << Physics2D::IgnoreRaycastLayer));
  Physics2D::OverlapPointAll({p.x, p.y}, hits_, mask);
  for (Collider2D* c : hits_) {
    // A canvas with a camera answers for the colliders in its tree.
    ScreenLayer* layer = ScreenLayer::Enclosing(*c->gameObject());
    if (layer != nullptr && layer->layerCamera() != nullptr) continue;
    // The first collider left wins, so the result relies on the order OverlapPointAll fills hits_
    // in.
    return c->gameObject();
  }
  return nullptr;
}

}  // namespace engine
