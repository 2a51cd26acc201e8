/*
 * Shows a stage badge and then a timed banner that closes the popup by itself. Show fills the
 * badge with the banner still off; OnShow switches the banner on, plays the normal or boss clip,
 * and hides the popup from the clip's end callback.
 */
#include "game/lobby/PopupGameReady.h"

#include <string>

#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/ui/AnimationPlayer.h"

namespace Vellmora {

void PopupGameReady::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  _bApplyAndroidBackButton = false;
}

void PopupGameReady::Show() {
  AnimatorPopup::Show();
  SetStageIcon();
  if (aniReady) aniReady->gameObject()->SetActive(false);
}

void PopupGameReady::OnShow() {
  AnimatorPopup::OnShow();
  engine::Ref<PopupGameReady> self(this);
  if (!aniReady) {
    // Without an animator no end callback would come, and the popup would stay open with its back
    // key off.
    Hide();
    return;
  }
  aniReady->gameObject()->SetActive(true);
  AnimationPlayer::PlayMecanim(aniReady.get(), IsBossDungeon() ? READY_BOSS_ANIMATION_NAME : READY_ANIMATION_NAME,
                               [self] {
                                 if (self) self->Hide();
                               });
}

bool PopupGameReady::IsBossDungeon() {
  Game* game = Game::singletonInstance();
  return game != nullptr && game->isBossDungeon();
}

void PopupGameReady::SetStageIcon() {
  const bool boss = IsBossDungeon();
  if (goStageNormal) goStageNormal->SetActive(!boss);
  if (goStageBoss) goStageBoss->SetActive(boss);
  if (textStage) textStage->set_text(std::to_string(UserInfoManager::Instance().GetStage()));
}

}  // namespace Vellmora
