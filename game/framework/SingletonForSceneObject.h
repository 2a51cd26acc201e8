#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Vellmora {

// A single shared component on a scene object: placed in a scene or made on
// demand by Instance(). The first component of the class to wake up registers;
// later ones stay unregistered (their VellmoraAwake never runs). Destroying any
// component of the class releases the registered one, as managers expect when a
// scene load takes everything down.
//
// Subclasses do their set-up in VellmoraAwake (calling the base's first) and
// their clean-up in Term; the engine's Awake and OnDestroy belong to this base.
template <typename T>
class SingletonForSceneObject : public engine::Behaviour {
 public:
  // The registered component; makes one on a new, unnamed object when none is.
  static T* Instance() {
    if (singletonInstance() == nullptr) {
      engine::GameObject* go = engine::GameObject::Create("");
      go->AddComponent<T>();
    }
    return singletonInstance();
  }
  // Assigning the instance is not how a singleton is made; it does nothing.
  static void set_Instance(T* /*value*/) {}

  // The registered component, or null when none is (or it is being destroyed).
  static T* singletonInstance() {
    if (s_registered == nullptr) return nullptr;
    return engine::HandleTable::Get().IsLive(s_index, s_generation) ? s_registered : nullptr;
  }

  engine::Transform* cachedTransform() const { return _cachedTransform.get(); }
  void set_cachedTransform(engine::Transform* value) { _cachedTransform = value; }

  virtual void VellmoraAwake() {}
  virtual void Term() {}

  // Acts on the registered instance: Term, destroy its whole object, unregister.
  void Release() {
    if (T* registered = singletonInstance()) ReleaseRegistered(registered);
  }

 protected:
  SingletonForSceneObject() = default;

  void Awake() final {
    if (singletonInstance() != nullptr) return;
    T* self = static_cast<T*>(this);
    s_registered = self;
    s_index = handleIndex();
    s_generation = handleGeneration();
    _bRegisteredOnce = true;
    set_cachedTransform(transform());
    self->VellmoraAwake();
  }

  void OnDestroy() final {
    // Handles already read null here, so recognise ourselves by slot.
    if (IsRegisteredSelf()) {
      ReleaseRegistered(static_cast<T*>(this));
      return;
    }
    // A released instance dying later must not take its successor with it.
    if (_bRegisteredOnce) return;
    Release();
  }

 private:
  bool IsRegisteredSelf() const {
    return s_registered == static_cast<const T*>(this) && s_index == handleIndex() &&
           s_generation == handleGeneration();
  }

  static void ReleaseRegistered(T* registered) {
    registered->Term();
    engine::Destroy(registered->gameObject());
    s_registered = nullptr;
    s_index = 0;
    s_generation = 0;
  }

  static inline T* s_registered = nullptr;
  static inline std::uint32_t s_index = 0;
  static inline std::uint32_t s_generation = 0;

  engine::Ref<engine::Transform> _cachedTransform;
  bool _bRegisteredOnce = false;
};

}  // namespace Vellmora
