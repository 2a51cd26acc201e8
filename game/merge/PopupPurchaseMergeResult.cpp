/*
 * Rolls the items of a purchase, puts them into the merge inventory and presents them as groups
 * after a timed reveal. Show empties the shared group list, TakeMergeObject then fills and sorts
 * it, and OnShow starts the wait. When the wait ends, Reveal activates the list area, and the list
 * reads the groups from the static purchaseMergeInfoList. Whether that area is active also decides
 * if the popup may close, so no separate flag is kept.
 */
#include "game/merge/PopupPurchaseMergeResult.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/audio/SoundManager.h"
#include "game/merge/PopupMerge.h"
#include "game/merge/PurchaseMergeScrollView.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

std::vector<PurchaseMergeInfo> PopupPurchaseMergeResult::purchaseMergeInfoList;
std::function<void()> PopupPurchaseMergeResult::onClosedOverShop;

namespace {

void PlaySfx(E_SFX eSfx_) {
  if (SoundManager* sound = SoundManager::singletonInstance()) sound->sfx()->Play(eSfx_);
}

void SetShown(const engine::Ref<engine::GameObject>& go_, bool bShown_) {
  if (go_) go_->SetActive(bShown_);
}

}  // namespace

void PopupPurchaseMergeResult::VellmoraAwake() {
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickX(); });
  if (buttonClose) buttonClose->onClick().AddListener([this] { OnClickX(); });
  if (buttonInventory) buttonInventory->onClick().AddListener([this] { OnClickInventory(); });
}

void PopupPurchaseMergeResult::Show() {
  AbstractPopup::Show();
  if (scrollView) scrollView->Reload();
  // Because the groups are cleared here, TakeMergeObject has to run after Show; groups added
  // earlier would be lost.
  purchaseMergeInfoList.clear();
  SetShown(goObjects, false);
  SetShown(goLoading, true);
}

void PopupPurchaseMergeResult::OnShow() {
  AbstractPopup::OnShow();
  // A second show while the first reveal runs starts the wait over.
  if (_reveal) StopRoutine(_reveal);
  _reveal = StartRoutine(RevealRoutine());
  PlaySfx(E_SFX::drum);
}

engine::Routine PopupPurchaseMergeResult::RevealRoutine() {
  co_await engine::WaitForSeconds{REVEAL_SECONDS};
  Reveal();
}

void PopupPurchaseMergeResult::Reveal() {
  // The routine is at its end, so the handle is dropped and a later OnShow does not try to stop
  // it.
  _reveal = {};
  // The list rebuilds its rows as it becomes active.
  SetShown(goObjects, true);
  SetShown(goLoading, false);
}

bool PopupPurchaseMergeResult::isRevealed() const {
  // This asks for the whole parent chain to be active, so switching goObjects on or off changes
  // the answer without touching the list itself.
  return scrollView && scrollView->gameObject()->activeInHierarchy();
}

void PopupPurchaseMergeResult::Hide() {
  if (!isRevealed()) return;
  AbstractPopup::Hide();
}

void PopupPurchaseMergeResult::AndroidBackButton() { OnClickX(); }

void PopupPurchaseMergeResult::TakeMergeObject(int32_t nMinLevel_, int32_t nMaxLevel_, int32_t nCount_) {
  // One call per item, so each gets its own kind; the upper bound of Range is exclusive, giving
  // kinds 0..3.
  for (int32_t i = 0; i < nCount_; ++i) {
    SetList(static_cast<E_Ability>(engine::Random::Range(0, 4)), nMinLevel_, nMaxLevel_, 1);
  }
  _eAbility = E_Ability::POWER;
  std::stable_sort(
      purchaseMergeInfoList.begin(), purchaseMergeInfoList.end(),
      [](const PurchaseMergeInfo& a_, const PurchaseMergeInfo& b_) { return SortList(a_, b_) < 0; });
  // Saved once after the loop, since SetList adds items without saving and the pack may have
  // touched all four kinds.
  if (MergeData* merge = UserInfoManager::Instance().mergeData()) merge->SaveMergeDataAll();
}

