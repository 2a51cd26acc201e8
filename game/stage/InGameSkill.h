#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/save/SkillManager.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Vellmora {

// One skill button of the HUD. It charges over the skill's fill time while
// the stage is played, glows and sounds when full, and then fires: by itself
// with the auto skill on, on a tap otherwise. A skill not yet open shows the
// stage that opens it; the first stage a skill opens in shows its unlock
// effect once, and for the thunder hands the start over to the tutorial.
class InGameSkill : public engine::Behaviour {
 public:
  static constexpr const char* ANI_READY = "ready_skill";
  static constexpr const char* ANI_READY_NOTICE = "skill_ready_to_use";
  static constexpr float READY_SOUND_DELAY = 0.5f;

  // Set in the scene.
  SkillManager::E_Skill eSkill = SkillManager::E_Skill::NONE;
  engine::Ref<engine::Button> buttonSkill;
  engine::Ref<engine::Button> buttonQMark;
  engine::Ref<engine::Text> textDamage;
  // Fill 1: just used; 0: ready.
  engine::Ref<engine::Image> imageCoolTime;
  engine::Ref<engine::GameObject> goValue;
  engine::Ref<engine::GameObject> goLock;
  engine::Ref<engine::GameObject> goUnlockEffect;
  engine::Ref<engine::Text> textUnlockStage;
  engine::Ref<engine::Animator> aniReadyForFire;
  engine::Ref<engine::Animator> aniReadyForFireNotice;

  // Prepares the button for a new stage; true when it started the skill-unlock tutorial.
  bool SetData();
  // Fires a full gauge (the pause popup, when play resumes).
  void CheckSkillGauageFull();
  void ExecuteSkill();
  void ResetData();
  void ResetDataAndResetStopSkill();
  // The stop skill's end.
  void HideStopSkill();
  void PlaySoundEffect();
  void OnClickSkill();
  void OnClickQMark();
  void OnCloseExplainPopup();
  void OnPlayReadyForFireNotice();

  void Awake() override;
  void Update() override;

  bool isLocked() const { return _bLock; }
  float fill() const { return _nFill; }
  float fillSeconds() const { return _nFillSeconds; }
  float currentSeconds() const { return _nCurrentSeconds; }
  // Times this button fired since the last SetData.
  int32_t fireCount() const { return _nFireCount; }

 private:
  void SetFill(float nFill_);
  void OnFull();
  engine::Routine ReadySoundRoutine();

  float _nFillSeconds = 0.0f;
  float _nCurrentSeconds = 0.0f;
  float _nFill = 1.0f;
  bool _bLock = false;
  // Only a pause this button made is undone when its help closes.
  bool _bPausedByHelp = false;
  int32_t _nFireCount = 0;
  engine::RoutineHandle _readySound;
};

}  // namespace Vellmora
