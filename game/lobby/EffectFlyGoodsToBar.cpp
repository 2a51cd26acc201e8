/*
 * Sends a coin or jewel icon to its place on the currency bar and counts its amount as pending
 * until it arrives.
 */
#include "game/lobby/EffectFlyGoodsToBar.h"

#include <utility>

namespace Vellmora {

void EffectFlyGoodsToBar::SetData(engine::Vector3 vecOccur_, TopGoodsUI::E_Goods eGoods_, int32_t nAmount_,
                                  std::function<void()> onComplete_) {
  _eGoods = eGoods_;
  _nPending = nAmount_;
  _onComplete = [this, then = std::move(onComplete_)] {
    // Cleared before the caller's callback, so that pending() already reads 0 inside it.
    _nPending = 0;
    if (then) then();
  };
  const bool coin = eGoods_ == TopGoodsUI::E_Goods::COIN;
  ShowIcon(coin);
  // Without a bar or its icon, the flight ends where it began.
  engine::Vector3 target = vecOccur_;
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) {
    engine::Transform* icon = coin ? bar->transCoinIcon.get() : bar->transJewelIcon.get();
    if (icon != nullptr) target = icon->position();
  }
  FlyToTheTarget(vecOccur_, target);
}

}  // namespace Vellmora
