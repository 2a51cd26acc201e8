#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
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

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (destroying_) return;
  bool now = active && !building_ && ParentActive();
  if (now != activeInHierarchy_) Runtime::Current().PropagateActive(this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component& c = *component;
  c.gameObject_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->hooks_ = hooks;
    c.behaviour_ = b;
  }
  components_.push_back(std::move(component));
  Runtime::Current().OnAttached(*this, c);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
