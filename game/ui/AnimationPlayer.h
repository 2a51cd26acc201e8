#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Vellmora {

// Plays animator states, legacy clips and particle systems and reports their
// end. The waits run on the framework's routine host, so a caller that hides
// itself meanwhile still gets its callback. Each callback runs once.
class AnimationPlayer {
 public:
  using DelegateOnComplete = std::function<void()>;

  // Starts the state from its beginning when the animator's object is shown.
  static void PlayMecanim(engine::Animator* animator_, const std::string& strAnimName_);
  // The same, then onComplete_ after one pass of whatever state is current.
  static engine::RoutineHandle PlayMecanim(engine::Animator* animator_, const std::string& strAnimName_,
                                           DelegateOnComplete onComplete_);
  template <typename T>
  static engine::RoutineHandle PlayMecanim(engine::Animator* animator_, const std::string& strAnimName_,
                                           std::function<void(T)> onComplete_, T param_) {
    return PlayMecanim(animator_, strAnimName_, [cb = std::move(onComplete_), p = std::move(param_)]() mutable {
      if (cb) cb(std::move(p));
    });
  }
  static void StopMecanim(engine::Animator* animator_);
  // Seconds into the current state of layer 0 (past the clip length when it loops).
  static float GetAnimatorTime(engine::Animator* animator_);

  static void PlayLegacy(engine::Animation* animation_, const std::string& strAnimName_);
  static engine::RoutineHandle PlayLegacy(engine::Animation* animation_, const std::string& strAnimName_,
                                          DelegateOnComplete onComplete_);

  // Shows the system's object and calls back once nothing is left alive.
  static engine::RoutineHandle PlayParticleSystem(engine::ParticleSystem* ps_, DelegateOnComplete onComplete_);

 private:
  static engine::Routine MecanimRoutine(engine::Ref<engine::Animator> animator_, std::string strAnimName_,
                                        DelegateOnComplete onComplete_);
  static engine::Routine LegacyRoutine(engine::Ref<engine::Animation> animation_, std::string strAnimName_,
                                       DelegateOnComplete onComplete_);
  static engine::Routine ParticleRoutine(engine::Ref<engine::ParticleSystem> ps_, DelegateOnComplete onComplete_);
};

}  // namespace Vellmora
