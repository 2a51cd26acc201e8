#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/framework/SingletonForSceneObject.h"

namespace engine {
class Transform;
}

namespace Vellmora {

// Shakes the registered objects around the places they had when registered,
// all by one shared offset per step, then puts them back and forgets them.
// The steps run on the framework's routine host.
class ShakeManager : public SingletonForSceneObject<ShakeManager> {
 public:
  struct ShakeInfo {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 localPosition;
  };

  // Shakes still to do; set it to 0 to stop at the next step.
  int32_t _nShakeCount = 0;

  void Regist(engine::Transform* trans_);
  // nShakeWaitSeconds_ 0 shakes once per frame.
  void Shake(int32_t nShakeCount_, float nShakeRange_, float nShakeWaitSeconds_, std::function<void()> onComplete_);
  void Stop() { _nShakeCount = 0; }

  bool isShaking() const { return _bShaking; }
  const std::vector<ShakeInfo>& shakeInfos() const { return _listShakeInfo; }

 private:
  static engine::Routine ShakeSteps(float nShakeRange_, float nShakeWaitSeconds_, std::function<void()> onComplete_);
  void Offset(engine::Vector3 offset_);
  void Restore();

  std::vector<ShakeInfo> _listShakeInfo;
  bool _bShaking = false;
};

}  // namespace Vellmora
