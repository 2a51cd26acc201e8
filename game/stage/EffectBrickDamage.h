#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/stage/EffectBase.h"
#include "game/stage/EffectDamageNumbers.h"

namespace engine {
class Animator;
class TextMesh;
}  // namespace engine

namespace Vellmora {

class EffectWaitClock;

// The floating damage number of a hit. Its animator holds the clip; with the
// manager's list of numbers in play (set_numbers) the list poses it, else the
// animator plays it. It has no Update: thousands are in play at once.
class EffectBrickDamage : public EffectBase {
 public:
  engine::Ref<engine::Animator> aniDamage;
  engine::Ref<engine::TextMesh> textMinus;
  engine::Ref<engine::TextMesh> textMinusShadow;

  static constexpr const char* ANI_DAMAGE = "brick_damage";

  void Play(int32_t nMinus_);
  // The number as the effect shows it: "-{0}".
  static std::string MinusText(int32_t nMinus_);

  void set_numbers(EffectDamageNumbers* pNumbers_) { _pNumbers = pNumbers_; }
  bool isPosedByList() const { return _nNumberSlot >= 0; }

  void OnDisable() override;

 private:
  friend class EffectDamageNumbers;
  bool PlayInList();

  // Shared, so that the next number out of the pool takes the next place.
  static inline int s_nJitter = 0;
  EffectDamageNumbers* _pNumbers = nullptr;
  engine::Ref<EffectWaitClock> _clock;  // made the first time it plays without the list
  EffectDamageNumbers::Binding _binding;
  int32_t _nNumberSlot = -1;
};

}  // namespace Vellmora
