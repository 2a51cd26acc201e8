#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking down -z at the x/y plane. Screen points are in
// pixels with the origin at the bottom-left of the screen; viewport points run
// 0..1 over the camera's viewport rectangle.
class Camera : public Behaviour {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  static const std::vector<Camera*>& allCameras() { return s_cameras; }

  float orthographicSize() const { return orthographicSize_; }  // half-height in world units
  void set_orthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 0.0f ? halfHeight : 0.01f; }
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void set_cullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }
  ClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(ClearFlags f) { clearFlags_ = f; }
  // Normalised viewport rectangle on the screen.
  Rect rect() const { return rect_; }
  void set_rect(Rect r) { rect_ = r; }

  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  // Half-width and half-height of the visible world area.
  Vector2 halfExtents() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 center() const;

  float orthographicSize_ = 640.0f;
  float depth_ = 0.0f;
  std::uint32_t cullingMask_ = 0xffffffffu;
  Color backgroundColor_{0.1f, 0.1f, 0.15f, 1.0f};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};

  static std::vector<Camera*> s_cameras;
};

}  // namespace engine
