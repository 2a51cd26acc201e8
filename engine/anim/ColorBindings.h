#pragma once
#include <vector>

#include "engine/anim/ColorProperty.h"
#include "engine/core/GameObject.h"

namespace engine {

// The component types an untyped colour or alpha track of a clip looks for on
// its object, tried in registration order. The engine's own coloured classes
// (CanvasGroup, then Image and Text, SpriteRenderer, TextMesh) are registered
// on first use; other modules add theirs with Register<T>().
class ColorBindings {
 public:
  using Binder = ColorProperty (*)(GameObject&);

  template <typename T>
  requires(HasColor<T> || HasAlpha<T>) && std::derived_from<T, Component> static void Register() {
    Add([](GameObject& go) { return ColorProperty::Of(go.GetComponent<T>()); });
  }
  static void Add(Binder binder);
  // The first registered type present on go (with a full colour when
  // needsColor); an invalid property when none is.
  static ColorProperty Find(GameObject& go, bool needsColor = false);

  template <typename T>
  requires(HasColor<T> || HasAlpha<T>) && std::derived_from<T, Component> static ColorProperty
      Bind(GameObject& go) {
    return ColorProperty::Of(go.GetComponent<T>());
  }

 private:
  static std::vector<Binder>& Binders();
  static void RegisterEngineTypes(std::vector<Binder>& binders);
};

}  // namespace engine
