#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListCell.h"
#include "engine/ui/Text.h"
#include "game/lobby/BossDungeonListData.h"

namespace Vellmora {

// One boss dungeon of the list: its boss, its jewel reward and whether it is
// cleared, the next to play, or locked (the stage that opens it not reached,
// or the one before it not cleared). Only cleared and next dungeons can be
// started. The cell is renamed "Dungeon<n>" (1-based) for the dungeon it shows.
class BossDungeonListItem : public engine::RecyclingListCell<BossDungeonListData> {
 public:
  enum class E_State : int32_t { CLEARED = 0, NEXT = 1, LOCKED_STAGE = 2, LOCKED_PREVIOUS = 3 };

  // Set in the scene; the scene owns them.
  engine::Ref<engine::Image> imageIcon;
  engine::Ref<engine::Text> textCount;
  engine::Ref<engine::GameObject> goUnlock;
  engine::Ref<engine::Text> textUnlock;
  engine::Ref<engine::Button> buttonPlay;
  engine::Ref<engine::GameObject> goClear;

  // The cell's parts are bound after it is made, so its button is wired on its first frame.
  void Start() override;

  void UpdateContent(const BossDungeonListData& item) override { UpdateContent(item.index); }
  void UpdateContent(int32_t item_index);
  // Starts the dungeon shown; a locked one is refused.
  void OnClickPlay();

  // What the dungeon n (1-based) is for the player now.
  static E_State StateOf(int32_t nStage_);

  int32_t stage() const { return _nStage; }
  E_State state() const { return _eState; }

 private:
  int32_t _nStage = 0;
  E_State _eState = E_State::LOCKED_STAGE;
};

}  // namespace Vellmora
