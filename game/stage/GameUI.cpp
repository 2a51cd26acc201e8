#include "game/stage/GameUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
  StopRoutine(_barRoutine);
  if (transHP) transHP->set_localScale({1.0f, 1.0f, 1.0f});
  SetTextHP(_nHP);
}

bool GameUI::DecreaseHP() {
  _nHP -= 1.0f;
  if (_nHP <= 0.0f) {
    EmptyHP();
    return true;
  }
  PlayDamageAni();
  float from = transHP ? transHP->localScale().x : 1.0f;
  StopRoutine(_barRoutine);
  _barRoutine = StartRoutine(AnimateBar(from, _nHP / _nOriginalHP));
  SetTextHP(_nHP);
  return false;
}

void GameUI::EmptyHP() {
  _nHP = 0.0f;
  StopRoutine(_barRoutine);
  if (transHP) transHP->set_localScale({0.0f, 0.0f, 0.0f});
  _strTextHP = "0";
  PlayDamageAni();
}

void GameUI::CheckSkillGauageFull() {
  for (const auto& skill : arrInGameSkill) {
    if (skill) skill->CheckSkillGauageFull();
  }
}

void GameUI::SetTextHP(float nHP_) { _strTextHP = NumberFormatter::ToShortestString(nHP_); }

void GameUI::PlayDamageAni() { EffectManager::Instance()->PlayerDamage({0.0f, -400.0f, 0.0f}); }

void GameUI::OnClickPause() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  Game::Instance()->Pause();
  PopupManager::Instance()->Show(E_Resource::PopupGamePause);
}

void GameUI::OnEnable() {
  // No pausing in the first stage.
  if (buttonPause) buttonPause->SetActive(UserInfoManager::Instance().playStage() > 1);
}

void GameUI::SetBarScale(float x) {
  if (!transHP) return;
  engine::Vector3 s = transHP->localScale();
  transHP->set_localScale({x, s.y, s.z});
}

engine::Routine GameUI::AnimateBar(float from, float to) {
  float elapsed = 0.0f;
  while (elapsed < HP_BAR_SECONDS) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    float k = std::min(elapsed / HP_BAR_SECONDS, 1.0f);
    float eased = 1.0f - (1.0f - k) * (1.0f - k);  // the game's default ease, out-quad
    SetBarScale(from + (to - from) * eased);
  }
}

}  // namespace Vellmora
