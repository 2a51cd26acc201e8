#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class Text;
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
  engine::Ref<engine::Button> buttonPause;
  // The hit-point bar, scaled along x.
  engine::Ref<engine::Transform> transHP;
  engine::Ref<engine::Text> textHP;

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

  void Awake() override;
  void OnEnable() override;

 private:
  void SetBar(engine::Vector3 scale);

  float _nHP = 0.0f;
  float _nOriginalHP = 0.0f;
};

}  // namespace Vellmora
