#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

class ShopContentsBase;
class ShopContentsMerge;

// The shop: three tabs (merge objects and coins for jewels, jewels from the
// in-app store), one contents panel each, with the currency bar over it while
// open. It opens on the merge tab; callers switch the tab right after Show
// (Open does both). The jewel tab shows its loading look until the store has
// answered. Main thread only.
class PopupShop : public AnimatorPopup {
 public:
  // Also the tab index.
  enum class E_Type : int32_t { MERGE = 0, COIN = 1, JEWEL = 2 };

  // Set in the template; index = E_Type.
  std::vector<engine::Ref<engine::Button>> arrButtonTab;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::GameObject> goJewelLoading;
  engine::Ref<engine::GameObject> goJewel;
  std::vector<engine::Ref<ShopContentsBase>> arrShopContents;
  // Local y of the selected tab button and of the others.
  int32_t ACTIVE_TAB_Y = 0;
  int32_t INACTIVE_TAB_Y = -18;
  float TAB_MOVE_TIME = 0.2f;

  // Shows the shop (or the coming-soon message without its template) on the tab.
  static PopupShop* Open(E_Type eType_);
  // The shown shop, or null.
  static PopupShop* Shown();

  void VellmoraAwake() override;
  // Also attaches the currency bar, hides the banner advert and selects the merge tab.
  void Show() override;
  // Plays the button sound, detaches the bar and re-checks the lobby's merge marks.
  void Hide() override;

  void SetType(E_Type eType_);
  void OnClickTab(int32_t nIndex);
  // The merge panel's almost-full warning, from the lobby's check.
  void RefreshMerge();
  // The store's answers: ready (or given up on), and a completed purchase.
  void OnInitialize();
  void OnCompletePurchase(const std::string& productId_);

  int32_t selectIndex() const { return _nSelectIndex; }
  ShopContentsMerge* contentsMerge() const;

 private:
  ShopContentsBase* Contents(E_Type eType_) const;

  int32_t _nSelectIndex = 0;
};

}  // namespace Vellmora
