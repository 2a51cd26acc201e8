#include "game/ui/PopupManager.h"

#include <string>

#include "engine/core/GameObject.h"

namespace Vellmora {

AbstractPopup* PopupManager::Get(E_Resource eResource_) {
  auto it = dicPopups.find(eResource_);
  if (it != dicPopups.end() && it->second) return it->second.get();
  engine::GameObject* go =
      engine::GameObject::Create("Popup" + std::to_string(static_cast<int32_t>(eResource_)), transform());
  go->SetActive(false);
  auto* popup = go->AddComponent<AbstractPopup>();
  popup->set_eResource(eResource_);
  dicPopups[eResource_] = popup;
  return popup;
}

void PopupManager::Hide(E_Resource eResource_) {
  auto it = dicPopups.find(eResource_);
  if (it == dicPopups.end() || !it->second) return;
  if (it->second->gameObject()->activeInHierarchy()) it->second->Hide();
}

bool PopupManager::IsShow(E_Resource eResource_) const {
  auto it = dicPopups.find(eResource_);
  return it != dicPopups.end() && it->second && it->second->gameObject()->activeInHierarchy();
}

}  // namespace Vellmora
