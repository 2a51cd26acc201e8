#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/ui/HighlightObject.h"

namespace Vellmora {

// Lifts single objects above the dimming cover of a lesson (a merge item, an
// ability slot, a help message) and puts them back exactly where they were.
// UI objects go under transCanvas keeping their place on screen; scene objects
// go under transWorld at their local x and y with z = 0. A lifted object and
// its descendants are drawn on the "Highlight" layer. Main thread only.
class HighlightManager : public SingletonForSceneObject<HighlightManager> {
 public:
  // Set in the scene: the parents of lifted scene objects and of lifted UI
  // objects (the lessons' overlay lives under transCanvas too).
  engine::Ref<engine::Transform> transWorld;
  engine::Ref<engine::Transform> transCanvas;

  void VellmoraAwake() override;

  // A missing object is ignored; an object already lifted keeps its first record.
  void Regist(engine::GameObject* object_);
  // Puts the object back (parent, sibling index, local position, layer); unknown objects are ignored.
  void Unregist(engine::GameObject* object_);
  // Puts every lifted object back, the last lifted first.
  void UnregistAll();

  static void SetLayerRecursively(engine::GameObject* object_, int32_t nLayer_);

  int32_t layerIndex() const { return _nLayerIndex; }
  const std::vector<HighlightObject>& highlightObjects() const { return _listHighlightObject; }

 private:
  static void Restore(const HighlightObject& record_);

  int32_t _nLayerIndex = -1;
  std::vector<HighlightObject> _listHighlightObject;
};

}  // namespace Vellmora
