#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/E_Ability.h"
#include "game/merge/MergeTileBase.h"

namespace Vellmora {

// One tile of a merge board, at [row, column] of its grid.
class MergeTile : public MergeTileBase {
 public:
  engine::Ref<engine::Image> imageTile;

  int32_t row() const { return _nRow; }
  int32_t column() const { return _nColumn; }

  void SetCoordinates(int32_t nRow_, int32_t nColumn_);
  // The tile picture of the kind, from the common resources.
  void SetType(E_Ability eAbility_);
  // Also gives the item this tile's coordinates.
  void SetAndLocateMergeObject(MergeObject* mergeObject_) override;

 private:
  int32_t _nRow = -1;
  int32_t _nColumn = -1;
};

}  // namespace Vellmora
