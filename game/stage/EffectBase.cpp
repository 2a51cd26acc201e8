/*
 * Lets a pooled effect play once, hide itself and report itself free. Each play call sets one
 * wait, TickWait checks it, and EndWait passes on to OnPlayEnded, which hides the effect by
 * default; being disabled then puts its index on the pool's free list.
 */
#include "game/stage/EffectBase.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/stage/EffectFreeList.h"

namespace Vellmora {

void EffectBase::VellmoraAwake() {
  TransformBehaviour::VellmoraAwake();
  Hide();
}

void EffectBase::SetPosition(engine::Vector3 vecPosition_) {
  cachedTransform()->set_position({vecPosition_.x, vecPosition_.y, 0.0f});
}

void EffectBase::PlayParticleAndHide(engine::ParticleSystem* ps_) {
  if (ps_ == nullptr) {
    Hide();
    return;
  }
  ps_->gameObject()->SetActive(true);
  ps_->Play();
  _psWatched = ps_;
  _eWait = Wait::Particle;
}

void EffectBase::PlayAnimationAndHide(engine::Animator* ani_, const char* state_) {
  if (ani_ == nullptr || !ani_->gameObject()->activeInHierarchy()) {
    // Nothing can play: the wait ends at once.
    OnPlayEnded();
    return;
  }
  ani_->set_enabled(true);
  ani_->Play(state_, -1, 0.0f);
  _aniWatched = ani_;
  _bSkipFrame = true;
  _eWait = Wait::Animation;
}

void EffectBase::HideAfter(float nSeconds_) {
  _nSecondsLeft = nSeconds_;
  _eWait = Wait::Seconds;
}

void EffectBase::TickWait() {
  switch (_eWait) {
    case Wait::None:
      return;
    case Wait::Particle: {
      engine::ParticleSystem* ps = _psWatched.get();
      if (ps == nullptr || !ps->IsAlive()) EndWait();
      return;
    }
    case Wait::Animation: {
      if (_bSkipFrame) {
        _bSkipFrame = false;
        return;
      }
      engine::Animator* ani = _aniWatched.get();
      // Normalized time counts passes, so a value above 1 means the first pass is over.
      if (ani == nullptr || !ani->gameObject()->activeInHierarchy() || ani->currentNormalizedTime(0) > 1.0f) {
        EndWait();
      }
      return;
    }
    case Wait::Seconds:
      _nSecondsLeft -= engine::Time::deltaTime();
      if (_nSecondsLeft <= 0.0f) EndWait();
      return;
  }
}

void EffectBase::EndWait() {
  // Cleared before OnPlayEnded, so that an override can start a new wait without it being wiped
  // here.
  _eWait = Wait::None;
  _psWatched = nullptr;
  _aniWatched = nullptr;
  OnPlayEnded();
}

void EffectBase::JoinPool(engine::Component* owner_, EffectFreeList* freeList_, int32_t nIndex_) {
  _owner = owner_;
  _pFreeList = freeList_;
  _nPoolIndex = nIndex_;
  _bListedFree = false;
  // An effect hidden before it joined had no list to enter at that moment, so it is listed now.
  if (!IsShowInHierachy()) {
    _bListedFree = true;
    freeList_->Push(nIndex_);
  }
}

void EffectBase::OnDisable() {
  // A hidden effect waits for nothing; the next play starts afresh.
  _eWait = Wait::None;
  // The flag keeps an index from being listed twice before LeaveFreeList, and the owner is checked
  // because the list belongs to it and may be gone with it.
  if (_pFreeList != nullptr && !_bListedFree && _owner) {
    _bListedFree = true;
    _pFreeList->Push(_nPoolIndex);
  }
}

}  // namespace Vellmora
