/*
 * Holds the player's progress in memory, with the setters of saved values updating the member and
 * the preference together. LoadLocalData fills the members and builds the merge inventory, while
 * the jewels wait for their first read. The ability getters combine the levels with GameManager's
 * balancing. GetStage and AddStage choose between normal and boss dungeon progress by Game's
 * current mode, so the mode has to be set before they are called.
 */
#include "game/save/UserInfoManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/NumberFormatter.h"
#include "game/save/PrefsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

namespace {

// A stored number below what the game can stand on (a stage 0 locks every
// episode) is damage: it is named and the fresh start's value used instead.
int32_t StoredAtLeast(const char* key_, int32_t nDefault_, int32_t nLeast_) {
  // Nothing is written back here: a damaged entry stays in the store, and is logged again at each
  // load, until a setter overwrites it.
  const int32_t n = PrefsManager::GetInt(key_, nDefault_);
  if (n >= nLeast_) return n;
  Debug::LogError("UserInfoManager: stored setting '" + PrefsManager::GetKeyByUID(key_) + "' holds " +
                  std::to_string(n) + ", below " + std::to_string(nLeast_) + "; using " +
                  std::to_string(nDefault_));
  return nDefault_;
}

}  // namespace

int32_t UserInfoManager::coin() {
  // A negative member means "not read yet", so the store is asked once and later calls answer from
  // memory. The jewels work the same way.
  if (_nCoin < 0) _nCoin = PrefsManager::GetInt(PrefsManager::COIN, GameManager::Instance()->initCoin);
  return _nCoin;
}

void UserInfoManager::set_coin(int32_t value) {
  // Spending too much lands on 0: with 30 coins, a value of 30 - 50 stores 0. The clamp also keeps
  // a written balance from looking unread to coin().
  _nCoin = value < 0 ? 0 : value;
  PrefsManager::SetInt(PrefsManager::COIN, _nCoin);
}

int32_t UserInfoManager::jewel() {
  if (_nJewel < 0) _nJewel = PrefsManager::GetInt(PrefsManager::JEWEL, GameManager::Instance()->initJewel);
  return _nJewel;
}

void UserInfoManager::set_jewel(int32_t value) {
  _nJewel = value < 0 ? 0 : value;
  PrefsManager::SetInt(PrefsManager::JEWEL, _nJewel);
}

void UserInfoManager::set_currentStage(int32_t value) {
  _nStage = value;
  PrefsManager::SetInt(PrefsManager::STAGE, _nStage);
}

int32_t UserInfoManager::currentEpisode() const {
  // The division is done in float because integer division would drop the fraction before ceil
  // sees it. If an episode had 10 stages, stage 10 would give 1 and stage 11 would give ceil(1.1)
  // = 2.
  return static_cast<int32_t>(
      std::ceil(static_cast<float>(currentStage()) / static_cast<float>(GameConfig::EPISODE_PER_LEVEL)));
}

void UserInfoManager::set_clearedBossStage(int32_t value) {
  _nBossStage = value;
  PrefsManager::SetInt(PrefsManager::BOSS_STAGE, _nBossStage);
}

void UserInfoManager::set_powerLevel(int32_t value) {
  _nPowerLevel = value;
  PrefsManager::SetInt(PrefsManager::POWER_LV, value);
}

void UserInfoManager::set_speedLevel(int32_t value) {
  _nSpeedLevel = value;
  PrefsManager::SetInt(PrefsManager::SPEED_LV, value);
}

void UserInfoManager::set_rateOfFireLevel(int32_t value) {
  _nRateOfFireLevel = value;
  PrefsManager::SetInt(PrefsManager::RATEOFFIRE_LV, value);
}

void UserInfoManager::set_hpLevel(int32_t value) {
  _nHPLevel = value;
  PrefsManager::SetInt(PrefsManager::HP_LV, value);
}

// PrefsManager's user id must be set first, since every key read here is prefixed with it.
void UserInfoManager::LoadLocalData() {
  // The coins default to 0 here, so a first launch starts without coins.
  _nCoin = PrefsManager::GetInt(PrefsManager::COIN, 0);
  _nStage = StoredAtLeast(PrefsManager::STAGE, 1, 1);
  _nBossStage = StoredAtLeast(PrefsManager::BOSS_STAGE, 0, 0);
  _nPowerLevel = StoredAtLeast(PrefsManager::POWER_LV, 1, 1);
  _nSpeedLevel = StoredAtLeast(PrefsManager::SPEED_LV, 1, 1);
  _nRateOfFireLevel = StoredAtLeast(PrefsManager::RATEOFFIRE_LV, 1, 1);
  _nHPLevel = StoredAtLeast(PrefsManager::HP_LV, 1, 1);
  // A second call would destroy the previous inventory, and pointers obtained from mergeData()
  // would dangle.
  _mergeData = std::make_unique<MergeData>();
  _mergeData->Initialize();
}

