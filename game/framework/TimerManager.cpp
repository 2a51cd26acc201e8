/*
 * Keeps countdowns in a map by id, ticks them down in one routine while the app has focus, and
 * carries them across pauses and restarts through the local store. Regist, Modify and Unregist
 * queue a save of the current UTC time and the remaining seconds; losing focus saves at once and
 * stops the ticking. On wake-up and on regained focus a routine waits for the store, then rebuilds
 * the map from the saved list and subtracts the time since the save.
 */
#include "game/framework/TimerManager.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"
#include "game/save/LocalDataManager.h"
#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace Vellmora {

namespace {

// 100 ns ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;
constexpr double TICKS_PER_SECOND = 1.0e7;

LocalDataManager& Store() { return LocalDataManager::Instance(); }

// The backing array a growing list of this many items ends up with.
int32_t ListCapacity(std::size_t nCount_) {
  if (nCount_ == 0) return 0;
  // Doubles from 4: 3 items give 4, 9 items give 16.
  int32_t capacity = 4;
  while (static_cast<std::size_t>(capacity) < nCount_) capacity *= 2;
  return capacity;
}

}  // namespace

double TimerManager::TicksToUnixSeconds(int64_t ticks_) {
  return static_cast<double>(ticks_ - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
}

int64_t TimerManager::UnixSecondsToTicks(double seconds_) {
  const double since = std::round(seconds_ * TICKS_PER_SECOND);
  // Clamped before the cast, because converting a double outside the int64 range is undefined.
  // Times before year 1 become tick 0.
  if (since <= -static_cast<double>(UNIX_EPOCH_TICKS)) return 0;
  if (since >= static_cast<double>(NrbfDateTime::kMaxTicks - UNIX_EPOCH_TICKS))
    return NrbfDateTime::kMaxTicks;
  return static_cast<int64_t>(since) + UNIX_EPOCH_TICKS;
}

void TimerManager::VellmoraAwake() {
  SingletonForSceneObject<TimerManager>::VellmoraAwake();
  _dicTimerItemUse.clear();
  _listTimerItemPool.clear();
  _listTimerItemSaved.clear();
  StartRoutine(OnFocusInRoutine());
  _bFocus = true;
}

void TimerManager::Regist(int32_t nID_, float nRemainSeconds_) {
  if (nID_ < 0) {
    Debug::LogError(NEGATIVE_ID_ERROR);
    return;
  }
  if (IsUse(nID_)) {
    Debug::LogError(std::to_string(nID_) + DUPLICATE_ID_ERROR);
    return;
  }
  // Started on an empty map, so the first tick's interval costs the new countdown nothing.
  if (_dicTimerItemUse.empty()) StartSafety();
  // A pooled record still holds its old remainSeconds, so both fields are overwritten before it
  // enters the map.
  TimerItem item = GetTimerItem();
  item.remainSeconds = nRemainSeconds_;
  item.id = nID_;
  _dicTimerItemUse.emplace(nID_, item);
  SaveToLocalPreventDuplicate();
}

void TimerManager::Modify(int32_t nID_, float nRemainSeconds_) {
  auto it = _dicTimerItemUse.find(nID_);
  if (it == _dicTimerItemUse.end()) return;
  it->second.remainSeconds = nRemainSeconds_;
  SaveToLocalPreventDuplicate();
}

void TimerManager::Unregist(int32_t nID_) {
  if (!IsUse(nID_)) return;
  ReleaseAtPool(nID_);
  SaveToLocalPreventDuplicate();
}

// An unknown id reads 0, while a countdown that has run out stays in the map and can read below
// zero.
float TimerManager::GetRemainSeconds(int32_t nID_) const {
  auto it = _dicTimerItemUse.find(nID_);
  return it == _dicTimerItemUse.end() ? 0.0f : it->second.remainSeconds;
}

// Removing the last countdown also stops the ticking; Regist starts it again when it finds the map
// empty.
void TimerManager::ReleaseAtPool(int32_t nID_) {
  auto it = _dicTimerItemUse.find(nID_);
  if (it == _dicTimerItemUse.end()) return;
  TimerItem item = it->second;
  item.id = -1;
  _listTimerItemPool.push_back(item);
  _dicTimerItemUse.erase(it);
  if (_dicTimerItemUse.empty()) StopTimer();
}

TimerItem TimerManager::GetTimerItem() {
  if (_listTimerItemPool.empty()) return TimerItem{};
  TimerItem item = _listTimerItemPool.front();
  _listTimerItemPool.erase(_listTimerItemPool.begin());
  return item;
}

bool TimerManager::StartTimer() {
  if (_dicTimerItemUse.empty()) return false;
  StartSafety();
  return true;
}

void TimerManager::StopTimer() {
  if (_checkRoutine.IsRunning()) StopRoutine(_checkRoutine);
  _checkRoutine = {};
}

// Stops the old routine first, since two running at once would charge every countdown twice.
void TimerManager::StartSafety() {
  StopTimer();
  _checkRoutine = StartRoutine(CheckDateRoutine());
}

engine::Routine TimerManager::CheckDateRoutine() {
  // One interval at once, then what each wait really took: a wait ends on a
  // frame, after its interval, and an interval a tick would run slow.
  float nStep = _nInterval;
  double last = engine::Time::timeAsDouble();
  for (;;) {
    // Without focus the wait is still measured but not charged, so the next focused tick subtracts
    // one wait and not the whole gap.
    if (_bFocus) {
      for (auto& [id, item] : _dicTimerItemUse) item.Decrease(nStep);
    }
    co_await engine::WaitForSeconds{_nInterval};
    const double now = engine::Time::timeAsDouble();
    nStep = static_cast<float>(now - last);
    last = now;
  }
}

void TimerManager::SaveToLocal() {
  LocalDataManager& store = Store();
  if (!store.isReady()) return;
  NrbfDateTime time;
  time.ticks = UnixSecondsToTicks(engine::SystemClock::UtcNowSeconds());
  time.kind = NrbfDateTime::Kind::Utc;
  store.Write(time);
  _listTimerItemSaved.clear();
  NrbfList<NrbfTimerItem> list;
  for (const auto& [id, item] : _dicTimerItemUse) {
    _listTimerItemSaved.push_back(item);
    list.items.push_back({item.id, item.remainSeconds});
  }
  list.capacity = ListCapacity(list.items.size());
  // A .NET list raises its version once per Add, so one filled item by item carries its count
  // here.
  list.version = static_cast<int32_t>(list.items.size());
  store.Write(list);
}

// While a save is pending, further changes start no second routine. The pending one reads the map
// a frame later and so includes them: three Regist calls in one frame write the store once.
void TimerManager::SaveToLocalPreventDuplicate() {
  if (!Store().isReady() || _bSaving) return;
  _bSaving = true;
  VellmoraSDK::Instance()->StartRoutine(SaveRoutine());
}

engine::Routine TimerManager::SaveRoutine() {
  co_await engine::NextFrame{};
  SaveToLocal();
  _bSaving = false;
}

void TimerManager::OnApplicationExecute(bool bFocus_) {
  // Repeated reports of the same state are dropped, so one return of focus starts one restore.
  if (bFocus_ == _bFocus) return;
  _bFocus = bFocus_;
  if (_bFocus) {
    StartRoutine(OnFocusInRoutine());
  } else {
    OnFocusOut();
  }
}

void TimerManager::OnFocusOut() {
  if (!Store().isReady()) return;
  // The time written here is what Restore later measures the absence from.
  SaveToLocal();
  StopTimer();
}

engine::Routine TimerManager::OnFocusInRoutine() {
  while (!Store().isReady()) co_await engine::NextFrame{};
  Restore();
  _bReady = true;
}

void TimerManager::Restore() {
  LocalDataManager& store = Store();
  std::optional<NrbfDateTime> saved;
  if (!store.Open(saved)) return;
  // A clock set back is no time away.
  const double away = engine::SystemClock::UtcNowSeconds() - TicksToUnixSeconds(saved->ticks);
  const float elapsed = away > 0.0 ? static_cast<float>(away) : 0.0f;
  std::optional<NrbfList<NrbfTimerItem>> list;
  if (!store.Open(list)) return;
  // The list stays in the store until the next save replaces it, so a crash
  // before then restores the same countdowns against the same save time.
  _dicTimerItemUse.clear();
  for (const NrbfTimerItem& record : list->items) {
    // The first record of an id wins; negative ids are refused, as in Regist.
    if (IsUse(record.id) || record.id < 0) continue;
    TimerItem item;
    item.id = record.id;
    item.remainSeconds = record.remainSeconds;
    _dicTimerItemUse.emplace(record.id, item);
  }
  // An empty map starts no routine. Otherwise a countdown saved at 100 s and restored 30 s later
  // drops to 70 s, apart from what the ticking itself takes.
  if (StartTimer()) {
    for (auto& [id, item] : _dicTimerItemUse) item.Decrease(elapsed);
  }
}

}  // namespace Vellmora
