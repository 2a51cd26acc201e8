/*
 * Sells jewels, with pack 0 for a rewarded advert and the others through the in-app store. Button,
 * text and quantity indexes count the free pack, while shop ids start at the first product, so the
 * methods convert by one in both directions. A store purchase pays nothing at the tap; the jewels
 * are added in OnCompletePurchase.
 */
#include "game/lobby/ShopContentsJewel.h"

#include <cstddef>

#include "engine/core/Ref.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/services/AdvertManager.h"
#include "game/services/InAppPurchaser.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void ShopContentsJewel::SetPrice() {
  SetGoods(GameManager::Instance()->arrJewelQuantity);
  InAppPurchaser* store = InAppPurchaser::Instance();
  // Text 0 belongs to the free pack; text i to the product of shop id i - 1.
  for (std::size_t i = 1; i < arrTextPrice.size(); ++i) {
    if (!arrTextPrice[i]) continue;
    const auto shopId = static_cast<int32_t>(i) - 1;
    arrTextPrice[i]->set_text(store->GetPriceString(shopId, shopId));
  }
}

void ShopContentsJewel::OnClickPurchase(int32_t nIndex) {
  ShopContentsBase::OnClickPurchase(nIndex);
  // A negative index has played the button sound by now, but starts and logs nothing.
  if (nIndex < 0) return;
  int32_t shopId = 0;
  if (nIndex == 0) {
    AdvertManager::Instance().ShowRewardAD(
        AdvertManager::REWARD_SHOP_JEWEL, [self = engine::Ref<ShopContentsJewel>(this)] {
          if (!self) return;
          TopGoodsUI::Instance()->AddGoods(TopGoodsUI::E_Goods::JEWEL,
                                           GameManager::Instance()->goodsFreeJewel, self->IconPosition(0));
        });
  } else {
    // Button 3 buys the product with shop id 2.
    shopId = nIndex - 1;
    InAppPurchaser* store = InAppPurchaser::Instance();
    store->Purchase(store->GetProductIdByShop(shopId),
                    [self = engine::Ref<ShopContentsJewel>(this)](const std::string& productId_) {
                      if (self) self->OnCompletePurchase(productId_);
                    });
  }
  // The free pack and the first product both log 0.
  LogPurchase("jewel_{0}", shopId);
}

void ShopContentsJewel::OnCompletePurchase(const std::string& productId_) {
  const int32_t shopId = InAppPurchaser::Instance()->GetShopID(productId_);
  const auto& list = GameManager::Instance()->arrJewelQuantity;
  // Ignores products without a row in the list. Shop id 2 pays row 3, so the list needs at least
  // four rows.
  if (shopId < 0 || static_cast<std::size_t>(shopId) + 1 >= list.size()) return;
  TopGoodsUI::Instance()->AddGoods(TopGoodsUI::E_Goods::JEWEL,
                                   list[static_cast<std::size_t>(shopId) + 1].quantity,
                                   IconPosition(shopId + 1));
}

engine::Vector3 ShopContentsJewel::IconPosition(int32_t nIndex_) const {
  const auto i = static_cast<std::size_t>(nIndex_);
  // A pack without an icon uses the panel's own position, so a payout always has a point to start
  // from.
  if (nIndex_ >= 0 && i < arrTransIcon.size() && arrTransIcon[i]) return arrTransIcon[i]->position();
  return transform()->position();
}

}  // namespace Vellmora
