#include "game/ui/HighlightManager.h"

#include <algorithm>

#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"

namespace Vellmora {

void HighlightManager::VellmoraAwake() {
  SingletonForSceneObject<HighlightManager>::VellmoraAwake();
  _listHighlightObject.clear();
  _nLayerIndex = engine::LayerMask::NameToLayer("Highlight");
}

void HighlightManager::SetLayerRecursively(engine::GameObject* object_, int32_t nLayer_) {
  if (object_ == nullptr || nLayer_ < 0) return;
  object_->set_layer(nLayer_);
  for (std::size_t i = 0; i < object_->childCount(); ++i) SetLayerRecursively(object_->childAt(i), nLayer_);
}

void HighlightManager::Regist(engine::GameObject* object_) {
  if (object_ == nullptr) return;
  // One record per object (so never an equal one twice): lifted again, it would remember the lifted
  // place as its own.
  const bool lifted = std::any_of(_listHighlightObject.begin(), _listHighlightObject.end(),
                                  [&](const HighlightObject& r) { return r.obj == object_; });
  if (lifted) return;
  engine::Transform* t = object_->transform();
  HighlightObject record;
  record.obj = object_;
  record.prevParent = t->parent();
  record.prevSiblingIndex = t->GetSiblingIndex();
  record.prevLayerIndex = object_->layer();
  record.prevLocalPosotion = t->localPosition();
  _listHighlightObject.push_back(record);
  if (object_->GetComponent<engine::RectTransform>() != nullptr) {
    if (transCanvas) t->SetParent(transCanvas.get(), true);
  } else if (transWorld) {
    t->SetParent(transWorld.get(), false);
    t->set_localPosition({record.prevLocalPosotion.x, record.prevLocalPosotion.y, 0.0f});
  }
  SetLayerRecursively(object_, _nLayerIndex);
}

void HighlightManager::Unregist(engine::GameObject* object_) {
  if (object_ == nullptr) return;
  auto it = std::find_if(_listHighlightObject.begin(), _listHighlightObject.end(),
                         [&](const HighlightObject& r) { return r.obj == object_; });
  if (it == _listHighlightObject.end()) return;
  const HighlightObject record = *it;
  _listHighlightObject.erase(it);
  Restore(record);
}

void HighlightManager::UnregistAll() {
  // Taken first: whatever a restore sets off cannot change the list under the loop.
  std::vector<HighlightObject> records;
  records.swap(_listHighlightObject);
  for (auto it = records.rbegin(); it != records.rend(); ++it) Restore(*it);
}

void HighlightManager::Restore(const HighlightObject& record_) {
  engine::GameObject* go = record_.obj.get();
  if (go == nullptr) return;
  engine::Transform* t = go->transform();
  // An object lifted from the scene's root, or from a parent destroyed meanwhile, goes to the root.
  t->SetParent(record_.prevParent.get(), false);
  t->SetSiblingIndex(record_.prevSiblingIndex);
  t->set_localPosition(record_.prevLocalPosotion);
  SetLayerRecursively(go, record_.prevLayerIndex);
}

}  // namespace Vellmora
