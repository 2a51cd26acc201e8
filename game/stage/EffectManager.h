#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "game/framework/E_Ability.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/stage/EffectDamageNumbers.h"
#include "game/stage/EffectFreeList.h"

namespace engine {
class Transform;
}

namespace Vellmora {

class EffectBallHit;
class EffectBossDie;
class EffectBrickCrashWall;
class EffectBrickDamage;
class EffectExplodeBrick;
class EffectFlyGoods;
class EffectMergeObject;
class EffectMergeSuccess;
class EffectPlayerDamage;
class EffectSkillStop;
class EffectSkillThunder;

// Plays the stage's short effects and the merge board's merge burst. One pool
// per kind, the busy ones filled when the manager is created; a request takes
// the first hidden effect of its kind (or makes one: pools never run dry), and
// an effect goes back by hiding itself when its play ends. Every effect lies in
// the board's plane at (x, y, 0).
//
// The templates must be set before the component wakes (build the manager's
// object inactive, or inside a template); a kind without a template gets bare
// effects that show nothing.
class EffectManager : public SingletonForSceneObject<EffectManager> {
 public:
  engine::Template templateMergeObject;
  engine::Template templateBallHit;
  engine::Template templateExplodeBrick;
  engine::Template templatePlayerDamage;
  engine::Template templateBrickCrashWall;
  engine::Template templateBossDie;
  engine::Template templateBrickDamage;
  engine::Template templateSkillThunder;
  engine::Template templateSkillStop;
  engine::Template templateMergeSuccess;
  engine::Template templateFlyGoods;
  // What big hits shake; the main camera when unset.
  engine::Ref<engine::Transform> transShake;

  void VellmoraAwake() override;
  // Poses the damage numbers in play.
  void Update() override;
  // The numbers let go of the list, which goes with the manager.
  void Term() override;

  void BallHit(engine::Vector3 vecOccur_);
  void BrickDamage(engine::Vector3 vecOccur_, int32_t nMinus_);
  void MergeObject(engine::Vector3 vecOccur_, E_Ability eAbility_, int32_t nLevel_);
  void ExplodeBrick(engine::Vector3 vecOccur_, engine::Color color_);
  void BossDie(engine::Vector3 vecOccur_, engine::Color color_);
  void PlayerDamage(engine::Vector3 vecOccur_);
  void BrickCrashWall(engine::Vector3 vecOccur_);
  void SkillThunder(engine::Vector3 vecOccur_);
  void MergeSuccess(engine::Vector3 vecOccur_);
  void SkillStop(engine::Vector3 vecOccur_, float nSeconds_, std::function<void()> onTimeToHide_);
  void PauseSkillStop(bool b_);
  void HideSkillStop();
  // A jewel flying into the stage's treasure box.
  void FlyGoods(engine::Vector3 vecOccur_);

  // A short screen shake; a shake already running is only lengthened.
  void ShakeScreen(int32_t nCount_, float nRange_);

  int32_t playerDamageCount() const { return _nPlayerDamageCount; }
  bool isSkillStopPaused() const { return _bSkillStopPaused; }
  const EffectDamageNumbers& damageNumbers() const { return _damageNumbers; }

  const std::vector<engine::Ref<EffectMergeObject>>& listMergeObject() const { return _listMergeObject; }
  const std::vector<engine::Ref<EffectBallHit>>& listBallHit() const { return _listBallHit; }
  const std::vector<engine::Ref<EffectExplodeBrick>>& listExplodeBrick() const { return _listExplodeBrick; }
  const std::vector<engine::Ref<EffectPlayerDamage>>& listPlayerDamage() const { return _listPlayerDamage; }
  const std::vector<engine::Ref<EffectBrickCrashWall>>& listBrickCrashWall() const {
    return _listBrickCrashWall;
  }
  const std::vector<engine::Ref<EffectBossDie>>& listBossDie() const { return _listBossDie; }
  const std::vector<engine::Ref<EffectBrickDamage>>& listBrickDamage() const { return _listBrickDamage; }
  const std::vector<engine::Ref<EffectSkillThunder>>& listSkillThunder() const { return _listSkillThunder; }
  const std::vector<engine::Ref<EffectSkillStop>>& listSkillStop() const { return _listSkillStop; }
  const std::vector<engine::Ref<EffectMergeSuccess>>& listMergeSuccess() const { return _listMergeSuccess; }
  const std::vector<engine::Ref<EffectFlyGoods>>& listFlyGoods() const { return _listFlyGoods; }

 private:
  template <typename T>
  T* Make(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_, const engine::Template& template_);
  template <typename T>
  T* Take(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_, const engine::Template& template_,
          engine::Vector3 vecOccur_);
  template <typename T>
  void Prefill(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_, const engine::Template& template_,
               std::size_t nRoom_, int32_t nMade_);

  std::vector<engine::Ref<EffectMergeObject>> _listMergeObject;
  std::vector<engine::Ref<EffectBallHit>> _listBallHit;
  std::vector<engine::Ref<EffectExplodeBrick>> _listExplodeBrick;
  std::vector<engine::Ref<EffectPlayerDamage>> _listPlayerDamage;
  std::vector<engine::Ref<EffectBrickCrashWall>> _listBrickCrashWall;
  std::vector<engine::Ref<EffectBossDie>> _listBossDie;
  std::vector<engine::Ref<EffectBrickDamage>> _listBrickDamage;
  std::vector<engine::Ref<EffectSkillThunder>> _listSkillThunder;
  std::vector<engine::Ref<EffectSkillStop>> _listSkillStop;
  std::vector<engine::Ref<EffectMergeSuccess>> _listMergeSuccess;
  std::vector<engine::Ref<EffectFlyGoods>> _listFlyGoods;

  // The hidden effects of each pool, by place.
  EffectFreeList _freeMergeObject;
  EffectFreeList _freeBallHit;
  EffectFreeList _freeExplodeBrick;
  EffectFreeList _freePlayerDamage;
  EffectFreeList _freeBrickCrashWall;
  EffectFreeList _freeBossDie;
  EffectFreeList _freeBrickDamage;
  EffectFreeList _freeSkillThunder;
  EffectFreeList _freeSkillStop;
  EffectFreeList _freeMergeSuccess;
  EffectFreeList _freeFlyGoods;

  EffectDamageNumbers _damageNumbers;

  int32_t _nPlayerDamageCount = 0;
  bool _bSkillStopPaused = false;
};

}  // namespace Vellmora
