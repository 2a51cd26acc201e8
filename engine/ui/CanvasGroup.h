#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree of the UI: alpha multiplies the opacity of
// every graphic below (groups nest by multiplying), interactable false makes
// every button below ignore presses, blocksRaycasts false lets rays pass
// through every graphic below. ignoreParentGroups starts afresh at this group.
// A disabled group has no effect.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The combined effect of every group on object and above it.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject* object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
