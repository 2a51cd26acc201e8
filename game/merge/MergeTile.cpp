/*
 * Gives a board tile its grid position and its picture, and passes that position on to an item
 * placed there.
 */
#include "game/merge/MergeTile.h"

#include <cstddef>

#include "game/framework/CommonResource.h"
#include "game/merge/MergeObject.h"

namespace Vellmora {

void MergeTile::SetCoordinates(int32_t nRow_, int32_t nColumn_) {
  _nRow = nRow_;
  _nColumn = nColumn_;
}

void MergeTile::SetType(E_Ability eAbility_) {
  CommonResource* resources = CommonResource::singletonInstance();
  const auto index = static_cast<std::size_t>(eAbility_);
  // The unsigned cast turns a negative kind into a huge index, so the single size check covers
  // both ends.
  if (!imageTile || resources == nullptr || eAbility_ == E_Ability::NONE ||
      index >= resources->arrSpriteMergeTile.size()) {
    return;
  }
  imageTile->set_sprite(resources->arrSpriteMergeTile[index]);
}

void MergeTile::SetAndLocateMergeObject(MergeObject* mergeObject_) {
  MergeTileBase::SetAndLocateMergeObject(mergeObject_);
  // A null item only empties the tile.
  if (mergeObject_ != nullptr) mergeObject_->SetCoordinates(_nRow, _nColumn);
}

}  // namespace Vellmora
