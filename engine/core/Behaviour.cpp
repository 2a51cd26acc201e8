#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!awoken_ || !alive() || gameObject() == nullptr) return;
  Runtime& rt = Runtime::Current();
  if (value && gameObject()->activeInHierarchy() && !running_) {
    rt.EnableBehaviour(this);
  } else if (!value && running_) {
    rt.DisableBehaviour(this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return running_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!alive() || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
    Log::Error("a routine cannot start on a behaviour whose object is inactive or destroyed");
    return {};
  }
  return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (routineHead_ < 0) return;
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(this);
}

}  // namespace engine
