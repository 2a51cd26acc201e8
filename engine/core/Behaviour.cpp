/*
 * Turns changes of the enabled flag and routine requests into calls on the current runtime and its
 * routine scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is stored first because ShouldRun reads it; a dying or unattached behaviour only
  // records the value.
  if (alive() && gameObject() != nullptr) Runtime::Current().UpdateRunning(this);
}

bool Behaviour::isActiveAndEnabled() const { return running_; }

bool Behaviour::ShouldRun() const {
  return enabled_ && alive() && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!ShouldRun()) {
    Log::Error("a routine cannot start on a behaviour that is disabled, inactive or destroyed");
    return {};
  }
  return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Behaviour::StopAllRoutines() {
  // A negative head means no routine is hosted here, so the scheduler need not be looked up.
  if (routineHead_ < 0) return;
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(this);
}

}  // namespace engine
