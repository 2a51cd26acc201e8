#pragma once
#include <cstdint>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"  // the list view's inline setters need it whole
#include "engine/ui/RecyclingListView.h"
#include "game/merge/PurchaseMergeListData.h"

namespace Vellmora {

// The bought-items list: rows of THUMB_COUNT groups of
// PopupPurchaseMergeResult::purchaseMergeInfoList. The rows are rebuilt each
// time the list becomes active, which is at the reveal.
class PurchaseMergeScrollView : public engine::RecyclingListView<PurchaseMergeListData> {
 public:
  static constexpr int32_t THUMB_COUNT = 2;

  void OnEnable() override;

  // ceil(groups / THUMB_COUNT) rows, numbered from 0.
  static int32_t RowCount(int32_t nGroupCount_);
  // Rebuilds the rows from the groups, back to the top, and rebinds the cells.
  void Reload();
};

}  // namespace Vellmora
