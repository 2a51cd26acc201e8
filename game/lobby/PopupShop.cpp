/*
 * Runs the shop as tabs whose number is the E_Type value, shared by the tab buttons, the contents
 * list and _nSelectIndex. Show starts on the merge tab and Open then moves to the requested one,
 * both through OnClickTab, which slides the buttons, swaps the contents and refreshes the chosen
 * tab. The jewel tab is completed later, when InAppPurchaser calls back. The currency bar is
 * attached in Show and detached in Hide.
 */
#include "game/lobby/PopupShop.h"

#include <cstddef>

#include "engine/anim/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/ShopContentsBase.h"
#include "game/lobby/ShopContentsJewel.h"
#include "game/lobby/ShopContentsMerge.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/merge/PopupPurchaseMergeResult.h"
#include "game/services/AdvertManager.h"
#include "game/services/InAppPurchaser.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

// Does nothing when the state already matches, so choosing the open tab again does not switch its
// contents off and on.
void SetActive(engine::GameObject* go_, bool b_) {
  if (go_ != nullptr && go_->activeSelf() != b_) go_->SetActive(b_);
}

}  // namespace

PopupShop* PopupShop::Open(E_Type eType_) {
  auto* shop = dynamic_cast<PopupShop*>(PopupManager::ShowOrComingSoon(E_Resource::PopupShop));
  // Has to come after showing: Show selects the merge tab and would overwrite an earlier choice.
  if (shop != nullptr) shop->SetType(eType_);
  return shop;
}

// Null without a popup manager or while the shop is not shown, so callers test the result.
PopupShop* PopupShop::Shown() {
  PopupManager* host = PopupManager::singletonInstance();
  if (host == nullptr || !host->IsShow(E_Resource::PopupShop)) return nullptr;
  return host->Get<PopupShop>(E_Resource::PopupShop);
}

void PopupShop::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  for (std::size_t i = 0; i < arrButtonTab.size(); ++i) {
    if (!arrButtonTab[i]) continue;
    const auto index = static_cast<int32_t>(i);
    arrButtonTab[i]->onClick().AddListener([self = engine::Ref<PopupShop>(this), index] {
      if (self) self->OnClickTab(index);
    });
  }
  if (buttonClose) {
    buttonClose->onClick().AddListener([self = engine::Ref<PopupShop>(this)] {
      if (self) self->Hide();
    });
  }
}

void PopupShop::Show() {
  AnimatorPopup::Show();
  TopGoodsUI::Instance()->Attach(this);
  AdvertManager::Instance().HideBannerAD(AdvertManager::BANNER_STAGE);
  // Bought merge items closed over the shop bring its warning up to date.
  PopupPurchaseMergeResult::onClosedOverShop = [] {
    // This callback stays set after the shop closes, so it looks the shop up when it runs instead
    // of holding a pointer to it.
    if (PopupShop* shop = Shown()) shop->RefreshMerge();
  };
  _nSelectIndex = 0;
  // Goes through the click path, so the tabs, contents and warning are set up just as by a click,
  // button sound included.
  OnClickTab(static_cast<int32_t>(E_Type::MERGE));
}

void PopupShop::Hide() {
  PlayButtonSound();
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
  // Purchases may have changed the merge inventory, so the lobby checks it again as the shop
  // closes.
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->CheckMergeInventory();
  AnimatorPopup::Hide();
}

void PopupShop::SetType(E_Type eType_) { OnClickTab(static_cast<int32_t>(eType_)); }

void PopupShop::OnClickTab(int32_t nIndex) {
  PlayButtonSound();
  // Numbers outside 0 to JEWEL leave the current tab in place, after the sound.
  if (nIndex < 0 || nIndex > static_cast<int32_t>(E_Type::JEWEL)) return;
  _nSelectIndex = nIndex;
  for (std::size_t i = 0; i < arrButtonTab.size(); ++i) {
    engine::Button* tab = arrButtonTab[i].get();
    if (tab == nullptr) continue;
    const bool selected = static_cast<int32_t>(i) == nIndex;
    // Ends a slide still running from an earlier click; otherwise two tweens could pull the same
    // button to different heights.
    engine::Tween::KillAll(tab->transform());
    engine::Tween::LocalMoveY(tab->transform(), static_cast<float>(selected ? ACTIVE_TAB_Y : INACTIVE_TAB_Y),
                              TAB_MOVE_TIME);
  }
  for (std::size_t i = 0; i < arrShopContents.size(); ++i) {
    if (ShopContentsBase* contents = arrShopContents[i].get())
      SetActive(contents->gameObject(), static_cast<int32_t>(i) == nIndex);
  }
  switch (static_cast<E_Type>(nIndex)) {
    case E_Type::JEWEL: {
      // The goods are covered by the loading object on every choice of this tab, until
      // OnInitialize brings them back.
      SetActive(goJewel.get(), false);
      SetActive(goJewelLoading.get(), true);
      // The store may answer after the shop is gone, so both callbacks test this Ref. An answer
      // after a change of tab touches just the jewel tab's own objects and contents.
      engine::Ref<PopupShop> self(this);
      InAppPurchaser::Instance()->Initialize(
          [self] {
            if (self) self->OnInitialize();
          },
          [self](const std::string& productId_) {
            if (self) self->OnCompletePurchase(productId_);
          },
          false);
      break;
    }
    case E_Type::MERGE:
      RefreshMerge();
      break;
    case E_Type::COIN:
      break;
  }
}

void PopupShop::RefreshMerge() {
  ShopContentsMerge* merge = contentsMerge();
  Lobby* lobby = Lobby::singletonInstance();
  // Without a lobby there is no inventory state to ask for, and the warning stays as it was.
  if (merge != nullptr && lobby != nullptr) merge->ShowWarning(lobby->GetMergeInventoryFull());
}

void PopupShop::OnInitialize() {
  SetActive(goJewel.get(), true);
  SetActive(goJewelLoading.get(), false);
  if (ShopContentsBase* jewel = Contents(E_Type::JEWEL)) jewel->SetPrice();
}

void PopupShop::OnCompletePurchase(const std::string& productId_) {
  if (auto* jewel = dynamic_cast<ShopContentsJewel*>(Contents(E_Type::JEWEL)))
    jewel->OnCompletePurchase(productId_);
}

ShopContentsMerge* PopupShop::contentsMerge() const {
  // Null if the slot is empty, beyond the list or holds another kind of contents.
  return dynamic_cast<ShopContentsMerge*>(Contents(E_Type::MERGE));
}

ShopContentsBase* PopupShop::Contents(E_Type eType_) const {
  const auto index = static_cast<std::size_t>(eType_);
  // As an unsigned number a negative value becomes very large, so this one comparison covers both
  // ends of the range.
  return index < arrShopContents.size() ? arrShopContents[index].get() : nullptr;
}

}  // namespace Vellmora
