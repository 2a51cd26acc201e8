/*
 * Turns the balancing numbers it inherits from GameBalance into values for the current stage,
 * which it reads from UserInfoManager on each call. Skill records are served from a map that
 * BuildLookups fills, so the numbers and the map have to be renewed together, as ApplyBalance
 * does. Boss values start from GetDungeonReward and fall back to 0 when it finds no record.
 */
#include "game/stage/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora {

void GameManager::VellmoraAwake() {
  SingletonForSceneObject<GameManager>::VellmoraAwake();
  BuildLookups();
}

void GameManager::ApplyBalance(const GameBalance& balance_) {
  // Assigns only the GameBalance part of this object, so the tutorial counters keep their values.
  // The skill map holds copies of the old records until it is rebuilt.
  static_cast<GameBalance&>(*this) = balance_;
  BuildLookups();
}

void GameManager::BuildLookups() {
  _dicSkillValue.clear();
  for (const SkillValue& value : arrSkillValue) {
    // emplace does not replace an existing entry, so the first record of a skill stays in use and
    // a later one is only logged.
    if (!_dicSkillValue.emplace(value.eSkill, value).second) {
      Debug::LogError("GameManager: skill " + std::to_string(static_cast<int32_t>(value.eSkill)) + " has two records");
    }
  }
  enemyTypeInfo.Initialize();
}

int32_t GameManager::GetBrickHP(int32_t nStage_) const { return brickInitHP + brickIncreaseHPPerStage * (nStage_ - 1); }

int32_t GameManager::GetBrickHP(Game::E_GameMode eGameMode_) {
  switch (eGameMode_) {
    case Game::E_GameMode::NORMAL:
      return GetBrickHP(UserInfoManager::Instance().playStage());
    case Game::E_GameMode::BOSS_DUNGEON: {
      const BossDungeonReward* reward = GetDungeonReward();
      return reward != nullptr ? GetBrickHP(reward->unlockStage) : 0;
    }
  }
  return 1;
}

int32_t GameManager::GetBossBrickHP() {
  const BossDungeonReward* reward = GetDungeonReward();
  if (reward == nullptr) return 0;
  // With 120 hit points at the unlock stage and a multiple of 10 the boss has 1200.
  return GetBrickHP(reward->unlockStage) * reward->bossMultiple;
}

int32_t GameManager::GetBrickCount() const {
  int32_t stage = UserInfoManager::Instance().playStage();
  // Starting at 10 with 2 more per stage and a cap of 50, stage 5 has 18 bricks, and stage 40
  // would have 88 but gets 50.
  return std::min(initBrickCount + brickIncreaseCountPerStage * (stage - 1), brickMaxCount);
}

E_Ability GameManager::GetAbility() {
  // In stage 1 the first 16 calls give four of each ability in this fixed order; later calls fall
  // through to the random choice.
  if (UserInfoManager::Instance().playStage() == 1) {
    if (_nPowerInTutorial < _nTutorialBrickCount) {
      ++_nPowerInTutorial;
      return E_Ability::POWER;
    }
    if (_nSpeedInTutorial < _nTutorialBrickCount) {
      ++_nSpeedInTutorial;
      return E_Ability::SPEED;
    }
    if (_nRateOfFireInTutorial < _nTutorialBrickCount) {
      ++_nRateOfFireInTutorial;
      return E_Ability::RATE_OF_FIRE;
    }
    if (_nHPInTutorial < _nTutorialBrickCount) {
      ++_nHPInTutorial;
      return E_Ability::HP;
    }
  }
  return static_cast<E_Ability>(engine::Random::Range(0, 4));
}

const SkillValue* GameManager::GetSkillValue(SkillManager::E_Skill eSkill_) const {
  auto it = _dicSkillValue.find(eSkill_);
  if (it == _dicSkillValue.end()) {
    Debug::LogError("GameManager: no record for skill " + std::to_string(static_cast<int32_t>(eSkill_)));
    return nullptr;
  }
  // Points into the map, so it must not be kept across a call to ApplyBalance.
  return &it->second;
}

const BossDungeonReward* GameManager::GetDungeonReward() const {
  int32_t stage = UserInfoManager::Instance().currentBossStage();
  if (stage < 1 || static_cast<std::size_t>(stage) > bossDungeonList.size()) {
    Debug::LogError("GameManager: no boss dungeon " + std::to_string(stage));
    return nullptr;
  }
  // Boss stages count from 1 and the list from 0.
  return &bossDungeonList[static_cast<std::size_t>(stage) - 1];
}

int32_t GameManager::LastEpisode() const {
  return static_cast<int32_t>(CommonResource::Instance()->arrEpisodeBackgroundSprite.size());
}

void GameManager::Reset() {
  _nPowerInTutorial = 0;
  _nSpeedInTutorial = 0;
}

}  // namespace Vellmora
