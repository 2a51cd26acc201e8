/*
 * Drives the lobby screen from its buttons, its badges and the treasure chest's countdown. Show
 * brings up the currency bar, music and stage list and starts CheckRoutine, which waits for the
 * merge data before it sets the badges and may raise the review prompt. The almost-full ability
 * found by that check is kept in _eAbilityAlmostFull and handed to the merge popup when its button
 * is clicked. StartStageMode leaves the lobby for the stage screen, passing the stage number
 * through UserInfoManager. Update polls the chest timer each frame and switches between the chest
 * button and the remaining time.
 */
#include "game/lobby/Lobby.h"

#include <cmath>

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/StageScrollView.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/lobby/TutorialManager.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LinkService.h"
#include "game/stage/Background.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

constexpr const char* EVENT_NAME = "Lobby";
constexpr const char* EVENT_BUTTONS = "lobby_buttons";

// Compares with activeSelf first, so Update can call this every frame and the engine is touched
// only when the state changes.
void SetActive(engine::GameObject* go_, bool b_) {
  if (go_ != nullptr && go_->activeSelf() != b_) go_->SetActive(b_);
}

void Bind(const engine::Ref<engine::Button>& button_, std::function<void()> onClick_) {
  if (button_) button_->onClick().AddListener(std::move(onClick_));
}

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

}  // namespace

// --- shared helpers ---

std::string Lobby::GetLocalString(int32_t nStringId_) {
  // Both steps may come back null, the table manager before it exists and the row for an unknown
  // id. Either way the caller gets an empty string and need not check.
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row = tables != nullptr ? tables->GetstringtableRow(nStringId_) : nullptr;
  return row != nullptr ? row->GetLocalString() : std::string();
}

std::string Lobby::CrossPromotionURL() {
  return std::string("market://details?id=") + CROSS_PROMOTION_PACKAGE;
}

void Lobby::ShowMessage(int32_t nStringId_) {
  // ShowMessage is itself the fallback of ShowPopupOrComingSoon, so it must not call back into it.
  // A missing message template ends here with a log line.
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) {
    Debug::LogWarning("Lobby: no message popup for text " + std::to_string(nStringId_));
    return;
  }
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup != nullptr) popup->SetType(GetLocalString(nStringId_));
}

AbstractPopup* Lobby::ShowPopupOrComingSoon(E_Resource eResource_) {
  if (PopupManager::HasTemplate(eResource_)) return PopupManager::Instance()->Show(eResource_);
  ShowMessage(StringId::LOBBY_SCREEN_COMING_SOON);
  return nullptr;
}

// --- showing and hiding ---

void Lobby::VellmoraAwake() {
  SceneSingletonForSceneObject<Lobby>::VellmoraAwake();
  Bind(buttonBossDungeon, [this] { OnClickBossDungeon(); });
  Bind(buttonTreasure, [this] { OnClickTreasure(); });
  Bind(buttonShop, [this] { OnClickShop(); });
  Bind(buttonSkill, [this] { OnClickSkill(); });
  Bind(buttonMerge, [this] { OnClickMerge(); });
  Bind(buttonCrossPromotion, [this] { OnClickCrossPromotion(); });
  if (textVersion) textVersion->set_text(Utility::UseStringBuilder(VERSION_FORMAT, GameConfig::DEV_VERSION));
}

void Lobby::Show() {
  SceneSingletonForSceneObject<Lobby>::Show();
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Show();
  if (Background* bg = Background::singletonInstance()) bg->SetActiveBg(false);
  // The handle of the previous check is stopped first, so showing the lobby again never leaves two
  // CheckRoutine runs writing the same badges and done flag.
  StopRoutine(_checkRoutine);
  _checkRoutine = StartRoutine(CheckRoutine());
  SoundManager::Instance()->bgm()->Play(E_BGM::bgm_lobby);
  if (StageScrollView* list = stageScollView.get()) {
    list->gameObject()->SetActive(true);
    list->Reload();
  }
}

void Lobby::ShowWithGift() {
  if (PopupManager::HasTemplate(E_Resource::PopupEpisodeGift)) {
    PopupManager::Instance()->Show(E_Resource::PopupEpisodeGift);
  } else {
    Debug::LogWarning("Lobby: the episode gift has no popup yet");
  }
  // Runs whether or not the gift popup could be shown, so a missing template never keeps the
  // player out of the lobby.
  Show();
}

