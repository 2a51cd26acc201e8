#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/stage/EffectFlyGoods.h"

namespace Vellmora {

// The currency bar's flying icon: a coin or a jewel from where it was won to
// the bar's icon of that currency; onComplete_ runs once on arrival. It carries
// the amount it stands for until it lands, so the bar can show what is still
// on its way.
class EffectFlyGoodsToBar : public EffectFlyGoods {
 public:
  using EffectFlyGoods::SetData;
  void SetData(engine::Vector3 vecOccur_, TopGoodsUI::E_Goods eGoods_, int32_t nAmount_,
               std::function<void()> onComplete_);
  TopGoodsUI::E_Goods goods() const { return _eGoods; }
  // What has not landed yet: the amount until arrival, then 0.
  int32_t pending() const { return _nPending; }

 private:
  TopGoodsUI::E_Goods _eGoods = TopGoodsUI::E_Goods::COIN;
  int32_t _nPending = 0;
};

}  // namespace Vellmora
