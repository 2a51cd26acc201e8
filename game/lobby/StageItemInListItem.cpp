/*
 * Dresses one stage button by comparing its stage number with the player's current stage, and
 * starts that stage when pressed. SetData stores the number that OnClickStart passes to the lobby,
 * and it can be called again as progress changes.
 */
#include "game/lobby/StageItemInListItem.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/lobby/Lobby.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go_, bool b_) {
  if (go_) go_->SetActive(b_);
}
}  // namespace

void StageItemInListItem::VellmoraAwake() {
  if (buttonStart) buttonStart->onClick().AddListener([this] { OnClickStart(); });
}

// With 20 stages to an episode, 20 and 40 are gift stages and 21 is not.
bool StageItemInListItem::IsGiftStage(int32_t nStage_) {
  return nStage_ % GameConfig::EPISODE_PER_LEVEL == 0;
}

void StageItemInListItem::SetData(int32_t nStage) {
  _nStage = nStage;
  gameObject()->set_name("Stage" + std::to_string(nStage));
  if (textStage) textStage->set_text(std::to_string(nStage));
  // Switched back on at each call, since an earlier call may have hidden it for a current gift
  // stage.
  SetActive(goStage, true);
  const bool gift = IsGiftStage(nStage);
  for (const auto& go : arrGoGift) SetActive(go, gift);
  for (const auto& go : arrGoRect) SetActive(go, !gift);

  const int32_t current = UserInfoManager::Instance().currentStage();
  // The current stage itself is open, so it stays fully opaque and can be pressed.
  const bool locked = nStage > current;
  SetActive(goBackground, nStage != current);
  SetActive(goBackgroundCurrent, nStage == current);
  if (canvasGroup) canvasGroup->set_alpha(locked ? LOCKED_ALPHA : 1.0f);
  if (buttonStart) buttonStart->set_interactable(!locked);
  // The current gift stage shows the gift alone.
  if (nStage == current && gift) SetActive(goStage, false);
}

void StageItemInListItem::OnClickStart() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->StartStageMode(_nStage);
}

}  // namespace Vellmora
