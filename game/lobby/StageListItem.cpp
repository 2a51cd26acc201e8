/*
 * Draws one cell of the episode list and redraws it whenever the list reuses the cell for another
 * episode. UpdateContent compares the 0-based episode with the last episode and with the player's
 * 1-based current one, then switches the coming-soon, cleared, locked and grid parts. The stage
 * buttons are made the first time a cell shows the current episode and are refilled after that.
 * Title and lock strings come from a cache shared by all cells.
 */
#include "game/lobby/StageListItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/LocalizationManager.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/StageItemInListItem.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go_, bool b_) {
  if (go_) go_->SetActive(b_);
}

// Both lists are indexed by 0-based episode and grow together, so they have the same length.
struct EpisodeTexts {
  int32_t nLanguage = -1;
  std::vector<std::string> listTitle;
  std::vector<std::string> listLock;
};

// A single static instance, shared by every cell.
EpisodeTexts& Texts() {
  static EpisodeTexts texts;
  return texts;
}
}  // namespace

void StageListItem::FillTexts(int32_t nEpisode_) {
  EpisodeTexts& t = Texts();
  const int32_t language = LocalizationManager::Instance().GetCurrentLanguage();
  // A language change drops all cached strings; they are built again as episodes are asked for.
  if (t.nLanguage != language) {
    t = EpisodeTexts{};
    t.nLanguage = language;
  }
  // Episode 3 needs 4 entries; a negative episode is treated as 0 and needs 1.
  const auto needed = static_cast<std::size_t>(std::max(0, nEpisode_) + 1);
  if (t.listTitle.size() >= needed) return;
  const std::string shortName = Lobby::GetLocalString(StringId::EPISODE_SHORT);
  const std::string locked = Lobby::GetLocalString(StringId::EPISODE_LOCKED);
  // Continues from the current size, so existing entries are not built twice.
  for (auto e = static_cast<int32_t>(t.listTitle.size()); e < static_cast<int32_t>(needed); ++e) {
    t.listTitle.push_back(Utility::UseStringBuilder("{0}.{1}", shortName, e + 1));
    // The 0-based e is also the 1-based number of the episode before: index 3 is titled as 4 and
    // its lock text names 3.
    t.listLock.push_back(Utility::UseStringBuilder(locked, e));
  }
}

// The reference points into the cache, which a later fill may grow or clear, so use it at once and
// don't keep it.
const std::string& StageListItem::EpisodeTitle(int32_t nEpisode_) {
  FillTexts(nEpisode_);
  return Texts().listTitle[static_cast<std::size_t>(std::max(0, nEpisode_))];
}

const std::string& StageListItem::EpisodeLockText(int32_t nEpisode_) {
  FillTexts(nEpisode_);
  return Texts().listLock[static_cast<std::size_t>(std::max(0, nEpisode_))];
}

void StageListItem::UpdateContent(int32_t item_episode) {
  _nEpisode = item_episode;
  gameObject()->set_name("Episode" + std::to_string(item_episode + 1));
  const GameManager* gm = GameManager::singletonInstance();
  // Without a GameManager the count is 0, and each cell from episode 0 up shows as coming soon.
  const int32_t last = gm != nullptr ? gm->LastEpisode() : 0;
  if (item_episode >= last) {
    SetActive(goCommingSoon, true);
    return;
  }
  SetActive(goCommingSoon, false);
  if (imageTile) {
    const CommonResource* common = CommonResource::singletonInstance();
    const EpisodeBackgroundSprite* set = common != nullptr ? common->GetTileSprite(item_episode) : nullptr;
    if (set != nullptr) imageTile->set_sprite(set->spriteTile);
  }
  if (textEpisode) {
    textEpisode->set_text(EpisodeTitle(item_episode));
  }

  const int32_t current = UserInfoManager::Instance().currentEpisode();
  // currentEpisode is 1-based: a value of 3 matches item_episode 2.
  if (item_episode == current - 1) {
    SetActive(goCleared, false);
    SetActive(goUnlock, false);
    SetGridActive(true);
    if (!_bCreateItems) CreateItems();
    for (std::size_t i = 0; i < _listInItem.size(); ++i) {
      if (StageItemInListItem* item = _listInItem[i].get()) {
        // With 20 stages to an episode, episode 2 starts at 20 * 2 + 0 + 1 = 41.
        item->SetData(GameConfig::EPISODE_PER_LEVEL * item_episode + static_cast<int32_t>(i) + 1);
      }
    }
  } else if (item_episode > current - 1) {
    SetActive(goCleared, false);
    SetGridActive(false);
    SetActive(goUnlock, true);
    if (textUnlock) {
      textUnlock->set_text(EpisodeLockText(item_episode));
    }
  } else {
    SetActive(goCleared, true);
    SetActive(goUnlock, false);
    SetGridActive(false);
  }
}

void StageListItem::SetGridActive(bool b_) {
  if (transItemRoot) transItemRoot->gameObject()->SetActive(b_);
}

void StageListItem::CreateItems() {
  // Set before the checks, so a cell with no template or root logs its error once, not on every
  // update.
  _bCreateItems = true;
  const CommonResource* common = CommonResource::singletonInstance();
  if (common == nullptr || !common->templateStageItemInListItem || !transItemRoot) {
    Debug::LogError("StageListItem: no stage button template or grid root");
    return;
  }
  // Row by row, as a button's place in _listInItem decides its stage number in UpdateContent.
  for (int32_t r = 0; r < GRID_ROWS; ++r) {
    for (int32_t k = 0; k < GRID_COLUMNS; ++k) {
      engine::GameObject* go =
          engine::Instantiate(common->templateStageItemInListItem, transItemRoot.get(), false);
      if (go == nullptr) continue;
      go->SetActive(true);
      engine::Transform* t = go->transform();
      t->set_localScale({1.0f, 1.0f, 1.0f});
      // Rows go down, hence the minus. At a spacing of 54, row 1 and column 2 give (108, -54),
      // which is index 7, the episode's eighth stage.
      t->set_localPosition({itemSpacing * static_cast<float>(k), -itemSpacing * static_cast<float>(r), 0.0f});
      _listInItem.push_back(go->GetComponent<StageItemInListItem>());
    }
  }
}

}  // namespace Vellmora
