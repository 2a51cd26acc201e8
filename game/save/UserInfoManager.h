#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/E_Ability.h"
#include "game/framework/Singleton.h"
#include "game/save/MergeData.h"

namespace Vellmora {

// The player's progress: currencies, the current normal stage, the last
// cleared boss stage, the equipped ability levels and the merge inventory.
// Every setter of a saved value writes its preference at once. playStage and
// currentBossStage describe the stage being played and are not saved.
// Main thread only.
class UserInfoManager : public Singleton<UserInfoManager> {
 public:
  MergeData* mergeData() const { return _mergeData.get(); }

  // Read on first use (with GameManager's starting amount) when not loaded yet.
  int32_t coin();
  void set_coin(int32_t value);
  int32_t jewel();
  void set_jewel(int32_t value);

  int32_t playStage() const { return _nPlayStage; }
  void set_playStage(int32_t value) { _nPlayStage = value; }
  int32_t currentStage() const { return _nStage; }
  void set_currentStage(int32_t value);
  int32_t clearedStage() const { return currentStage() - 1; }
  int32_t currentEpisode() const;
  int32_t currentBossStage() const { return _nCurrentBossStage; }
  void set_currentBossStage(int32_t value) { _nCurrentBossStage = value; }
  int32_t clearedBossStage() const { return _nBossStage; }
  void set_clearedBossStage(int32_t value);

  int32_t powerLevel() const { return _nPowerLevel; }
  void set_powerLevel(int32_t value);
  int32_t speedLevel() const { return _nSpeedLevel; }
  void set_speedLevel(int32_t value);
  int32_t rateOfFireLevel() const { return _nRateOfFireLevel; }
  void set_rateOfFireLevel(int32_t value);
  int32_t hpLevel() const { return _nHPLevel; }
  void set_hpLevel(int32_t value);

  // Once at start-up, after the tables: everything saved but the jewels, then the merge inventory.
  void LoadLocalData();

  int32_t GetPower() const { return powerLevel(); }
  // Ball speed.
  float GetSpeed() const;
  // Seconds between two throws.
  float GetRateOfFire() const;
  float GetAbilityValue(E_Ability eAbility_) const;
  // What an ability slot shows: the speed LEVEL, the other values as shortest floats.
  std::string GetAbilityValueString(E_Ability eAbility_) const;

  // The stage being played in the current mode; 0 in none.
  int32_t GetStage() const;
  // Which boss look the dungeon being played wears.
  int32_t GetBossIndex() const;
  // Records a clear of the stage being played (the caller decides whether it counts).
  void AddStage();
  // Every second call says yes.
  bool IsShowInterstitial();

 private:
  float ThrowsPerSecond() const;

  std::unique_ptr<MergeData> _mergeData;
  int32_t _nCoin = -1;
  int32_t _nJewel = -1;
  int32_t _nStage = 1;
  int32_t _nBossStage = 0;
  int32_t _nPowerLevel = 1;
  int32_t _nSpeedLevel = 1;
  int32_t _nRateOfFireLevel = 1;
  int32_t _nHPLevel = 1;
  int32_t _nPlayCount = 0;
  int32_t _nPlayStage = 0;
  int32_t _nCurrentBossStage = 0;
};

}  // namespace Vellmora
