#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "game/framework/E_Resource.h"

namespace Vellmora {

// The base of every popup: show, hide and the one-shot completion callbacks.
// Animations, the back key and popup chaining come with the popup framework.
class AbstractPopup : public engine::Behaviour {
 public:
  // Each runs once, when showing or hiding has finished, and is then cleared.
  std::function<void()> delegateOnShow;
  std::function<void()> delegateOnHide;
  bool bNowShow = false;

  E_Resource eResource() const { return _eResource; }
  void set_eResource(E_Resource value) { _eResource = value; }

  virtual void Show();
  virtual void OnShow();
  virtual void Hide();
  virtual void HideImmediately();
  virtual void OnHide();
  bool IsHide() const;

 private:
  E_Resource _eResource = E_Resource::PopupCommon;
};

}  // namespace Vellmora
