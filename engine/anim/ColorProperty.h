#pragma once
#include <concepts>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Anything drawn with a tint: sprite renderers, images, texts.
template <typename T>
concept HasColor = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.set_color(c);
};

// Anything with an opacity of its own: canvas groups.
template <typename T>
concept HasAlpha = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.set_alpha(a);
};

// The colour of one component, reached through its color()/set_color() or,
// for opacity-only components, alpha()/set_alpha() (read as white with that
// alpha; writing keeps only the alpha). Lets tweens and animation clips drive
// renderer and UI classes without knowing them. Reads as invalid once the
// component has died.
class ColorProperty {
 public:
  ColorProperty() = default;

  template <typename T>
  requires(HasColor<T> || HasAlpha<T>) && std::derived_from<T, Component> static ColorProperty
      Of(T* component) {
    ColorProperty p;
    if (component == nullptr) return p;
    p.target_ = component;
    if constexpr (HasAlpha<T>) {
      p.alphaOnly_ = true;
      p.get_ = [](Component& c) { return Color(1.0f, 1.0f, 1.0f, static_cast<T&>(c).alpha()); };
      p.set_ = [](Component& c, Color v) { static_cast<T&>(c).set_alpha(v.a); };
    } else {
      p.get_ = [](Component& c) -> Color { return static_cast<T&>(c).color(); };
      p.set_ = [](Component& c, Color v) { static_cast<T&>(c).set_color(v); };
    }
    return p;
  }

  bool valid() const { return get_ != nullptr && static_cast<bool>(target_); }
  bool alphaOnly() const { return alphaOnly_; }
  Component* target() const { return target_.get(); }
  Color Get() const {
    Component* c = target_.get();
    return c != nullptr ? get_(*c) : Color::white();
  }
  void Set(Color value) const {
    if (Component* c = target_.get()) set_(*c, value);
  }
  // The same on a component the caller has already resolved and keeps alive
  // itself (target() of this property): no handle look-up per call.
  Color GetFrom(Component& c) const { return get_(c); }
  void SetOn(Component& c, Color value) const { set_(c, value); }
  float GetAlpha() const { return Get().a; }
  void SetAlpha(float alpha) const {
    Component* c = target_.get();
    if (c == nullptr) return;
    Color v = alphaOnly_ ? Color::white() : get_(*c);
    v.a = alpha;
    set_(*c, v);
  }

 private:
  Ref<Component> target_;
  Color (*get_)(Component&) = nullptr;
  void (*set_)(Component&, Color) = nullptr;
  bool alphaOnly_ = false;
};

}  // namespace engine
