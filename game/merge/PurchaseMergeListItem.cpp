/*
 * Fills one list row by turning its row number into group indexes and handing each one to an
 * element.
 */
#include "game/merge/PurchaseMergeListItem.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/merge/PopupPurchaseMergeResult.h"

namespace Vellmora {

void PurchaseMergeListItem::UpdateContent(const PurchaseMergeListData& row) {
  const auto groups = static_cast<int32_t>(PopupPurchaseMergeResult::purchaseMergeInfoList.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    PurchaseMergeListItemElement* element = elements[i].get();
    if (element == nullptr) continue;
    // Row 2 starts at 2 * 2 = 4; with 5 groups, element 0 shows group 4 and element 1 is hidden.
    const int32_t index = row.index * PurchaseMergeScrollView::THUMB_COUNT + static_cast<int32_t>(i);
    const bool shown = index < groups;
    element->gameObject()->SetActive(shown);
    if (shown) element->SetData(index);
  }
}

}  // namespace Vellmora
