#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/SerializableList.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/framework/TimerItem.h"

namespace Vellmora {

// Countdowns that keep running while the game is in the background or closed.
// Each has a caller's id; its owner polls GetRemainSeconds, which goes to zero
// and below, and removes it: nothing fires. While the game has focus one
// interval comes off every countdown once per interval; at focus loss or quit
// the countdowns are written with the wall-clock time, and at focus return
// (and start-up) they are read back less the time spent away.
//
// Sound against faults:
// - the saved list stays in the store after it is restored, so a crash before
//   the next save loses nothing (the save time beside it still holds);
// - a wall clock set back counts as no time away, never as time gained;
// - each tick takes off the game time that really passed since the last one,
//   since a wait of one interval ends on a frame, a little late.
// Main thread only.
class TimerManager : public SingletonForSceneObject<TimerManager> {
 public:
  static constexpr const char* NEGATIVE_ID_ERROR = "nID_ 파라미터를 음수로 세팅할 수 없습니다.";
  static constexpr const char* DUPLICATE_ID_ERROR = "는 이미 사용하고 있는 id입니다. 다른 id를 설정해주세요.";

  // Set-up: empty lists, the focus-in routine started, focus on.
  void VellmoraAwake() override;

  // The saved countdowns have been restored once.
  bool isReady() const { return _bReady; }

  void SetInterval(float nInterval_) { _nInterval = nInterval_; }
  float interval() const { return _nInterval; }

  void Regist(int32_t nID_, float nRemainSeconds_);
  bool IsUse(int32_t nID_) const { return _dicTimerItemUse.count(nID_) != 0; }
  void Modify(int32_t nID_, float nRemainSeconds_);
  void Unregist(int32_t nID_);
  // 0 for an id that is not registered.
  float GetRemainSeconds(int32_t nID_) const;

  // Starts the tick only when a countdown is registered; whether it did.
  bool StartTimer();
  void StopTimer();
  // Stops a running tick and starts a new one.
  void StartSafety();
  // The wall-clock time and every registered countdown, to the store now.
  void SaveToLocal();
  // One save in the next frame for every change of this frame.
  void SaveToLocalPreventDuplicate();
  void ReleaseAtPool(int32_t nID_);
  TimerItem GetTimerItem();

  // Focus and pause notifications in one: true when the game is in front.
  void OnApplicationExecute(bool bFocus_);
  void OnApplicationFocus(bool focused) override { OnApplicationExecute(focused); }
  void OnApplicationPause(bool paused) override { OnApplicationExecute(!paused); }
  void OnApplicationQuit() override { OnFocusOut(); }

  bool isTicking() const { return _checkRoutine.IsRunning(); }
  bool isSaving() const { return _bSaving; }
  std::size_t poolSize() const { return _listTimerItemPool.size(); }

  // The store's save time as seconds since 1970 UTC, and back.
  static double TicksToUnixSeconds(int64_t ticks_);
  static int64_t UnixSecondsToTicks(double seconds_);

 private:
  engine::Routine CheckDateRoutine();
  engine::Routine SaveRoutine();
  engine::Routine OnFocusInRoutine();
  void OnFocusOut();
  // The saved countdowns less the time away; nothing when none were saved.
  void Restore();

  std::vector<TimerItem> _listTimerItemPool;
  std::map<int32_t, TimerItem> _dicTimerItemUse;
  SerializableList<TimerItem> _listTimerItemSaved;
  float _nInterval = 1.0f;
  engine::RoutineHandle _checkRoutine;
  bool _bFocus = false;
  bool _bReady = false;
  bool _bSaving = false;
};

}  // namespace Vellmora
