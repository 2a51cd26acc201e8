/*
 * Shows the boss dungeon list inside an animated popup. Show rebuilds the list while it is
 * switched off, OnShow reveals it, and both close buttons lead to Hide.
 */
#include "game/lobby/PopupBossDungeon.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/lobby/BossDungeonScrollView.h"

namespace Vellmora {

void PopupBossDungeon::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickClose(); });
  if (buttonClose) buttonClose->onClick().AddListener([this] { OnClickClose(); });
}

void PopupBossDungeon::SetListActive(bool b_) {
  if (BossDungeonScrollView* list = scrollView.get()) list->gameObject()->SetActive(b_);
}

void PopupBossDungeon::Show() {
  AnimatorPopup::Show();
  SetListActive(false);
  if (BossDungeonScrollView* list = scrollView.get()) list->Reload();
}

void PopupBossDungeon::OnShow() {
  AnimatorPopup::OnShow();
  SetListActive(true);
}

void PopupBossDungeon::OnClickClose() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  Hide();
}

void PopupBossDungeon::Hide() {
  // The list goes off before the base class starts hiding, so it is already gone for the closing
  // animation.
  SetListActive(false);
  AnimatorPopup::Hide();
}

}  // namespace Vellmora
