#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Lives (play energy) with a maximum and a regeneration countdown: below the
// maximum one life comes back each time the charge time has passed, also while
// the game is closed. The count is stored under "life_count", the countdown is
// timer TIMER_ID of the timer service. No screen uses lives yet: one that does
// calls StartTimer once after start-up and SetLifeAndRefreshSeconds regularly.
//
// Sound against faults: a countdown run out by exactly k charges grants k + 1
// lives (the one at zero and one per charge after it); changes made before the
// stored count is read are kept and applied to it, never written over it.
class LifeManager : public SingletonForSceneObject<LifeManager> {
 public:
  static constexpr int32_t TIMER_ID = 1999999997;
  static constexpr const char* MIN_SEC_FORMAT = "{0:D2}:{1:D2}";

  // Waits for the timer service, then reads the stored count.
  void StartTimer(int32_t nMaxLife_, float nChargeSeconds_);

  int32_t currentLife() const { return _nCurrentLife; }
  bool isReady() const { return _bReady; }
  bool IsFreeChargeMax() const { return _nCurrentLife >= _nMaxLife; }

  void Increase(int32_t nCount_);
  void Decrease(int32_t nCount_);
  // Grants the lives whose countdowns have run out and restarts the countdown
  // shortened by what ran past the last grant.
  void SetLifeAndRefreshSeconds();
  // The countdown's seconds left; 0 when it is not running.
  float GetNextChargeSeconds() const;
  std::string GetParseMinSecString() const;
  void RefreshChargeSeconds(float nOverSeconds_);

  // "mm:ss" of a number of seconds, as the lobby's chest countdown shows it.
  static std::string MinSec(float nSeconds_);

 private:
  engine::Routine StartRoutine_();
  void Store() const;
  void Restart(float nSeconds_);

  int32_t _nMaxLife = 0;
  float _nChargeTotalSeconds = 0.0f;
  int32_t _nCurrentLife = 0;
  // Lives added (or taken, when negative) before the count was read.
  int32_t _nPendingChange = 0;
  bool _bReady = false;
};

}  // namespace Vellmora
