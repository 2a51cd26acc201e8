#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/framework/E_Ability.h"
#include "game/merge/PurchaseMergeInfo.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

class PurchaseMergeScrollView;

// The result of buying merge items in the shop. The shop shows the popup, then
// calls TakeMergeObject at once: the items' levels are rolled from the
// engine's random source, the items go into the merge inventory (a full kind
// refuses them, but they are still listed) and are saved, and equal items are
// grouped. A drum roll of REVEAL_SECONDS plays over the loading picture, then
// the groups show as a two-column list. Until then the popup cannot be
// closed. Main thread only.
class PopupPurchaseMergeResult : public AbstractPopup {
 public:
  static constexpr float REVEAL_SECONDS = 2.7f;
  static constexpr const char* LEVEL_FORMAT = "LV.{0}";
  static constexpr const char* QUANTITY_FORMAT = "x{0}";

  // Set in the template; the template owns them.
  engine::Ref<PurchaseMergeScrollView> scrollView;
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Button> buttonInventory;
  engine::Ref<engine::GameObject> goObjects;  // the list area, parent of the list view
  engine::Ref<engine::GameObject> goLoading;  // the reveal animation

  // The groups of the last purchase, in list order. Shared with the list cells.
  static std::vector<PurchaseMergeInfo> purchaseMergeInfoList;

  // Run when the popup has closed (X, close button or back key) while the shop
  // is showing: the shop refreshes its merge page from it. Set by the shop;
  // not run while the drum roll still holds the popup open.
  static std::function<void()> onClosedOverShop;

  void VellmoraAwake() override;
  // Also reloads the list, forgets the last groups and puts up the loading picture.
  void Show() override;
  // Starts the reveal and the drum roll.
  void OnShow() override;
  // Refused until the list has been revealed.
  void Hide() override;
  void AndroidBackButton() override;

  // nCount_ items, each of a kind drawn uniformly; saves all four kinds. The
  // merge screen then opens on POWER.
  void TakeMergeObject(int32_t nMinLevel_, int32_t nMaxLevel_, int32_t nCount_);
  // nCount_ items of one kind; saves that kind. NONE is taken as a mixed pack.
  void TakeMergeObject(E_Ability eAbility_, int32_t nMinLevel_, int32_t nMaxLevel_, int32_t nCount_);
  // Rolls and adds nCount_ items without saving, and counts them into the groups.
  void SetList(E_Ability eAbility_, int32_t nMinLevel_, int32_t nMaxLevel_, int32_t nCount_);
  // Negative when infoPrev_ comes first: same kind by level, highest first;
  // otherwise POWER, SPEED, RATE_OF_FIRE, HP.
  static int32_t SortList(const PurchaseMergeInfo& infoPrev_, const PurchaseMergeInfo& infoNext_);
  // A level in nMinLevel_..nMaxLevel_; the top one only within one roll in three.
  static int32_t RollLevel(int32_t nMinLevel_, int32_t nMaxLevel_);

  // The X and the close button.
  void OnClickX();
  // Closes and opens the merge screen on the bought kind (POWER for mixed packs).
  void OnClickInventory();

  E_Ability eAbility() const { return _eAbility; }
  // Whether the list shows (the reveal is over).
  bool isRevealed() const;

 private:
  engine::Routine RevealRoutine();
  void Reveal();

  E_Ability _eAbility = E_Ability::POWER;
  engine::RoutineHandle _reveal{};
};

}  // namespace Vellmora
