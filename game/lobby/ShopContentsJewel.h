#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/Utility.h"
#include "game/lobby/ShopContentsBase.h"
#include "game/lobby/ShopJewalPrice.h"

namespace Vellmora {

// The shop's jewel tab: pack 0 is free for a rewarded advert, packs 1..6 are
// the store's products with shop ids 0..5 (GameManager::arrJewelQuantity row
// = shop id + 1). Priced when the store has answered; jewels fly from the
// pack's icon once the store reports the purchase complete.
class ShopContentsJewel : public ShopContentsBase {
 public:
  // Set in the template; index = pack. Price and bonus texts may be missing
  // on some packs (the free one has no price).
  std::vector<engine::Ref<engine::Text>> arrTextPrice;
  std::vector<engine::Ref<engine::Text>> arrTextGoods;
  std::vector<engine::Ref<engine::Text>> arrTextBonusGoods;
  std::vector<engine::Ref<engine::Transform>> arrTransIcon;

  static constexpr const char* BONUS_FORMAT = "+{0}";

  void SetPrice() override;
  void OnClickPurchase(int32_t nIndex) override;
  void OnCompletePurchase(const std::string& productId_);

 protected:
  // The goods and bonus texts of every pack from a price list.
  template <typename PRICE>
  void SetGoods(const std::vector<PRICE>& list_) {
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const ShopJewalPrice& row = list_[i];
      if (i < arrTextGoods.size() && arrTextGoods[i]) arrTextGoods[i]->set_text(std::to_string(row.quantity));
      if (i < arrTextBonusGoods.size() && arrTextBonusGoods[i])
        arrTextBonusGoods[i]->set_text(Utility::UseStringBuilder(BONUS_FORMAT, row.bonus));
    }
  }
  // Where pack n's flying goods start (the panel itself without an icon).
  engine::Vector3 IconPosition(int32_t nIndex_) const;
};

}  // namespace Vellmora
