/*
 * Turns the purchased groups into numbered rows and starts the list again from the top.
 */
#include "game/merge/PurchaseMergeScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/merge/PopupPurchaseMergeResult.h"

namespace Vellmora {

void PurchaseMergeScrollView::OnEnable() { Reload(); }

int32_t PurchaseMergeScrollView::RowCount(int32_t nGroupCount_) {
  if (nGroupCount_ <= 0) return 0;
  // Rounds up: 5 groups give 6 / 2 = 3 rows, while 4 give 5 / 2 = 2.
  return (nGroupCount_ + THUMB_COUNT - 1) / THUMB_COUNT;
}

void PurchaseMergeScrollView::Reload() {
  const auto groups = static_cast<int32_t>(PopupPurchaseMergeResult::purchaseMergeInfoList.size());
  const int32_t rows = RowCount(groups);
  cellData().clear();
  for (int32_t i = 0; i < rows; ++i) cellData().push_back(PurchaseMergeListData{i});
  // Scrolling left over from before would otherwise carry the list away from the top position set
  // next.
  if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
  if (engine::RectTransform* rect = content()) {
    const engine::Vector2 at = rect->anchoredPosition();
    rect->set_anchoredPosition({at.x, 0.0f});
  }
  ReloadData();
}

}  // namespace Vellmora
