/*
 * Runs the life cycle shared by popups: Show activates the object and reports through OnShow,
 * while Hide goes through HideImmediately to OnHide, which reports, shows any follow-up popup and
 * deactivates the object.
 */
#include "game/ui/AbstractPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

void AbstractPopup::Awake() {
  // Awake overwrites this flag, so a value set earlier is lost.
  _bDestroyAfterUse = false;
  _bApplyAndroidBackButton = true;
  _trans = transform();
  _vecPosition = transform()->localPosition();
  VellmoraAwake();
}

void AbstractPopup::OnDisable() { VellmoraOnDisable(); }

void AbstractPopup::OnDestroy() { VellmoraOnDestroy(); }

void AbstractPopup::Show() {
  bNowShow = true;
  gameObject()->SetActive(true);
  OnShow();
}

void AbstractPopup::OnShow() {
  // The member is emptied before the call, so a callback may store a new one for the next show.
  if (auto callback = std::exchange(delegateOnShow, nullptr)) callback();
}

void AbstractPopup::Hide() { HideImmediately(); }

void AbstractPopup::HideImmediately() {
  // A repeated hide stops here and neither fires the callback nor shows the next popup again.
  if (IsHide()) return;
  bNowShow = false;
  OnHide();
}

void AbstractPopup::OnHide() {
  if (auto callback = std::exchange(delegateOnHide, nullptr)) callback();
  if (AbstractPopup* next = nextPopup()) next->Show();
  gameObject()->SetActive(false);
}

void AbstractPopup::AndroidBackButton() { Hide(); }

void AbstractPopup::VellmoraOnDisable() {
  if (!_bDestroyAfterUse) return;
  // Never make a host while the world is being taken down.
  if (PopupManager* host = PopupManager::singletonInstance()) host->Remove(_eResource);
  engine::Destroy(gameObject());
}

void AbstractPopup::VellmoraOnDestroy() {
  _nextPopup = nullptr;
  delegateOnShow = nullptr;
  delegateOnHide = nullptr;
}

// An inactive parent also counts as hidden, even while bNowShow is still true.
bool AbstractPopup::IsHide() const { return !bNowShow || !gameObject()->activeInHierarchy(); }

void AbstractPopup::SetAsLastSibling() { transform()->SetAsLastSibling(); }

void AbstractPopup::SetAsFirstSibling() { transform()->SetAsFirstSibling(); }

}  // namespace Vellmora
