#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/stage/EffectBase.h"

namespace engine {
class Animator;
class TextMesh;
}  // namespace engine

namespace Vellmora {

// The floating damage number of a hit.
class EffectBrickDamage : public EffectBase {
 public:
  engine::Ref<engine::Animator> aniDamage;
  engine::Ref<engine::TextMesh> textMinus;
  engine::Ref<engine::TextMesh> textMinusShadow;

  static constexpr const char* ANI_DAMAGE = "brick_damage";

  void Play(int32_t nMinus_);
};

}  // namespace Vellmora
