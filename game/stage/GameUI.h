#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vellmora {

class InGameSkill;
class InGameTreasureBox;
class StageProgessBar;

// The stage HUD as the state machine uses it: the thrower's hit points, the
// pause button and the reset of the HUD parts. Reached as Game::gameUI.
class GameUI : public engine::Behaviour {
 public:
  static constexpr float HP_BAR_SECONDS = 0.3f;

  // Set in the scene.
  engine::Ref<InGameTreasureBox> inGameTreasureBox;
  engine::Ref<StageProgessBar> stageProgessBar;
  std::vector<engine::Ref<InGameSkill>> arrInGameSkill;
  // The pause button's object; the button calls OnClickPause.
  engine::Ref<engine::GameObject> buttonPause;
  // The hit-point bar, scaled along x.
  engine::Ref<engine::Transform> transHP;

  // The text the hit-point label shows.
  const std::string& textHP() const { return _strTextHP; }
  float hp() const { return _nHP; }
  float originalHP() const { return _nOriginalHP; }

  // True when a skill button started the skill-unlock tutorial: no ready popup now.
  bool Reset();
  void SetHP();
  // One hit point less; true when none are left.
  bool DecreaseHP();
  void EmptyHP();
  void CheckSkillGauageFull();
  void SetTextHP(float nHP_);
  void PlayDamageAni();
  void OnClickPause();

  void OnEnable() override;

 private:
  void SetBarScale(float x);
  engine::Routine AnimateBar(float from, float to);

  float _nHP = 0.0f;
  float _nOriginalHP = 0.0f;
  std::string _strTextHP;
  engine::RoutineHandle _barRoutine;
};

}  // namespace Vellmora
