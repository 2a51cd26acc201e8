/*
 * Looks templates up by enum index and builds a prototype from one on first request. Prototypes
 * share one inactive holder and are cached per slot, so later calls reuse the built object.
 */
#include "game/framework/ResourceManager.h"

#include <cstddef>
#include <cstdint>

namespace Vellmora {

const engine::Template* ResourceManager::Get(E_Resource eResource_) {
  const auto index = static_cast<std::size_t>(static_cast<int32_t>(eResource_));
  if (static_cast<int32_t>(eResource_) < 0 || index >= arrResouce.size() || !arrResouce[index]) {
    Debug::LogError("ResourceManager: no template for resource " +
                    std::to_string(static_cast<int32_t>(eResource_)));
    return nullptr;
  }
  // Points into arrResouce itself, so resizing that vector invalidates the result.
  return &arrResouce[index];
}

const engine::Template* ResourceManager::Get(const std::string& /*strClass_*/) {
  Debug::LogError("Get(eResource_) 함수를 사용해주세요");
  return nullptr;
}

engine::GameObject* ResourceManager::Prototype(E_Resource eResource_) {
  const engine::Template* tmpl = Get(eResource_);
  if (tmpl == nullptr) return nullptr;
  const auto index = static_cast<std::size_t>(static_cast<int32_t>(eResource_));
  // Get has already bounded the index by arrResouce, so a bad enum value cannot grow this cache.
  if (_arrPrototype.size() <= index) _arrPrototype.resize(index + 1);
  if (!_arrPrototype[index]) _arrPrototype[index] = engine::Instantiate(*tmpl, PrototypeHolder());
  return _arrPrototype[index].get();
}

engine::Transform* ResourceManager::PrototypeHolder() {
  if (!_goPrototypeHolder) {
    engine::GameObject* holder = engine::GameObject::Create("Prototypes", transform());
    // Deactivated before the first prototype is placed under it, so none becomes active.
    holder->SetActive(false);
    _goPrototypeHolder = holder;
  }
  return _goPrototypeHolder->transform();
}

}  // namespace Vellmora
