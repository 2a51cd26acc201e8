#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListCell.h"
#include "engine/ui/Text.h"
#include "game/lobby/StageListData.h"

namespace Vellmora {

class StageItemInListItem;

// One episode of the lobby's stage list. The current episode shows its grid
// of twenty stage buttons (made once per cell, from the shared registry's
// template, and kept while the cell is reused), earlier episodes show as
// cleared, later ones as locked with what to finish first, and the cell past
// the last episode shows the coming-soon artwork. The cell is renamed
// "Episode<n>" (1-based) for the episode it shows, so it can be found by name.
class StageListItem : public engine::RecyclingListCell<StageListData> {
 public:
  static constexpr int32_t GRID_COLUMNS = 5;
  static constexpr int32_t GRID_ROWS = 4;
  // The grid's pitch in the stage button template's own units; a larger
  // template sets its own pitch on the cell, keeping the layout rule.
  static constexpr float DEFAULT_ITEM_SPACING = 54.0f;

  // Set in the scene; the scene owns them.
  engine::Ref<engine::Text> textEpisode;
  engine::Ref<engine::Transform> transItemRoot;
  engine::Ref<engine::GameObject> goCleared;
  engine::Ref<engine::GameObject> goUnlock;
  engine::Ref<engine::Text> textUnlock;
  engine::Ref<engine::Image> imageTile;
  engine::Ref<engine::GameObject> goCommingSoon;
  float itemSpacing = DEFAULT_ITEM_SPACING;

  void UpdateContent(const StageListData& item) override { UpdateContent(item.episode); }
  void UpdateContent(int32_t item_episode);

  int32_t episode() const { return _nEpisode; }
  bool createdItems() const { return _bCreateItems; }
  const std::vector<engine::Ref<StageItemInListItem>>& listInItem() const { return _listInItem; }

 private:
  void CreateItems();
  void SetGridActive(bool b_);
  // The episode's title and lock text, made once per language and kept, so
  // that a list scrolling through its cells builds no strings.
  static const std::string& EpisodeTitle(int32_t nEpisode_);
  static const std::string& EpisodeLockText(int32_t nEpisode_);
  static void FillTexts(int32_t nEpisode_);

  bool _bCreateItems = false;
  int32_t _nEpisode = 0;
  std::vector<engine::Ref<StageItemInListItem>> _listInItem;
};

}  // namespace Vellmora
