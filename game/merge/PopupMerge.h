#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/E_Ability.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeResultBall.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The merge screen: four boards, one per ability, shown one at a time as
// tabs, the result ball, and the sort, automatic-merge, shop, share and close
// buttons. Nothing here reacts while an automatic merge runs, and the screen
// does not close then nor during a lesson.
class PopupMerge : public AnimatorPopup {
 public:
  static constexpr float TAB_MOVE_TIME = 0.2f;

  // Set in the template.
  std::array<engine::Ref<MergeInventory>, 4> arrMergeInventory;
  engine::Ref<MergeResultBall> mergeResultBall;
  engine::Ref<engine::Image> imageBG;
  std::array<engine::Color, 4> arrBGColor{};
  engine::Ref<engine::Button> buttonSort;
  engine::Ref<engine::Button> buttonAutoMerge;
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonShop;
  engine::Ref<engine::Button> buttonShare;
  engine::Ref<engine::GameObject> goInventoryFull;
  engine::Ref<engine::Text> textInventoryFull;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;
  void AndroidBackButton() override;
  // Hidden without asking (all popups at once): a running merge ends with it.
  void VellmoraOnDisable() override;

  // Right after Show: the tab of the kind (power for NONE).
  void SetData(E_Ability eAbilityType_);
  void OnClickTab(int32_t nIndex_);
  void OnFillSlot(E_Ability eAbility_, int32_t nLevel_);
  void OnEmptySlot(E_Ability eAbility_);
  void OnClickSort();
  void OnClickAutoMerge();
  void OnClickShop();
  void OnClickX();
  void OnClickShare();

  MergeInventory* GetMergeInventory(E_Ability eAbility_) const;
  int32_t selectIndex() const { return _nSelectIndex; }

 private:
  void RefreshInventoryFull();

  int32_t _nSelectIndex = 0;
  bool _bInitialized = false;
};

}  // namespace Vellmora