void Lobby::Hide() {
  SceneSingletonForSceneObject<Lobby>::Hide();
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Hide();
}

void Lobby::StartStageMode(int32_t nStage) {
  // ReadyGame receives only the game mode, so the stage number has to be stored here before it is
  // called.
  UserInfoManager::Instance().set_playStage(nStage);
  PlayButtonSound();
  Hide();
  Game* game = Game::singletonInstance();
  if (game == nullptr) {
    Debug::LogError("Lobby: no stage screen to start stage " + std::to_string(nStage));
    return;
  }
  game->Show();
  game->ReadyGame(Game::E_GameMode::NORMAL);
}

void Lobby::ReloadStageScroll() {
  if (StageScrollView* list = stageScollView.get()) list->Reload();
}

// --- badges ---

engine::Routine Lobby::CheckRoutine() {
  // The flag and all four marks are cleared before the first wait, so nothing from an earlier
  // visit stays visible while the merge data is still missing.
  _bBadgeCheckDone = false;
  SetActive(goNewMerge.get(), false);
  SetActive(goNewBossDungeon.get(), false);
  SetActive(goNewSkill.get(), false);
  SetActive(goInventoryAlmostFull.get(), false);
  // A true answer ends the routine here: the badges stay hidden, no review prompt appears and the
  // done flag stays false.
  if (TutorialManager::Check(TutorialManager::E_Phase::MERGE_CLICK)) co_return;
  while (UserInfoManager::Instance().mergeData() == nullptr) co_await engine::NextFrame{};
  CheckMergeInventory();
  CheckBossDungeon();
  CheckSkill();
  // The comparison is strict: with reviewPopupStage at 10, a playStage of 11 is the first that can
  // prompt. A nonzero REVIEW setting rules the prompt out.
  if (UserInfoManager::Instance().playStage() > GameManager::Instance()->reviewPopupStage &&
      PrefsManager::GetInt(PrefsManager::REVIEW, 0) == 0) {
    // Not a button: without its screen the prompt just waits for it.
    if (PopupManager::HasTemplate(E_Resource::PopupReview))
      PopupManager::Instance()->Show(E_Resource::PopupReview);
  }
  TutorialManager::Check(TutorialManager::E_Phase::SKILL_LEVEL_UP);
  _bBadgeCheckDone = true;
}

// Only ever switches goNewMerge on. CheckRoutine switches it off beforehand and OnClickMerge does
// so when the player opens the screen, so a call from elsewhere does not clear an old badge.
void Lobby::CheckMergeInventory() {
  MergeData* merge = UserInfoManager::Instance().mergeData();
  if (merge != nullptr && merge->IsExistNewMergeObject()) SetActive(goNewMerge.get(), true);
  _eAbilityAlmostFull = GetMergeInventoryFull();
  SetActive(goInventoryAlmostFull.get(), _eAbilityAlmostFull != E_Ability::NONE);
}

// Resets the stored ability first, then takes the first almost-full one in the order of
// MergeData::ABILITIES. When several are almost full, that order decides which one the merge popup
// receives. NONE means none is, or that the merge data is not there yet.
E_Ability Lobby::GetMergeInventoryFull() {
  _eAbilityAlmostFull = E_Ability::NONE;
  MergeData* merge = UserInfoManager::Instance().mergeData();
  if (merge == nullptr) return _eAbilityAlmostFull;
  for (E_Ability ability : MergeData::ABILITIES) {
    if (merge->IsInventoryAlmostFull(ability)) {
      _eAbilityAlmostFull = ability;
      break;
    }
  }
  return _eAbilityAlmostFull;
}

void Lobby::CheckBossDungeon() {
  const UserInfoManager& user = UserInfoManager::Instance();
  const auto& list = GameManager::Instance()->bossDungeonList;
  // Only the next dungeon to clear, once it is open.
  bool shown = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The cleared count doubles as the index of the next dungeon. With 2 cleared, only index 2 can
    // match, and only once currentStage has reached its unlockStage. When all are cleared no index
    // matches and the badge stays off.
    if (user.currentStage() >= list[i].unlockStage && static_cast<int32_t>(i) == user.clearedBossStage()) {
      shown = true;
      break;
    }
  }
  SetActive(goNewBossDungeon.get(), shown);
}

