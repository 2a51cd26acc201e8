/*
 * Decides when a tutorial lesson is due, draws it as a dimmed overlay with a hole around its
 * target, and leads on to what follows it. Check() tests the stage and the saved flags and calls
 * Show(), which lays the lesson out from its row in kLessons and locks it for a moment. A press on
 * the lesson's button, or the merge it asked for, then runs EndLesson() and after it NextStep(),
 * which opens another lesson or hands control back to the lobby or the stage. While a lesson is
 * up, Update() looks for its target again until it has been found and had time to settle.
 * _bPlaying stays set across the waits between chained merge lessons, though the overlay itself is
 * hidden then.
 */
#include "game/lobby/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/StageItemInListItem.h"
#include "game/merge/PopupMerge.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/Player.h"
#include "game/ui/HighlightManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

using P = TutorialManager::E_Phase;
using T = TutorialManager::E_Target;
using B = TutorialManager::E_Press;

// Rows are looked up by the number of the phase, so they must stand in the order of E_Phase. Each
// holds the phase, the seconds it cannot be closed, the flag saved when it is shown (null saves
// nothing), what it points at and what ends it. DRAG_MERGE saves nothing itself: its flag is
// written only when ANOTHER_SLOT_SPEED shows, so a chain broken off before that is due again.
constexpr std::array<TutorialManager::Lesson, TutorialManager::PHASE_COUNT> kLessons{{
    {P::PLAY_CLICK, 0.0f, nullptr, T::STAGE_CELL, B::TARGET},
    {P::ROTATE_PLAYER, 0.3f, PrefsManager::TUTORIAL_ROTATE_PLAYER, T::THROWER, B::ANYWHERE},
    {P::MERGE_CLICK, 0.0f, nullptr, T::MERGE_BUTTON, B::TARGET},
    {P::DRAG_MERGE, 0.5f, nullptr, T::MERGE_PAIR, B::MERGE},
    {P::AUTO_MERGE_EXPLAIN, 1.0f, nullptr, T::AUTO_MERGE_BUTTON, B::ANYWHERE},
    {P::AUTO_MERGE_CLICK_POWER, 0.0f, nullptr, T::AUTO_MERGE_BUTTON, B::TARGET},
    {P::AUTO_MERGE_CLICK_SPEED, 0.0f, nullptr, T::AUTO_MERGE_BUTTON, B::TARGET},
    {P::AUTO_MERGE_CLICK_FIRERATE, 0.0f, nullptr, T::AUTO_MERGE_BUTTON, B::TARGET},
    {P::AUTO_MERGE_CLICK_HP, 0.0f, nullptr, T::AUTO_MERGE_BUTTON, B::TARGET},
    {P::DRAG_SLOT, 0.0f, nullptr, T::SLOT, B::ANYWHERE},
    {P::ANOTHER_SLOT_SPEED, 0.0f, PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, T::TAB_SPEED, B::TARGET},
    {P::ANOTHER_SLOT_FIRERATE, 0.0f, nullptr, T::TAB_FIRERATE, B::TARGET},
    {P::ANOTHER_SLOT_HP, 0.0f, nullptr, T::TAB_HP, B::TARGET},
    {P::STAGE_CLEAR, 1.0f, nullptr, T::CLEAR_ITEMS, B::ANYWHERE},
    {P::UNLOCK_SKILL, 1.0f, nullptr, T::THUNDER_BUTTON, B::ANYWHERE},
    {P::AUTO_SKILL, 1.0f, nullptr, T::THUNDER_BUTTON, B::ANYWHERE},
    {P::SKILL_LEVEL_UP, 0.0f, PrefsManager::SKILL_LEVELUP, T::SKILL_BUTTON, B::TARGET},
    {P::AUTO_MERGE_COMPLETE, 1.0f, nullptr, T::RESULT_BALL, B::ANYWHERE},
}};

// Same order as E_Phase too; these strings go out with the analytics event in Show(), so changing
// one changes what is reported.
constexpr std::array<const char*, TutorialManager::PHASE_COUNT> kPhaseNames{"PLAY_CLICK",
                                                                            "ROTATE_PLAYER",
                                                                            "MERGE_CLICK",
                                                                            "DRAG_MERGE",
                                                                            "AUTO_MERGE_EXPLAIN",
                                                                            "AUTO_MERGE_CLICK_POWER",
                                                                            "AUTO_MERGE_CLICK_SPEED",
                                                                            "AUTO_MERGE_CLICK_FIRERATE",
                                                                            "AUTO_MERGE_CLICK_HP",
                                                                            "DRAG_SLOT",
                                                                            "ANOTHER_SLOT_SPEED",
                                                                            "ANOTHER_SLOT_FIRERATE",
                                                                            "ANOTHER_SLOT_HP",
                                                                            "STAGE_CLEAR",
                                                                            "UNLOCK_SKILL",
                                                                            "AUTO_SKILL",
                                                                            "SKILL_LEVEL_UP",
                                                                            "AUTO_MERGE_COMPLETE"};

