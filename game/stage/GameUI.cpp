#include "game/stage/GameUI.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/framework/NumberFormatter.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/StageProgessBar.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

bool GameUI::Reset() {
  if (inGameTreasureBox) inGameTreasureBox->Initialize();
  if (stageProgessBar) stageProgessBar->Initialize();
  SetHP();
  bool tutorial = false;
  // Every button is set up, even after one has handed over to the tutorial.
  for (const auto& skill : arrInGameSkill) {
    if (skill && skill->SetData()) tutorial = true;
  }
  return tutorial;
}

void GameUI::SetHP() {
  _nHP = static_cast<float>(UserInfoManager::Instance().hpLevel());
  _nOriginalHP = _nHP;
  SetBar({1.0f, 1.0f, 1.0f});
  SetTextHP(_nHP);
}

bool GameUI::DecreaseHP() {
  _nHP -= 1.0f;
  if (_nHP <= 0.0f) {
    EmptyHP();
    return true;
  }
  PlayDamageAni();
  if (engine::Transform* bar = transHP.get()) {
    engine::Tween::KillAll(bar);
    engine::Tween::ScaleX(bar, _nHP / _nOriginalHP, HP_BAR_SECONDS);
  }
  SetTextHP(_nHP);
  return false;
}

void GameUI::EmptyHP() {
  _nHP = 0.0f;
  SetBar({0.0f, 0.0f, 0.0f});
  if (textHP) textHP->set_text("0");
  PlayDamageAni();
}

void GameUI::CheckSkillGauageFull() {
  for (const auto& skill : arrInGameSkill) {
    if (skill) skill->CheckSkillGauageFull();
  }
}

void GameUI::SetTextHP(float nHP_) {
  if (textHP) textHP->set_text(NumberFormatter::ToShortestString(nHP_));
}

void GameUI::PlayDamageAni() { EffectManager::Instance()->PlayerDamage({0.0f, -400.0f, 0.0f}); }

void GameUI::OnClickPause() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  // Outside play (the field moving back after a continue, the wait before the
  // clear popups) there is nothing to pause and no pause popup to show.
  if (!Game::Instance()->Pause()) return;
  PopupManager::Instance()->Show(E_Resource::PopupGamePause);
}

void GameUI::Awake() {
  if (buttonPause) {
    buttonPause->onClick().AddListener([self = engine::Ref<GameUI>(this)] {
      if (self) self->OnClickPause();
    });
  }
}

void GameUI::OnEnable() {
  // No pausing in the first stage.
  if (buttonPause) buttonPause->gameObject()->SetActive(UserInfoManager::Instance().playStage() > 1);
}

void GameUI::SetBar(engine::Vector3 scale) {
  engine::Transform* bar = transHP.get();
  if (bar == nullptr) return;
  // A shrink still running would overwrite the new size.
  engine::Tween::KillAll(bar);
  bar->set_localScale(scale);
}

}  // namespace Vellmora
