#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListCell.h"
#include "game/merge/PurchaseMergeListData.h"
#include "game/merge/PurchaseMergeListItemElement.h"
#include "game/merge/PurchaseMergeScrollView.h"

namespace Vellmora {

// One row of the bought-items list: THUMB_COUNT groups side by side; an
// element past the last group is hidden.
class PurchaseMergeListItem : public engine::RecyclingListCell<PurchaseMergeListData> {
 public:
  // Set in the template; the template owns them.
  std::array<engine::Ref<PurchaseMergeListItemElement>, PurchaseMergeScrollView::THUMB_COUNT> elements;

  void UpdateContent(const PurchaseMergeListData& row) override;
};

}  // namespace Vellmora