// The overlay's design screen: 720 x 1280 around the centre; taller screens get more room.
constexpr float HALF_W = 360.0f;
// Together with HALF_W this also sizes the full-screen button in Layout(): 8 x 360 by 4 x 640
// gives 2880 x 2560, well past the design screen.
constexpr float HALF_H = 640.0f;
// Room left around a target inside the hole.
constexpr float HOLE_MARGIN = 14.0f;
// A world object (the thrower) has no rectangle: a box this big around it.
constexpr float WORLD_TARGET_SIZE = 180.0f;
// From the edge of the hole, margin included, to the arrow's resting point.
constexpr float ARROW_GAP = 70.0f;
// The furthest the arrow swings back from its resting point, away from the hole.
constexpr float ARROW_BOB = 18.0f;
// Only half of it is used, on top of ARROW_GAP: the text's near edge ends up 70 + 75 = 145 from
// the hole, which leaves the arrow its room between them.
constexpr float BUBBLE_GAP = 150.0f;
// One full press, carry and lift of the hand; Animate() splits it by fractions, so a change here
// stretches all of its steps alike.
constexpr float HAND_CYCLE_SECONDS = 1.6f;
// A popup's entrance takes 0.5 s; its parts settle by then.
constexpr float FOLLOW_SECONDS = 0.7f;

// Guards every lookup by phase number; a phase outside the table, as between lessons, must not
// reach the arrays.
bool IsValid(int32_t nIndex_) { return nIndex_ >= 0 && nIndex_ < TutorialManager::PHASE_COUNT; }

// Null unless the merge screen is being shown at this moment, so callers can take a non-null
// result to mean that the player is looking at it.
PopupMerge* ShownMergeScreen() {
  PopupManager* host = PopupManager::singletonInstance();
  if (host == nullptr || !host->IsShow(E_Resource::PopupMerge)) return nullptr;
  return host->Get<PopupMerge>(E_Resource::PopupMerge);
}

