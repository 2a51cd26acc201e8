/*
 * Jolts the registered transforms by a random offset per step, then restores them. Regist comes
 * before Shake, since it records the resting places; the routine then counts _nShakeCount down
 * and, once it is used up, restores, empties the list and calls back.
 */
#include "game/stage/ShakeManager.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/framework/VellmoraSDK.h"

namespace Vellmora {

void ShakeManager::Regist(engine::Transform* trans_) {
  if (trans_ == nullptr) return;
  _listShakeInfo.push_back({trans_, trans_->localPosition()});
}

void ShakeManager::Shake(int32_t nShakeCount_, float nShakeRange_, float nShakeWaitSeconds_,
                         std::function<void()> onComplete_) {
  _nShakeCount = nShakeCount_;
  _bShaking = true;
  VellmoraSDK::Instance()->StartRoutine(ShakeSteps(nShakeRange_, nShakeWaitSeconds_, std::move(onComplete_)));
}

// One routine walks every step, which is the chain of steps without a new
// routine per step.
engine::Routine ShakeManager::ShakeSteps(float nShakeRange_, float nShakeWaitSeconds_,
                                         std::function<void()> onComplete_) {
  for (;;) {
    if (nShakeWaitSeconds_ > 0.0f) {
      co_await engine::WaitForSeconds{nShakeWaitSeconds_};
    } else {
      co_await engine::NextFrame{};
    }
    // Looked up after each wait, because the routine runs on another object and can outlive this
    // one; the callback is then dropped.
    ShakeManager* self = singletonInstance();
    if (self == nullptr) co_return;
    // A count of 3 gives three offsets and restores on the fourth wake. Stop ends here too, so its
    // callback still runs.
    if (self->_nShakeCount <= 0) {
      // Restored first, so the callback may register objects and shake again.
      self->Restore();
      if (onComplete_) onComplete_();
      co_return;
    }
    const engine::Vector2 o = engine::Random::insideUnitCircle() * nShakeRange_;
    self->Offset({o.x, o.y, 0.0f});
    --self->_nShakeCount;
  }
}

void ShakeManager::Offset(engine::Vector3 offset_) {
  for (const ShakeInfo& info : _listShakeInfo) {
    // Added to the resting place, not the current one, so steps never add up.
    if (engine::Transform* t = info.transform.get()) t->set_localPosition(info.localPosition + offset_);
  }
}

void ShakeManager::Restore() {
  for (const ShakeInfo& info : _listShakeInfo) {
    if (engine::Transform* t = info.transform.get()) t->set_localPosition(info.localPosition);
  }
  _listShakeInfo.clear();
  _bShaking = false;
}

}  // namespace Vellmora
