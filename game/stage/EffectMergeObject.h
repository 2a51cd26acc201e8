#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/framework/E_Ability.h"
#include "game/stage/EffectBase.h"

namespace Vellmora {

// A destroyed brick's merge object flying into the stage's treasure box, which
// counts it on arrival.
class EffectMergeObject : public EffectBase {
 public:
  static constexpr float FLY_SECONDS = 1.2f;

  void VellmoraAwake() override;
  void Play(E_Ability eAbility_, int32_t nLevel_);

  E_Ability ability() const { return _eAbility; }
  int32_t level() const { return _nLevel; }

 private:
  void OnArrive();

  std::array<engine::Vector3, 3> _vecPath{};
  E_Ability _eAbility = E_Ability::NONE;
  int32_t _nLevel = 0;
};

}  // namespace Vellmora
