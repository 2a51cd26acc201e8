/*
 * Defines the scene node and the templates that add and find components on it. AddComponent
 * constructs the component, works out from its type which per-frame hooks it overrides, and hands
 * both to Attach. Lookups walk the owned component and child lists and pass over entries marked
 * destroying_, which can still be in the lists. Active state is split in two: activeSelf_ is what
 * the caller asked for, while activeInHierarchy_ is a stored result that also depends on the
 * parents.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: name, tag, layer, active flag, a Transform and components.
// It owns its components and its child objects (in sibling order); a scene owns
// its root objects. Everyone else holds Ref<GameObject>.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object in the active scene, or under parent (keeping local values at identity).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0 to 31; any other value is an error and keeps the current layer.
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  // Self first, then descendants depth-first in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;

  std::size_t componentCount() const { return components_.size(); }
  // No bounds check: i must be below componentCount(), and likewise below childCount() for
  // childAt.
  Component* componentAt(std::size_t i) const { return components_[i].get(); }
  std::size_t childCount() const { return children_.size(); }
  GameObject* childAt(std::size_t i) const { return children_[i].get(); }
  GameObject* parentObject() const { return parent_; }

  // Every behaviour on this object gets the call (used for physics and pointer messages).
  template <typename F>
  void ForEachBehaviour(F&& f) const {
    // Walks by index and reads the size again on each pass, so f may add components even if the
    // vector reallocates; the added ones are visited too. Behaviours that have begun to die are
    // skipped.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (Behaviour* b = components_[i]->asBehaviour(); b != nullptr && b->alive()) f(*b);
    }
  }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  GameObject(std::string name, Scene* scene);

  template <typename T>
  static std::uint8_t HooksOf();
  void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
  void SetSceneRecursive(Scene* scene);
  // A root has no parent to hold it back, so it counts as having an active one. Otherwise only the
  // direct parent is read, whose stored flag already stands for its own ancestors.
  bool ParentActive() const { return parent_ == nullptr || parent_->activeInHierarchy_; }
  // What activeInHierarchy should read: its own flag, its parent, and not inside a template build.
  bool ShouldBeActive() const { return activeSelf_ && !building_ && ParentActive(); }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true, so a freshly constructed object is not yet
  // active.
  bool activeInHierarchy_ = false;
  bool building_ = false;  // inside a template build: not active until the build ends
  bool destroying_ = false;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  // Not owning: it points at the Transform held in components_.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// ---------------------------------------------------------------------------

template <typename T>
std::uint8_t GameObject::HooksOf() {
  // Plain components have no per-frame hooks, so their mask is 0.
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    // A hook counts as overridden unless &T::Hook is visibly Behaviour's own.
    std::uint8_t mask = 0;
    // The requires test fails when &T::FixedUpdate cannot be named, for instance because the
    // override is private or the name is overloaded. The else branch then sets the bit, as an
    // unneeded call to an empty hook is harmless while a missed override would never run.
    if constexpr (requires { &T::FixedUpdate; }) {
      // A member pointer's type names the class that declares the function, so an inherited
      // default still reads as Behaviour's. An override in a class between Behaviour and T counts
      // as well. A class overriding only Update and LateUpdate gets 2 | 4 = 6.
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
        mask |= Behaviour::kFixedUpdate;
    } else {
      mask |= Behaviour::kFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= Behaviour::kUpdate;
    } else {
      mask |= Behaviour::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
        mask |= Behaviour::kLateUpdate;
    } else {
      mask |= Behaviour::kLateUpdate;
    }
    return mask;
  }
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
  // The owner is set later, in Attach, so T's constructor must not use gameObject(), transform()
  // or the lookups that go through them.
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below empties the unique_ptr.
  T* raw = component.get();
  Attach(std::move(component), HooksOf<T>());
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    // The first match in list order wins. T may also be a base class or an interface, since the
    // cast checks the real type.
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search of its entire branch, itself included, because nothing
  // below it can be active in the hierarchy.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (child->destroying_) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents(out);
  for (const auto& child : children_) {
    if (!child->destroying_) child->GetComponentsInChildren(out, includeInactive);
  }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // Starts with this object and, unlike the child lookups, ignores whether objects are active.
  for (const GameObject* g = this; g != nullptr; g = g->parent_) {
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

// These are defined here rather than beside their declarations because they need the full
// GameObject type; code that calls them must include this header.
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
