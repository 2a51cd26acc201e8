/*
 * Builds one shared camera on first request and attaches canvases to it, so that every canvas
 * passed to Bind is drawn by the same camera at the same depth.
 */
#include "content/ui/UiCamera.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/CanvasCameraFit.h"

namespace Vellmora::content {

namespace {
engine::Ref<engine::Camera> g_camera;
}  // namespace

engine::Camera* UiCamera::Get() {
  // The reference tests false once its camera is destroyed, and the code below then builds a new
  // one.
  if (g_camera) return g_camera.get();
  engine::GameObject* go = engine::GameObject::Create("UICamera");
  go->transform()->set_position({0.0f, 0.0f, Z});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->set_depth(DEPTH);
  // Over the world camera's picture: nothing is cleared.
  camera->set_clearFlags(engine::Camera::ClearFlags::Depth);
  camera->set_cullingMask(static_cast<std::uint32_t>(engine::LayerMask::GetMask({"UI", "Highlight"})));
  go->AddComponent<CanvasCameraFit>();
  g_camera = camera;
  return camera;
}

void UiCamera::Bind(engine::Canvas& canvas) {
  // A negative index, meaning no such layer, becomes layer 0.
  canvas.gameObject()->set_layer(std::max(0, engine::LayerMask::NameToLayer("UI")));
  canvas.set_renderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  canvas.set_worldCamera(Get());
}

}  // namespace Vellmora::content
