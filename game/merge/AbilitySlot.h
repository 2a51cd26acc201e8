#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/E_Ability.h"
#include "game/merge/MergeTileBase.h"

namespace Vellmora {

// A board's equipment slot: the item in it gives the player's level of the
// kind (an empty slot means level 1). It shows the resulting ability value and
// a short "+n" / "-n" whenever the value changes.
class AbilitySlot : public MergeTileBase {
 public:
  using DelegateFillSlot = std::function<void(E_Ability, int32_t)>;
  using DelegateEmptySlot = std::function<void(E_Ability)>;

  static constexpr float PLUS_MINUS_SECONDS = 0.8f;
  static constexpr float DISABLED_ALPHA = 0.3f;

  // Set in the template.
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Text> textAbilityValue;
  engine::Ref<engine::GameObject> goPlusMinus;
  engine::Ref<engine::Text> textPlus;
  engine::Ref<engine::Text> textMinus;
  engine::Ref<engine::Button> buttonQMark;
  engine::Ref<engine::GameObject> goDragHere;
  engine::Ref<engine::GameObject> goNew;

  void VellmoraAwake() override;

  void Initialize(E_Ability eAbility_, engine::Transform* transOriginalParent_,
                  DelegateFillSlot delegateFillSlot_, DelegateEmptySlot delegateEmptySlot_);
  void SetAndLocateMergeObject(MergeObject* mergeObject_) override;
  void SetObjectToEmpty() override;
  // Also the report of a merge into the slot's item.
  void DispatchFillSlot(int32_t nLevel_);
  void SetEnable(bool b_);
  void OnClickQMark();

  E_Ability eAbility() const { return _eAbility; }
  // What the last change showed: +n, -n or nothing (0).
  float lastChange() const { return _fLastChange; }

 private:
  void SetSkillValueText(float nPrevValue_);
  engine::Routine HidePlusMinus();

  E_Ability _eAbility = E_Ability::NONE;
  engine::Ref<engine::Transform> _transOriginalParent;
  DelegateFillSlot delegateFillSlot;
  DelegateEmptySlot delegateEmptySlot;
  float _fLastChange = 0.0f;
  engine::RoutineHandle _plusMinus{};
};

}  // namespace Vellmora
