/*
 * Starts animations and particle effects, and turns their end into a callback. The overloads with
 * a callback hand a coroutine to the SDK object, which polls once per frame and then calls Fire. A
 * target that is null, or that vanishes during the wait, ends the wait and the callback still
 * runs, so callers can rely on it to continue their flow.
 */
#include "game/ui/AnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "game/framework/VellmoraSDK.h"

namespace Vellmora {

namespace {

// Empties the stored callback before running it, so firing it a second time does nothing; an empty
// callback is skipped.
void Fire(AnimationPlayer::DelegateOnComplete& onComplete_) {
  if (auto callback = std::exchange(onComplete_, nullptr)) callback();
}

bool IsShown(const engine::Component* component_) {
  return component_ != nullptr && component_->gameObject()->activeInHierarchy();
}

}  // namespace

void AnimationPlayer::PlayMecanim(engine::Animator* animator_, const std::string& strAnimName_) {
  if (!IsShown(animator_)) return;
  // StopMecanim leaves the animator disabled, so it has to be enabled again before playing.
  animator_->set_enabled(true);
  animator_->Play(strAnimName_, -1, 0.0f);
}

engine::RoutineHandle AnimationPlayer::PlayMecanim(engine::Animator* animator_, const std::string& strAnimName_,
                                                   DelegateOnComplete onComplete_) {
  return VellmoraSDK::Instance()->StartRoutine(
      MecanimRoutine(engine::Ref<engine::Animator>(animator_), strAnimName_, std::move(onComplete_)));
}

// Holds its own copy of the name and a Ref to the animator, because the caller's arguments may be
// gone when the coroutine resumes.
engine::Routine AnimationPlayer::MecanimRoutine(engine::Ref<engine::Animator> animator_, std::string strAnimName_,
                                                DelegateOnComplete onComplete_) {
  PlayMecanim(animator_.get(), strAnimName_);
  // Gives the animator a frame to enter the new state before its time is read.
  co_await engine::NextFrame{};
  // A normalizedTime of 1.0 is one full pass. A looping state goes on past it, so the wait ends
  // after the first pass.
  while (IsShown(animator_.get()) && animator_->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.0f) {
    co_await engine::NextFrame{};
  }
  Fire(onComplete_);
}

void AnimationPlayer::StopMecanim(engine::Animator* animator_) {
  if (animator_ != nullptr) animator_->set_enabled(false);
}

float AnimationPlayer::GetAnimatorTime(engine::Animator* animator_) {
  if (animator_ == nullptr) return 0.0f;
  // A 2 second clip at a normalizedTime of 1.25 gives 2.5 seconds.
  return animator_->GetCurrentClipLength(0) * animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void AnimationPlayer::PlayLegacy(engine::Animation* animation_, const std::string& strAnimName_) {
  if (animation_ != nullptr) animation_->Play(strAnimName_);
}

engine::RoutineHandle AnimationPlayer::PlayLegacy(engine::Animation* animation_, const std::string& strAnimName_,
                                                  DelegateOnComplete onComplete_) {
  return VellmoraSDK::Instance()->StartRoutine(
      LegacyRoutine(engine::Ref<engine::Animation>(animation_), strAnimName_, std::move(onComplete_)));
}

// Waits for as long as isPlaying stays true, so unlike MecanimRoutine it has no limit of one pass
// for a looping clip.
engine::Routine AnimationPlayer::LegacyRoutine(engine::Ref<engine::Animation> animation_, std::string strAnimName_,
                                               DelegateOnComplete onComplete_) {
  PlayLegacy(animation_.get(), strAnimName_);
  while (animation_ && animation_->isPlaying()) co_await engine::NextFrame{};
  Fire(onComplete_);
}

engine::RoutineHandle AnimationPlayer::PlayParticleSystem(engine::ParticleSystem* ps_, DelegateOnComplete onComplete_) {
  // Activated before the routine starts, since a system that is not yet alive would end the wait
  // at once.
  if (ps_ != nullptr) ps_->gameObject()->SetActive(true);
  return VellmoraSDK::Instance()->StartRoutine(
      ParticleRoutine(engine::Ref<engine::ParticleSystem>(ps_), std::move(onComplete_)));
}

engine::Routine AnimationPlayer::ParticleRoutine(engine::Ref<engine::ParticleSystem> ps_,
                                                 DelegateOnComplete onComplete_) {
  while (ps_ && ps_->IsAlive()) co_await engine::NextFrame{};
  Fire(onComplete_);
}

}  // namespace Vellmora
