#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class RenderContext;
class RectTransform;

// Base of the visible UI elements (Image, Text). A canvas draws the graphics
// below it in hierarchy order, each filling its RectTransform's rectangle; an
// enabled graphic on an active object is drawn, and with raycastTarget it also
// takes pointer rays (whatever its opacity). The drawn colour is color times
// the tint a Button sets on its target graphic. The RectTransform is added when
// missing.
class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  virtual void set_color(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }

  RectTransform* rectTransform();
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // Records the graphic; the context already carries the canvas view and group opacity.
  virtual void Draw(RenderContext& context) = 0;
  // Whether a point in local units hits the graphic (its rectangle by default).
  virtual bool Raycast(Vector2 localPoint);

  void Awake() override;

 protected:
  Color drawColor() const { return color_ * tint_; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  // Found once: ray casts ask for it on every graphic under the pointer.
  Ref<RectTransform> rect_;
};

}  // namespace engine
