/*
 * Ties the skill rows and the shared currency bar to the popup's life: waking wires both close
 * buttons to one handler, showing attaches the bar and refills the rows, hiding detaches it.
 */
#include "game/lobby/PopupSkill.h"

#include <cstddef>

#include "game/audio/SoundManager.h"
#include "game/lobby/SkillPopupItem.h"
#include "game/lobby/TopGoodsUI.h"

namespace Vellmora {

void PopupSkill::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  for (engine::Button* b : {buttonX.get(), buttonClose.get()}) {
    if (b == nullptr) continue;
    b->onClick().AddListener([self = engine::Ref<PopupSkill>(this)] {
      if (self) self->OnClickClose();
    });
  }
}

void PopupSkill::Show() {
  AnimatorPopup::Show();
  TopGoodsUI::Instance()->Attach(this);
  // The row's position is its skill number, so the rows must stand in E_Skill order; an empty
  // entry is skipped without shifting the others.
  for (std::size_t i = 0; i < arrSkillPopupItem.size(); ++i) {
    if (SkillPopupItem* item = arrSkillPopupItem[i].get())
      item->SetData(static_cast<SkillManager::E_Skill>(i));
  }
}

void PopupSkill::Hide() {
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
  AnimatorPopup::Hide();
}

void PopupSkill::OnClickClose() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  Hide();
}

}  // namespace Vellmora
