#pragma once
#include <cstdint>

#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// The lessons of a new player. So far only what the stage's flow and the
// lobby need: the rotate-the-thrower lesson that holds back the first start,
// the skill unlock lessons that end in the ready popup, and the lobby's
// merge-click and skill-level-up lessons (due checks only). Overlays, button
// locks and the merge-screen lessons come with the tutorial work.
class TutorialManager : public TransformBehaviour {
 public:
  enum class E_Phase : int32_t {
    NONE = -1,
    PLAY_CLICK = 0,
    ROTATE_PLAYER = 1,
    MERGE_CLICK = 2,
    DRAG_MERGE = 3,
    AUTO_MERGE_EXPLAIN = 4,
    AUTO_MERGE_CLICK_POWER = 5,
    AUTO_MERGE_CLICK_SPEED = 6,
    AUTO_MERGE_CLICK_FIRERATE = 7,
    AUTO_MERGE_CLICK_HP = 8,
    DRAG_SLOT = 9,
    ANOTHER_SLOT_SPEED = 10,
    ANOTHER_SLOT_FIRERATE = 11,
    ANOTHER_SLOT_HP = 12,
    STAGE_CLEAR = 13,
    UNLOCK_SKILL = 14,
    AUTO_SKILL = 15,
    SKILL_LEVEL_UP = 16,
    AUTO_MERGE_COMPLETE = 17,
  };

  // Made on first use on a new object, hidden.
  static TutorialManager* Instance();
  static TutorialManager* singletonInstance();
  static bool isPlaying() { return _bPlaying; }
  E_Phase ePhase() const { return _ePhase; }

  // Shows the lesson if it is due and says whether it did.
  static bool Check(E_Phase ePhase_);
  void Show(E_Phase ePhase_);
  // The lesson's button: ends it and takes the game's next step.
  void OnClickButton(int32_t nIndex);

  void VellmoraOnDestroy() override { _bPlaying = false; }

 private:
  static inline engine::Ref<TutorialManager> s_instance;
  static inline bool _bPlaying = false;
  E_Phase _ePhase = E_Phase::NONE;
};

}  // namespace Vellmora