// The smallest rectangle holding both, including whatever lies between them: a hole around two
// pieces also uncovers the tiles that separate them.
engine::Rect Union(const engine::Rect& a_, const engine::Rect& b_) {
  const float x0 = std::min(a_.xMin(), b_.xMin());
  const float y0 = std::min(a_.yMin(), b_.yMin());
  const float x1 = std::max(a_.xMax(), b_.xMax());
  const float y1 = std::max(a_.yMax(), b_.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

// Adds d_ on each of the four sides, so the centre stays put: 100 x 50 at (0, 0) grown by 14
// becomes 128 x 78 at (-14, -14).
engine::Rect Grow(const engine::Rect& r_, float d_) {
  return {r_.x - d_, r_.y - d_, r_.width + 2.0f * d_, r_.height + 2.0f * d_};
}

// Both anchors go to the parent's centre first, because size and position are read relative to
// them: with the anchors on one point, sizeDelta is the real size and positions count from the
// middle of the screen, as ToOverlay() gives them. A part not set in the scene is passed over.
void Place(engine::RectTransform* rect_, engine::Vector2 centre_, engine::Vector2 size_) {
  if (rect_ == nullptr) return;
  rect_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect_->set_sizeDelta(size_);
  rect_->set_anchoredPosition(centre_);
}

// Lets FindTarget() pass on an unset reference as "no target" instead of reaching through null.
engine::GameObject* ObjectOf(const engine::Component* c_) {
  return c_ != nullptr ? c_->gameObject() : nullptr;
}

}  // namespace

// Gives out the table itself, not a copy.
const std::array<TutorialManager::Lesson, TutorialManager::PHASE_COUNT>& TutorialManager::Lessons() {
  return kLessons;
}

// Any value outside the table gives "NONE", so the result is never null.
const char* TutorialManager::PhaseName(E_Phase ePhase_) {
  const auto i = static_cast<int32_t>(ePhase_);
  return IsValid(i) ? kPhaseNames[static_cast<std::size_t>(i)] : "NONE";
}

// Does not create anything and may return null; use Instance() where a lesson has to be shown.
TutorialManager* TutorialManager::singletonInstance() { return s_instance.get(); }

// Returns the overlay, building it on first use: from the template when the common resources hold
// one, otherwise as a bare object. It stays inactive until Show() switches it on.
TutorialManager* TutorialManager::Instance() {
  if (s_instance) return s_instance.get();
  engine::GameObject* go = nullptr;
  CommonResource* common = CommonResource::singletonInstance();
  // Under the highlight layer's canvas, so that an object lifted during a lesson
  // is drawn over the lesson's dimming.
  HighlightManager* highlight = HighlightManager::singletonInstance();
  engine::Transform* parent = highlight != nullptr ? highlight->transCanvas.get() : nullptr;
  if (common != nullptr && common->templateTutorialManager) {
    go = engine::Instantiate(common->templateTutorialManager, parent, false);
  }
  // The bare object has none of the parts set in the scene, which is one reason why the layout
  // code tests each part before using it.
  if (go == nullptr) go = engine::GameObject::Create("Tutorial");
  go->SetActive(false);
  TutorialManager* made = go->GetComponent<TutorialManager>();
  if (made == nullptr) made = go->AddComponent<TutorialManager>();
  s_instance = made;
  return made;
}

// Ties each lesson's button to its phase number. The listener holds a reference and tests it on
// each click rather than keeping a bare this.
void TutorialManager::VellmoraAwake() {
  TransformBehaviour::VellmoraAwake();
  for (int32_t i = 0; i < PHASE_COUNT; ++i) {
    engine::Button* button = arrButton[static_cast<std::size_t>(i)].get();
    if (button == nullptr) continue;
    button->onClick().AddListener([self = engine::Ref<TutorialManager>(this), i] {
      if (self) self->OnClickButton(i);
    });
  }
}

// --- when lessons are due ---

bool TutorialManager::Check(E_Phase ePhase_) {
  if (!_bLessonsOn) return false;
  const int32_t stage = UserInfoManager::Instance().currentStage();
  auto pref = [](const char* key_) { return PrefsManager::GetInt(key_, 0); };
  // Gives -1 when the skill's data is not there. Both callers test for > 0 first; otherwise
  // SKILL_LEVEL_UP would compare the stage with -1 + 1 = 0 and could match a stage of 0.
  auto thunderStage = [] {
    GameManager* gm = GameManager::singletonInstance();
    const SkillValue* thunder = gm != nullptr ? gm->GetSkillValue(SkillManager::E_Skill::THUNDER) : nullptr;
    return thunder != nullptr ? thunder->unlockStage : -1;
  };
  bool due = false;
  switch (ePhase_) {
    case E_Phase::PLAY_CLICK: {
      // It points at the lobby's stage button: not over a stage already started.
      const Lobby* lobby = Lobby::singletonInstance();
      due = stage <= 1 && lobby != nullptr && lobby->gameObject()->activeInHierarchy();
      break;
    }
    // Depends on the flag alone, not on the stage. Show() writes that flag, so the lesson comes up
    // once.
    case E_Phase::ROTATE_PLAYER:
      due = pref(PrefsManager::TUTORIAL_ROTATE_PLAYER) == 0;
      break;
    // Shares its flag with DRAG_MERGE: once the chain has reached ANOTHER_SLOT_SPEED, neither is
    // due again.
    case E_Phase::MERGE_CLICK:
      due = stage == 2 && pref(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT) == 0;
      break;
    case E_Phase::DRAG_MERGE:
      due = pref(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT) == 0;
      break;
    case E_Phase::STAGE_CLEAR:
      due = stage == 2;
      break;
    case E_Phase::UNLOCK_SKILL: {
      // Shown by the skill button itself; this only says whether it will be.
      const int32_t unlock = thunderStage();
      // Returns directly instead of setting due, which would make the line below the switch show
      // the lesson from here as well.
      return unlock > 0 && stage == unlock && pref(PrefsManager::UNLOCK_ANI_STAGE) != unlock;
    }
    case E_Phase::SKILL_LEVEL_UP: {
      const int32_t unlock = thunderStage();
      // One stage after the unlock: with an unlock at stage 5, UNLOCK_SKILL belongs to stage 5 and
      // this lesson to stage 6.
      due = unlock > 0 && stage == unlock + 1 && pref(PrefsManager::SKILL_LEVELUP) == 0;
      break;
    }
    default:
      return false;
  }
  if (due) Instance()->Show(ePhase_);
  return due;
}

// --- showing and ending ---

void TutorialManager::Show(E_Phase ePhase_) {
  const auto index = static_cast<int32_t>(ePhase_);
  if (!IsValid(index)) {
    Debug::LogError("TutorialManager: no lesson " + std::to_string(index));
    return;
  }
  // Reported on every showing, so a chain that is started again is counted again.
  AnalyticsManager::AnalyticsLogEvent("Tutorial", "phase", PhaseName(ePhase_));
  gameObject()->SetActive(true);
  _bPlaying = true;
  _ePhase = ePhase_;
  // Clears whatever lesson was up before, so a lesson may be shown straight over another one.
  for (engine::Ref<engine::GameObject>& phase : arrPhase) {
    if (phase) phase->SetActive(false);
  }
  if (engine::GameObject* phase = arrPhase[static_cast<std::size_t>(index)].get()) phase->SetActive(true);
  const Lesson& lesson = kLessons[static_cast<std::size_t>(index)];
  // Saved on showing, not on finishing: a game closed in the middle of the lesson does not bring
  // it back.
  if (lesson.strPref != nullptr) PrefsManager::SetInt(lesson.strPref, 1);
  // Restarts the arrow and hand, and also the time during which Update() keeps following the
  // target.
  _nAnimTime = 0.0f;
  Layout(lesson);
  // A lock left from the previous lesson would otherwise run out during this one and open it too
  // early.
  StopRoutine(_lockRoutine);
  _bPreventClose = true;
  _lockRoutine = StartRoutine(LockRoutine(lesson.nLockSeconds));
}

// Even a lock of zero seconds lasts until the next frame, so a lesson cannot be closed in the
// frame that shows it.
engine::Routine TutorialManager::LockRoutine(float nSeconds_) {
  if (nSeconds_ <= 0.0f) {
    co_await engine::NextFrame{};
  } else {
    // Real time: a lesson over a paused stage still opens.
    co_await engine::WaitForSecondsRealtime{nSeconds_};
  }
  _bPreventClose = false;
}

// Presses during the lock are dropped, not kept for later. The phase comes from the button's own
// number, since EndLesson() resets _ePhase before NextStep() needs it.
void TutorialManager::OnClickButton(int32_t nIndex) {
  if (_bPreventClose) return;
  if (!IsValid(nIndex)) return;
  const auto phase = static_cast<E_Phase>(nIndex);
  // Must come before NextStep(): that call may show the next lesson, which an EndLesson() after it
  // would hide again.
  EndLesson(phase);
  NextStep(phase);
}

// Called for merges in general, so it does nothing unless the drag lesson is the one showing.
void TutorialManager::OnMergeObjectLevelUp() {
  TutorialManager* self = s_instance.get();
  if (!_bPlaying || self == nullptr || self->_ePhase != E_Phase::DRAG_MERGE) return;
  // The merge asked for has happened: the lesson ends even inside its lock.
  self->EndLesson(E_Phase::DRAG_MERGE);
  self->NextStep(E_Phase::DRAG_MERGE);
}

// Puts back all state that Show() set and hides the overlay. The flag saved in the preferences is
// left alone.
void TutorialManager::EndLesson(E_Phase /*ePhase_*/) {
  _bPlaying = false;
  StopRoutine(_lockRoutine);
  _bPreventClose = false;
  _bHand = false;
  _ePhase = E_Phase::NONE;
  gameObject()->SetActive(false);
}

// What follows a finished lesson. The merge lessons form one chain: drag, explain, automatic merge
// for power, then tab and automatic merge in turn for speed, fire rate and hp, then
// AUTO_MERGE_COMPLETE.
void TutorialManager::NextStep(E_Phase ePhase_) {
  switch (ePhase_) {
    case E_Phase::PLAY_CLICK:
      if (Lobby* lobby = Lobby::singletonInstance()) lobby->StartStageMode(1);
      break;
    case E_Phase::ROTATE_PLAYER:
      // The stage is started from here, so with this lesson up it begins only once the lesson is
      // closed.
      if (Game* game = Game::singletonInstance()) game->StartGame();
      break;
    case E_Phase::MERGE_CLICK:
      if (Lobby* lobby = Lobby::singletonInstance()) lobby->OnClickMerge();
      break;
    case E_Phase::DRAG_MERGE:
      Show(E_Phase::AUTO_MERGE_EXPLAIN);
      break;
    case E_Phase::AUTO_MERGE_EXPLAIN:
      Show(E_Phase::AUTO_MERGE_CLICK_POWER);
      break;
    case E_Phase::AUTO_MERGE_CLICK_POWER:
      AutoMergeStep(E_Ability::POWER, E_Phase::ANOTHER_SLOT_SPEED);
      break;
    case E_Phase::AUTO_MERGE_CLICK_SPEED:
      AutoMergeStep(E_Ability::SPEED, E_Phase::ANOTHER_SLOT_FIRERATE);
      break;
    case E_Phase::AUTO_MERGE_CLICK_FIRERATE:
      AutoMergeStep(E_Ability::RATE_OF_FIRE, E_Phase::ANOTHER_SLOT_HP);
      break;
    case E_Phase::AUTO_MERGE_CLICK_HP:
      AutoMergeStep(E_Ability::HP, E_Phase::AUTO_MERGE_COMPLETE);
      break;
    case E_Phase::ANOTHER_SLOT_SPEED:
      TabStep(1, E_Phase::AUTO_MERGE_CLICK_SPEED);
      break;
    case E_Phase::ANOTHER_SLOT_FIRERATE:
      TabStep(2, E_Phase::AUTO_MERGE_CLICK_FIRERATE);
      break;
    case E_Phase::ANOTHER_SLOT_HP:
      TabStep(3, E_Phase::AUTO_MERGE_CLICK_HP);
      break;
    case E_Phase::UNLOCK_SKILL:
      Show(E_Phase::AUTO_SKILL);
      break;
    case E_Phase::AUTO_SKILL:
      if (Game* game = Game::singletonInstance()) game->ShowReadyPopup();
      break;
    case E_Phase::SKILL_LEVEL_UP:
      Lobby::ShowPopupOrComingSoon(E_Resource::PopupSkill);
      break;
    // DRAG_SLOT, STAGE_CLEAR and AUTO_MERGE_COMPLETE lead nowhere: closing them is all there is to
    // do.
    default:
      break;
  }
}

// Runs the merge that the press stood for, then queues eNext_. The overlay's button lies over the
// real one, so the merge has to be started from code. The ability's number doubles as the tab's
// index, and the two must stay in step.
void TutorialManager::AutoMergeStep(E_Ability eAbility_, E_Phase eNext_) {
  PopupMerge* screen = ShownMergeScreen();
  MergeInventory* board = screen != nullptr ? screen->GetMergeInventory(eAbility_) : nullptr;
  if (board == nullptr) {
    // The chain stops here; EndLesson() has already cleared _bPlaying, so nothing is left held.
    Debug::LogError("TutorialManager: the merge screen is not open for the automatic merge lesson");
    return;
  }
  // An automatic merge runs only on the shown board, over its tiles: a board
  // the player never opened has neither, so it is opened (and built) first.
  if (screen->selectIndex() != static_cast<int32_t>(eAbility_) || !board->isCreateTiles() ||
      !board->gameObject()->activeInHierarchy()) {
    screen->OnClickTab(static_cast<int32_t>(eAbility_));
  }
  board->CreateTiles();
  // The chain holds the screen until its next lesson shows.
  _bPlaying = true;
  // If a merge is already running, no second one is started; the routine below waits for the
  // running one just the same.
  if (!MergeInventory::isAutoMerging()) board->AutoMerge();
  RunPersistent(ShowLaterRoutine(WAIT_SECONDS, eNext_));
}

// Opens the tab the player pressed through the overlay, then queues the lesson for its board.
// nTab_ counts like the ability: 1 speed, 2 fire rate, 3 hp.
void TutorialManager::TabStep(int32_t nTab_, E_Phase eNext_) {
  PopupMerge* screen = ShownMergeScreen();
  if (screen == nullptr) {
    Debug::LogError("TutorialManager: the merge screen is not open for the tab lesson");
    return;
  }
  screen->OnClickTab(nTab_);
  _bPlaying = true;
  RunPersistent(ShowLaterRoutine(IMMEDIATELY_SECONDS, eNext_));
}

// EndLesson() has just switched this object off, so the wait for the next lesson is run by another
// object.
void TutorialManager::RunPersistent(engine::Routine routine_) {
  VellmoraSDK::Instance()->StartRoutine(std::move(routine_));
}

engine::Routine TutorialManager::ShowLaterRoutine(float nSeconds_, E_Phase ePhase_) {
  // Waiting for the merge's end rather than its callback: a merge stopped by
  // the screen closing under it never calls back, and must not hold the lesson flag.
  co_await engine::WaitUntil{[] { return !MergeInventory::isAutoMerging(); }};
  co_await engine::WaitForSecondsRealtime{nSeconds_};
  // The player may have closed the screen during the wait. The chain then ends, and the flag that
  // AutoMergeStep() or TabStep() set has to be cleared here, as no lesson will come to clear it.
  if (ShownMergeScreen() == nullptr) {
    _bPlaying = false;
    co_return;
  }
  Instance()->Show(ePhase_);
}

// --- layout ---

void TutorialManager::Layout(const Lesson& lesson_) {
  engine::Rect hole{};
  bool found = false;
  bool pair = false;
  _bHand = false;
  if (lesson_.eTarget == E_Target::MERGE_PAIR) {
    engine::Rect a{}, b{};
    pair = FindMergePair(a, b);
    if (pair) {
      hole = Union(a, b);
      found = true;
      _bHand = true;
      _vecHandFrom = a.center();
      _vecHandTo = b.center();
    }
  } else {
    found = FindTarget(lesson_.eTarget, hole);
  }
  if (lesson_.eTarget == E_Target::SLOT && found) {
    // Into the slot: from the board's best piece, when there is one.
    PopupMerge* screen = ShownMergeScreen();
    MergeInventory* board = screen != nullptr
                                ? screen->GetMergeInventory(static_cast<E_Ability>(screen->selectIndex()))
                                : nullptr;
    engine::Rect from{};
    if (MergeObject* best = board != nullptr ? board->GetHighestMergeObject() : nullptr;
        best != nullptr && ToOverlay(*best->gameObject(), from)) {
      _bHand = true;
      _vecHandFrom = from.center();
      // Taken before the hole is widened below: afterwards its centre would lie between slot and
      // piece, and the hand would stop halfway.
      _vecHandTo = hole.center();
      hole = Union(hole, from);
    }
  }
  if (found) hole = Grow(hole, HOLE_MARGIN);
  PlaceDim(found ? &hole : nullptr);

  const std::size_t index = static_cast<std::size_t>(lesson_.ePhase);
  // The text goes on the side of the screen with more room.
  const bool below = found && hole.center().y > 0.0f;
  engine::RectTransform* bubble = arrBubble[index].get();
  if (bubble != nullptr) {
    const engine::Vector2 size = bubble->sizeDelta();
    float y = 0.0f;
    if (found) {
      // With the hole's lower edge at 100 and a text 200 high, y is 100 - 70 - 75 - 100 = -145.
      // The clamp then keeps the text at least 20 inside the design screen, here between -520 and
      // 520.
      y = below ? hole.yMin() - ARROW_GAP - BUBBLE_GAP * 0.5f - size.y * 0.5f
                : hole.yMax() + ARROW_GAP + BUBBLE_GAP * 0.5f + size.y * 0.5f;
      y = std::clamp(y, -HALF_H + size.y * 0.5f + 20.0f, HALF_H - size.y * 0.5f - 20.0f);
    }
    Place(bubble, {0.0f, y}, size);
  }

  // Points from the arrow to the hole: up when the arrow sits below it, down otherwise.
  _vecArrowDir = below ? engine::Vector2{0.0f, 1.0f} : engine::Vector2{0.0f, -1.0f};
  _vecArrowAt =
      found ? engine::Vector2{hole.center().x, below ? hole.yMin() - ARROW_GAP : hole.yMax() + ARROW_GAP}
            : engine::Vector2{};
  _bTargetFound = found;
  if (rectArrow) {
    // The hand already shows where to go, so arrow and hand are never on together.
    rectArrow->gameObject()->SetActive(found && !_bHand);
    // The picture points right; turn it toward the hole.
    rectArrow->transform()->set_localRotationZ(below ? 90.0f : -90.0f);
  }
  if (transDragHand) transDragHand->gameObject()->SetActive(_bHand);
  Animate();

  engine::Button* button = arrButton[index].get();
  if (button == nullptr) return;
  auto* rect = button->GetComponent<engine::RectTransform>();
  switch (lesson_.ePress) {
    case E_Press::TARGET:
      button->gameObject()->SetActive(true);
      if (found) {
        Place(rect, hole.center(), hole.size());
      } else {
        // With no target to press, the whole screen takes the press, so the lesson can still be
        // passed. Once the target turns up, the next layout shrinks the button onto it.
        Place(rect, {}, {HALF_W * 8.0f, HALF_H * 4.0f});
      }
      break;
    case E_Press::ANYWHERE:
      button->gameObject()->SetActive(true);
      Place(rect, {}, {HALF_W * 8.0f, HALF_H * 4.0f});
      break;
    case E_Press::MERGE:
      // Nothing to merge: the lesson cannot be done, so it can be passed.
      button->gameObject()->SetActive(!pair);
      if (goMergeText) goMergeText->SetActive(pair);
      if (goNothingToMergeText) goNothingToMergeText->SetActive(!pair);
      Place(rect, {}, {HALF_W * 8.0f, HALF_H * 4.0f});
      break;
  }
}

// Covers the screen with four panels around the hole, or with one when there is no hole.
void TutorialManager::PlaceDim(const engine::Rect* hole_) {
  // Far past any screen's edge, so a tall or wide screen is covered too.
  constexpr float FAR = 4000.0f;
  if (hole_ == nullptr) {
    Place(arrDim[0].get(), {}, {FAR * 2.0f, FAR * 2.0f});
    // Shrinks the other three to nothing, or they would stay where an earlier hole had put them.
    for (std::size_t i = 1; i < arrDim.size(); ++i) Place(arrDim[i].get(), {}, {0.0f, 0.0f});
    return;
  }
  const engine::Rect& h = *hole_;
  // Upper and lower panels run the full width, the side ones are only as high as the hole, so the
  // four meet without overlapping. For a hole from y 200 to 300, the upper panel is centred at
  // 2300 and covers 300 to 4300.
  Place(arrDim[0].get(), {0.0f, h.yMax() + FAR * 0.5f}, {FAR * 2.0f, FAR});
  Place(arrDim[1].get(), {0.0f, h.yMin() - FAR * 0.5f}, {FAR * 2.0f, FAR});
  Place(arrDim[2].get(), {h.xMin() - FAR * 0.5f, h.center().y}, {FAR, h.height});
  Place(arrDim[3].get(), {h.xMax() + FAR * 0.5f, h.center().y}, {FAR, h.height});
}

void TutorialManager::Update() {
  // Unscaled, so the arrow and hand keep moving over a paused stage.
  _nAnimTime += engine::Time::unscaledDeltaTime();
  // What a lesson points at may still be coming in (a popup's entrance, a
  // board built right after the screen shows): follow it for a moment, and
  // for as long as it is not found.
  const auto index = static_cast<int32_t>(_ePhase);
  if (IsValid(index) && (_nAnimTime < FOLLOW_SECONDS || !_bTargetFound)) {
    Layout(kLessons[static_cast<std::size_t>(index)]);
  }
  Animate();
}

void TutorialManager::Animate() {
  if (rectArrow && rectArrow->gameObject()->activeSelf()) {
    // Runs between 0 and 18, about once a second, and is taken off along the arrow's direction:
    // the arrow swings away from the hole and never comes nearer than its resting point.
    const float bob = ARROW_BOB * (0.5f + 0.5f * std::sin(_nAnimTime * 6.0f));
    rectArrow->set_anchoredPosition(_vecArrowAt - _vecArrowDir * bob);
  }
  if (_bHand && transDragHand) {
    // Press on the first piece, carry it over, lift on the second, then again.
    const float t = std::fmod(_nAnimTime, HAND_CYCLE_SECONDS) / HAND_CYCLE_SECONDS;
    // The hand rests for the first fifth of the cycle (0.32 s), travels until 0.8 (1.28 s) and
    // rests again. At t = 0.35, move is 0.25 and eased is 0.0625 x 2.5 = 0.156, so it sets off
    // gently.
    const float move = std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f);
    const float eased = move * move * (3.0f - 2.0f * move);
    const engine::Vector2 at = _vecHandFrom + (_vecHandTo - _vecHandFrom) * eased;
    // The fingertip is the picture's top-left corner.
    transDragHand->set_localPosition({at.x + 30.0f, at.y - 40.0f, 0.0f});
    // Pressed from before the carry starts until just after it ends, shown by the smaller picture.
    const float press = (t > 0.1f && t < 0.85f) ? 0.85f : 1.0f;
    transDragHand->set_localScale({press, press, 1.0f});
  }
}

