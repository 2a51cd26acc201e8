/*
 * Keeps a board's equipment slot in step with the player's ability value. Filling and emptying
 * take the same path: read the value, call the delegate stored by Initialize, then let
 * SetSkillValueText compare old with new and refresh the texts. Initialize has to come before
 * items move in, because it empties the slot. SetEnable changes the slot's look and the held
 * item's parent when the board is shown or hidden.
 */
#include "game/merge/AbilitySlot.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/NumberFormatter.h"
#include "game/framework/Utility.h"
#include "game/merge/MergeObject.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/HighlightManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

void AbilitySlot::VellmoraAwake() {
  MergeTileBase::VellmoraAwake();
  if (buttonQMark) buttonQMark->onClick().AddListener([this] { OnClickQMark(); });
  if (goPlusMinus) goPlusMinus->SetActive(false);
}

void AbilitySlot::Initialize(E_Ability eAbility_, engine::Transform* transOriginalParent_,
                             DelegateFillSlot delegateFillSlot_, DelegateEmptySlot delegateEmptySlot_) {
  _eAbility = eAbility_;
  _transOriginalParent = transOriginalParent_;
  delegateFillSlot = std::move(delegateFillSlot_);
  delegateEmptySlot = std::move(delegateEmptySlot_);
  // Runs after the delegates are stored, so the empty delegate already fires once here.
  SetObjectToEmpty();
}

void AbilitySlot::SetAndLocateMergeObject(MergeObject* mergeObject_) {
  MergeTileBase::SetAndLocateMergeObject(mergeObject_);
  // A null item gets no coordinates and reports no fill.
  if (mergeObject_ == nullptr) return;
  mergeObject_->SetCoordinates(MergeObject::SLOT, MergeObject::SLOT);
  DispatchFillSlot(mergeObject_->level());
}

void AbilitySlot::SetObjectToEmpty() {
  // Read before the delegate runs; read afterwards, it would already contain the change and no
  // difference would show.
  const float prev = UserInfoManager::Instance().GetAbilityValue(_eAbility);
  MergeTileBase::SetObjectToEmpty();
  if (delegateEmptySlot) delegateEmptySlot(_eAbility);
  SetSkillValueText(prev);
  if (goDragHere) goDragHere->SetActive(true);
}

void AbilitySlot::DispatchFillSlot(int32_t nLevel_) {
  const float prev = UserInfoManager::Instance().GetAbilityValue(_eAbility);
  if (delegateFillSlot) delegateFillSlot(_eAbility, nLevel_);
  SetSkillValueText(prev);
  if (goDragHere) goDragHere->SetActive(false);
}

void AbilitySlot::SetEnable(bool b_) {
  if (group) group->set_alpha(b_ ? 1.0f : DISABLED_ALPHA);
  if (goNew) {
    bool showNew = false;
    // Only a disabled slot looks up the new-item marker; without merge data it stays off.
    if (!b_) {
      MergeData* merge = UserInfoManager::Instance().mergeData();
      MergeAbilityData* kind = merge != nullptr ? merge->GetrMergeAbilityData(_eAbility) : nullptr;
      showNew = kind != nullptr && kind->IsExistNew();
    }
    goNew->SetActive(showNew);
  }
  if (MergeObject* held = GetMergeObject()) {
    held->SetEnableCollider(b_);
    // While its board is hidden the item stays visible with the slot.
    engine::Transform* parent = b_ ? _transOriginalParent.get() : cachedTransform();
    if (parent != nullptr) held->cachedTransform()->SetParent(parent, true);
  }
  // Either switch removes a change label at once, without waiting for HidePlusMinus.
  if (goPlusMinus) goPlusMinus->SetActive(false);
}

void AbilitySlot::OnClickQMark() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  // POWER, and any kind without a case below, gets this text.
  int32_t id = StringId::HELP_POWER;
  switch (_eAbility) {
    case E_Ability::SPEED:
      id = StringId::HELP_SPEED;
      break;
    case E_Ability::RATE_OF_FIRE:
      id = StringId::HELP_RATE_OF_FIRE;
      break;
    case E_Ability::HP:
      id = StringId::HELP_HP;
      break;
    default:
      break;
  }
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) return;
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row = tables != nullptr ? tables->GetstringtableRow(id) : nullptr;
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return;
  // Over a lesson's cover while it is open; put back when its button closes it.
  engine::Ref<engine::GameObject> lifted = popup->gameObject();
  // A missing table or row gives an empty text, and the popup still opens. The callback holds its
  // own copy of the reference.
  popup->SetType(row != nullptr ? row->GetLocalString() : std::string(), [lifted] {
    if (HighlightManager* highlight = HighlightManager::singletonInstance())
      highlight->Unregist(lifted.get());
  });
  if (HighlightManager* highlight = HighlightManager::singletonInstance()) highlight->Regist(lifted.get());
}

void AbilitySlot::SetSkillValueText(float nPrevValue_) {
  const UserInfoManager& user = UserInfoManager::Instance();
  const float now = user.GetAbilityValue(_eAbility);
  _fLastChange = 0.0f;
  // An unchanged value shows no label and leaves lastChange at 0. From 10 to 12.5 it is 2.5 with
  // the plus text; from 12.5 to 10 it is -2.5 with the minus text.
  if (now != nPrevValue_) {
    _fLastChange = now - nPrevValue_;
    const bool grew = now > nPrevValue_;
    if (textPlus) {
      textPlus->gameObject()->SetActive(grew);
      if (grew) textPlus->set_text("+" + NumberFormatter::ToHundredthsString(now - nPrevValue_));
    }
    if (textMinus) {
      textMinus->gameObject()->SetActive(!grew);
      if (!grew) textMinus->set_text("-" + NumberFormatter::ToHundredthsString(nPrevValue_ - now));
    }
    if (goPlusMinus && gameObject()->activeInHierarchy()) {
      goPlusMinus->SetActive(true);
      // The old timer must go first: with changes 0.5 s apart it would hide the second label after
      // 0.3 s instead of 0.8 s.
      StopRoutine(_plusMinus);
      _plusMinus = StartRoutine(HidePlusMinus());
    }
  }
  // Set even when nothing changed, so Initialize fills it in too.
  if (textAbilityValue) textAbilityValue->set_text(user.GetAbilityValueString(_eAbility));
}

engine::Routine AbilitySlot::HidePlusMinus() {
  co_await engine::WaitForSeconds{PLUS_MINUS_SECONDS};
  if (goPlusMinus) goPlusMinus->SetActive(false);
}

}  // namespace Vellmora
