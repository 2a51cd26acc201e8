#pragma once
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/E_Ability.h"
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// The thrower's ball as the four equipped levels make it. It is the one that
// writes the levels into the player's progress ("power_lv" and its siblings)
// and plays the level-up and level-down feedback.
class MergeResultBall : public TransformBehaviour {
 public:
  static constexpr float resultScale = 3.0f;
  static constexpr float resultSeconds = 0.5f;
  static constexpr float RESULT_EFFECT_SECONDS = 0.6f;

  // Set in the template.
  engine::Ref<engine::Image> imagePower;
  engine::Ref<engine::Image> imageSpeed;
  engine::Ref<engine::Image> imageRateOfFire;
  engine::Ref<engine::Text> textHP;
  engine::Ref<engine::GameObject> psBadResult;
  engine::Ref<engine::GameObject> psGoodResult;

  // Each time the merge screen is filled: the pictures follow the stored levels.
  void Initialize();
  void SetAbility(E_Ability eAbility_, int32_t nLevel_);
  void SetEmpty(E_Ability eAbility_);

  // Level changes are stored without feedback while set.
  bool isInit() const { return _bInit; }

 private:
  void SaveAbilityData(E_Ability eAbility_, int32_t nLevel_);
  engine::Transform* Visual(E_Ability eAbility_) const;
  void ShowEffect(engine::GameObject* effect_);
  engine::Routine ClearInit();
  engine::Routine HideEffects();

  bool _bInit = true;
  bool _bRecorded = false;
  std::array<engine::Vector3, 4> _arrOriginalScale{};
};

}  // namespace Vellmora
