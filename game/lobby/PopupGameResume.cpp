/*
 * Sends the player back into play when the popup has hidden with RESUME as its type. Show sets
 * that type as the default, so closing without another choice resumes too.
 */
#include "game/lobby/PopupGameResume.h"

#include "game/stage/Game.h"

namespace Vellmora {

void PopupGameResume::VellmoraAwake() {
  PopupDungeonGameFail::VellmoraAwake();
  if (buttonResume) buttonResume->onClick().AddListener([this] { OnClickResume(); });
}

void PopupGameResume::Show() {
  PopupDungeonGameFail::Show();
  _eType = E_Type::RESUME;
}

void PopupGameResume::OnClickX() { OnClickResume(); }

void PopupGameResume::OnClickResume() { OnClick(E_Type::RESUME); }

void PopupGameResume::OnHide() {
  PopupDungeonGameFail::OnHide();
  if (_eType != E_Type::RESUME) return;
  if (Game* game = Game::singletonInstance()) game->Resume();
}

}  // namespace Vellmora