float UserInfoManager::GetSpeed() const {
  const GameManager* gm = GameManager::Instance();
  // The full level is multiplied, not level - 1, so level 1 already includes one step: a base of
  // 10 and a step of 0.5 give 10.5 there.
  return gm->ballSpeed + static_cast<float>(speedLevel()) * gm->ballSpeedPerLevel;
}

float UserInfoManager::ThrowsPerSecond() const {
  const GameManager* gm = GameManager::Instance();
  return gm->initBallRateOfFire + static_cast<float>(rateOfFireLevel()) * gm->increaseateOfFire;
}

// Turns a rate into an interval, so 4 throws per second become 0.25 seconds. The rate has to be
// above 0.
float UserInfoManager::GetRateOfFire() const { return 1.0f / ThrowsPerSecond(); }

float UserInfoManager::GetAbilityValue(E_Ability eAbility_) const {
  switch (eAbility_) {
    case E_Ability::POWER:
      return static_cast<float>(powerLevel());
    case E_Ability::SPEED:
      return GetSpeed();
    case E_Ability::RATE_OF_FIRE:
      // The rate rather than GetRateOfFire's interval, so a higher level gives a higher number
      // when the step is positive.
      return ThrowsPerSecond();
    case E_Ability::HP:
      return static_cast<float>(hpLevel());
    default:
      return 0.0f;
  }
}

std::string UserInfoManager::GetAbilityValueString(E_Ability eAbility_) const {
  switch (eAbility_) {
    case E_Ability::SPEED:
      return std::to_string(speedLevel());
    case E_Ability::POWER:
    case E_Ability::RATE_OF_FIRE:
    case E_Ability::HP:
      // The balancing's steps (0.45 a level) add up with float noise.
      return NumberFormatter::ToHundredthsString(GetAbilityValue(eAbility_));
    default:
      return std::string();
  }
}

int32_t UserInfoManager::GetStage() const {
  switch (Game::Instance()->eGameMode()) {
    case Game::E_GameMode::NORMAL:
      return playStage();
    case Game::E_GameMode::BOSS_DUNGEON:
      return currentBossStage();
  }
  return 0;
}

int32_t UserInfoManager::GetBossIndex() const {
  int32_t looks = static_cast<int32_t>(CommonResource::Instance()->arrBoss.size());
  // Checked before the remainder below, which is undefined for a divisor of 0.
  if (looks <= 0) {
    Debug::LogError("UserInfoManager: the common resources hold no boss look");
    return 0;
  }
  // Boss stages count from 1 and the looks repeat: with 3 looks, stages 1, 3 and 4 give 0, 2 and
  // 0. The stage must be at least 1, as the remainder of a negative number is not positive.
  return (currentBossStage() - 1) % looks;
}

void UserInfoManager::AddStage() {
  switch (Game::Instance()->eGameMode()) {
    case Game::E_GameMode::BOSS_DUNGEON:
      // A replayed dungeon never sets the progress back.
      set_clearedBossStage(std::max(clearedBossStage(), currentBossStage()));
      AnalyticsManager::AnalyticsLogEvent("StageClear", "cleared_bossdungeon",
                                          std::to_string(clearedBossStage()));
      break;
    case Game::E_GameMode::NORMAL:
      // Moves on from the furthest stage whatever playStage() says, so the caller must not call
      // this for a replay of an earlier stage.
      set_currentStage(currentStage() + 1);
      AnalyticsManager::AnalyticsLogEvent("StageClear", "cleared_normal", std::to_string(currentStage()));
      break;
  }
}

// Asking changes the count, so call it once per occasion. The answers run no, yes, no, yes, and
// the count is not saved, so each run of the game starts with a no.
bool UserInfoManager::IsShowInterstitial() {
  ++_nPlayCount;
  if (_nPlayCount > 1) {
    _nPlayCount = 0;
    return true;
  }
  return false;
}

}  // namespace Vellmora
