#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/framework/Debug.h"
#include "game/framework/E_Resource.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The object templates of the popups and other screen parts, indexed by
// E_Resource and bound by the root scene. Get hands out the template itself:
// whoever shows the part (the popup host) instantiates it.
//
// Get<T>(e) answers "the template's component T". A template here is a build
// function, not an object, so the first such call builds the template once as
// a prototype, under an inactive holder on this manager's object, and answers
// the prototype's component. Nothing on a prototype ever wakes (no Awake, no
// singleton registration); it only shows what the template sets up. A slot
// rebound after its prototype was made keeps the old prototype.
class ResourceManager : public SingletonForSceneObject<ResourceManager> {
 public:
  std::vector<engine::Template> arrResouce;

  // The template of eResource_, or null (with an error) when the slot is missing or empty.
  const engine::Template* Get(E_Resource eResource_);

  // Component T on the root of eResource_'s prototype, or null.
  template <typename T>
  T* Get(E_Resource eResource_) {
    engine::GameObject* prototype = Prototype(eResource_);
    return prototype != nullptr ? prototype->GetComponent<T>() : nullptr;
  }

  // Resources are looked up by E_Resource only; these refuse.
  template <typename T>
  T* Get() {
    Debug::LogError("Get<T>(eResource_) 함수를 사용해주세요");
    return nullptr;
  }
  const engine::Template* Get(const std::string& strClass_);

 private:
  engine::GameObject* Prototype(E_Resource eResource_);
  engine::Transform* PrototypeHolder();

  engine::Ref<engine::GameObject> _goPrototypeHolder;
  std::vector<engine::Ref<engine::GameObject>> _arrPrototype;
};

}  // namespace Vellmora