// --- finding what a lesson points at ---

bool TutorialManager::ToOverlay(engine::GameObject& target_, engine::Rect& rect_) const {
  if (!target_.activeInHierarchy()) return false;
  auto* canvas = GetComponent<engine::Canvas>();
  if (canvas == nullptr) return false;
  engine::Transform* mine = transform();
  auto toLocal = [&](engine::Vector2 screen_) {
    const engine::Vector2 world = canvas->ScreenToWorldPoint(screen_);
    const engine::Vector3 local = mine->InverseTransformPoint({world.x, world.y, 0.0f});
    return engine::Vector2{local.x, local.y};
  };
  // Interface objects go corner by corner from their root canvas to the screen, and from there
  // into this overlay, because the two canvases may differ in scale. Taking the smallest and
  // largest values keeps the box upright even if the target is turned.
  if (auto* rect = target_.GetComponent<engine::RectTransform>()) {
    engine::Canvas* theirs = target_.GetComponentInParent<engine::Canvas>();
    if (theirs == nullptr) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : corners) {
      const engine::Vector2 p = toLocal(theirs->rootCanvas()->WorldToScreenPoint({c.x, c.y}));
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    rect_ = {x0, y0, x1 - x0, y1 - y0};
    return rect_.width > 0.0f && rect_.height > 0.0f;
  }
  // No rectangle means a world object: only its position is projected, through the main camera,
  // and a box of fixed size is put around it.
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  const engine::Vector3 at = camera->WorldToScreenPoint(target_.transform()->position());
  const engine::Vector2 centre = toLocal({at.x, at.y});
  rect_ = {centre.x - WORLD_TARGET_SIZE * 0.5f, centre.y - WORLD_TARGET_SIZE * 0.5f, WORLD_TARGET_SIZE,
           WORLD_TARGET_SIZE};
  return true;
}

