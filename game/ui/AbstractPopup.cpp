#include "game/ui/AbstractPopup.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Vellmora {

void AbstractPopup::Show() {
  bNowShow = true;
  gameObject()->SetActive(true);
  OnShow();
}

void AbstractPopup::OnShow() {
  if (auto callback = std::exchange(delegateOnShow, nullptr)) callback();
}

void AbstractPopup::Hide() { HideImmediately(); }

void AbstractPopup::HideImmediately() {
  if (IsHide()) return;
  bNowShow = false;
  OnHide();
}

void AbstractPopup::OnHide() {
  if (auto callback = std::exchange(delegateOnHide, nullptr)) callback();
  gameObject()->SetActive(false);
}

bool AbstractPopup::IsHide() const { return !bNowShow || !gameObject()->activeInHierarchy(); }

}  // namespace Vellmora
