#pragma once
#include <cstdint>
#include <string>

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
  // The number as the effect shows it: "-{0}".
  static std::string MinusText(int32_t nMinus_);

 private:
  // Shared, so that the next number out of the pool takes the next place.
  static inline int s_nJitter = 0;
};

}  // namespace Vellmora
