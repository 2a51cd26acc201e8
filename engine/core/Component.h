#pragma once
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// A piece of behaviour or data attached to one GameObject, which owns it.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // Shortcuts to the owner, as game code expects on every component.
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  bool CompareTag(const char* tag) const;

  // Called by the runtime when this component's transform changes parent.
  virtual void OnTransformParentChanged() {}

  // This component as a behaviour, or null; known from the moment it is
  // attached, so the runtime's walks over components need no casts.
  Behaviour* asBehaviour() const { return behaviour_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool destroying_ = false;
};

}  // namespace engine
