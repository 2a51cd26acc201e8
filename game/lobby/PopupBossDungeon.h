#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

class BossDungeonScrollView;

// The list of boss dungeons, opened from the lobby. The list is hidden while
// the popup animates in and out, and rebuilt from the progress at every show.
class PopupBossDungeon : public AnimatorPopup {
 public:
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<BossDungeonScrollView> scrollView;

  void VellmoraAwake() override;
  void Show() override;
  void OnShow() override;
  void Hide() override;

 private:
  void OnClickClose();
  void SetListActive(bool b_);
};

}  // namespace Vellmora
