/*
 * Keeps a life count that grows back through one countdown. StartTimer sets the limits and starts
 * a routine that waits for TimerManager, reads the saved count and then applies the changes queued
 * meanwhile; until then Increase and Decrease only add to _nPendingChange. From then on both store
 * the new count at once, and the countdown is dropped at the maximum and started when the count
 * falls below it. The countdown can run below zero, and SetLifeAndRefreshSeconds turns that
 * overrun into lives.
 */
#include "game/save/LifeManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/framework/TimerManager.h"
#include "game/framework/Utility.h"
#include "game/save/PrefsManager.h"

namespace Vellmora {

void LifeManager::StartTimer(int32_t nMaxLife_, float nChargeSeconds_) {
  _nMaxLife = nMaxLife_;
  _nChargeTotalSeconds = nChargeSeconds_;
  StartRoutine(StartRoutine_());
}

engine::Routine LifeManager::StartRoutine_() {
  // Made here when the game has none yet; it restores the saved countdowns.
  while (!TimerManager::Instance()->isReady()) co_await engine::NextFrame{};
  // Must be set before the queued changes are applied below, or Increase and Decrease would only
  // queue them again.
  _bReady = true;
  _nCurrentLife = PrefsManager::GetInt(PrefsManager::LIFE, _nMaxLife);
  // A countdown the timer service restored runs on untouched.
  TimerManager* timers = TimerManager::Instance();
  if (_nCurrentLife < _nMaxLife && !timers->IsUse(TIMER_ID)) timers->Regist(TIMER_ID, GetNextChargeSeconds());
  const int32_t pending = std::exchange(_nPendingChange, 0);
  if (pending > 0) Increase(pending);
  if (pending < 0) Decrease(-pending);
}

void LifeManager::Store() const { PrefsManager::SetInt(PrefsManager::LIFE, _nCurrentLife); }

void LifeManager::Restart(float nSeconds_) {
  TimerManager* timers = TimerManager::Instance();
  timers->Unregist(TIMER_ID);
  timers->Regist(TIMER_ID, nSeconds_);
}

void LifeManager::Increase(int32_t nCount_) {
  if (!_bReady) {
    _nPendingChange += nCount_;
    return;
  }
  _nCurrentLife += nCount_;
  Store();
  if (_nCurrentLife >= _nMaxLife) {
    TimerManager::Instance()->Unregist(TIMER_ID);
  } else if (GetNextChargeSeconds() <= 0.0f) {
    Restart(_nChargeTotalSeconds);
  }
}

void LifeManager::Decrease(int32_t nCount_) {
  if (!_bReady) {
    _nPendingChange -= nCount_;
    return;
  }
  const bool wasFull = _nCurrentLife >= _nMaxLife;
  if (_nCurrentLife > 0) _nCurrentLife = std::max(0, _nCurrentLife - nCount_);
  // Only the step from full to below the maximum starts a countdown; one already running goes on.
  // With a maximum of 5, going from 7 to 6 starts none, going from 5 to 4 does.
  if (wasFull && _nCurrentLife < _nMaxLife) Restart(_nChargeTotalSeconds);
  Store();
}

void LifeManager::SetLifeAndRefreshSeconds() {
  if (!_bReady || _nCurrentLife >= _nMaxLife || _nChargeTotalSeconds <= 0.0f) return;
  const float r = GetNextChargeSeconds();
  if (r > 0.0f) return;
  // One life at zero and one for each whole charge run past it.
  int32_t g = static_cast<int32_t>(std::floor(-r / _nChargeTotalSeconds)) + 1;
  float o = 0.0f;
  if (_nCurrentLife + g < _nMaxLife) {
    // With a charge of 300 seconds and r at -650, g is 3 and o is -50: Increase restarts the
    // countdown at 300, then RefreshChargeSeconds sets it to 250.
    o = std::fmod(r, _nChargeTotalSeconds);
  } else {
    g = _nMaxLife - _nCurrentLife;
    if (g <= 0) return;
  }
  Increase(g);
  if (o < 0.0f && _nCurrentLife < _nMaxLife) RefreshChargeSeconds(o);
}

float LifeManager::GetNextChargeSeconds() const {
  const TimerManager* timers = TimerManager::singletonInstance();
  return timers != nullptr ? timers->GetRemainSeconds(TIMER_ID) : 0.0f;
}

std::string LifeManager::GetParseMinSecString() const { return MinSec(GetNextChargeSeconds()); }

std::string LifeManager::MinSec(float nSeconds_) {
  // Minutes are not carried into hours: 3725 seconds give 62 and 5, shown as 62:05.
  const auto minutes = static_cast<int32_t>(std::floor(nSeconds_ / 60.0f));
  const auto seconds = static_cast<int32_t>(std::floor(std::fmod(nSeconds_, 60.0f)));
  return Utility::UseStringBuilder(MIN_SEC_FORMAT, minutes, seconds);
}

void LifeManager::RefreshChargeSeconds(float nOverSeconds_) {
  TimerManager::Instance()->Modify(TIMER_ID, _nChargeTotalSeconds + nOverSeconds_);
}

}  // namespace Vellmora
