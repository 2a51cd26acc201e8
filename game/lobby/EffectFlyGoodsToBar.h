#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/stage/EffectFlyGoods.h"

namespace Vellmora {

// The currency bar's flying icon: a coin or a jewel from where it was won to
// the bar's icon of that currency; onComplete_ runs once on arrival.
class EffectFlyGoodsToBar : public EffectFlyGoods {
 public:
  using EffectFlyGoods::SetData;
  void SetData(engine::Vector3 vecOccur_, TopGoodsUI::E_Goods eGoods_, std::function<void()> onComplete_);
};

}  // namespace Vellmora
