/*
 * Drives the stage state machine through its public calls and checks the state, the popups, the
 * thrower's pause and the HUD that follow. The first half runs one table of transitions: each row
 * starts a stage, forces the starting state, fires one event and compares the result at once and
 * again 0.7 s later. The second half plays longer flows through ready, play, pause, fail, continue
 * and clear. Both rest on StageFixture, where frames last a sixtieth of a second, and on the ready
 * popup, whose closing is what normally starts play.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/PlayerPrefs.h"
#include "game/lobby/TutorialManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/StageFixture.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;
using M = Game::E_GameMode;

enum class Event { Ready, ReadyAgain, Start, Pause, Resume, Clear, Fail, Continue };

// These texts serve failure messages and, stripped of punctuation, the test names: ClearStage(0.5)
// becomes ClearStage05.
const char* Name(Event e) {
  switch (e) {
    case Event::Ready: return "ReadyGame(mode)";
    case Event::ReadyAgain: return "ReadyGame()";
    case Event::Start: return "StartGame";
    case Event::Pause: return "Pause";
    case Event::Resume: return "Resume";
    case Event::Clear: return "ClearStage(0.5)";
    case Event::Fail: return "FailStage";
    case Event::Continue: return "Continue";
  }
  return "?";
}

// One transition of the stage: from a state, an event, the state it leads to,
// the popup it opens (at once, or 0.5 s later for a clear), whether the
// thrower's projectiles end up paused, and where the state is 0.7 s later.
struct Transition {
  S from;
  Event event;
  S to;
  M mode = M::NORMAL;
  // Empty means that none of the four popups the test watches may be open right after the event.
  std::optional<E_Resource> popup = std::nullopt;
  // Empty leaves the thrower's pause unchecked for the row.
  std::optional<bool> paused = std::nullopt;
  // Set only in the continue rows, which reach PLAYING without a further event.
  std::optional<S> later = std::nullopt;
};

constexpr E_Resource kPreview = E_Resource::PopupGameClearPreview;

// Columns are from, event, to, mode, popup, paused and later, and {} in the popup slot means none.
// For example, {FAIL, Continue, CONTINUE, NORMAL, {}, false, PLAYING} expects no popup, a thrower
// that runs again, and play resumed within 0.7 s. The row's position becomes part of its test
// name, so inserting a row renames those after it.
const Transition kTable[] = {
    // Pause acts only on PLAYING.
    {S::NONE, Event::Pause, S::NONE},
    {S::READY, Event::Pause, S::READY, M::NORMAL, {}, false},
    {S::PAUSE, Event::Pause, S::PAUSE},
    {S::PLAYING, Event::Pause, S::PAUSE, M::NORMAL, {}, true},
    {S::CLEAR, Event::Pause, S::CLEAR},
    {S::FAIL, Event::Pause, S::FAIL},
    {S::CONTINUE, Event::Pause, S::CONTINUE},
    {S::BOSS_DIE, Event::Pause, S::BOSS_DIE, M::BOSS_DUNGEON},
    // Resume acts only on PAUSE: nothing else is brought back to play.
    {S::NONE, Event::Resume, S::NONE},
    {S::READY, Event::Resume, S::READY, M::NORMAL, {}, false},
    {S::PAUSE, Event::Resume, S::PLAYING, M::NORMAL, {}, false},
    {S::PLAYING, Event::Resume, S::PLAYING},
    {S::CLEAR, Event::Resume, S::CLEAR, M::NORMAL, {}, true},
    {S::FAIL, Event::Resume, S::FAIL, M::NORMAL, {}, true},
    {S::CONTINUE, Event::Resume, S::CONTINUE, M::NORMAL, {}, false},
    {S::BOSS_DIE, Event::Resume, S::BOSS_DIE, M::BOSS_DUNGEON},
    // FailStage acts only on PLAYING, with the fail popup of the mode.
    {S::NONE, Event::Fail, S::NONE},
    {S::READY, Event::Fail, S::READY},
    {S::PAUSE, Event::Fail, S::PAUSE},
    {S::PLAYING, Event::Fail, S::FAIL, M::NORMAL, E_Resource::PopupGameFail, true},
    {S::PLAYING, Event::Fail, S::FAIL, M::BOSS_DUNGEON, E_Resource::PopupDungeonGameFail, true},
    {S::CLEAR, Event::Fail, S::CLEAR},
    {S::FAIL, Event::Fail, S::FAIL},
    {S::CONTINUE, Event::Fail, S::CONTINUE},
    {S::BOSS_DIE, Event::Fail, S::BOSS_DIE, M::BOSS_DUNGEON},
    // ClearStage follows anything but CLEAR; the preview comes after the delay.
    {S::NONE, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::READY, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::PAUSE, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::PLAYING, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::CLEAR, Event::Clear, S::CLEAR},
    {S::FAIL, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::CONTINUE, Event::Clear, S::CLEAR, M::NORMAL, kPreview, true},
    {S::BOSS_DIE, Event::Clear, S::CLEAR, M::BOSS_DUNGEON, kPreview, true},
    // ReadyGame from anywhere; the retry keeps the mode.
    {S::PLAYING, Event::Ready, S::READY, M::NORMAL, E_Resource::PopupGameReady, false},
    {S::CLEAR, Event::Ready, S::READY, M::NORMAL, E_Resource::PopupGameReady, false},
    {S::FAIL, Event::ReadyAgain, S::READY, M::BOSS_DUNGEON, E_Resource::PopupGameReady, false},
    // StartGame from anywhere (normally READY).
    {S::READY, Event::Start, S::PLAYING},
    {S::PAUSE, Event::Start, S::PLAYING},
    // Continue, then the spawner lets play go on once the field is back.
    {S::FAIL, Event::Continue, S::CONTINUE, M::NORMAL, {}, false, S::PLAYING},
    {S::PLAYING, Event::Continue, S::CONTINUE, M::NORMAL, {}, false, S::PLAYING},
};

class StateTableTest : public gametest::StageFixture, public ::testing::WithParamInterface<Transition> {
 protected:
  // Ready passes the game's own mode, so a row stays in the mode it was started in. The clear
  // delay of 0.5 s must stay below the 0.7 s that the test waits.
  void Fire(Event e) {
    switch (e) {
      case Event::Ready: game->ReadyGame(game->eGameMode()); break;
      case Event::ReadyAgain: game->ReadyGame(); break;
      case Event::Start: game->StartGame(); break;
      case Event::Pause: game->Pause(); break;
      case Event::Resume: game->Resume(); break;
      case Event::Clear: game->ClearStage(0.5f); break;
      case Event::Fail: game->FailStage(); break;
      case Event::Continue: game->Continue(); break;
    }
  }
  // The ready popup of the set-up closes without starting the stage.
  void DismissReadyPopup() {
    AbstractPopup* ready = popups()->Get(E_Resource::PopupGameReady);
    // Dropping the callback before hiding keeps the close from starting play, which would change
    // more than the state that the test forces next.
    ready->delegateOnHide = nullptr;
    ready->HideImmediately();
  }
};

TEST_P(StateTableTest, Transition) {
  const Transition& t = GetParam();
  if (t.mode == M::NORMAL) {
    StartNormal(5);
  } else {
    StartBoss(1);
  }
  DismissReadyPopup();
  // The state is written directly, so nothing that a real transition does has happened; the next
  // line supplies the thrower's pause that those states would bring.
  game->set_eState(t.from);
  // Rows such as Resume from FAIL depend on this: the thrower must be paused beforehand for the
  // test to show that the ignored call leaves it paused.
  player->Pause(t.from == S::PAUSE || t.from == S::FAIL || t.from == S::CLEAR);
  Fire(t.event);
  EXPECT_EQ(game->eState(), t.to) << Name(t.event);
  if (t.paused) {
    EXPECT_EQ(player->isPaused(), *t.paused) << Name(t.event);
  }
  const E_Resource all[] = {E_Resource::PopupGameFail, E_Resource::PopupDungeonGameFail, kPreview, E_Resource::PopupGameReady};
  // Preview rows skip this check because their popup comes only after the delay. For the others,
  // comparing the optional with each popup demands that exactly the expected one is open, or none
  // when the optional is empty.
  if (!t.popup || *t.popup != kPreview) {
    for (E_Resource e : all) EXPECT_EQ(Shown(e), t.popup == e) << static_cast<int>(e);
  }
  // The wait passes both the 0.5 s clear delay and the move back after a continue, which ends
  // between 0.55 s and 0.62 s.
  Frames(42);  // 0.7 s
  if (t.popup == kPreview) {
    EXPECT_TRUE(Shown(kPreview));
  }
  if (t.event == Event::Clear && !t.popup) {
    EXPECT_FALSE(Shown(kPreview)) << "a second clear shows nothing";
  }
  if (t.later) {
    EXPECT_EQ(game->eState(), *t.later);
  }
}

// Test names may hold only letters, digits and underscores and must be unique, hence the filter
// and the leading index. The first row is 0_NONE_Pause and the eighth 7_BOSS_DIE_Pause_boss.
std::string RowName(const ::testing::TestParamInfo<Transition>& info) {
  // Indexed by the numeric value of the state, so the order has to match E_State, and a new state
  // needs an entry here.
  static const char* states[] = {"NONE", "READY", "PAUSE", "PLAYING", "CLEAR", "FAIL", "CONTINUE", "BOSS_DIE"};
  std::string event = Name(info.param.event);
  std::string clean;
  for (char c : event) {
    if (std::isalnum(static_cast<unsigned char>(c))) clean += c;
  }
  return std::to_string(info.index) + "_" + states[static_cast<int>(info.param.from)] + "_" + clean +
         (info.param.mode == M::BOSS_DUNGEON ? "_boss" : "");
}

INSTANTIATE_TEST_SUITE_P(Stage, StateTableTest, ::testing::ValuesIn(kTable), RowName);

class GameFlowTest : public gametest::StageFixture {};

TEST_F(GameFlowTest, NormalReadyUsesTheNormalSpawnerAndResetsTheKindCounters) {
  UserInfoManager::Instance().set_playStage(30);
  gm->stageGameInfo.Initialize();
  // Fifty draws first run up the kind counters of stage 30, so the zeros checked below come from
  // the ready itself.
  for (int i = 0; i < 50; ++i) gm->stageGameInfo.GetBrickType();
  StartNormal(30);
  EXPECT_EQ(game->eState(), S::READY);
  EXPECT_EQ(game->currentBrickController(), normal);
  EXPECT_TRUE(normal->IsShowSelf());
  EXPECT_FALSE(boss->IsShowSelf());
  EXPECT_EQ(Music(), E_BGM::bgm_stage_mode);
  for (const auto& info : gm->stageGameInfo.arrStageBalancing[29].arrBalancingInfo) EXPECT_EQ(info.currentAppearCount(), 0);
  EXPECT_EQ(normal->totalSpawnCount(), gm->GetBrickCount());
  EXPECT_EQ(normal->transform()->localPosition(), (engine::Vector3{0.0f, 640.0f, 500.0f}));
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_TRUE(Background::Instance()->gameObject()->activeSelf());
  EXPECT_FALSE(player->trajectories->activeSelf());
  EXPECT_TRUE(ui->stageProgessBar->gameObject()->activeSelf());
  EXPECT_EQ(ui->stageProgessBar->total(), gm->GetBrickCount());
}

TEST_F(GameFlowTest, BossReadyUsesTheBossSpawnerAndLeavesTheKindTableAlone) {
  UserInfoManager::Instance().set_playStage(30);
  gm->stageGameInfo.Initialize();
  for (int i = 0; i < 50; ++i) gm->stageGameInfo.GetBrickType();
  // The counters are summed before and after: a boss stage does not draw from this table, so
  // readying one must not reset it.
  int drawn = 0;
  for (const auto& info : gm->stageGameInfo.arrStageBalancing[29].arrBalancingInfo) drawn += info.currentAppearCount();
  StartBoss(2);
  int after = 0;
  for (const auto& info : gm->stageGameInfo.arrStageBalancing[29].arrBalancingInfo) after += info.currentAppearCount();
  EXPECT_EQ(after, drawn);
  EXPECT_EQ(game->currentBrickController(), boss);
  EXPECT_TRUE(boss->IsShowSelf());
  EXPECT_FALSE(normal->IsShowSelf());
  EXPECT_EQ(Music(), E_BGM::bgm_boss_dungeon);
  EXPECT_FLOAT_EQ(boss->moveSpeed(), gm->brickMoveSpeed * gm->brickBossMoveSpeedMultiple);
  EXPECT_FALSE(ui->stageProgessBar->gameObject()->activeSelf());
}

TEST_F(GameFlowTest, ClosingTheReadyPopupStartsPlayWithTheAdvertContinueUnused) {
  // Starts from 1, and the check reads with a default of -1, so only a 0 written by the start
  // passes.
  PrefsManager::SetInt(PrefsManager::CONTINUE_AD, 1);
  StartNormal(3);
  HidePopup(E_Resource::PopupGameReady);
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::CONTINUE_AD, -1), 0);
  EXPECT_TRUE(player->trajectories->activeSelf());
}

TEST_F(GameFlowTest, TheFirstStartShowsTheRotateLessonAndItsButtonStartsPlay) {
  PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0);
  StartNormal(1);
  HidePopup(E_Resource::PopupGameReady);
  // The lesson takes the place of the start, so the closed ready popup leaves the state at READY
  // until the lesson's button is clicked.
  EXPECT_EQ(game->eState(), S::READY);
  ASSERT_NE(TutorialManager::singletonInstance(), nullptr);
  EXPECT_TRUE(TutorialManager::isPlaying());
  EXPECT_EQ(TutorialManager::singletonInstance()->ePhase(), TutorialManager::E_Phase::ROTATE_PLAYER);
  // The lesson is recorded when it appears, not when its button is clicked.
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER), 1);
  Frames(20);  // past the lesson's 0.3 s lock
  TutorialManager::singletonInstance()->OnClickButton(static_cast<int>(TutorialManager::E_Phase::ROTATE_PLAYER));
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_FALSE(TutorialManager::isPlaying());
}

TEST_F(GameFlowTest, TheThunderUnlockStageHandsTheStartToTheTutorialOnce) {
  const int unlock = gm->GetSkillValue(SkillManager::E_Skill::THUNDER)->unlockStage;
  StartNormal(unlock);
  EXPECT_FALSE(Shown(E_Resource::PopupGameReady));
  EXPECT_EQ(game->eState(), S::READY);
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->ePhase(), TutorialManager::E_Phase::UNLOCK_SKILL);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE), unlock);
  // Entries 0 and 3 are THUNDER and STOP, in the order the fixture adds them; STOP is not unlocked
  // by this stage.
  EXPECT_TRUE(ui->arrInGameSkill[0]->goUnlockEffect->activeSelf());
  EXPECT_FALSE(ui->arrInGameSkill[0]->isLocked());
  EXPECT_TRUE(ui->arrInGameSkill[3]->isLocked());
  Frames(61);  // each skill lesson holds its button for a second
  tutorial->OnClickButton(static_cast<int>(TutorialManager::E_Phase::UNLOCK_SKILL));
  EXPECT_EQ(tutorial->ePhase(), TutorialManager::E_Phase::AUTO_SKILL);
  Frames(61);
  tutorial->OnClickButton(static_cast<int>(TutorialManager::E_Phase::AUTO_SKILL));
  // Only after the second lesson does the ready popup open, and from there the start is the usual
  // one.
  ASSERT_TRUE(Shown(E_Resource::PopupGameReady));
  HidePopup(E_Resource::PopupGameReady);
  EXPECT_EQ(game->eState(), S::PLAYING);
  // Replaying the stage goes straight to the ready popup.
  game->ReadyGame(M::NORMAL);
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_FALSE(ui->arrInGameSkill[0]->goUnlockEffect->activeSelf());
}

TEST_F(GameFlowTest, ASecondClearDuringTheDelayShowsThePreviewOnceThenTheClearPopup) {
  StartNormal(4);
  HidePopup(E_Resource::PopupGameReady);
  game->ClearStage(0.5f);
  Frames(24);  // 0.4 s
  // Asked for at 0.4 s with a delay of 1.5 s, this clear would bring a preview at 1.9 s if it
  // counted; the case runs past 2.5 s in all to show that it does not.
  game->ClearStage(1.5f);
  EXPECT_FALSE(Shown(kPreview));
  Frames(7);  // past 0.5 s
  EXPECT_TRUE(Shown(kPreview));
  HidePopup(kPreview);
  EXPECT_TRUE(Shown(E_Resource::PopupGameClear));
  HidePopup(E_Resource::PopupGameClear);
  Frames(120);
  EXPECT_FALSE(Shown(kPreview)) << "the ignored second clear must not bring the preview back";
}

TEST_F(GameFlowTest, ContinueRefillsTheHitPointsAndPlaysAgainOnceTheFieldIsBack) {
  UserInfoManager::Instance().set_hpLevel(3);
  StartNormal(6);
  HidePopup(E_Resource::PopupGameReady);
  ui->DecreaseHP();
  ui->DecreaseHP();
  EXPECT_TRUE(ui->DecreaseHP());
  game->FailStage();
  ASSERT_EQ(game->eState(), S::FAIL);
  game->Resume();
  game->Continue();
  EXPECT_EQ(game->eState(), S::CONTINUE);
  EXPECT_FLOAT_EQ(ui->hp(), 3.0f);
  EXPECT_EQ(ui->textHP->text(), "3");
  game->FailStage();
  EXPECT_EQ(game->eState(), S::CONTINUE) << "no fail while the field moves back";
  // The move back lasts longer than 33 frames (0.55 s) and is over by 37 (0.617 s).
  Frames(33);  // 0.55 s
  EXPECT_EQ(game->eState(), S::CONTINUE);
  Frames(4);
  EXPECT_EQ(game->eState(), S::PLAYING);
  // No frame runs between the start and the fail, so the field was still at its starting height of
  // 640, and the continue lifts it by another 640.
  EXPECT_FLOAT_EQ(normal->transform()->localPosition().y, 640.0f + 640.0f);
  EXPECT_EQ(Music(), E_BGM::bgm_stage_mode);
  EXPECT_TRUE(player->trajectories->activeSelf());
}

TEST_F(GameFlowTest, NoPauseButtonInTheFirstStage) {
  StartNormal(1);
  EXPECT_FALSE(ui->buttonPause->gameObject()->activeSelf());
  game->Hide();
  StartNormal(2);
  EXPECT_TRUE(ui->buttonPause->gameObject()->activeSelf());
}

TEST_F(GameFlowTest, ThePauseButtonPausesAndOpensThePausePopup) {
  StartNormal(2);
  HidePopup(E_Resource::PopupGameReady);
  ui->buttonPause->onClick().Invoke();
  EXPECT_EQ(game->eState(), S::PAUSE);
  EXPECT_TRUE(Shown(E_Resource::PopupGamePause));
  EXPECT_EQ(SoundManager::Instance()->sfx()->lastPlayed(), E_SFX::button);
  // The effect manager's flag below follows the pause in both directions: set by the button,
  // cleared by Resume.
  EXPECT_TRUE(EffectManager::Instance()->isSkillStopPaused());
  game->Resume();
  EXPECT_FALSE(EffectManager::Instance()->isSkillStopPaused());
}

// The pause button outside play: nothing to pause, so no pause popup either,
// whose resume would otherwise bring the stage back to play.
TEST_F(GameFlowTest, ThePauseButtonDoesNothingOutsidePlay) {
  struct Case {
    const char* name;
    S state;
  };
  const Case cases[] = {
      {"ready", S::READY}, {"paused", S::PAUSE},        {"cleared", S::CLEAR},
      {"failed", S::FAIL}, {"continuing", S::CONTINUE}, {"boss dying", S::BOSS_DIE},
  };
  StartNormal(2);
  HidePopup(E_Resource::PopupGameReady);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->set_eState(c.state);
    ui->buttonPause->onClick().Invoke();
    EXPECT_EQ(game->eState(), c.state);
    EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  }
}

TEST_F(GameFlowTest, PauseDuringTheMoveBackAfterAContinueLeavesPlayToResumeAlone) {
  StartNormal(6);
  HidePopup(E_Resource::PopupGameReady);
  game->FailStage();
  HidePopup(E_Resource::PopupGameFail);
  game->Resume();  // as the fail popup does before its continue
  EXPECT_EQ(game->eState(), S::FAIL);
  game->Continue();
  Frames(12);  // 0.2 s into the move back
  ui->buttonPause->onClick().Invoke();
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  // 12 + 30 frames are 0.7 s, enough for the move back to finish, so PLAYING comes from the end of
  // the move and not from a resume.
  Frames(30);
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_FALSE(player->isPaused());
}

TEST_F(GameFlowTest, PauseInTheWaitBeforeTheClearPopupsKeepsTheStageCleared) {
  StartNormal(4);
  HidePopup(E_Resource::PopupGameReady);
  game->ClearStage(0.5f);
  Frames(12);
  ui->buttonPause->onClick().Invoke();
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  game->Resume();  // a stray resume, as a pause popup closing now would send
  EXPECT_EQ(game->eState(), S::CLEAR);
  EXPECT_TRUE(player->isPaused());
  // 32 frames in all, 0.533 s, just past the 0.5 s delay: neither the button nor the stray resume
  // stops the preview.
  Frames(20);
  EXPECT_TRUE(Shown(kPreview));
  EXPECT_EQ(game->eState(), S::CLEAR);
}

TEST_F(GameFlowTest, ShowAndHideCarryTheHudAndTheBanner) {
  game->Show();
  EXPECT_TRUE(game->IsShow());
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  EXPECT_TRUE(AdvertManager::Instance().IsBannerShown(0));
  game->Hide();
  EXPECT_FALSE(game->IsShow());
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_FALSE(AdvertManager::Instance().IsBannerShown(0));
}

TEST_F(GameFlowTest, EachLostHitPointShrinksTheBarUntilNoneAreLeft) {
  UserInfoManager::Instance().set_hpLevel(3);
  StartNormal(2);
  struct Step {
    bool emptied;
    const char* text;
    float scale;
  };
  // The bar's scale is the hit points left over the full 3: 2/3, 1/3, 0. Only the last loss
  // reports that none are left.
  const Step steps[] = {{false, "2", 2.0f / 3.0f}, {false, "1", 1.0f / 3.0f}, {true, "0", 0.0f}};
  int damage = EffectManager::Instance()->playerDamageCount();
  for (const Step& s : steps) {
    EXPECT_EQ(ui->DecreaseHP(), s.emptied);
    EXPECT_EQ(ui->textHP->text(), s.text);
    // 20 frames are 0.333 s, so the bar has stopped moving before its scale is read.
    Frames(20);  // the bar takes 0.3 s
    EXPECT_NEAR(ui->transHP->localScale().x, s.scale, 1e-4f);
    EXPECT_EQ(EffectManager::Instance()->playerDamageCount(), ++damage);
  }
  ui->SetHP();
  EXPECT_EQ(ui->transHP->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
  // A fraction keeps its decimal, while the whole values above print without one.
  ui->SetTextHP(2.5f);
  EXPECT_EQ(ui->textHP->text(), "2.5");
}

TEST_F(GameFlowTest, TheStageRootSitsAtTheOrigin) {
  EXPECT_EQ(game->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Game::Instance(), game);
}

}  // namespace
