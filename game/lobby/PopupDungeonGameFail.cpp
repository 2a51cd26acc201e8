/*
 * Offers retry or home after a failed boss dungeon. A click only records the choice and starts
 * hiding; OnHide then acts on it, so the stage and lobby change after the popup has gone.
 */
#include "game/lobby/PopupDungeonGameFail.h"

#include "game/audio/SoundManager.h"
#include "game/lobby/Lobby.h"
#include "game/stage/Game.h"

namespace Vellmora {

void PopupDungeonGameFail::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickX(); });
  if (buttonRetry) buttonRetry->onClick().AddListener([this] { OnClick(E_Type::RETRY); });
  if (buttonHome) buttonHome->onClick().AddListener([this] { OnClick(E_Type::HOME); });
}

void PopupDungeonGameFail::Show() {
  AnimatorPopup::Show();
  // Set again at each show, so a choice from the last time cannot be carried out by a hide that
  // bypasses OnClick.
  _eType = E_Type::RETRY;
}

void PopupDungeonGameFail::OnClickX() { OnClick(E_Type::HOME); }

void PopupDungeonGameFail::OnClick(E_Type eType_) {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  _eType = eType_;
  Hide();
}

void PopupDungeonGameFail::OnHide() {
  AnimatorPopup::OnHide();
  Game* game = Game::singletonInstance();
  if (game == nullptr) return;
  switch (_eType) {
    case E_Type::HOME:
      if (Lobby* lobby = Lobby::singletonInstance()) lobby->Show();
      game->Hide();
      break;
    case E_Type::RETRY:
      // Passes the current mode back, so a retry restarts in the mode that was being played.
      game->ReadyGame(game->eGameMode());
      break;
    case E_Type::RESUME:
      break;
  }
}

}  // namespace Vellmora
