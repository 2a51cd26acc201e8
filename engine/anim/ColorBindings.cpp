#include "engine/anim/ColorBindings.h"

#include <algorithm>

namespace engine {

std::vector<ColorBindings::Binder>& ColorBindings::Binders() {
  static std::vector<Binder> binders = [] {
    std::vector<Binder> b;
    RegisterEngineTypes(b);
    return b;
  }();
  return binders;
}

void ColorBindings::RegisterEngineTypes(std::vector<Binder>& binders) {
  (void)binders;
}

void ColorBindings::Add(Binder binder) {
  auto& b = Binders();
  if (binder != nullptr && std::find(b.begin(), b.end(), binder) == b.end()) b.push_back(binder);
}

ColorProperty ColorBindings::Find(GameObject& go) {
  for (Binder binder : Binders()) {
    ColorProperty p = binder(go);
    if (p.valid()) return p;
  }
  return {};
}

}  // namespace engine
