/*
 * Helps a player short of one currency, which _eType remembers. Open shows the popup and then sets
 * the type; the icon and quantity follow from it, and the advert and shop buttons read it when
 * they act. The currency bar is attached in Show and detached in Hide.
 */
#include "game/lobby/PopupGoodsLack.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/services/AdvertManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

// The listener keeps a Ref and tests it before the call, so a click that comes after the popup is
// gone does nothing.
void Bind(const engine::Ref<engine::Button>& button_, PopupGoodsLack* popup_,
          void (PopupGoodsLack::*onClick_)()) {
  if (!button_) return;
  button_->onClick().AddListener([self = engine::Ref<PopupGoodsLack>(popup_), onClick_] {
    if (self) (self.get()->*onClick_)();
  });
}

}  // namespace

PopupGoodsLack* PopupGoodsLack::Open(PopupShop::E_Type eType_) {
  auto* popup = dynamic_cast<PopupGoodsLack*>(PopupManager::ShowOrComingSoon(E_Resource::PopupGoodsLack));
  // The popup is null when the cast finds no PopupGoodsLack, and callers get that null back.
  if (popup != nullptr) popup->SetType(eType_);
  return popup;
}

void PopupGoodsLack::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  Bind(buttonX, this, &PopupGoodsLack::OnClickX);
  Bind(buttonShop, this, &PopupGoodsLack::OnClickShop);
  Bind(buttonAD, this, &PopupGoodsLack::OnClickAD);
}

void PopupGoodsLack::Show() {
  AnimatorPopup::Show();
  TopGoodsUI::Instance()->Attach(this);
}

void PopupGoodsLack::Hide() {
  AnimatorPopup::Hide();
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
}

void PopupGoodsLack::SetType(PopupShop::E_Type eType_) {
  if (eType_ != PopupShop::E_Type::COIN && eType_ != PopupShop::E_Type::JEWEL) return;
  _eType = eType_;
  const bool coin = eType_ == PopupShop::E_Type::COIN;
  if (goCoin) goCoin->SetActive(coin);
  if (goJewel) goJewel->SetActive(!coin);
  const GameManager* gm = GameManager::Instance();
  // An empty table leaves 0 on the label instead of reading a first entry that does not exist.
  int32_t quantity = 0;
  if (coin && !gm->arrCoinPrice.empty()) quantity = gm->arrCoinPrice[0].quantity;
  if (!coin && !gm->arrJewelQuantity.empty()) quantity = gm->arrJewelQuantity[0].quantity;
  if (textQuantity) textQuantity->set_text(std::to_string(quantity));
}

void PopupGoodsLack::OnClickX() {
  PlayButtonSound();
  Hide();
}

void PopupGoodsLack::OnClickShop() {
  PlayButtonSound();
  // Hiding first detaches this popup from the currency bar before the shop's Show attaches the bar
  // to itself.
  Hide();
  PopupShop::Open(_eType);
}

void PopupGoodsLack::OnClickAD() {
  PlayButtonSound();
  AdvertManager::Instance().ShowRewardAD(
      AdvertManager::REWARD_GOODS_LACK, [self = engine::Ref<PopupGoodsLack>(this)] {
        if (!self) return;
        const GameManager* gm = GameManager::Instance();
        // The currency is read when the reward arrives, not at the click, so it is the type set
        // last.
        const bool coin = self->_eType == PopupShop::E_Type::COIN;
        engine::Transform* from = coin ? self->transCoin.get() : self->transJewel.get();
        // Without an icon to start from, the goods start at the popup's own position.
        if (from == nullptr) from = self->transform();
        TopGoodsUI::Instance()->AddGoods(coin ? TopGoodsUI::E_Goods::COIN : TopGoodsUI::E_Goods::JEWEL,
                                         coin ? gm->goodsFreeCoin : gm->goodsFreeJewel, from->position());
      });
}

}  // namespace Vellmora
