/*
 * Keeps the list of enabled renderers that the cameras draw from, and caches for each one which
 * screen layer encloses it. Enabling adds a renderer at the end and remembers its slot; disabling
 * or destroying it removes it through that slot without a search.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

namespace {
std::uint64_t g_nextCreation = 1;
}

std::vector<Renderer*> Renderer::s_listed;

Renderer::Renderer() : creationOrder_(g_nextCreation++) {}

Renderer::~Renderer() { Unlist(); }

float Renderer::sortingDepth() { return transform()->worldZ(); }

bool Renderer::drawnByLayer() {
  // Asked every frame: the walk up the hierarchy runs only after a layer or a parent changed.
  if (!enclosingKnown_ || enclosingSerial_ != ScreenLayer::serial()) {
    enclosing_ = ScreenLayer::Enclosing(*gameObject());
    enclosingSerial_ = ScreenLayer::serial();
    enclosingKnown_ = true;
  }
  // The layer is cached but its camera is asked for anew, so giving the layer a camera or taking
  // it away counts at once.
  return enclosing_ != nullptr && enclosing_->layerCamera() != nullptr;
}

void Renderer::OnTransformParentChanged() { enclosingKnown_ = false; }

void Renderer::OnEnable() {
  enclosingKnown_ = false;
  if (slot_ < 0) {
    slot_ = static_cast<int>(s_listed.size());
    s_listed.push_back(this);
  }
  OnRendererEnable();
}

void Renderer::OnDisable() {
  Unlist();
  OnRendererDisable();
}

void Renderer::Unlist() {
  if (slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(slot_);
  s_listed[slot] = s_listed.back();
  // When this renderer is itself the last entry, this line writes its own slot back, so the reset
  // to -1 has to come after it.
  s_listed[slot]->slot_ = slot_;
  s_listed.pop_back();
  slot_ = -1;
}

}  // namespace engine
