#pragma once
#include "engine/core/Behaviour.h"

namespace Vellmora {

// Base of the game's ordinary components: the engine's creation and
// destruction calls become VellmoraAwake and VellmoraOnDestroy, and the
// component can show or hide its object.
class DisplayBehaviour : public engine::Behaviour {
 public:
  virtual void VellmoraAwake() {}
  virtual void VellmoraOnDestroy() {}
  virtual void Show();
  virtual void Hide();

  bool IsShowInHierachy() const;
  bool IsShowSelf() const;

 protected:
  void Awake() final { VellmoraAwake(); }
  void OnDestroy() final { VellmoraOnDestroy(); }

 private:
  engine::GameObject* LiveObject() const;
};

}  // namespace Vellmora