bool Lobby::CheckSkill() {
  using S = SkillManager::E_Skill;
  bool shown = false;
  // Until UNLOCK_ANI_STAGE holds a nonzero value the badge stays off, whatever the player could
  // afford.
  if (PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE, 0) != 0) {
    const SkillManager& skills = SkillManager::Instance();
    const int32_t coin = UserInfoManager::Instance().coin();
    for (S skill : {S::ROCK, S::FIRE_RANDOM, S::THUNDER, S::STOP}) {
      // One unlocked skill whose next level costs no more than the coins held is enough, so the
      // loop stops at the first. Having exactly the price counts.
      if (skills.IsUnlock(skill) && coin >= skills.GetSkillLevelUpCoin(skill)) {
        shown = true;
        break;
      }
    }
  }
  SetActive(goNewSkill.get(), shown);
  return shown;
}

// --- buttons ---

void Lobby::OnClickBossDungeon() {
  PlayButtonSound();
  ShowPopupOrComingSoon(E_Resource::PopupBossDungeon);
}

void Lobby::OnClickTreasure() {
  PlayButtonSound();
  ShowPopupOrComingSoon(E_Resource::PopupTreasure);
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_BUTTONS, "Treasure");
}

void Lobby::OnClickShop() {
  PlayButtonSound();
  PopupShop::Open(PopupShop::E_Type::JEWEL);
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_BUTTONS, "Shop");
}

void Lobby::OnClickSkill() {
  PlayButtonSound();
  ShowPopupOrComingSoon(E_Resource::PopupSkill);
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_BUTTONS, "Skill");
}

void Lobby::OnClickMerge() {
  PlayButtonSound();
  SetActive(goNewMerge.get(), false);
  // The merge screen opens on the almost-full tab.
  if (auto* merge = dynamic_cast<PopupMerge*>(ShowPopupOrComingSoon(E_Resource::PopupMerge))) {
    // The cast gives null when the coming-soon message was shown instead, so SetData is skipped
    // then. The ability is the one stored by the last inventory check, and may be NONE.
    merge->SetData(_eAbilityAlmostFull);
  }
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_BUTTONS, "Merge");
}

void Lobby::OnClickCrossPromotion() {
  PlayButtonSound();
  LinkService::Open(CrossPromotionURL());
}

// --- chest cool-down ---

void Lobby::Update() {
  constexpr int32_t id = GameConfig::TREASE_BOX_TIMER_ID;
  // Calling an empty std::function throws, so each part of the timer is tested before it is
  // called.
  if (!treasureTimer.isUse || !treasureTimer.isUse(id)) {
    if (buttonTreasure) SetActive(buttonTreasure->gameObject(), true);
    SetActive(goTreasureRemainTime.get(), false);
    return;
  }
  const float remain = treasureTimer.remainSeconds ? treasureTimer.remainSeconds(id) : 0.0f;
  SetRemainTime(remain);
  // A finished timer is unregistered here, but the button stays hidden for this frame. It returns
  // through the branch above on the first frame when isUse answers false.
  if (remain <= 0.0f && treasureTimer.unregist) treasureTimer.unregist(id);
  if (buttonTreasure) SetActive(buttonTreasure->gameObject(), false);
  SetActive(goTreasureRemainTime.get(), true);
}

void Lobby::SetRemainTime(float nRemainSeconds_) {
  const auto minutes = static_cast<int32_t>(std::floor(nRemainSeconds_ / 60.0f));
  const auto seconds = static_cast<int32_t>(std::floor(std::fmod(nRemainSeconds_, 60.0f)));
  // Whole seconds are compared, so the text is formatted about once a second and not every frame.
  // For example, 125.7 s gives 2 minutes and 5 seconds, written "02:05", and 125.2 s then changes
  // nothing. The initial -1 values let the first countdown through.
  if (minutes == _nShownMinutes && seconds == _nShownSeconds && textTreasureRemainTime) return;
  _nShownMinutes = minutes;
  _nShownSeconds = seconds;
  if (textTreasureRemainTime) {
    textTreasureRemainTime->set_text(Utility::UseStringBuilder(REMAIN_TIME_FORMAT, minutes, seconds));
  }
}

}  // namespace Vellmora