// Finds two pieces that can be merged on the shown board and gives their rectangles. from_ may be
// filled even when the result is false.
bool TutorialManager::FindMergePair(engine::Rect& from_, engine::Rect& to_) const {
  PopupMerge* screen = ShownMergeScreen();
  MergeInventory* board =
      screen != nullptr ? screen->GetMergeInventory(static_cast<E_Ability>(screen->selectIndex())) : nullptr;
  if (board == nullptr || !board->isCreateTiles()) return false;
  // The first two pieces of one level in reading order, bottom row first.
  for (int32_t column = 0; column < MergeInventory::MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MergeInventory::MERGE_HORI_TILE_COUNT; ++row) {
      MergeObject* a = board->GetObjectAt(row, column);
      if (a == nullptr) continue;
      for (int32_t c2 = column; c2 < MergeInventory::MERGE_VERT_TILE_COUNT; ++c2) {
        // On the same line, start just after the first piece, on later lines from 0: for a piece
        // at row 2, column 1 the search goes on at row 3, column 1. This tests each pair once and
        // never a piece with itself.
        for (int32_t r2 = (c2 == column ? row + 1 : 0); r2 < MergeInventory::MERGE_HORI_TILE_COUNT; ++r2) {
          MergeObject* b = board->GetObjectAt(r2, c2);
          if (b == nullptr || !board->IsAvailableMerge(a, b)) continue;
          // Both have to be visible; if either is not, the search goes on to another pair.
          if (ToOverlay(*a->gameObject(), from_) && ToOverlay(*b->gameObject(), to_)) return true;
        }
      }
    }
  }
  return false;
}

