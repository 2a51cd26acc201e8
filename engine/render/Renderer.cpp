#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::uint64_t g_nextCreation = 1;
}

std::vector<Renderer*> Renderer::s_listed;

Renderer::Renderer() : creationOrder_(g_nextCreation++) {}

Renderer::~Renderer() { Unlist(); }

float Renderer::sortingDepth() { return transform()->worldZ(); }

void Renderer::OnEnable() {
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
  s_listed[slot]->slot_ = slot_;
  s_listed.pop_back();
  slot_ = -1;
}

}  // namespace engine
