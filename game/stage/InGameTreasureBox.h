#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/framework/DisplayBehaviour.h"
#include "game/framework/E_Ability.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace Vellmora {

// The HUD box that everything won in a stage flies into. It counts the
// arrivals and keeps, per ability and level, how many merge objects arrived;
// the clear popup turns those into merge objects after the stage.
class InGameTreasureBox : public DisplayBehaviour {
 public:
  static constexpr const char* ANI_BOX_OPEN_CLOSE = "box_open_close";

  // Set in the scene.
  engine::Ref<engine::Animator> aniTreasureBox;
  engine::Ref<engine::Text> textCount;
  // A short burst, restarted on each arrival.
  engine::Ref<engine::GameObject> goEffect;

  void VellmoraAwake() override;
  // Empty for a new stage.
  void Initialize();
  // One arrival (a flying jewel).
  void AddTreasureBox();
  // One arriving merge object.
  void AddTreasureBox(E_Ability eAbility_, int32_t nLevel_);
  // Level -> count of the merge objects of that ability that arrived.
  const std::map<int32_t, int32_t>& GetAcquireAbility(E_Ability eAbility_);
  // The target of every flight into the box.
  engine::Vector3 GetPosition();

  int32_t takeTreasure() const { return _nTakeTreasure; }

 private:
  void RestartEffect();

  int32_t _nTakeTreasure = 0;
  std::map<E_Ability, std::map<int32_t, int32_t>> _dicAbility;
};

}  // namespace Vellmora
