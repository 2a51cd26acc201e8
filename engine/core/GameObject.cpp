/*
 * Builds and tears down scene nodes, and tells the current runtime when an active flag changes or
 * a component joins.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  // Added directly rather than through Attach, so the runtime gets no OnAttached call and the
  // transform starts as component 0.
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so nothing outlives what it points at.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject.layer: " + std::to_string(layer) + " is not a layer (0 to 31); '" + name_ +
               "' keeps layer " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Stored before the runtime is told, since ShouldBeActive reads it.
  activeSelf_ = active;
  Runtime::Current().UpdateActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component& c = *component;
  c.gameObject_ = this;
  // The cast is paid once here; asBehaviour() then returns the stored pointer.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->hooks_ = hooks;
    c.behaviour_ = b;
  }
  // c stays valid after the move, because it refers to the component itself and not to the
  // unique_ptr.
  components_.push_back(std::move(component));
  Runtime::Current().OnAttached(*this, c);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
