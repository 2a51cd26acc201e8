#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Plays the stage's short effects. So far the calls of the state machine and
// the HUD, which have nothing to show yet; the pools and effects come with the
// stage play.
class EffectManager : public SingletonForSceneObject<EffectManager> {
 public:
  void PlayerDamage(engine::Vector3 /*vecOccur_*/) { ++_nPlayerDamageCount; }
  void PauseSkillStop(bool b_) { _bSkillStopPaused = b_; }
  void HideSkillStop() {}

  int32_t playerDamageCount() const { return _nPlayerDamageCount; }
  bool isSkillStopPaused() const { return _bSkillStopPaused; }

 private:
  int32_t _nPlayerDamageCount = 0;
  bool _bSkillStopPaused = false;
};

}  // namespace Vellmora
