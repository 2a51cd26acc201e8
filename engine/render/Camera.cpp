/*
 * Keeps the list of enabled cameras and converts points between screen, viewport and world space.
 * Viewport space is the hub: the screen side goes through pixelRect(), the world side through
 * center() and halfExtents(), and the direct screen-to-world conversions chain one of each.
 * Nothing derived is cached, so a change of screen size, rect or transform shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

std::vector<Camera*> Camera::s_cameras;

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : s_cameras) {
    // A tagged camera wins wherever it stands in the list; otherwise the one enabled earliest is
    // used, and null means none is enabled.
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (first == nullptr) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  if (std::find(s_cameras.begin(), s_cameras.end(), this) == s_cameras.end()) s_cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(s_cameras, this); }

Rect Camera::pixelRect() const {
  auto w = static_cast<float>(Screen::width());
  auto h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // A viewport of zero height gives 1 instead of a division by zero, which keeps halfExtents()
  // finite.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::halfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

Vector2 Camera::center() const {
  Vector3 p = const_cast<Camera*>(this)->transform()->position();
  return {p.x, p.y};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector2 half = halfExtents();
  Vector2 c = center();
  // Maps 0..1 to -1..1 around the centre: with v.x = 0.75, c.x = 10 and half.x = 100, x is 10 +
  // 0.5 * 100 = 60.
  return {c.x + (v.x * 2.0f - 1.0f) * half.x, c.y + (v.y * 2.0f - 1.0f) * half.y, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector2 half = halfExtents();
  Vector2 c = center();
  return {((w.x - c.x) / half.x + 1.0f) * 0.5f, ((w.y - c.y) / half.y + 1.0f) * 0.5f, w.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
