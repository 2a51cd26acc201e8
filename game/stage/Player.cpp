#include "game/stage/Player.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

void Player::Reset() {
  _bPaused = false;
  if (trajectories) trajectories->SetActive(false);
}

void Player::ShowTrajectories() {
  if (trajectories) trajectories->SetActive(true);
}

}  // namespace Vellmora
