/*
 * Runs the merge screen: it wires the four boards to the result ball, switches between them as
 * tabs and handles the buttons. A change in a board's slot comes back through the callbacks given
 * at awake and is passed to the ball. The selected index decides which board the buttons act on
 * and which kind the inventory notice describes. Sort, automatic merge, shop and share give up
 * early while a merge runs, and closing is refused in Hide itself, so the X and the back key share
 * that one check.
 */
#include "game/merge/PopupMerge.h"

#include <cstddef>
#include <string>

#include "engine/anim/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupShare.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

constexpr const char* EVENT_NAME = "Lobby";
constexpr const char* EVENT_PARAMETER = "merge";

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

// Gives an empty string when the tables or the row are missing, so callers can set the text
// without checking.
std::string LocalString(int32_t nStringId_) {
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row = tables != nullptr ? tables->GetstringtableRow(nStringId_) : nullptr;
  return row != nullptr ? row->GetLocalString() : std::string();
}

}  // namespace

void PopupMerge::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  // A board's place in the array is also its E_Ability value, so the template has to list the
  // boards in enum order.
  for (std::size_t kind = 0; kind < arrMergeInventory.size(); ++kind) {
    MergeInventory* board = arrMergeInventory[kind].get();
    if (board == nullptr) continue;
    board->Initialize(
        static_cast<E_Ability>(kind), [this](int32_t nIndex_) { OnClickTab(nIndex_); },
        [this](E_Ability eAbility_, int32_t nLevel_) { OnFillSlot(eAbility_, nLevel_); },
        [this](E_Ability eAbility_) { OnEmptySlot(eAbility_); });
  }
  _bInitialized = true;
  auto bind = [](const engine::Ref<engine::Button>& button_, auto onClick_) {
    if (button_) button_->onClick().AddListener(onClick_);
  };
  bind(buttonSort, [this] { OnClickSort(); });
  bind(buttonAutoMerge, [this] { OnClickAutoMerge(); });
  bind(buttonShop, [this] { OnClickShop(); });
  bind(buttonX, [this] { OnClickX(); });
  bind(buttonShare, [this] { OnClickShare(); });
}

void PopupMerge::Show() {
  AnimatorPopup::Show();
  AdvertManager::Instance().HideBannerAD(0);
  TutorialManager::Check(TutorialManager::E_Phase::DRAG_MERGE);
}

// The ball is set up before the tab opens its board, so slot reports arriving from then on find it
// initialized. NONE or an index outside 0..3 falls back to tab 0. Going through OnClickTab means
// the button sound plays here too.
void PopupMerge::SetData(E_Ability eAbilityType_) {
  if (mergeResultBall) mergeResultBall->Initialize();
  const int32_t index = eAbilityType_ == E_Ability::NONE ? 0 : static_cast<int32_t>(eAbilityType_);
  OnClickTab(index < 0 || index > 3 ? 0 : index);
}

void PopupMerge::OnClickTab(int32_t nIndex_) {
  PlayButtonSound();
  if (nIndex_ < 0 || nIndex_ >= static_cast<int32_t>(arrMergeInventory.size())) return;
  _nSelectIndex = nIndex_;
  // The other boards are hidden before the chosen one is created and shown, so two never show
  // together.
  for (std::size_t kind = 0; kind < arrMergeInventory.size(); ++kind) {
    MergeInventory* board = arrMergeInventory[kind].get();
    if (board == nullptr || static_cast<int32_t>(kind) == nIndex_) continue;
    board->Hide();
  }
  if (MergeInventory* board = arrMergeInventory[static_cast<std::size_t>(nIndex_)].get()) {
    board->CreateTiles();
    board->Show();
  }
  RefreshInventoryFull();
  if (imageBG) {
    // A fade from an earlier tab may still be running if tabs change within TAB_MOVE_TIME; ending
    // it keeps two tweens from writing the same colour.
    engine::Tween::KillAll(imageBG.get());
    engine::Tween::ToColor(imageBG.get(), arrBGColor[static_cast<std::size_t>(nIndex_)], TAB_MOVE_TIME);
  }
}

