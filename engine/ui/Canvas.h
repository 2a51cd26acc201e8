#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/ViewTransform.h"

namespace engine {

class Camera;
class Collider2D;
class GameObject;
class RectTransform;

// The root of a user-interface tree, drawn above the world. Its rectangle is
// the screen measured in design units: the 720 x 1280 reference resolution
// scaled to fit (scaleFactor screen pixels per unit), widened or heightened to
// the screen's shape, centred on the canvas's position. With a camera
// (ScreenSpaceCamera) the canvas follows the camera and is scaled to match its
// view, so UI world positions line up with that camera's world; without one
// (ScreenSpaceOverlay) it is drawn over everything. Graphics below it are drawn
// in hierarchy order, through CanvasGroups (opacity) and RectMask2Ds (clipping).
//
// A canvas inside another is part of its parent's tree, unless it overrides
// sorting: then it is drawn on its own with its own sortingOrder.
//
// A canvas drawn by a camera also draws the world renderers in its tree (sprites,
// text meshes) in hierarchy order among its graphics, when the camera's culling
// mask has their object's layer, and its ray casts hit the enabled 2D colliders
// in its tree the same way: world objects shown inside a popup stack with the
// popup's UI, and whatever is drawn over them takes the pointer first.
class Canvas : public Behaviour, public ScreenLayer {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Camera* camera) { worldCamera_ = camera; }
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool v) { overrideSorting_ = v; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 r);

  // Screen pixels per canvas unit (of the root canvas), as of the last layout.
  float scaleFactor();
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform();

  // Sizes (and, with a camera, places) the root canvas for the current screen.
  void UpdateLayout();
  // Screen pixels (origin bottom-left) to canvas world units and back.
  Vector2 ScreenToWorldPoint(Vector2 screenPoint);
  Vector2 WorldToScreenPoint(Vector2 worldPoint);
  // The topmost ray target of this canvas's own tree under the screen point, or null.
  GameObject* Raycast(Vector2 screenPoint);

  Camera* layerCamera() override;
  int layerSortingOrder() const override;
  Transform* layerTransform() override;
  void DrawLayer(RenderContext& context) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Camera* ActiveCamera() const;
  bool DrawsOwnLayer() const { return isRootCanvas() || overrideSorting_; }
  void UpdateLayout(int screenWidth, int screenHeight);
  ViewTransform View(int screenWidth, int screenHeight);
  void DrawNode(GameObject* go, RenderContext& context, float alpha, bool start);
  void RaycastNode(GameObject* go, Vector2 world, bool blocks, bool start, GameObject*& hit);
  void DrawWorldObject(Component* c, RenderContext& context, float alpha);
  bool HitsWorldObject(Collider2D* collider, Vector2 world);

  static constexpr int kIgnoreRaycastLayer = 2;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vector2 referenceResolution_{720.0f, 1280.0f};
  float scaleFactor_ = 1.0f;
  // The layers of world objects the camera sees, during one draw or ray cast; 0 without a camera.
  std::uint32_t worldMask_ = 0u;
  bool physicsSynced_ = false;
  // Found once: every ray cast lays the canvas out.
  Ref<RectTransform> rect_;
};

}  // namespace engine
