/*
 * Records which item a place holds and, for the locating variant, moves the item there.
 */
#include "game/merge/MergeTileBase.h"

#include "game/merge/MergeObject.h"

namespace Vellmora {

void MergeTileBase::SetAndLocateMergeObject(MergeObject* mergeObject_) {
  _mergeObject = mergeObject_;
  // Null leaves the place empty, with nothing to move.
  if (mergeObject_ == nullptr) return;
  const engine::Vector3 at = cachedTransform()->position();
  mergeObject_->SetPosition({at.x, at.y});
}

void MergeTileBase::SetObjectToEmpty() { _mergeObject = nullptr; }

void MergeTileBase::SetMergeObject(MergeObject* mergeObject_) { _mergeObject = mergeObject_; }

}  // namespace Vellmora
