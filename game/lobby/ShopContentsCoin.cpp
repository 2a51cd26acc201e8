/*
 * Sells coins, with pack 0 paid by an advert and the others by jewels. Prices and quantities come
 * from the same balancing list, and a tapped button's index is its row there.
 */
#include "game/lobby/ShopContentsCoin.h"

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void ShopContentsCoin::VellmoraAwake() {
  ShopContentsJewel::VellmoraAwake();
  SetPrice();
}

void ShopContentsCoin::SetPrice() {
  const auto& list = GameManager::Instance()->arrCoinPrice;
  SetGoods(list);
  // Stops at the shorter list, so extra rows or extra texts are left alone.
  for (std::size_t i = 0; i < list.size() && i < arrTextPrice.size(); ++i) {
    if (arrTextPrice[i]) arrTextPrice[i]->set_text(std::to_string(list[i].price));
  }
}

void ShopContentsCoin::OnClickPurchase(int32_t nIndex) {
  // Calls the root class and not the direct parent, whose version would start a jewel advert or a
  // store purchase.
  ShopContentsBase::OnClickPurchase(nIndex);
  const GameManager* gm = GameManager::Instance();
  if (nIndex == 0) {
    AdvertManager::Instance().ShowRewardAD(
        AdvertManager::REWARD_SHOP_COIN, [self = engine::Ref<ShopContentsCoin>(this)] {
          if (!self) return;
          TopGoodsUI::Instance()->AddGoods(TopGoodsUI::E_Goods::COIN, GameManager::Instance()->goodsFreeCoin,
                                           self->IconPosition(0));
        });
  } else if (nIndex > 0 && static_cast<std::size_t>(nIndex) < gm->arrCoinPrice.size()) {
    const ShopCoinPrice& price = gm->arrCoinPrice[static_cast<std::size_t>(nIndex)];
    // Having exactly the price is enough: 50 jewels buy a pack that costs 50.
    if (UserInfoManager::Instance().jewel() < price.price) {
      PopupGoodsLack::Open(PopupShop::E_Type::JEWEL);
      return;
    }
    TopGoodsUI* bar = TopGoodsUI::Instance();
    bar->ConsumeJewel(price.price);
    bar->AddGoods(TopGoodsUI::E_Goods::COIN, price.quantity, IconPosition(nIndex));
  } else {
    return;
  }
  // The free pack is logged for the tap, whether or not the advert pays out.
  LogPurchase("coin_{0}", nIndex);
}

}  // namespace Vellmora
