/*
 * Checks the tutorial lessons with three tables, one for what showing a lesson does, one for when
 * it is due and one for what its button leads to, and then with a few single cases. Each row
 * becomes its own test through gtest's parameters. Show() locks the button for a while, Check()
 * decides whether a lesson is due and may show it, and OnClickButton() ends it and takes the next
 * step, which can be another lesson. Some lessons leave a stored flag behind, so tests that depend
 * on the flags set them first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/lobby/LobbyFixture.h"
#include "game/lobby/TutorialManager.h"
#include "game/stage/Game.h"

namespace gametest {
namespace {

using namespace Vellmora;
using Phase = TutorialManager::E_Phase;

constexpr double kFrame = 1.0 / 60.0;

// Whole frames in a span: 0.3 s gives 18. The cast drops any fraction, so the callers keep a few
// frames of margin.
int Frames60(float seconds) { return static_cast<int>(seconds / kFrame); }

const char* const kPrefKeys[] = {PrefsManager::TUTORIAL_ROTATE_PLAYER, PrefsManager::TUTORIAL_DRAG_MERGE_SLOT,
                                 PrefsManager::SKILL_LEVELUP};

// --- Show: the event, the button's lock and the stored flag ---

struct ShowCase {
  const char* name;
  Phase phase;
  float lockSeconds;
  const char* pref;  // set to 1 by showing, or null
};
// gtest finds this by the argument's type and prints the case by its name instead of its raw
// bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// Three of these rows store a flag. The merge flag is written by ANOTHER_SLOT_SPEED and not by
// DRAG_MERGE, so DRAG_MERGE stays due until that other lesson has been shown.
const ShowCase kShows[] = {
    {"PlayClick", Phase::PLAY_CLICK, 0.0f, nullptr},
    {"RotatePlayer", Phase::ROTATE_PLAYER, 0.3f, PrefsManager::TUTORIAL_ROTATE_PLAYER},
    {"MergeClick", Phase::MERGE_CLICK, 0.0f, nullptr},
    {"DragMerge", Phase::DRAG_MERGE, 0.5f, nullptr},
    {"AutoMergeExplain", Phase::AUTO_MERGE_EXPLAIN, 1.0f, nullptr},
    {"AutoMergeClickPower", Phase::AUTO_MERGE_CLICK_POWER, 0.0f, nullptr},
    {"AutoMergeClickHP", Phase::AUTO_MERGE_CLICK_HP, 0.0f, nullptr},
    {"AnotherSlotSpeed", Phase::ANOTHER_SLOT_SPEED, 0.0f, PrefsManager::TUTORIAL_DRAG_MERGE_SLOT},
    {"AnotherSlotHP", Phase::ANOTHER_SLOT_HP, 0.0f, nullptr},
    {"StageClear", Phase::STAGE_CLEAR, 1.0f, nullptr},
    {"UnlockSkill", Phase::UNLOCK_SKILL, 1.0f, nullptr},
    {"AutoSkill", Phase::AUTO_SKILL, 1.0f, nullptr},
    {"SkillLevelUp", Phase::SKILL_LEVEL_UP, 0.0f, PrefsManager::SKILL_LEVELUP},
    {"AutoMergeComplete", Phase::AUTO_MERGE_COMPLETE, 1.0f, nullptr},
};

class TutorialShowTest : public LobbyFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TutorialShowTest, LogsTheLessonHoldsItsButtonAndStoresItsFlag) {
  const ShowCase& c = GetParam();
  for (const char* key : kPrefKeys) PrefsManager::SetInt(key, 0);
  TutorialManager* tutorial = TutorialManager::Instance();
  tutorial->Show(c.phase);

  EXPECT_TRUE(TutorialManager::isPlaying());
  EXPECT_EQ(tutorial->ePhase(), c.phase);
  ASSERT_FALSE(analytics_.events.empty());
  EXPECT_EQ(analytics_.events.back().name, "Tutorial");
  EXPECT_EQ(analytics_.events.back().parameterName, "phase");
  EXPECT_EQ(analytics_.events.back().parameterValue, TutorialManager::PhaseName(c.phase));
  for (const char* key : kPrefKeys) {
    // Compared as text, since == on two const char* would compare addresses. The loop also proves
    // that none of the other listed flags was set.
    const bool stored = c.pref != nullptr && std::string(c.pref) == key;
    EXPECT_EQ(PrefsManager::GetInt(key, 0), stored ? 1 : 0) << key;
  }

  // A press in the lock is lost: a double tap never skips a lesson.
  EXPECT_TRUE(tutorial->preventClose());
  // The press comes before a frame has passed, so it falls in the lock even where lockSeconds is
  // 0.
  tutorial->OnClickButton(static_cast<int32_t>(c.phase));
  EXPECT_TRUE(TutorialManager::isPlaying());
  EXPECT_EQ(tutorial->ePhase(), c.phase);
  if (c.lockSeconds > 0.0f) {
    // The end of the lock is pinned from both sides: for 0.3 s, still locked after 15 frames and
    // open after 21; for 1 s, after 57 and 63.
    Frames(Frames60(c.lockSeconds) - 3);
    EXPECT_TRUE(tutorial->preventClose()) << "opened early";
    Frames(6);
  } else {
    Frames(1);
  }
  EXPECT_FALSE(tutorial->preventClose());
}

// The name function gives each test its row's name. gtest allows only letters, digits and
// underscores there and no name twice, so new rows must keep to that; the two tables below follow
// the same rule.
INSTANTIATE_TEST_SUITE_P(Lessons, TutorialShowTest, ::testing::ValuesIn(kShows),
                         [](const ::testing::TestParamInfo<ShowCase>& i) {
                           return std::string(i.param.name);
                         });

// --- Check: when each lesson is due ---

struct CheckCase {
  const char* name;
  Phase phase;
  int32_t stageFromThunder;  // current stage = THUNDER unlock stage + this, unless absolute is set
  int32_t absoluteStage;     // > 0: the current stage
  bool lobbyShown;
  const char* pref;              // this flag already 1
  int32_t unlockAniFromThunder;  // "unlock_ani_stage" = unlock stage + this; unset below -100
  // Kept apart from shows, because Check() can answer yes without putting a lesson on screen, as
  // for UNLOCK_SKILL.
  bool due;
  bool shows;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Leaves the stored stage alone. Only this exact value does so; an offset of 0 or -1 is real and
// stores the unlock stage itself or the one before it.
constexpr int32_t kUnset = -1000;

// Rules are tested in groups: a row where the lesson is due, then rows that change a condition
// such as the stage, the lobby or a stored flag. DRAG_MERGE, for example, is due on stage 9 with
// its flag at 0 and not due with it at 1.
const CheckCase kChecks[] = {
    {"PlayClickOnStageOneInTheLobby", Phase::PLAY_CLICK, 0, 1, true, nullptr, kUnset, true, true},
    {"PlayClickNotPastStageOne", Phase::PLAY_CLICK, 0, 2, true, nullptr, kUnset, false, false},
    {"PlayClickNotOverAStage", Phase::PLAY_CLICK, 0, 1, false, nullptr, kUnset, false, false},
    {"RotatePlayerUntilShownOnce", Phase::ROTATE_PLAYER, 0, 3, false, nullptr, kUnset, true, true},
    {"RotatePlayerNotAgain", Phase::ROTATE_PLAYER, 0, 3, false, PrefsManager::TUTORIAL_ROTATE_PLAYER, kUnset,
     false, false},
    {"MergeClickOnStageTwo", Phase::MERGE_CLICK, 0, 2, true, nullptr, kUnset, true, true},
    {"MergeClickNotOnStageThree", Phase::MERGE_CLICK, 0, 3, true, nullptr, kUnset, false, false},
    {"MergeClickNotAfterTheMergeLessons", Phase::MERGE_CLICK, 0, 2, true,
     PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, kUnset, false, false},
    {"DragMergeUntilTheMergeLessonsAreDone", Phase::DRAG_MERGE, 0, 9, false, nullptr, kUnset, true, true},
    {"DragMergeNotAfter", Phase::DRAG_MERGE, 0, 9, false, PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, kUnset,
     false, false},
    {"StageClearOnStageTwo", Phase::STAGE_CLEAR, 0, 2, false, nullptr, kUnset, true, true},
    {"StageClearNotOnStageThree", Phase::STAGE_CLEAR, 0, 3, false, nullptr, kUnset, false, false},
    {"UnlockSkillSaysSoButShowsNothing", Phase::UNLOCK_SKILL, 0, 0, false, nullptr, -1, true, false},
    {"UnlockSkillNotOnceItsEffectPlayed", Phase::UNLOCK_SKILL, 0, 0, false, nullptr, 0, false, false},
    {"UnlockSkillNotOnAnotherStage", Phase::UNLOCK_SKILL, 1, 0, false, nullptr, -1, false, false},
    {"SkillLevelUpTheStageAfterTheUnlock", Phase::SKILL_LEVEL_UP, 1, 0, true, nullptr, kUnset, true, true},
    {"SkillLevelUpNotTwice", Phase::SKILL_LEVEL_UP, 1, 0, true, PrefsManager::SKILL_LEVELUP, kUnset, false,
     false},
    {"SkillLevelUpNotOnTheUnlockStage", Phase::SKILL_LEVEL_UP, 0, 0, true, nullptr, kUnset, false, false},
    {"AutoSkillHasNoRule", Phase::AUTO_SKILL, 0, 1, true, nullptr, kUnset, false, false},
    {"DragSlotNeverComes", Phase::DRAG_SLOT, 0, 1, true, nullptr, kUnset, false, false},
};

class TutorialCheckTest : public LobbyFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TutorialCheckTest, ShowsTheLessonOnlyWhenDue) {
  const CheckCase& c = GetParam();
  for (const char* key : kPrefKeys) PrefsManager::SetInt(key, 0);
  if (c.pref != nullptr) PrefsManager::SetInt(c.pref, 1);
  const int32_t thunder = gm->GetSkillValue(SkillManager::E_Skill::THUNDER)->unlockStage;
  if (c.unlockAniFromThunder != kUnset)
    PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, thunder + c.unlockAniFromThunder);
  // An absoluteStage above 0 wins. Otherwise the offset counts: with an unlock stage of, say, 10,
  // an offset of 1 gives 11.
  const int32_t stage = c.absoluteStage > 0 ? c.absoluteStage : thunder + c.stageFromThunder;
  // The stage is set after the lobby shows, so its own badge routine asks for nothing.
  Progress(50, 1);
  if (c.lobbyShown) lobby->Show();
  Frames(2);
  ASSERT_FALSE(TutorialManager::isPlaying());
  Progress(stage, 1);

  EXPECT_EQ(TutorialManager::Check(c.phase), c.due);
  EXPECT_EQ(TutorialManager::isPlaying(), c.shows);
  if (c.shows) {
    EXPECT_EQ(TutorialManager::Instance()->ePhase(), c.phase);
  }
}

TEST_P(TutorialCheckTest, NothingIsDueWithLessonsOff) {
  const CheckCase& c = GetParam();
  for (const char* key : kPrefKeys) PrefsManager::SetInt(key, 0);
  Progress(c.absoluteStage > 0 ? c.absoluteStage : 2, 1);
  // The switch is static and outlives this test, so it is turned on again below. EXPECT, unlike
  // ASSERT, lets the test reach that line even when it fails.
  TutorialManager::set_lessonsOn(false);
  EXPECT_FALSE(TutorialManager::Check(c.phase));
  TutorialManager::set_lessonsOn(true);
  EXPECT_FALSE(TutorialManager::isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Lessons, TutorialCheckTest, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& i) {
                           return std::string(i.param.name);
                         });

// --- OnClickButton: the game's next step ---

enum class Then { NOTHING, STAGE_READIED, PLAYING, READY_POPUP, MERGE_SCREEN, SKILL_SCREEN };

struct StepCase {
  const char* name;
  Phase phase;
  Phase next;  // the lesson that follows at once (NONE: none)
  Then then;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Two chains run through these rows: DRAG_MERGE leads to AUTO_MERGE_EXPLAIN and on to
// AUTO_MERGE_CLICK_POWER, and UNLOCK_SKILL leads to AUTO_SKILL, whose button brings up the ready
// popup. Each row tests one link by itself.
const StepCase kSteps[] = {
    {"PlayClickReadiesStageOne", Phase::PLAY_CLICK, Phase::NONE, Then::STAGE_READIED},
    {"RotatePlayerStartsPlay", Phase::ROTATE_PLAYER, Phase::NONE, Then::PLAYING},
    {"MergeClickOpensTheMergeScreen", Phase::MERGE_CLICK, Phase::NONE, Then::MERGE_SCREEN},
    {"DragMergeExplainsTheAutomaticMerge", Phase::DRAG_MERGE, Phase::AUTO_MERGE_EXPLAIN, Then::NOTHING},
    {"AutoMergeExplainPointsAtItsButton", Phase::AUTO_MERGE_EXPLAIN, Phase::AUTO_MERGE_CLICK_POWER,
     Then::NOTHING},
    // Without a merge screen there is no board to merge: the chain ends and lets go of the screen.
    {"AutoMergeWithoutTheScreenEnds", Phase::AUTO_MERGE_CLICK_POWER, Phase::NONE, Then::NOTHING},
    {"UnlockSkillExplainsTheAutoSkill", Phase::UNLOCK_SKILL, Phase::AUTO_SKILL, Then::NOTHING},
    {"AutoSkillShowsTheReadyPopup", Phase::AUTO_SKILL, Phase::NONE, Then::READY_POPUP},
    {"SkillLevelUpOpensTheSkillScreen", Phase::SKILL_LEVEL_UP, Phase::NONE, Then::SKILL_SCREEN},
    {"StageClearEndsThere", Phase::STAGE_CLEAR, Phase::NONE, Then::NOTHING},
    {"AutoMergeCompleteEndsThere", Phase::AUTO_MERGE_COMPLETE, Phase::NONE, Then::NOTHING},
    {"DragSlotEndsThere", Phase::DRAG_SLOT, Phase::NONE, Then::NOTHING},
};

class TutorialStepTest : public LobbyFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTest, TheButtonEndsTheLessonAndTakesTheNextStep) {
  const StepCase& c = GetParam();
  Progress(2, 1);
  lobby->Show();
  Frames(2);
  ASSERT_FALSE(TutorialManager::isPlaying());
  // This lesson needs a stage waiting in READY, because its button starts play. It is not shown by
  // hand: with its flag at 0, hiding the ready popup brings it up and the game stays in READY.
  if (c.phase == Phase::ROTATE_PLAYER) {
    PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0);
    StartNormal(3);
    HidePopup(E_Resource::PopupGameReady);
    ASSERT_EQ(game->eState(), Game::E_State::READY);
  } else {
    TutorialManager::Instance()->Show(c.phase);
  }
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_EQ(tutorial->ePhase(), c.phase);
  // Taken once the lesson is up, so NOTHING compares the state just before the press with the one
  // after.
  const Game::E_State before = game->eState();
  // 62 frames, past the longest lock in the first table, 1 s; a press made sooner could be lost.
  Frames(Frames60(1.0f) + 2);
  tutorial->OnClickButton(static_cast<int32_t>(c.phase));

  EXPECT_EQ(tutorial->ePhase(), c.next);
  EXPECT_EQ(TutorialManager::isPlaying(), c.next != Phase::NONE);
  switch (c.then) {
    case Then::NOTHING:
      EXPECT_TRUE(lobby->gameObject()->activeSelf());
      EXPECT_EQ(game->eState(), before);
      EXPECT_FALSE(Shown(E_Resource::PopupGameReady));
      break;
    case Then::STAGE_READIED:
      // Stage 1, although progress stands at 2: the step readies a fixed stage, not the current
      // one.
      EXPECT_EQ(UserInfoManager::Instance().playStage(), 1);
      EXPECT_FALSE(lobby->gameObject()->activeSelf());
      EXPECT_TRUE(game->IsShow());
      EXPECT_EQ(game->eState(), Game::E_State::READY);
      break;
    case Then::PLAYING:
      EXPECT_EQ(game->eState(), Game::E_State::PLAYING);
      break;
    case Then::READY_POPUP:
      EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
      break;
    case Then::MERGE_SCREEN:
      // The screen itself, or the message that it is coming when it has no template here.
      EXPECT_TRUE(Shown(E_Resource::PopupMerge) || Shown(E_Resource::PopupCommon));
      break;
    case Then::SKILL_SCREEN:
      EXPECT_TRUE(Shown(E_Resource::PopupSkill) || Shown(E_Resource::PopupCommon));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, TutorialStepTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& i) {
                           return std::string(i.param.name);
                         });

class TutorialManagerTest : public LobbyFixture {};

TEST_F(TutorialManagerTest, AMergeEndsTheDragLessonEvenInsideItsLock) {
  TutorialManager* tutorial = TutorialManager::Instance();
  tutorial->Show(Phase::DRAG_MERGE);
  ASSERT_TRUE(tutorial->preventClose());
  // A tap on the lesson's button is lost in the lock, but a merge is what it asked for.
  tutorial->OnClickButton(static_cast<int32_t>(Phase::DRAG_MERGE));
  EXPECT_EQ(tutorial->ePhase(), Phase::DRAG_MERGE);
  // A merge does not go through the button, so the lock does not hold it: the drag lesson ends and
  // the next one follows, just as after a press outside the lock.
  TutorialManager::OnMergeObjectLevelUp();
  EXPECT_EQ(tutorial->ePhase(), Phase::AUTO_MERGE_EXPLAIN);
}

TEST_F(TutorialManagerTest, AMergeOutsideTheDragLessonChangesNothing) {
  TutorialManager* tutorial = TutorialManager::Instance();
  // Tried first with no lesson up and then with a different one, since a merge may move the
  // tutorial on only from DRAG_MERGE.
  TutorialManager::OnMergeObjectLevelUp();
  EXPECT_FALSE(TutorialManager::isPlaying());
  tutorial->Show(Phase::AUTO_MERGE_EXPLAIN);
  TutorialManager::OnMergeObjectLevelUp();
  EXPECT_EQ(tutorial->ePhase(), Phase::AUTO_MERGE_EXPLAIN);
}

TEST_F(TutorialManagerTest, EveryLessonHasARowInPhaseOrder) {
  const auto& lessons = TutorialManager::Lessons();
  // Row i must hold phase i, so that a phase's number can serve as its index. A phase added in the
  // middle of the enum without a row at the same place fails here.
  for (int32_t i = 0; i < TutorialManager::PHASE_COUNT; ++i) {
    EXPECT_EQ(static_cast<int32_t>(lessons[static_cast<std::size_t>(i)].ePhase), i);
  }
  EXPECT_STREQ(TutorialManager::PhaseName(Phase::NONE), "NONE");
  EXPECT_STREQ(TutorialManager::PhaseName(Phase::AUTO_MERGE_COMPLETE), "AUTO_MERGE_COMPLETE");
}

}  // namespace
}  // namespace gametest
