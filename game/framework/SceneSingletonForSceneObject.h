/*
 * Switches a singleton's whole scene object on or off and reports its state; on a destroyed
 * component or object the switches do nothing and the queries answer false.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// A singleton screen root placed in a scene and shown or hidden as a whole.
template <typename T>
class SceneSingletonForSceneObject : public SingletonForSceneObject<T> {
 public:
  virtual void Show() { SetShown(true); }
  virtual void Hide() { SetShown(false); }

  // False under an inactive parent even after Show; IsShowSelf reads the object's own flag alone.
  bool IsShowInHierachy() const {
    engine::GameObject* go = LiveObject();
    return go != nullptr && go->activeInHierarchy();
  }
  bool IsShowSelf() const {
    engine::GameObject* go = LiveObject();
    return go != nullptr && go->activeSelf();
  }

 private:
  engine::GameObject* LiveObject() const {
    if (!this->alive()) return nullptr;
    engine::GameObject* go = this->gameObject();
    return (go != nullptr && go->alive()) ? go : nullptr;
  }
  void SetShown(bool shown) {
    if (engine::GameObject* go = LiveObject()) go->SetActive(shown);
  }
};

}  // namespace Vellmora
