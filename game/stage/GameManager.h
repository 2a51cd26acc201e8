#pragma once
#include <cstdint>
#include <map>

#include "game/framework/E_Ability.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/save/SkillManager.h"
#include "game/stage/BossDungeonReward.h"
#include "game/stage/GameBalance.h"
#include "game/stage/Game.h"
#include "game/stage/SkillValue.h"

namespace Vellmora {

// The balancing record of the game and the formulas that turn it into the
// values of a stage. Its numbers (GameBalance) are set when the root scene is
// built, from the balancing data file.
class GameManager : public SingletonForSceneObject<GameManager>, public GameBalance {
 public:
  void VellmoraAwake() override;

  // Takes a whole, already checked set of numbers and rebuilds the look-ups.
  void ApplyBalance(const GameBalance& balance_);

  int32_t GetBrickHP(Game::E_GameMode eGameMode_);
  int32_t GetBrickHP(int32_t nStage_) const;
  int32_t GetBossBrickHP();
  int32_t GetBrickCount() const;
  E_Ability GetAbility();
  // Null (and an error logged) for a skill without a record.
  const SkillValue* GetSkillValue(SkillManager::E_Skill eSkill_) const;
  // The record of the boss stage being played; null (and an error logged) when there is none.
  const BossDungeonReward* GetDungeonReward() const;
  int32_t LastEpisode() const;
  // Stage 1 hands abilities out in blocks again; only POWER and SPEED restart.
  void Reset();

  int32_t powerInTutorial() const { return _nPowerInTutorial; }
  int32_t speedInTutorial() const { return _nSpeedInTutorial; }
  int32_t rateOfFireInTutorial() const { return _nRateOfFireInTutorial; }
  int32_t hpInTutorial() const { return _nHPInTutorial; }

 private:
  void BuildLookups();

  std::map<SkillManager::E_Skill, SkillValue> _dicSkillValue;
  int32_t _nPowerInTutorial = 0;
  int32_t _nSpeedInTutorial = 0;
  int32_t _nRateOfFireInTutorial = 0;
  int32_t _nHPInTutorial = 0;
  int32_t _nTutorialBrickCount = 4;
};

}  // namespace Vellmora
