#include "engine/anim/ColorBindings.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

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
  // A group fades its whole subtree, so an alpha track on an object with both
  // a group and a graphic fades the group; colour tracks skip opacity-only types.
  binders.push_back(&Bind<CanvasGroup>);
  binders.push_back(&Bind<Graphic>);  // Image, Text
  binders.push_back(&Bind<SpriteRenderer>);
  binders.push_back(&Bind<TextMesh>);
}

void ColorBindings::Add(Binder binder) {
  auto& b = Binders();
  if (binder != nullptr && std::find(b.begin(), b.end(), binder) == b.end()) b.push_back(binder);
}

ColorProperty ColorBindings::Find(GameObject& go, bool needsColor) {
  for (Binder binder : Binders()) {
    ColorProperty p = binder(go);
    if (p.valid() && !(needsColor && p.alphaOnly())) return p;
  }
  return {};
}

}  // namespace engine
