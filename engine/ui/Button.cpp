/*
 * Turns pointer events into a pressed state, a tint on the target graphic and a click callback.
 * ApplyTint only sets a fade's two ends and restarts its clock; Update then moves the tint along
 * each frame. Update also calls ApplyTint itself, so a change to the interactable flag or to a
 * CanvasGroup above is picked up without a notification.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable; }

Graphic* Button::targetGraphic() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  return targetGraphic_.get();
}

Color Button::TargetTint() const {
  Color c = !IsInteractable() ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor;
  const float k = colors_.colorMultiplier;
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}

void Button::ApplyTint(bool instant) {
  Graphic* g = targetGraphic();
  if (g == nullptr || transition_ != Transition::ColorTint) return;
  const Color want = TargetTint();
  if (instant || colors_.fadeDuration <= 0.0f) {
    g->set_tint(want);
    fromTint_ = toTint_ = want;
    // Counts the fade as finished, so Update leaves the tint alone.
    fadeTime_ = colors_.fadeDuration;
    return;
  }
  // Compares with the fade's goal and not the current tint; otherwise a running fade would restart
  // every frame.
  if (want == toTint_) return;
  // Starting from the tint on show avoids a jump when a fade is interrupted.
  fromTint_ = g->tint();
  toTint_ = want;
  fadeTime_ = 0.0f;
}

void Button::Update() {
  ApplyTint(false);
  Graphic* g = targetGraphic();
  if (g == nullptr || transition_ != Transition::ColorTint || fadeTime_ >= colors_.fadeDuration) return;
  fadeTime_ += Time::unscaledDeltaTime();
  g->set_tint(Color::Lerp(fromTint_, toTint_, fadeTime_ / colors_.fadeDuration));
}

void Button::OnEnable() { ApplyTint(true); }

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic(); g != nullptr && transition_ == Transition::ColorTint) g->set_tint(Color::white());
  toTint_ = Color::white();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint(false);
}

void Button::OnPointerUp(const PointerEventData&) {
  // Cleared without asking IsInteractable, so a button disabled while held does not stay pressed.
  pressed_ = false;
  ApplyTint(false);
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