void PopupPurchaseMergeResult::TakeMergeObject(E_Ability eAbility_, int32_t nMinLevel_, int32_t nMaxLevel_,
                                               int32_t nCount_) {
  if (eAbility_ == E_Ability::NONE) {
    TakeMergeObject(nMinLevel_, nMaxLevel_, nCount_);
    return;
  }
  // SetList appends groups in the order they are rolled, so sorting waits until the last item is
  // counted.
  SetList(eAbility_, nMinLevel_, nMaxLevel_, nCount_);
  _eAbility = eAbility_;
  std::stable_sort(
      purchaseMergeInfoList.begin(), purchaseMergeInfoList.end(),
      [](const PurchaseMergeInfo& a_, const PurchaseMergeInfo& b_) { return SortList(a_, b_) < 0; });
  if (MergeData* merge = UserInfoManager::Instance().mergeData()) merge->SaveMergeData(eAbility_);
}

int32_t PopupPurchaseMergeResult::RollLevel(int32_t nMinLevel_, int32_t nMaxLevel_) {
  // Equal or reversed bounds give the lower level, and nothing is drawn.
  if (nMaxLevel_ <= nMinLevel_) return nMinLevel_;
  // The roll is drawn even when it cannot matter, so a pack's draws stay in step.
  const bool topAllowed = engine::Random::Range(0, 3) == 0;
  // With levels 3 to 5, one roll in three draws from 3..5 and the others from 3..4, so level 5
  // comes up once in nine items on average.
  return engine::Random::Range(nMinLevel_, topAllowed ? nMaxLevel_ + 1 : nMaxLevel_);
}

void PopupPurchaseMergeResult::SetList(E_Ability eAbility_, int32_t nMinLevel_, int32_t nMaxLevel_,
                                       int32_t nCount_) {
  MergeData* merge = UserInfoManager::Instance().mergeData();
  for (int32_t i = 0; i < nCount_; ++i) {
    const int32_t level = RollLevel(nMinLevel_, nMaxLevel_);
    // A full kind refuses the item; the player still sees what was bought.
    if (merge != nullptr) merge->AddMergeObjects(eAbility_, level, 1, false);
    // Rolls of 4, 4 and 5 for one kind end as two groups: level 4 with quantity 2 and level 5 with
    // quantity 1.
    auto same = std::find_if(
        purchaseMergeInfoList.begin(), purchaseMergeInfoList.end(),
        [&](const PurchaseMergeInfo& info_) { return info_.eAbility == eAbility_ && info_.level == level; });
    if (same != purchaseMergeInfoList.end()) {
      ++same->quantity;
    } else {
      purchaseMergeInfoList.emplace_back(eAbility_, level, 1);
    }
  }
}

int32_t PopupPurchaseMergeResult::SortList(const PurchaseMergeInfo& infoPrev_,
                                           const PurchaseMergeInfo& infoNext_) {
  // For levels 5 and 3 of one kind this gives 3 - 5 = -2, so level 5 comes first.
  if (infoPrev_.eAbility == infoNext_.eAbility) return infoNext_.level - infoPrev_.level;
  return static_cast<int32_t>(infoPrev_.eAbility) - static_cast<int32_t>(infoNext_.eAbility);
}

void PopupPurchaseMergeResult::OnClickX() {
  PlaySfx(E_SFX::button);
  Hide();
  // Hide may have refused, so the popup's state is checked before the shop is told.
  if (!IsHide()) return;  // still rolling
  PopupManager* host = PopupManager::singletonInstance();
  if (host != nullptr && host->IsShow(E_Resource::PopupShop) && onClosedOverShop) onClosedOverShop();
}

void PopupPurchaseMergeResult::OnClickInventory() {
  PlaySfx(E_SFX::button);
  if (!isRevealed()) return;
  Hide();
  AbstractPopup* merge = PopupManager::ShowOrComingSoon(E_Resource::PopupMerge);
  // _eAbility was set by the last TakeMergeObject; the cast skips this step if what opened is not
  // the merge screen.
  if (auto* screen = dynamic_cast<PopupMerge*>(merge)) screen->SetData(_eAbility);
}

}  // namespace Vellmora
