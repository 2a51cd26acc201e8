/*
 * Keeps the list of active screen layers and finds the one enclosing an object. Listing and
 * unlisting both raise the serial, which tells holders of a cached Enclosing answer that its
 * pointer may be out of date.
 */
#include "engine/render/ScreenLayer.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<ScreenLayer*> ScreenLayer::s_listed;
unsigned ScreenLayer::s_serial = 0;

ScreenLayer* ScreenLayer::Enclosing(GameObject& go) {
  for (GameObject* g = &go; g != nullptr; g = g->parentObject()) {
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
      auto* layer = dynamic_cast<ScreenLayer*>(g->componentAt(i));
      // Unlisted layers are passed over, so the search goes on to the ancestors.
      if (layer != nullptr && layer->isListed()) return layer;
    }
  }
  return nullptr;
}

ScreenLayer::~ScreenLayer() { UnlistLayer(); }

void ScreenLayer::ListLayer() {
  if (slot_ >= 0) return;
  slot_ = static_cast<int>(s_listed.size());
  s_listed.push_back(this);
  ++s_serial;
}

void ScreenLayer::UnlistLayer() {
  if (slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(slot_);
  // The last entry fills the gap, so removal needs no search but changes the order.
  s_listed[slot] = s_listed.back();
  s_listed[slot]->slot_ = slot_;
  s_listed.pop_back();
  slot_ = -1;
  ++s_serial;
}

}  // namespace engine
