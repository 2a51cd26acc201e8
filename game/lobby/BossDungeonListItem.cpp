/*
 * Shows one dungeon in a list cell and starts it on request. UpdateContent turns the 0-based index
 * into a 1-based stage, gets its state from StateOf and sets the cell's parts to match. Start ties
 * the button to OnClickPlay, which leaves the chosen stage in UserInfoManager and moves from the
 * lobby to the stage screen. Dungeon data comes from GameManager, progress from UserInfoManager.
 */
#include "game/lobby/BossDungeonListItem.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go_, bool b_) {
  if (go_) go_->SetActive(b_);
}

// Stages run from 1 to the list's size; anything else, or no GameManager, gives null. The pointer
// leads into the list itself, so it must not be kept across a change of that list.
const BossDungeonReward* Entry(int32_t nStage_) {
  const GameManager* gm = GameManager::singletonInstance();
  if (gm == nullptr || nStage_ < 1 || nStage_ > static_cast<int32_t>(gm->bossDungeonList.size()))
    return nullptr;
  return &gm->bossDungeonList[static_cast<std::size_t>(nStage_ - 1)];
}

// The lock texts take the unlock stage only when there is one.
std::string LockText(int32_t nStringId_, int32_t nUnlockStage_) {
  std::string text = Lobby::GetLocalString(nStringId_);
  return nUnlockStage_ > 0 ? Utility::UseStringBuilder(text, nUnlockStage_) : text;
}

}  // namespace

void BossDungeonListItem::Start() {
  if (buttonPlay) buttonPlay->onClick().AddListener([this] { OnClickPlay(); });
}

BossDungeonListItem::E_State BossDungeonListItem::StateOf(int32_t nStage_) {
  const BossDungeonReward* entry = Entry(nStage_);
  const UserInfoManager& user = UserInfoManager::Instance();
  // Tested before the cleared count, so a dungeon whose unlock stage is not reached is locked
  // whatever was cleared. One without an entry counts as locked too.
  if (entry == nullptr || user.currentStage() < entry->unlockStage) return E_State::LOCKED_STAGE;
  const int32_t cleared = user.clearedBossStage();
  if (nStage_ <= cleared) return E_State::CLEARED;
  // With 3 cleared and the unlock stages reached, dungeons 1 to 3 are CLEARED, 4 is NEXT and 5 is
  // LOCKED_PREVIOUS.
  return nStage_ == cleared + 1 ? E_State::NEXT : E_State::LOCKED_PREVIOUS;
}

void BossDungeonListItem::UpdateContent(int32_t item_index) {
  _nStage = item_index + 1;
  gameObject()->set_name("Dungeon" + std::to_string(_nStage));
  const BossDungeonReward* entry = Entry(_nStage);
  const int32_t unlockStage = entry != nullptr ? entry->unlockStage : 0;
  _eState = StateOf(_nStage);
  // The cell is reused for other dungeons, so each mark is switched off as well as on.
  SetActive(goClear, _eState == E_State::CLEARED);
  const bool locked = _eState == E_State::LOCKED_STAGE || _eState == E_State::LOCKED_PREVIOUS;
  SetActive(goUnlock, locked);
  if (locked && textUnlock) {
    textUnlock->set_text(LockText(_eState == E_State::LOCKED_STAGE ? StringId::BOSS_DUNGEON_LOCKED
                                                                   : StringId::BOSS_DUNGEON_NEED_PREVIOUS,
                                  unlockStage));
  }
  if (buttonPlay) buttonPlay->set_interactable(!locked);
  if (textCount)
    textCount->set_text(Utility::UseStringBuilder("x {0}", entry != nullptr ? entry->reward : 0));
  if (imageIcon) {
    const CommonResource* common = CommonResource::singletonInstance();
    // The looks repeat in a cycle, as in the dungeon itself.
    const std::size_t looks = common != nullptr ? common->arrBoss.size() : 0;
    if (looks > 0) {
      // With 4 looks, index 5 shows look 1. The test above also keeps the remainder from dividing
      // by zero.
      const BossSprite& boss = common->arrBoss[static_cast<std::size_t>(item_index) % looks];
      if (!boss.arrSpriteWalk.empty()) imageIcon->set_sprite(boss.arrSpriteWalk[0]);
    }
  }
}

// Asks StateOf again because _eState dates from the last UpdateContent and progress may have moved
// since.
void BossDungeonListItem::OnClickPlay() {
  // A locked dungeon would pay its reward out of order.
  const E_State state = StateOf(_nStage);
  if (state != E_State::CLEARED && state != E_State::NEXT) return;
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  PopupManager::Instance()->Hide(E_Resource::PopupBossDungeon);
  // Set before ReadyGame, which is passed only the mode and not the stage.
  UserInfoManager::Instance().set_currentBossStage(_nStage);
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->Hide();
  Game* game = Game::singletonInstance();
  if (game == nullptr) {
    Debug::LogError("BossDungeonListItem: no stage screen to start boss dungeon " + std::to_string(_nStage));
    return;
  }
  game->Show();
  game->ReadyGame(Game::E_GameMode::BOSS_DUNGEON);
}

}  // namespace Vellmora
