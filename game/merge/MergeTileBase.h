#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

class MergeObject;

// A place that can hold one merge object: a board tile or the ability slot.
class MergeTileBase : public TransformBehaviour {
 public:
  // Set in the template: the box a dragged item's box is tested against.
  engine::Ref<engine::BoxCollider2D> boxCollider;

  // Holds the item and puts it at this place's world position.
  virtual void SetAndLocateMergeObject(MergeObject* mergeObject_);
  virtual void SetObjectToEmpty();

  // Holds the item without moving it.
  void SetMergeObject(MergeObject* mergeObject_);
  MergeObject* GetMergeObject() const { return _mergeObject.get(); }
  bool IsExistObject() const { return static_cast<bool>(_mergeObject); }

 protected:
  engine::Ref<MergeObject> _mergeObject;
};

}  // namespace Vellmora
