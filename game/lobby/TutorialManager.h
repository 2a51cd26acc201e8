#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/E_Ability.h"
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// The eighteen lessons of a new player. Each lesson is one overlay over the
// whole screen: a dimmer with a hole over what the lesson talks about, a text,
// an arrow pointing at the hole and one button; pressing it ends the lesson
// and takes the game's next step (start the stage, open the merge screen,
// auto-merge a board, ...), often straight into the next lesson.
//
// Ownership: the overlay is one object made from CommonResource's template on
// first use and kept (hidden between lessons); the scene owns it. Steps that
// wait run on the framework's bootstrap component, so hiding the overlay does
// not stop them. Main thread only.
class StageItemInListItem;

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
  static constexpr int32_t PHASE_COUNT = 18;

  static constexpr float WAIT_SECONDS = 0.7f;
  static constexpr float IMMEDIATELY_SECONDS = 0.01f;

  // What a lesson points at, found on screen when it shows.
  enum class E_Target : int32_t {
    NONE,               // nothing: the whole screen dims
    STAGE_CELL,         // the lobby's button of the current stage
    THROWER,            // the thrower at the bottom of the stage
    MERGE_BUTTON,       // the lobby's merge button
    MERGE_PAIR,         // two equal pieces of the shown board
    AUTO_MERGE_BUTTON,  // the merge screen's automatic merge button
    TAB_SPEED,          // a board's tab on the merge screen
    TAB_FIRERATE,
    TAB_HP,
    SLOT,            // the shown board's ability slot
    CLEAR_ITEMS,     // the items won, on the clear popup
    THUNDER_BUTTON,  // the thunder skill's button in the stage
    SKILL_BUTTON,    // the lobby's skill button
    RESULT_BALL,     // the merge screen's ball with the equipped levels
  };
  // Where the lesson's button lies.
  enum class E_Press : int32_t {
    TARGET,    // over the target, so the player taps what is pointed at
    ANYWHERE,  // the whole screen
    MERGE,     // none: the lesson ends when two pieces merge (a button only when no pair is left)
  };
  struct Lesson {
    E_Phase ePhase;
    float nLockSeconds;   // the button is ignored this long after the lesson shows (0: one frame)
    const char* strPref;  // set to 1 when the lesson shows, or null
    E_Target eTarget;
    E_Press ePress;
  };
  // One row per phase, in phase order.
  static const std::array<Lesson, PHASE_COUNT>& Lessons();
  static const char* PhaseName(E_Phase ePhase_);

  // Made by the template, which fills these; the overlay owns them.
  std::array<engine::Ref<engine::GameObject>, PHASE_COUNT> arrPhase;
  std::array<engine::Ref<engine::Button>, PHASE_COUNT> arrButton;
  // The text panel of each lesson, placed beside the hole at show time.
  std::array<engine::Ref<engine::RectTransform>, PHASE_COUNT> arrBubble;
  // The dimmer around the hole: above, below, left and right of it.
  std::array<engine::Ref<engine::RectTransform>, 4> arrDim;
  // Points at the hole, bobbing toward it.
  engine::Ref<engine::RectTransform> rectArrow;
  // The drag lesson's texts: what to do, and what to do when no two pieces can merge.
  engine::Ref<engine::GameObject> goMergeText;
  engine::Ref<engine::GameObject> goNothingToMergeText;
  // The drag lessons' hand: goes from one piece to the other (or to the slot) again and again.
  engine::Ref<engine::Transform> transDragHand;

  // Made on first use from CommonResource's template (a bare hidden object
  // when there is none, as in the bare stage), hidden.
  static TutorialManager* Instance();
  static TutorialManager* singletonInstance();
  static bool isPlaying() { return _bPlaying; }
  E_Phase ePhase() const { return _ePhase; }
  bool preventClose() const { return _bPreventClose; }

  // Off: no lesson is ever due and the stage's skill unlock shows none; the
  // bare stage of the bot and the tools plays this way.
  static void set_lessonsOn(bool bOn_) { _bLessonsOn = bOn_; }
  static bool lessonsOn() { return _bLessonsOn; }

  // Shows the lesson if it is due and says whether it did.
  static bool Check(E_Phase ePhase_);
  void Show(E_Phase ePhase_);
  // The lesson's button: ends it and takes the game's next step. Ignored
  // while the lesson's lock runs.
  void OnClickButton(int32_t nIndex);
  void Hide(E_Phase ePhase_) { OnClickButton(static_cast<int32_t>(ePhase_)); }
  // Takes the lesson off the screen without its next step: for the developer
  // shortcuts that start a stage past the lobby's own buttons.
  void Cancel() { EndLesson(_ePhase); }
  // A merge object levelled up by merging: ends the drag lesson, lock or not,
  // since the merge it asked for has happened.
  static void OnMergeObjectLevelUp();

  // Where the lesson's hole is, in the overlay's units (centre origin); false
  // when the target is not on screen.
  bool FindTarget(E_Target eTarget_, engine::Rect& rect_) const;

  void VellmoraAwake() override;
  void Update() override;
  void VellmoraOnDestroy() override { _bPlaying = false; }

 private:
  void EndLesson(E_Phase ePhase_);
  void NextStep(E_Phase ePhase_);
  void AutoMergeStep(E_Ability eAbility_, E_Phase eNext_);
  void TabStep(int32_t nTab_, E_Phase eNext_);
  void Layout(const Lesson& lesson_);
  void PlaceDim(const engine::Rect* hole_);
  void Animate();
  bool ToOverlay(engine::GameObject& target_, engine::Rect& rect_) const;
  bool FindMergePair(engine::Rect& from_, engine::Rect& to_) const;
  // Runs on the bootstrap component, so it outlives the hidden overlay.
  static void RunPersistent(engine::Routine routine_);
  engine::Routine LockRoutine(float nSeconds_);
  static engine::Routine ShowLaterRoutine(float nSeconds_, E_Phase ePhase_);

  static inline engine::Ref<TutorialManager> s_instance;
  static inline bool _bPlaying = false;
  static inline bool _bLessonsOn = true;
  E_Phase _ePhase = E_Phase::NONE;
  bool _bPreventClose = false;
  engine::RoutineHandle _lockRoutine;
  // The arrow's and the hand's animation.
  float _nAnimTime = 0.0f;
  engine::Vector2 _vecArrowAt{};
  engine::Vector2 _vecArrowDir{0.0f, -1.0f};
  engine::Vector2 _vecHandFrom{};
  engine::Vector2 _vecHandTo{};
  bool _bHand = false;
  bool _bTargetFound = false;
  // Kept between look-ups, so following a target allocates nothing.
  mutable std::vector<StageItemInListItem*> _listCellScratch;
};

}  // namespace Vellmora