// Maps a lesson's target to a live object. Anything missing on the way leaves target null and
// gives false, which Update() takes as a reason to try again next frame.
bool TutorialManager::FindTarget(E_Target eTarget_, engine::Rect& rect_) const {
  Lobby* lobby = Lobby::singletonInstance();
  PopupMerge* screen = ShownMergeScreen();
  Game* game = Game::singletonInstance();
  engine::GameObject* target = nullptr;
  switch (eTarget_) {
    case E_Target::STAGE_CELL: {
      if (lobby == nullptr) break;
      // Stage 0 counts as 1, in line with PLAY_CLICK, which is due up to stage 1 and starts stage
      // 1.
      const int32_t stage = std::max(1, UserInfoManager::Instance().currentStage());
      _listCellScratch.clear();
      lobby->gameObject()->GetComponentsInChildren(_listCellScratch, false);
      for (StageItemInListItem* cell : _listCellScratch) {
        if (cell->stage() != stage) continue;
        target = cell->buttonStart ? cell->buttonStart->gameObject() : cell->gameObject();
        break;
      }
      break;
    }
    case E_Target::THROWER:
      if (game != nullptr) target = ObjectOf(game->player.get());
      break;
    case E_Target::MERGE_BUTTON:
      if (lobby != nullptr) target = ObjectOf(lobby->buttonMerge.get());
      break;
    case E_Target::SKILL_BUTTON:
      if (lobby != nullptr) target = ObjectOf(lobby->buttonSkill.get());
      break;
    case E_Target::AUTO_MERGE_BUTTON:
      if (screen != nullptr) target = ObjectOf(screen->buttonAutoMerge.get());
      break;
    case E_Target::TAB_SPEED:
    case E_Target::TAB_FIRERATE:
    case E_Target::TAB_HP: {
      // Turns the three tab targets into abilities 1, 2 and 3, the same numbers TabStep() gets.
      // This needs them to stay next to each other in E_Target, in this order.
      const int32_t kind = 1 + static_cast<int32_t>(eTarget_) - static_cast<int32_t>(E_Target::TAB_SPEED);
      MergeInventory* board =
          screen != nullptr ? screen->GetMergeInventory(static_cast<E_Ability>(kind)) : nullptr;
      if (board != nullptr) target = ObjectOf(board->buttonSelect.get());
      break;
    }
    case E_Target::SLOT: {
      MergeInventory* board = screen != nullptr
                                  ? screen->GetMergeInventory(static_cast<E_Ability>(screen->selectIndex()))
                                  : nullptr;
      if (board != nullptr) target = ObjectOf(board->abilitySlot.get());
      break;
    }
    case E_Target::RESULT_BALL:
      if (screen != nullptr) target = ObjectOf(screen->mergeResultBall.get());
      break;
    case E_Target::CLEAR_ITEMS: {
      PopupManager* host = PopupManager::singletonInstance();
      // The items exist as a target only while the clear popup is up; until then the lesson shows
      // without a hole.
      if (host != nullptr && host->IsShow(E_Resource::PopupGameClear)) {
        if (auto* clear = host->Get<PopupGameClear>(E_Resource::PopupGameClear))
          target = clear->goAcquire.get();
      }
      break;
    }
    case E_Target::THUNDER_BUTTON:
      if (game != nullptr && game->gameUI) {
        for (const engine::Ref<InGameSkill>& skill : game->gameUI->arrInGameSkill) {
          if (!skill || skill->eSkill != SkillManager::E_Skill::THUNDER) continue;
          target = skill->buttonSkill ? skill->buttonSkill->gameObject() : skill->gameObject();
        }
      }
      break;
    // A pair needs two rectangles, so Layout() gets it from FindMergePair() and does not ask here.
    case E_Target::MERGE_PAIR:
    case E_Target::NONE:
      break;
  }
  return target != nullptr && ToOverlay(*target, rect_);
}

}  // namespace Vellmora
