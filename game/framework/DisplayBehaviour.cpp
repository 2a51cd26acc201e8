/*
 * Shows, hides and queries the component's object, each time through LiveObject, which gives null
 * once the component or the object is no longer alive. From then on Show and Hide do nothing and
 * both queries answer false.
 */
#include "game/framework/DisplayBehaviour.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

engine::GameObject* DisplayBehaviour::LiveObject() const {
  if (!alive()) return nullptr;
  engine::GameObject* go = gameObject();
  return (go != nullptr && go->alive()) ? go : nullptr;
}

void DisplayBehaviour::Show() {
  if (engine::GameObject* go = LiveObject()) go->SetActive(true);
}

void DisplayBehaviour::Hide() {
  if (engine::GameObject* go = LiveObject()) go->SetActive(false);
}

bool DisplayBehaviour::IsShowInHierachy() const {
  engine::GameObject* go = LiveObject();
  return go != nullptr && go->activeInHierarchy();
}

bool DisplayBehaviour::IsShowSelf() const {
  engine::GameObject* go = LiveObject();
  return go != nullptr && go->activeSelf();
}

}  // namespace Vellmora