void PopupMerge::RefreshInventoryFull() {
  // Hidden first, so a kind that is neither full nor almost full leaves no notice behind from the
  // previous tab.
  if (goInventoryFull) goInventoryFull->SetActive(false);
  MergeData* merge = UserInfoManager::Instance().mergeData();
  if (merge == nullptr) return;
  const auto kind = static_cast<E_Ability>(_nSelectIndex);
  int32_t id = 0;
  // Full is asked before almost full, so the stronger message wins if both hold.
  if (merge->IsInventoryFull(kind)) {
    id = StringId::INVENTORY_FULL;
  } else if (merge->IsInventoryAlmostFull(kind)) {
    id = StringId::INVENTORY_ALMOST_FULL;
  }
  if (id == 0) return;
  if (goInventoryFull) goInventoryFull->SetActive(true);
  if (textInventoryFull) textInventoryFull->set_text(LocalString(id));
}

void PopupMerge::OnFillSlot(E_Ability eAbility_, int32_t nLevel_) {
  if (mergeResultBall) mergeResultBall->SetAbility(eAbility_, nLevel_);
}

void PopupMerge::OnEmptySlot(E_Ability eAbility_) {
  if (mergeResultBall) mergeResultBall->SetEmpty(eAbility_);
}

void PopupMerge::OnClickSort() {
  PlayButtonSound();
  if (MergeInventory::isAutoMerging()) return;
  if (MergeInventory* board = GetMergeInventory(static_cast<E_Ability>(_nSelectIndex))) board->Sort();
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_PARAMETER, "sort");
}

void PopupMerge::OnClickAutoMerge() {
  PlayButtonSound();
  if (MergeInventory::isAutoMerging()) return;
  // The notice would be out of date once items merge; nothing in this class puts it back until a
  // tab is next selected.
  if (goInventoryFull) goInventoryFull->SetActive(false);
  if (MergeInventory* board = GetMergeInventory(static_cast<E_Ability>(_nSelectIndex))) board->AutoMerge();
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_PARAMETER, "automerge");
}

void PopupMerge::OnClickShop() {
  PlayButtonSound();
  if (MergeInventory::isAutoMerging()) return;
  Hide();
  PopupShop::Open(PopupShop::E_Type::MERGE);
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_PARAMETER, "shop");
}

void PopupMerge::OnClickX() {
  PlayButtonSound();
  Hide();
}

void PopupMerge::OnClickShare() {
  PlayButtonSound();
  if (MergeInventory::isAutoMerging()) return;
  MergeInventory* board = GetMergeInventory(static_cast<E_Ability>(_nSelectIndex));
  auto* share = dynamic_cast<PopupShare*>(PopupManager::ShowOrComingSoon(E_Resource::PopupShare));
  if (share == nullptr) return;
  share->SetData(PopupShare::E_Type::MERGE);
  if (board == nullptr) return;
  // The board is hidden only once the share popup is known to exist; had it failed to open,
  // nothing would bring the board back.
  board->Hide();
  // Copied so that the callback restores the board that was hidden here, even if another tab has
  // been selected since.
  const int32_t index = _nSelectIndex;
  share->delegateOnHide = [this, index] {
    // When the merge screen has closed in the meantime, its board must stay hidden.
    if (IsHide()) return;
    if (MergeInventory* shown = GetMergeInventory(static_cast<E_Ability>(index))) shown->Show();
  };
}

MergeInventory* PopupMerge::GetMergeInventory(E_Ability eAbility_) const {
  const auto index = static_cast<std::size_t>(eAbility_);
  if (eAbility_ == E_Ability::NONE || index >= arrMergeInventory.size()) return nullptr;
  return arrMergeInventory[index].get();
}

void PopupMerge::AndroidBackButton() { OnClickX(); }

// Disabling does not pass through the refusal in Hide, so a merge can still be running at this
// point. Each board is told to stop before the base class finishes the disable.
void PopupMerge::VellmoraOnDisable() {
  for (engine::Ref<MergeInventory>& board : arrMergeInventory) {
    if (board) board->StopAutoMerge();
  }
  AnimatorPopup::VellmoraOnDisable();
}

// The guards come first so that the shop and the lobby are refreshed just for a close that goes
// ahead, and not again for a screen already hidden.
void PopupMerge::Hide() {
  if (MergeInventory::isAutoMerging() || TutorialManager::isPlaying()) return;
  if (IsHide()) return;
  if (PopupShop* shop = PopupShop::Shown()) shop->RefreshMerge();
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->CheckMergeInventory();
  AnimatorPopup::Hide();
}

}  // namespace Vellmora
