/*
 * Effect requests share one path: Take pops the kind's free list, falls back to Make when nothing
 * hidden is left, then shows and places the effect, and the request method starts it. A pool and
 * its free list belong together, because the list holds indices into that pool. Damage numbers
 * take one more step: they are given the shared list that Update advances, and Term detaches them
 * from it. The larger hits also go through ShakeScreen, which runs whether or not an effect could
 * be obtained.
 */
#include "game/stage/EffectManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/framework/Debug.h"
#include "game/stage/EffectBallHit.h"
#include "game/stage/EffectBossDie.h"
#include "game/stage/EffectBrickCrashWall.h"
#include "game/stage/EffectBrickDamage.h"
#include "game/stage/EffectExplodeBrick.h"
#include "game/stage/EffectFlyGoods.h"
#include "game/stage/EffectMergeObject.h"
#include "game/stage/EffectMergeSuccess.h"
#include "game/stage/EffectPlayerDamage.h"
#include "game/stage/EffectSkillStop.h"
#include "game/stage/EffectSkillThunder.h"
#include "game/stage/ShakeManager.h"

namespace Vellmora {

namespace {

// How the big moments shake the board: shakes, units, seconds between shakes.
constexpr int32_t CRASH_SHAKES = 8;
constexpr float CRASH_SHAKE_RANGE = 11.0f;
constexpr int32_t BOSS_DIE_SHAKES = 18;
constexpr float BOSS_DIE_SHAKE_RANGE = 20.0f;
constexpr int32_t THUNDER_SHAKES = 5;
constexpr float THUNDER_SHAKE_RANGE = 6.0f;
// With this wait between shakes, 18 shakes last about 0.45 seconds and 5 about 0.125.
constexpr float SHAKE_WAIT_SECONDS = 0.025f;

}  // namespace

void EffectManager::VellmoraAwake() {
  SingletonForSceneObject<EffectManager>::VellmoraAwake();
  // The busy kinds are made now so that a stage usually makes none while it plays.
  Prefill(_listMergeObject, _freeMergeObject, templateMergeObject, 32, 10);
  Prefill(_listBallHit, _freeBallHit, templateBallHit, 32, 32);
  Prefill(_listExplodeBrick, _freeExplodeBrick, templateExplodeBrick, 32, 32);
  // Room without effects: the first request makes one through Take. The fly-goods pool is not
  // prefilled at all and starts the same way.
  Prefill(_listPlayerDamage, _freePlayerDamage, templatePlayerDamage, 2, 0);
  Prefill(_listBrickCrashWall, _freeBrickCrashWall, templateBrickCrashWall, 2, 0);
  Prefill(_listBossDie, _freeBossDie, templateBossDie, 1, 0);
  Prefill(_listBrickDamage, _freeBrickDamage, templateBrickDamage, 32, 32);
  Prefill(_listSkillThunder, _freeSkillThunder, templateSkillThunder, 16, 4);
  Prefill(_listSkillStop, _freeSkillStop, templateSkillStop, 1, 1);
  Prefill(_listMergeSuccess, _freeMergeSuccess, templateMergeSuccess, 2, 1);
}

// nRoom_ only reserves memory, while nMade_ is how many effects are really created. A pool may
// outgrow its room, as Make then lets the vector reallocate.
template <typename T>
void EffectManager::Prefill(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_,
                            const engine::Template& template_, std::size_t nRoom_, int32_t nMade_) {
  pool_.reserve(nRoom_);
  free_.Reserve(nRoom_);
  for (int32_t i = 0; i < nMade_; ++i) Make(pool_, free_, template_);
}

// Adds one hidden effect at the end of the pool and returns it. When the template's object lacks
// the component T, the object is destroyed, the pool stays as it was and null comes back, which
// Take passes on to its caller.
template <typename T>
T* EffectManager::Make(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_,
                       const engine::Template& template_) {
  engine::Transform* parent = cachedTransform();
  engine::GameObject* go = nullptr;
  if (template_) {
    go = engine::Instantiate(template_, parent, true);
  } else {
    // Without a template a bare object gets the component, so the caller can still run its play
    // and any end callback.
    go = engine::GameObject::Create("Effect", parent);
    go->AddComponent<T>();
  }
  T* effect = go->GetComponent<T>();
  if (effect == nullptr) {
    Debug::LogError("EffectManager: an effect template lacks its effect component");
    engine::Destroy(go);
    return nullptr;
  }
  go->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
  effect->Hide();
  // The place is the pool's size before the effect is appended: with 10 effects pooled the new one
  // gets 10, the index it lands on. Pools are never compacted here, so that number stays right.
  // The effect is also given the free list's address, so the list must stay where it is while
  // effects can use it.
  effect->JoinPool(this, &free_, static_cast<int32_t>(pool_.size()));
  pool_.emplace_back(effect);
  // Every effect of the pool may be listed free at once: room for all of them
  // now, so that hiding one never grows the list in play.
  free_.Reserve(pool_.capacity());
  return effect;
}

template <typename T>
T* EffectManager::Take(std::vector<engine::Ref<T>>& pool_, EffectFreeList& free_,
                       const engine::Template& template_, engine::Vector3 vecOccur_) {
  // The first hidden effect of the pool: the smallest listed place that is still hidden.
  T* effect = nullptr;
  int32_t index = 0;
  // Each round drops one entry for good. If 3 is listed but its effect is showing again, 3 is
  // discarded and the next smallest is tried; an empty list ends the loop with effect still null.
  while (effect == nullptr && free_.Pop(index)) {
    T* pooled = pool_[static_cast<std::size_t>(index)].get();
    // A destroyed effect leaves an empty Ref at its place, which keeps the indices after it valid.
    if (pooled == nullptr) continue;
    // Pop has already removed the entry, so the effect is told even when it turns out to be
    // showing and is not taken.
    pooled->LeaveFreeList();
    if (!pooled->IsShowInHierachy()) effect = pooled;
  }
  if (effect == nullptr) effect = Make(pool_, free_, template_);
  if (effect == nullptr) return nullptr;
  effect->Show();
  // The position must be set before the caller starts the effect: the flying kinds read their
  // path's start from it.
  effect->SetPosition(vecOccur_);
  return effect;
}

void EffectManager::BallHit(engine::Vector3 vecOccur_) {
  if (EffectBallHit* e = Take(_listBallHit, _freeBallHit, templateBallHit, vecOccur_)) e->Play();
}

void EffectManager::Update() {
  // Both deltas are passed because each number chooses scaled or unscaled time for itself.
  _damageNumbers.Advance(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void EffectManager::Term() {
  // The numbers hold a plain pointer to _damageNumbers, a member of this manager. Clearing it here
  // keeps an effect that outlives the manager from reaching a dead list.
  for (const auto& ref : _listBrickDamage) {
    if (EffectBrickDamage* e = ref.get()) {
      _damageNumbers.Remove(*e);
      e->set_numbers(nullptr);
    }
  }
}

void EffectManager::BrickDamage(engine::Vector3 vecOccur_, int32_t nMinus_) {
  EffectBrickDamage* e = Take(_listBrickDamage, _freeBrickDamage, templateBrickDamage, vecOccur_);
  if (e == nullptr) return;
  // Room for every number of the pool at once, made only when the pool grows.
  _damageNumbers.Reserve(_listBrickDamage.capacity());
  // Set on every request and before Play, so that a newly made number has its list as well.
  e->set_numbers(&_damageNumbers);
  e->Play(nMinus_);
}

void EffectManager::MergeObject(engine::Vector3 vecOccur_, E_Ability eAbility_, int32_t nLevel_) {
  if (EffectMergeObject* e = Take(_listMergeObject, _freeMergeObject, templateMergeObject, vecOccur_))
    e->Play(eAbility_, nLevel_);
}

void EffectManager::ExplodeBrick(engine::Vector3 vecOccur_, engine::Color color_) {
  if (EffectExplodeBrick* e = Take(_listExplodeBrick, _freeExplodeBrick, templateExplodeBrick, vecOccur_))
    e->Play(color_);
}

void EffectManager::BossDie(engine::Vector3 vecOccur_, engine::Color color_) {
  if (EffectBossDie* e = Take(_listBossDie, _freeBossDie, templateBossDie, vecOccur_)) e->Play(color_);
  ShakeScreen(BOSS_DIE_SHAKES, BOSS_DIE_SHAKE_RANGE);
}

void EffectManager::PlayerDamage(engine::Vector3 vecOccur_) {
  // Counted per call, even when no effect could be made.
  ++_nPlayerDamageCount;
  if (EffectPlayerDamage* e = Take(_listPlayerDamage, _freePlayerDamage, templatePlayerDamage, vecOccur_))
    e->Play();
  ShakeScreen(CRASH_SHAKES, CRASH_SHAKE_RANGE);
}

void EffectManager::BrickCrashWall(engine::Vector3 vecOccur_) {
  if (EffectBrickCrashWall* e =
          Take(_listBrickCrashWall, _freeBrickCrashWall, templateBrickCrashWall, vecOccur_))
    e->Play();
  ShakeScreen(CRASH_SHAKES, CRASH_SHAKE_RANGE);
}

void EffectManager::SkillThunder(engine::Vector3 vecOccur_) {
  if (EffectSkillThunder* e = Take(_listSkillThunder, _freeSkillThunder, templateSkillThunder, vecOccur_))
    e->Play();
  ShakeScreen(THUNDER_SHAKES, THUNDER_SHAKE_RANGE);
}

void EffectManager::MergeSuccess(engine::Vector3 vecOccur_) {
  if (EffectMergeSuccess* e = Take(_listMergeSuccess, _freeMergeSuccess, templateMergeSuccess, vecOccur_))
    e->Play();
  SoundManager::Instance()->sfx()->Play(E_SFX::merge_result);
}

void EffectManager::SkillStop(engine::Vector3 vecOccur_, float nSeconds_,
                              std::function<void()> onTimeToHide_) {
  if (EffectSkillStop* e = Take(_listSkillStop, _freeSkillStop, templateSkillStop, vecOccur_)) {
    // When no effect is available, onTimeToHide_ is dropped without being called.
    e->SetData(nSeconds_, std::move(onTimeToHide_));
  }
}

void EffectManager::PauseSkillStop(bool b_) {
  _bSkillStopPaused = b_;
  for (const auto& stop : _listSkillStop) {
    // Hidden ones are skipped: resuming an effect that was never paused would move it to an old
    // saved position.
    if (stop && stop->IsShowInHierachy()) stop->Pause(b_);
  }
}

void EffectManager::HideSkillStop() {
  // Hidden without the callback; the stop flag is cleared at the next set-up of the skill buttons.
  for (const auto& stop : _listSkillStop) {
    if (stop) stop->Hide();
  }
}

void EffectManager::FlyGoods(engine::Vector3 vecOccur_) {
  if (EffectFlyGoods* e = Take(_listFlyGoods, _freeFlyGoods, templateFlyGoods, vecOccur_))
    e->SetData(vecOccur_);
}

void EffectManager::ShakeScreen(int32_t nCount_, float nRange_) {
  engine::Transform* target = transShake.get();
  // Without a set target the main camera shakes; with neither, the request is ignored.
  if (target == nullptr) {
    engine::Camera* camera = engine::Camera::main();
    target = camera != nullptr ? camera->transform() : nullptr;
  }
  if (target == nullptr) return;
  ShakeManager* shake = ShakeManager::Instance();
  if (shake->isShaking()) {
    // The larger count wins and the running shake's range stays. A count of 3 asked for 8 becomes
    // 8, while 18 asked for 5 stays 18.
    shake->_nShakeCount = std::max(shake->_nShakeCount, nCount_);
    return;
  }
  // The target is registered before the shake starts, and only when none is running, so a running
  // shake never changes its target.
  shake->Regist(target);
  shake->Shake(nCount_, nRange_, SHAKE_WAIT_SECONDS, nullptr);
}

}  // namespace Vellmora
