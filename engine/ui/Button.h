#pragma once
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;

// A pressable UI element. A click (press and release on it, delivered by the
// event system) calls the onClick listeners when the button is interactable:
// its own flag and every CanvasGroup above it allow it. While pressed, and while
// not interactable, the target graphic (the graphic on this object unless set)
// is tinted with the matching colour of `colors`, fading over fadeDuration.
// Rays reach the button through a graphic with raycastTarget on it or below it.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  UiEvent<>& onClick() { return onClick_; }
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Graphic* targetGraphic();
  void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c) { colors_ = c; }
  Transition transition() const { return transition_; }
  void set_transition(Transition t) { transition_ = t; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;
  void ApplyTint(bool instant);

  UiEvent<> onClick_;
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  Transition transition_ = Transition::ColorTint;
  Color fromTint_ = Color::white();
  Color toTint_ = Color::white();
  float fadeTime_ = 0.0f;
};

}  // namespace engine
