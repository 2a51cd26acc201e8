#pragma once
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/stage/EffectWaiting.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Vellmora {

// A coin or jewel icon flying to where it is counted, with a trail on the way
// and a burst on arrival. The stage's variant flies a jewel into the treasure
// box (the dying boss's reward).
class EffectFlyGoods : public EffectWaiting {
 public:
  engine::Ref<engine::GameObject> goCoin;
  engine::Ref<engine::GameObject> goJewel;
  engine::Ref<engine::GameObject> goFlyEffect;
  engine::Ref<engine::ParticleSystem> psEffect;

  static constexpr float FLY_SECONDS = 1.1f;
  // The icon first dips this far below its start before it speeds off.
  static constexpr float DIP = 100.0f;

  // A jewel into the stage's treasure box, counted there on arrival.
  void SetData(engine::Vector3 vecOccur_);
  void FlyToTheTarget(engine::Vector3 vecOccur_, engine::Vector3 vecTarget_);
  void OnFlyGoods();

 protected:
  void ShowIcon(bool bCoin_);
  std::function<void()> _onComplete;

 private:
  std::array<engine::Vector3, 3> _vecPath{};
};

}  // namespace Vellmora
