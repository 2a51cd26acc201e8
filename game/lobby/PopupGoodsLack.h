#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/lobby/PopupShop.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// Opens wherever the player lacks coins or jewels: the free advert pack of
// that currency (the popup stays open) or a jump to the shop's matching tab.
// The currency bar is over it while open. Main thread only.
class PopupGoodsLack : public AnimatorPopup {
 public:
  // Set in the template.
  engine::Ref<engine::GameObject> goCoin;
  engine::Ref<engine::GameObject> goJewel;
  engine::Ref<engine::Transform> transCoin;
  engine::Ref<engine::Transform> transJewel;
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonShop;
  engine::Ref<engine::Button> buttonAD;
  engine::Ref<engine::Text> textQuantity;

  // Shows the popup (or the coming-soon message without its template) for the currency.
  static PopupGoodsLack* Open(PopupShop::E_Type eType_);

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;

  // COIN or JEWEL; any other value leaves the popup as it is.
  void SetType(PopupShop::E_Type eType_);
  void OnClickX();
  void OnClickShop();
  void OnClickAD();

  PopupShop::E_Type eType() const { return _eType; }

 private:
  PopupShop::E_Type _eType = PopupShop::E_Type::COIN;
};

}  // namespace Vellmora
