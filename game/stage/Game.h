#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/SceneSingletonForSceneObject.h"

namespace Vellmora {

class BrickControllerBase;
class GameUI;
class Player;

// The stage screen and the state machine of one stage, from ready to clear or
// fail. The actors of the stage read eState() and act only while PLAYING; the
// machine itself only changes the state and pauses or resumes the thrower's
// projectiles. Main thread only.
class Game : public SceneSingletonForSceneObject<Game> {
 public:
  enum class E_State : int32_t { NONE = 0, READY = 1, PAUSE = 2, PLAYING = 3, CLEAR = 4, FAIL = 5, CONTINUE = 6, BOSS_DIE = 7 };
  enum class E_GameMode : int32_t { NORMAL = 0, BOSS_DUNGEON = 1 };

  // Set in the scene; the scene owns them.
  engine::Ref<BrickControllerBase> brickController;
  engine::Ref<BrickControllerBase> brickBossController;
  engine::Ref<GameUI> gameUI;
  engine::Ref<Player> player;

  E_State eState() const { return _eState; }
  void set_eState(E_State value) { _eState = value; }
  E_GameMode eGameMode() const { return _eGameMode; }
  bool isBossDungeon() const { return _eGameMode == E_GameMode::BOSS_DUNGEON; }
  BrickControllerBase* currentBrickController() const;

  void VellmoraAwake() override;

  void ReadyGame(E_GameMode eGameMode_);
  void ReadyGame();
  void ShowReadyPopup();
  void PlayBGM();
  void StartGame();
  void ClearStage(float nDelay_);
  void OnHideGameClearPreview();
  void FailStage();
  void ResetState();
  // Pauses a stage in play; in any other state nothing happens. True when it
  // paused, so a caller that shows a pause screen knows it must (and may
  // later resume).
  bool Pause();
  // Resumes only a paused stage: a stage ready, cleared, failed, moving back
  // after a continue or showing the boss's death stays as it is.
  void Resume();
  void Continue();

  void Show() override;
  void Hide() override;
  bool IsShow() const { return IsShowInHierachy(); }
  // A stage screen exists and its stage is being played: the test the stage's
  // actors make before they act.
  static bool IsStagePlaying();

 private:
  engine::Routine ClearRoutine(float nDelay_);

  E_State _eState = E_State::NONE;
  E_GameMode _eGameMode = E_GameMode::NORMAL;
  engine::Ref<BrickControllerBase> _brickController;
};

}  // namespace Vellmora
