/*
 * Runs one stage by moving _eState and making the spawner, thrower, effects and popups follow.
 * ReadyGame picks the spawner of the mode, resets the stage and opens the ready popup, whose
 * hiding leads to StartGame. From PLAYING the stage can fail, or pause and resume, while
 * ClearStage ends it through a delayed chain of popups. The scene references may be unset, so they
 * are tested before use.
 */
#include "game/stage/Game.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/framework/Debug.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/Background.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/EffectManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/Player.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

BrickControllerBase* Game::currentBrickController() const { return _brickController.get(); }

bool Game::IsStagePlaying() {
  const Game* game = singletonInstance();
  return game != nullptr && game->_eState == E_State::PLAYING;
}

void Game::VellmoraAwake() {
  SceneSingletonForSceneObject<Game>::VellmoraAwake();
  transform()->set_localPosition({0.0f, 0.0f, 0.0f});
}

void Game::ReadyGame(E_GameMode eGameMode_) {
  GameManager* gm = GameManager::Instance();
  // Without its dungeon record the boss would have 0 hit points and fall to the first ball.
  if (eGameMode_ == E_GameMode::BOSS_DUNGEON && gm->GetDungeonReward() == nullptr) {
    Debug::LogError("Game: no boss dungeon " +
                    std::to_string(UserInfoManager::Instance().currentBossStage()) +
                    "; the stage is not readied");
    return;
  }
  _eGameMode = eGameMode_;
  gm->Reset();
  // Both spawners are hidden because the previous run may have used the other mode; only the one
  // chosen below is shown again.
  if (brickController) brickController->Hide();
  if (brickBossController) brickBossController->Hide();
  _brickController = isBossDungeon() ? brickBossController : brickController;
  PlayBGM();
  if (BrickControllerBase* current = currentBrickController()) {
    current->Show();
    current->Reset();
  }
  // READY is not PLAYING, so actors that test IsStagePlaying() hold still until StartGame.
  _eState = E_State::READY;
  ResetState();
  if (player) player->Reset();
  if (_eGameMode == E_GameMode::NORMAL) gm->stageGameInfo.Initialize();
  // A true Reset means the tutorial has taken over; it calls ShowReadyPopup later.
  bool tutorial = gameUI ? gameUI->Reset() : false;
  if (!tutorial) ShowReadyPopup();
  Background::Instance()->SetActiveBg(true);
}

void Game::ReadyGame() { ReadyGame(_eGameMode); }

void Game::ShowReadyPopup() {
  if (AbstractPopup* popup = PopupManager::Instance()->Show(E_Resource::PopupGameReady)) {
    // The popup calls back later, so the Ref is tested again then, in case this screen is gone.
    popup->delegateOnHide = [self = engine::Ref<Game>(this)] {
      if (self) self->StartGame();
    };
  }
}

void Game::PlayBGM() {
  switch (_eGameMode) {
    case E_GameMode::BOSS_DUNGEON:
      _brickController = brickBossController;
      SoundManager::Instance()->bgm()->Play(E_BGM::bgm_boss_dungeon);
      break;
    case E_GameMode::NORMAL:
      _brickController = brickController;
      SoundManager::Instance()->bgm()->Play(E_BGM::bgm_stage_mode);
      break;
  }
}

void Game::StartGame() {
  // The rotate-the-thrower lesson calls StartGame again when it is dismissed.
  if (TutorialManager::Check(TutorialManager::E_Phase::ROTATE_PLAYER)) return;
  // Reached only when no lesson intercepts the start; until then the state is left as it was and
  // the bricks do not appear.
  PrefsManager::SetInt(PrefsManager::CONTINUE_AD, 0);
  _eState = E_State::PLAYING;
  if (BrickControllerBase* current = currentBrickController()) current->Appear();
  if (player) player->ShowTrajectories();
}

void Game::ClearStage(float nDelay_) {
  // A second call would start another ClearRoutine and show the preview popup twice.
  if (_eState == E_State::CLEAR) return;
  if (player) player->Pause(true);
  ResetState();
  // Set before the delay starts, so FailStage() and Pause() do nothing while the preview popup is
  // still pending.
  _eState = E_State::CLEAR;
  StartRoutine(ClearRoutine(nDelay_));
}

engine::Routine Game::ClearRoutine(float nDelay_) {
  co_await engine::WaitForSeconds{nDelay_};
  if (AbstractPopup* popup = PopupManager::Instance()->Show(E_Resource::PopupGameClearPreview)) {
    popup->delegateOnHide = [self = engine::Ref<Game>(this)] {
      if (self) self->OnHideGameClearPreview();
    };
  }
}

void Game::OnHideGameClearPreview() { PopupManager::Instance()->Show(E_Resource::PopupGameClear); }

void Game::FailStage() {
  // Only a stage in play can fail, so a call after the clear, or a second call after the fail,
  // opens no popup.
  if (_eState != E_State::PLAYING) return;
  _eState = E_State::FAIL;
  PopupManager::Instance()->Show(isBossDungeon() ? E_Resource::PopupDungeonGameFail : E_Resource::PopupGameFail);
  if (player) player->Pause(true);
  ResetState();
}

// Shared by ready, clear and fail, so the stop skill's countdown does not stay up beyond the play
// it belongs to.
void Game::ResetState() { EffectManager::Instance()->HideSkillStop(); }

bool Game::Pause() {
  if (_eState != E_State::PLAYING) return false;
  EffectManager::Instance()->PauseSkillStop(true);
  _eState = E_State::PAUSE;
  if (player) player->Pause(true);
  return true;
}

void Game::Resume() {
  // Anything else would bring a stage back to life behind its clear or fail popups.
  if (_eState != E_State::PAUSE) return;
  EffectManager::Instance()->PauseSkillStop(false);
  _eState = E_State::PLAYING;
  if (player) player->Pause(false);
}

void Game::Continue() {
  // CONTINUE is neither PLAYING nor PAUSE, so Pause(), Resume() and FailStage() do nothing while
  // the bricks move back.
  _eState = E_State::CONTINUE;
  PlayBGM();
  if (player) player->Reset();
  if (gameUI) gameUI->SetHP();
  // The spawner sets PLAYING once the field is back up.
  if (BrickControllerBase* current = currentBrickController()) current->Continue();
  if (player) player->ShowTrajectories();
  SoundManager::Instance()->bgm()->Play(E_BGM::bgm_stage_mode);
}

void Game::Show() {
  SceneSingletonForSceneObject<Game>::Show();
  if (gameUI) gameUI->gameObject()->SetActive(true);
  AdvertManager::Instance().ShowBannerAD(0, AdvertManager::E_AdPosition::BOTTOM);
}

void Game::Hide() {
  SceneSingletonForSceneObject<Game>::Hide();
  if (gameUI) gameUI->gameObject()->SetActive(false);
  AdvertManager::Instance().HideBannerAD(0);
}

}  // namespace Vellmora
