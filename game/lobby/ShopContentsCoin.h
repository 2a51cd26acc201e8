#pragma once
#include <cstdint>

#include "game/lobby/ShopContentsJewel.h"

namespace Vellmora {

// The shop's coin tab: pack 0 is free for a rewarded advert, the others are
// sold for jewels (GameManager::arrCoinPrice). Priced once, when it wakes.
class ShopContentsCoin : public ShopContentsJewel {
 public:
  void VellmoraAwake() override;
  void SetPrice() override;
  // Too few jewels for a paid pack opens the goods-lack popup, takes nothing
  // and logs nothing.
  void OnClickPurchase(int32_t nIndex) override;
};

}  // namespace Vellmora
