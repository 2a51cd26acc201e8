/*
 * Plays the lessons from the first tap in the lobby through the merge boards to the skill lessons,
 * each test checking which lesson comes next and what the tap did to the game. A test that needs a
 * later point writes the stage, the lesson flags and the merge pieces first and then boots, so the
 * game comes up as if the player had got there. TapLesson presses the lesson's button, while Drag
 * moves one piece onto another through the simulated input. The phase's number is the index into
 * the overlay's arrays, which ties the enum's order to the template.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "content/stage/GameFlowFixture.h"
#include "engine/ui/Canvas.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TutorialManager.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

// The lessons as a new player meets them in the whole game, headless: every
// lesson button is tapped through the simulated input where the lesson put it.
namespace {

using namespace Vellmora;
using Phase = TutorialManager::E_Phase;

constexpr std::uint32_t kSeed = 515u;
constexpr E_Ability kKinds[] = {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP};

class TutorialFlowTest : public stagetest::GameFlowFixture {
 protected:
  TutorialFlowTest() : GameFlowFixture(kSeed) {}

  // Back in the lobby after the first stage: stage 2 is the current one and
  // each board holds `items` new level-1 pieces of its kind (as stage 1 hands out four).
  void RelaunchAtStageTwo(int32_t items, bool mergeLessonsDone = false) {
    // All of the state is written before Boot, so that the new session starts from it. The rotate
    // lesson is marked done because stage 1 is behind the player.
    UserInfoManager::Instance().set_currentStage(2);
    PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    if (mergeLessonsDone) PrefsManager::SetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 1);
    MergeData* merge = UserInfoManager::Instance().mergeData();
    for (E_Ability kind : kKinds) {
      if (items > 0) merge->AddMergeObjects(kind, 1, items, false);
      // Saved even when no pieces were added, so that each board is stored before the relaunch.
      merge->SaveMergeData(kind);
    }
    Boot();
  }

  // Null while the merge screen isn't shown, which lets Until wait on it.
  static PopupMerge* MergeScreen() {
    return Shown(E_Resource::PopupMerge) ? Popup<PopupMerge>(E_Resource::PopupMerge) : nullptr;
  }

  // Goes through the root canvas, so that points from different canvases, such as the overlay and
  // the lobby, can be compared and pressed. The component must sit under a canvas.
  engine::Vector2 ScreenOf(engine::Component* c) {
    engine::Canvas* canvas = c->GetComponentInParent<engine::Canvas>()->rootCanvas();
    const engine::Vector3 at = c->transform()->position();
    return canvas->WorldToScreenPoint({at.x, at.y});
  }
  // A finger carries one piece onto another over a quarter of a second.
  void Drag(MergeObject* from, MergeObject* to) {
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const engine::Vector2 a = ScreenOf(from);
    const engine::Vector2 b = ScreenOf(to);
    engine::SimulatedInput& input = session_->host().simulatedInput();
    input.Press(a);
    Frames(1);
    // Each step covers a fifteenth of the way and gets a frame of its own, so the game sees a
    // moving finger and not a jump: after five steps the piece is a third of the way over.
    for (int i = 1; i <= 15; ++i) {
      input.MoveTo(a + (b - a) * (static_cast<float>(i) / 15.0f));
      Frames(1);
    }
    input.Release(b);
    Frames(3);
  }
  // Gives 0 both for a board without a slot and for an empty slot. The merge screen must be shown,
  // as its pointer isn't checked.
  static int32_t SlotLevel(E_Ability kind) {
    MergeInventory* board = MergeScreen()->GetMergeInventory(kind);
    MergeObject* equipped = board->abilitySlot ? board->abilitySlot->GetMergeObject() : nullptr;
    return equipped != nullptr ? equipped->level() : 0;
  }
};

TEST_F(TutorialFlowTest, TheMergeLessonsRunFromTheLobbyThroughTheFourBoards) {
  RelaunchAtStageTwo(4);
  TapLesson(Phase::MERGE_CLICK);
  ASSERT_TRUE(Until([] { return MergeScreen() != nullptr; }, 2.0));
  ASSERT_TRUE(Until([] { return Lesson() == Phase::DRAG_MERGE; }, 2.0));
  Frames(60);  // the screen's entrance
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  EXPECT_TRUE(tutorial->transDragHand->gameObject()->activeInHierarchy()) << "the hand shows what to drag";
  EXPECT_FALSE(tutorial->arrButton[static_cast<std::size_t>(Phase::DRAG_MERGE)]->gameObject()->activeSelf())
      << "the lesson ends by merging, not by a tap";

  // The screen stays through every lesson.
  Back();
  // The back key must not close the screen under a running lesson.
  ASSERT_NE(MergeScreen(), nullptr);
  MergeInventory* power = MergeScreen()->GetMergeInventory(E_Ability::POWER);
  Drag(power->GetObjectAt(0, 0), power->GetObjectAt(1, 0));
  EXPECT_EQ(Lesson(), Phase::AUTO_MERGE_EXPLAIN);

  TapLesson(Phase::AUTO_MERGE_EXPLAIN);
  // Power now holds one level-2 and two level-1 pieces. The automatic merge turns the pair into a
  // second level-2 piece, and the two of those into the level-3 piece checked at the end.
  TapLesson(Phase::AUTO_MERGE_CLICK_POWER);
  TapLesson(Phase::ANOTHER_SLOT_SPEED);
  // Already stored here, with three boards still to come, not at the last lesson.
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 0), 1);
  EXPECT_EQ(MergeScreen()->selectIndex(), 1);
  TapLesson(Phase::AUTO_MERGE_CLICK_SPEED);
  TapLesson(Phase::ANOTHER_SLOT_FIRERATE);
  TapLesson(Phase::AUTO_MERGE_CLICK_FIRERATE);
  TapLesson(Phase::ANOTHER_SLOT_HP);
  TapLesson(Phase::AUTO_MERGE_CLICK_HP);
  TapLesson(Phase::AUTO_MERGE_COMPLETE);
  EXPECT_FALSE(TutorialManager::isPlaying());

  // Four level-1 pieces merge into one level-3 piece, equipped; power had one merged by hand.
  for (E_Ability kind : kKinds) EXPECT_EQ(SlotLevel(kind), 3) << static_cast<int>(kind);
  Tap(MergeScreen()->buttonX.get());
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupMerge); }, 2.0));
}

TEST_F(TutorialFlowTest, TheOverlayHasEveryLessonWithANamedButton) {
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial->GetComponent<engine::Canvas>(), nullptr) << "made from the template";
  for (int32_t i = 0; i < TutorialManager::PHASE_COUNT; ++i) {
    const auto phase = static_cast<Phase>(i);
    SCOPED_TRACE(TutorialManager::PhaseName(phase));
    const auto slot = static_cast<std::size_t>(i);
    ASSERT_TRUE(tutorial->arrPhase[slot]);
    // The template's objects must carry the phase's own name, so renaming one side alone fails
    // here.
    EXPECT_EQ(tutorial->arrPhase[slot]->name(), TutorialManager::PhaseName(phase));
    ASSERT_TRUE(tutorial->arrButton[slot]);
    EXPECT_EQ(tutorial->arrButton[slot]->gameObject()->name(), "Button");
    EXPECT_EQ(tutorial->arrButton[slot]->transform()->parent(), tutorial->arrPhase[slot]->transform());
    EXPECT_TRUE(tutorial->arrBubble[slot]);
  }
}

TEST_F(TutorialFlowTest, ALessonsButtonLiesOverWhatItPointsAt) {
  RelaunchAtStageTwo(4);
  ASSERT_TRUE(Until([] { return Lesson() == Phase::MERGE_CLICK; }, 5.0));
  Frames(45);
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  // The lesson's button and the real one are placed separately; if they drift apart, the player is
  // shown the wrong spot.
  const engine::Vector2 lesson =
      ScreenOf(tutorial->arrButton[static_cast<std::size_t>(Phase::MERGE_CLICK)].get());
  const engine::Vector2 merge = ScreenOf(Lobby::Instance()->buttonMerge.get());
  EXPECT_NEAR(lesson.x, merge.x, 2.0f);
  EXPECT_NEAR(lesson.y, merge.y, 2.0f);
  EXPECT_TRUE(tutorial->rectArrow->gameObject()->activeInHierarchy());
}

TEST_F(TutorialFlowTest, AMergeDraggedInsideTheDragLessonsLockStillEndsIt) {
  // Two pieces to a board make a single pair, so one drag uses it up.
  RelaunchAtStageTwo(2);
  TapLesson(Phase::MERGE_CLICK);
  ASSERT_TRUE(Until([] { return Lesson() == Phase::DRAG_MERGE; }, 2.0));
  Frames(60);
  // Shown again, so the drag below begins and ends inside its half-second lock.
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  // The drag takes 1 + 15 + 3 = 19 frames, about a third of a second, so it ends before the lock
  // does.
  tutorial->Show(Phase::DRAG_MERGE);
  ASSERT_TRUE(tutorial->preventClose());
  MergeInventory* power = MergeScreen()->GetMergeInventory(E_Ability::POWER);
  Drag(power->GetObjectAt(0, 0), power->GetObjectAt(1, 0));
  ASSERT_EQ(power->GetObjectAt(1, 0)->level(), 2) << "the pieces merged";
  // The only pair is gone: the lesson must not wait for another.
  EXPECT_EQ(Lesson(), Phase::AUTO_MERGE_EXPLAIN);
}

TEST_F(TutorialFlowTest, TheDragLessonWithNothingToMergeCanBePassed) {
  // One piece has no partner, and since a merge can't end the lesson, its button has to.
  RelaunchAtStageTwo(1);
  TapLesson(Phase::MERGE_CLICK);
  ASSERT_TRUE(Until([] { return Lesson() == Phase::DRAG_MERGE; }, 2.0));
  Frames(60);
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  EXPECT_TRUE(tutorial->goNothingToMergeText->activeInHierarchy());
  EXPECT_FALSE(tutorial->transDragHand->gameObject()->activeInHierarchy());
  TapLesson(Phase::DRAG_MERGE);
  EXPECT_EQ(Lesson(), Phase::AUTO_MERGE_EXPLAIN);
}

TEST_F(TutorialFlowTest, AnAutomaticMergeLessonOnABoardNeverOpenedBuildsItFirst) {
  // With the merge lessons marked done the screen opens on the power board and no lesson starts,
  // so the speed board has not been built yet.
  RelaunchAtStageTwo(4, true);
  Tap(Lobby::Instance()->buttonMerge.get());
  ASSERT_TRUE(Until([] { return MergeScreen() != nullptr; }, 2.0));
  Frames(60);
  EXPECT_EQ(Lesson(), Phase::NONE) << "the merge lessons are over";
  MergeInventory* speed = MergeScreen()->GetMergeInventory(E_Ability::SPEED);
  ASSERT_FALSE(speed->isCreateTiles());
  TutorialManager::Instance()->Show(Phase::AUTO_MERGE_CLICK_SPEED);
  TapLesson(Phase::AUTO_MERGE_CLICK_SPEED);
  EXPECT_TRUE(speed->isCreateTiles());
  EXPECT_EQ(MergeScreen()->selectIndex(), 1);
  // The next lesson comes after the merging is over, so the slot is read once it has appeared.
  ASSERT_TRUE(Until([] { return Lesson() == Phase::ANOTHER_SLOT_FIRERATE; }, 5.0));
  EXPECT_EQ(SlotLevel(E_Ability::SPEED), 3);
}

TEST_F(TutorialFlowTest, TheBackKeyWaitsForTheFirstLessonsAndTheirButtonsStartTheStage) {
  // No relaunch here: this is a new player's first start, with no lesson done.
  ASSERT_TRUE(Until([] { return Lesson() == Phase::PLAY_CLICK; }, 5.0));
  Back();
  EXPECT_EQ(Lesson(), Phase::PLAY_CLICK);
  EXPECT_FALSE(Shown(E_Resource::PopupCommon)) << "no quit question over a lesson";
  TapLesson(Phase::PLAY_CLICK);
  EXPECT_EQ(UserInfoManager::Instance().playStage(), 1);
  EXPECT_TRUE(game()->IsShow());
  ASSERT_TRUE(Until([] { return Lesson() == Phase::ROTATE_PLAYER; }, 5.0));
  // The stage stands ready behind the lesson, and play begins with the tap that ends it.
  EXPECT_EQ(game()->eState(), Game::E_State::READY);
  Back();
  EXPECT_EQ(Lesson(), Phase::ROTATE_PLAYER);
  TapLesson(Phase::ROTATE_PLAYER);
  EXPECT_EQ(game()->eState(), Game::E_State::PLAYING);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0), 1);
}

TEST_F(TutorialFlowTest, TheThunderStageTeachesTheSkillThenShowsTheReadyPopup) {
  // Read from the game's data, so the test follows the skill if its unlock stage moves.
  const int32_t unlock = GameManager::Instance()->GetSkillValue(SkillManager::E_Skill::THUNDER)->unlockStage;
  UserInfoManager::Instance().set_currentStage(unlock);
  // The earlier lessons are marked done, which leaves the skill lessons to come first in this
  // stage.
  PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
  PrefsManager::SetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 1);
  Boot();
  session_->StartNormal(unlock);
  TapLesson(Phase::UNLOCK_SKILL);
  // The ready popup is held back until the second skill lesson has been tapped as well.
  EXPECT_FALSE(Shown(E_Resource::PopupGameReady));
  TapLesson(Phase::AUTO_SKILL);
  EXPECT_TRUE(Until([] { return Shown(E_Resource::PopupGameReady); }, 2.0));
}

}  // namespace
