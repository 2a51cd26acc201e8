/*
 * Records one frame into a draw list and hands it to the backend. OnRender records the cameras in
 * turn, then the layers without a camera, and submits the whole list once; OnFrameEnd presents
 * what was submitted. The passes share the context, for view and alpha, and the list, for the
 * clip, so each piece of drawing starts by setting the state that an earlier one may have changed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbImage.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

namespace {

RenderSystem* g_current = nullptr;

SDL_Rect CameraViewport(Camera& camera, int screenHeight) {
  const Rect r = camera.pixelRect();
  const int x = static_cast<int>(r.x + 0.5f);
  const int y = static_cast<int>(r.y + 0.5f);
  const int w = static_cast<int>(r.width + 0.5f);
  const int h = static_cast<int>(r.height + 0.5f);
  // Camera rectangles count y from the bottom, SDL from the top. With a screen height of 1280, y
  // 100 and h 200 give a top edge of 1280 - 300 = 980.
  return SDL_Rect{x, screenHeight - (y + h), w, h};
}

SDL_Color Opaque(Color c) { return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), 255}; }

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), context_(list_), previous_(g_current) {
  g_current = this;
}

RenderSystem::~RenderSystem() {
  // Hands the role back only if no newer system has taken it over.
  if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::OnRender() {
  if (!backend_) return;
  GlyphCache::Shared().BeginFrame();
  // Must come before the size is read: SdlRenderBackend, for one, reports the viewport stored at
  // the start of the frame.
  backend_->BeginFrame();
  const int w = backend_->screenWidth();
  const int h = backend_->screenHeight();
  list_.Clear();
  context_.BeginFrame(w, h);
  stats_ = FrameStats{};
  order_.Cameras(cameras_);
  stats_.cameras = static_cast<int>(cameras_.size());
  for (Camera* camera : cameras_) DrawCamera(*camera);
  context_.set_alpha(1.0f);
  list_.SetClip(nullptr);
  DrawLayers(nullptr);
  backend_->Submit(list_);
  stats_.drawCalls = backend_->drawCalls();
  stats_.batches = list_.triangleCommandCount();
  stats_.vertices = static_cast<int>(list_.vertices().size());
  drawn_ = true;
}

void RenderSystem::OnFrameEnd() {
  // Presents only after an OnRender that reached Submit, and at most once for it.
  if (backend_ && drawn_) backend_->Present();
  drawn_ = false;
}

bool RenderSystem::ReadPixels(int x, int y, int width, int height, RgbImage& out) {
  return backend_ && backend_->ReadPixels(x, y, width, height, out);
}

void RenderSystem::DrawCamera(Camera& camera) {
  const int h = context_.screenHeight();
  const SDL_Rect viewport = CameraViewport(camera, h);
  if (viewport.w <= 0 || viewport.h <= 0) return;
  context_.SetView(ViewTransform::ForCamera(camera, h), viewport, &camera);
  context_.set_alpha(1.0f);
  const bool full = viewport.x <= 0 && viewport.y <= 0 && viewport.w >= context_.screenWidth() && viewport.h >= h;
  list_.SetClip(full ? nullptr : &viewport);
  if (camera.clearFlags() == Camera::ClearFlags::SolidColor) list_.AddClear(viewport, Opaque(camera.backgroundColor()));

  const std::uint32_t mask = camera.cullingMask();
  renderers_.clear();
  for (Renderer* r : Renderer::listed()) {
    // The mask has one bit per object layer: layer 3 tests bit 8.
    if ((mask & (1u << r->gameObject()->layer())) == 0 || r->drawnByLayer()) continue;
    renderers_.push_back({r->sortingOrder(), r->sortingDepth(), r->creationOrder(), r});
  }
  // The creation number settles ties, because the listed order changes when renderers are unlisted
  // and std::sort does not keep equal entries in place.
  std::sort(renderers_.begin(), renderers_.end(), [](const RendererEntry& a, const RendererEntry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther first, nearer drawn over it
    return a.creation < b.creation;
  });
  for (const RendererEntry& e : renderers_) e.renderer->Render(context_);
  stats_.renderers += static_cast<int>(renderers_.size());
  DrawLayers(&camera);
  list_.SetClip(nullptr);
}

void RenderSystem::DrawLayers(Camera* camera) {
  order_.Layers(camera, layers_);
  const bool clipped = list_.clipped();
  // A copy, since a layer may change the list's clip while drawing; each layer, and the caller
  // afterwards, gets the original clip back.
  const SDL_Rect clip = list_.clip();
  for (ScreenLayer* layer : layers_) {
    context_.set_alpha(1.0f);
    list_.SetClip(clipped ? &clip : nullptr);
    layer->DrawLayer(context_);
  }
  list_.SetClip(clipped ? &clip : nullptr);
  stats_.layers += static_cast<int>(layers_.size());
}

}  // namespace engine
