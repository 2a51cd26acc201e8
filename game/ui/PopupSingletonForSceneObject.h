/*
 * Keeps popups in a map by resource key and makes each one when it is first asked for. Show goes
 * through Get, which searches the map and on a miss instantiates the template or builds a bare
 * object, inactive at first. Hide, HideImmediately and IsShow go through ShownPopup instead and so
 * create nothing. Stacking follows sibling order: Show moves its popup to the end, and
 * currentPopup picks the highest index among the active ones.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/E_Resource.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// A popup host: one kept popup per E_Resource, instantiated from its template
// on first use, parented under the host and reused. The host lives on the
// "UI" layer under the last canvas of that layer.
template <typename T, typename POPUP_TYPE_BASE>
class PopupSingletonForSceneObject : public SingletonForSceneObject<T> {
 public:
  using Dictionary = std::map<E_Resource, engine::Ref<POPUP_TYPE_BASE>>;

  // Made on first use under the UI canvas.
  static T* Instance() {
    if (T* existing = SingletonForSceneObject<T>::singletonInstance()) return existing;
    const int layer = engine::LayerMask::NameToLayer("UI");
    engine::GameObject* go = engine::GameObject::Create(T::HOST_NAME, UiCanvasTransform(layer));
    if (layer >= 0) go->set_layer(layer);
    go->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    // Only a host that found a canvas is stretched over it; without one it stays a plain object at
    // the root.
    if (go->transform()->parent() != nullptr) go->AddComponent<engine::RectTransform>()->Stretch();
    go->AddComponent<T>();
    return SingletonForSceneObject<T>::singletonInstance();
  }

  template <typename POPUP_TYPE = POPUP_TYPE_BASE>
  POPUP_TYPE* Get(E_Resource eResource_) {
    POPUP_TYPE_BASE* popup = Find(eResource_);
    if (popup == nullptr) popup = Create(eResource_);
    // Null also when the popup exists but is of another type; it stays in the map all the same.
    return dynamic_cast<POPUP_TYPE*>(popup);
  }

  template <typename POPUP_TYPE = POPUP_TYPE_BASE>
  POPUP_TYPE* Show(E_Resource eResource_) {
    // Fetched as the base type, so a popup that is not a POPUP_TYPE is still shown, and only the
    // returned pointer is null.
    POPUP_TYPE_BASE* popup = Get(eResource_);
    if (popup == nullptr) return nullptr;
    popup->SetAsLastSibling();
    popup->Show();
    return dynamic_cast<POPUP_TYPE*>(popup);
  }

  // Made now and left hidden, so its first show costs nothing.
  void PreloadAsync(E_Resource eResource_) {
    // A popup that is already showing gets hidden by this as well.
    if (POPUP_TYPE_BASE* popup = Get(eResource_)) popup->HideImmediately();
  }

  void SetAsLastSibling(E_Resource eResource_) {
    if (POPUP_TYPE_BASE* popup = Get(eResource_)) popup->SetAsLastSibling();
  }

  void Hide(E_Resource eResource_) {
    if (POPUP_TYPE_BASE* popup = ShownPopup(eResource_)) popup->Hide();
  }
  void HideImmediately(E_Resource eResource_) {
    if (POPUP_TYPE_BASE* popup = ShownPopup(eResource_)) popup->HideImmediately();
  }
  bool IsShow(E_Resource eResource_) const { return ShownPopup(eResource_) != nullptr; }

  // Without hide animations.
  void HideAll() {
    // Collected first, because a hide may add or remove map entries and break the iteration. The
    // references are tested again below, since one hide may destroy a popup later in the list.
    std::vector<engine::Ref<POPUP_TYPE_BASE>> shown;
    for (auto& [key, popup] : dicPopups) {
      if (popup && popup->gameObject()->activeInHierarchy()) shown.push_back(popup);
    }
    for (engine::Ref<POPUP_TYPE_BASE>& popup : shown) {
      if (popup) popup->HideImmediately();
    }
  }

  // A template is registered for the key (otherwise Get makes a bare popup).
  static bool HasTemplate(E_Resource eResource_) {
    ResourceManager* resources = ResourceManager::singletonInstance();
    if (resources == nullptr) return false;
    // A negative key turns into a huge unsigned number, so the single size check below rejects
    // both ends of the range.
    const auto slot = static_cast<std::size_t>(static_cast<int32_t>(eResource_));
    return slot < resources->arrResouce.size() && static_cast<bool>(resources->arrResouce[slot]);
  }

  // Forgets the popup; it is not destroyed.
  void Remove(E_Resource eResource_) { dicPopups.erase(eResource_); }

  const Dictionary& popups() const { return dicPopups; }

  // The active popup drawn topmost (the first in key order on a tie), or null.
  POPUP_TYPE_BASE* currentPopup() const {
    POPUP_TYPE_BASE* top = nullptr;
    // Starts below the lowest sibling index, so a popup at index 0 can win. With indices 2, 5 and
    // 5 in key order the second is returned, as the third is not greater.
    int topIndex = -1;
    for (const auto& [key, popup] : dicPopups) {
      if (!popup || !popup->gameObject()->activeInHierarchy()) continue;
      int index = popup->transform()->GetSiblingIndex();
      if (index > topIndex) {
        top = popup.get();
        topIndex = index;
      }
    }
    return top;
  }

 protected:
  Dictionary dicPopups;

 private:
  // Runs through all canvases without stopping, so the last match wins. Null, when there is no
  // runtime or no match, places the host at the root.
  static engine::Transform* UiCanvasTransform(int layer_) {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (rt == nullptr) return nullptr;
    engine::Canvas* found = nullptr;
    for (engine::Canvas* canvas : rt->FindObjectsOfType<engine::Canvas>()) {
      if (canvas->gameObject()->layer() == layer_) found = canvas;
    }
    return found != nullptr ? found->transform() : nullptr;
  }

  // An entry whose reference has become empty counts as missing, so Get makes a new popup and
  // Create overwrites the entry.
  POPUP_TYPE_BASE* Find(E_Resource eResource_) const {
    auto it = dicPopups.find(eResource_);
    return it != dicPopups.end() && it->second ? it->second.get() : nullptr;
  }

  // A popup that is active itself but sits under an inactive parent does not count as shown.
  POPUP_TYPE_BASE* ShownPopup(E_Resource eResource_) const {
    POPUP_TYPE_BASE* popup = Find(eResource_);
    return popup != nullptr && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }

  POPUP_TYPE_BASE* Create(E_Resource eResource_) {
    engine::GameObject* go = Instantiate(eResource_);
    if (go == nullptr) return nullptr;
    auto* popup = go->GetComponent<POPUP_TYPE_BASE>();
    if (popup == nullptr) {
      Debug::LogError("PopupManager: template " + std::to_string(static_cast<int32_t>(eResource_)) +
                      " has no popup component");
      // Removes the unusable copy from under the host. Nothing was entered in the map, so the next
      // Get tries again.
      engine::DestroyImmediate(go);
      return nullptr;
    }
    popup->set_eResource(eResource_);
    dicPopups[eResource_] = popup;
    return popup;
  }

  engine::GameObject* Instantiate(E_Resource eResource_) {
    // Screens whose popup has no template yet still run their flow on a bare popup.
    if (!HasTemplate(eResource_)) return MakeBare(eResource_);
    const engine::Template* tmpl = ResourceManager::Instance()->Get(eResource_);
    engine::GameObject* go = engine::Instantiate(*tmpl, this->transform(), false);
    if (go == nullptr) return nullptr;
    go->set_name(E_ResourceName(eResource_));
    // The template's x and y are kept; depth and scale are reset so that neither the template nor
    // the parent leaves an odd value on them.
    engine::Vector3 position = go->transform()->localPosition();
    go->transform()->set_localPosition({position.x, position.y, 0.0f});
    go->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    // Kept hidden until shown.
    if (go->activeSelf()) go->SetActive(false);
    return go;
  }

  engine::GameObject* MakeBare(E_Resource eResource_) {
    engine::GameObject* go = engine::GameObject::Create(E_ResourceName(eResource_), this->transform());
    // Switched off before the component is added, so the bare popup does not begin on an active
    // object.
    go->SetActive(false);
    go->template AddComponent<POPUP_TYPE_BASE>();
    return go;
  }
};

}  // namespace Vellmora
