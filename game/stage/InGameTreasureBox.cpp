/*
 * Counts what arrives in the box during a stage and tallies merge objects by ability and level.
 * Initialize empties both tallies for a new stage; after that each arrival plays the sound, the
 * box animation and the burst, and the ability overload runs that same path before adding its own
 * count.
 */
#include "game/stage/InGameTreasureBox.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/ui/AnimationPlayer.h"

namespace Vellmora {

namespace {
constexpr E_Ability kAbilities[] = {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP};
}

void InGameTreasureBox::VellmoraAwake() {
  DisplayBehaviour::VellmoraAwake();
  for (E_Ability a : kAbilities) _dicAbility[a];
  if (engine::GameObject* burst = goEffect.get()) burst->SetActive(false);
}

void InGameTreasureBox::Initialize() {
  _nTakeTreasure = 0;
  if (engine::Text* text = textCount.get()) text->set_text("0");
  // Only the inner maps are emptied, so a reference handed out by GetAcquireAbility stays valid
  // and simply reads empty.
  for (E_Ability a : kAbilities) _dicAbility[a].clear();
  if (engine::GameObject* burst = goEffect.get()) burst->SetActive(false);
}

void InGameTreasureBox::AddTreasureBox() {
  SoundManager::Instance()->sfx()->Play(E_SFX::ingame_treausure_get);
  if (engine::Animator* ani = aniTreasureBox.get()) AnimationPlayer::PlayMecanim(ani, ANI_BOX_OPEN_CLOSE);
  ++_nTakeTreasure;
  if (engine::Text* text = textCount.get()) text->set_text(std::to_string(_nTakeTreasure));
  RestartEffect();
}

void InGameTreasureBox::AddTreasureBox(E_Ability eAbility_, int32_t nLevel_) {
  AddTreasureBox();
  // A level not seen before starts at 0, so two arrivals of level 3 leave 3 -> 2.
  ++_dicAbility[eAbility_][nLevel_];
}

const std::map<int32_t, int32_t>& InGameTreasureBox::GetAcquireAbility(E_Ability eAbility_) {
  return _dicAbility[eAbility_];
}

engine::Vector3 InGameTreasureBox::GetPosition() { return transform()->position(); }

void InGameTreasureBox::RestartEffect() {
  engine::GameObject* burst = goEffect.get();
  if (burst == nullptr) return;
  // Switched off first, so that a burst still active from the previous arrival is switched on
  // afresh.
  burst->SetActive(false);
  burst->SetActive(true);
}

}  // namespace Vellmora
