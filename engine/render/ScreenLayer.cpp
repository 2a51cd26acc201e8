#include "engine/render/ScreenLayer.h"

namespace engine {

std::vector<ScreenLayer*> ScreenLayer::s_listed;

ScreenLayer::~ScreenLayer() { UnlistLayer(); }

void ScreenLayer::ListLayer() {
  if (slot_ >= 0) return;
  slot_ = static_cast<int>(s_listed.size());
  s_listed.push_back(this);
}

void ScreenLayer::UnlistLayer() {
  if (slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(slot_);
  s_listed[slot] = s_listed.back();
  s_listed[slot]->slot_ = slot_;
  s_listed.pop_back();
  slot_ = -1;
}

}  // namespace engine
