#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/framework/TransformBehaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Vellmora {

class EffectFreeList;

// A pooled effect of the EffectManager. It is hidden as soon as it is made and
// becomes free again by hiding itself when its play ends. The waits below are
// checked every frame by TickWait rather than in routines, so that an effect
// costs no allocation per play; EffectWaiting ticks them in its Update. An
// effect whose play is driven from outside derives from this class directly
// and so costs no Update call per frame.
class EffectBase : public TransformBehaviour {
 public:
  void VellmoraAwake() override;
  void OnDisable() override;
  // Checks the wait started by the calls below; once a frame.
  void TickWait();

  // Effects live in the plane of the board: world (x, y, 0).
  void SetPosition(engine::Vector3 vecPosition_);

  // Its pool's list of hidden effects, kept by owner_: each time the effect
  // is hidden it lists its place there, once until it is taken from the list.
  void JoinPool(engine::Component* owner_, EffectFreeList* freeList_, int32_t nIndex_);
  void LeaveFreeList() { _bListedFree = false; }

 protected:
  // Shows the particle system's object, plays it, and hides the effect once it
  // (children included) has nothing left alive.
  void PlayParticleAndHide(engine::ParticleSystem* ps_);
  // Plays the animator's state from its start and hides the effect after one pass.
  void PlayAnimationAndHide(engine::Animator* ani_, const char* state_);
  void HideAfter(float nSeconds_);
  // What the end of the wait does; hiding by default.
  virtual void OnPlayEnded() { Hide(); }

 private:
  enum class Wait : uint8_t { None, Particle, Animation, Seconds };

  void EndWait();

  Wait _eWait = Wait::None;
  engine::Ref<engine::ParticleSystem> _psWatched;
  engine::Ref<engine::Animator> _aniWatched;
  bool _bSkipFrame = false;
  float _nSecondsLeft = 0.0f;
  engine::Ref<engine::Component> _owner;
  EffectFreeList* _pFreeList = nullptr;
  int32_t _nPoolIndex = -1;
  bool _bListedFree = false;
};

}  // namespace Vellmora
