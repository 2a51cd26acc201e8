/*
 * Plays the boss dungeon feature from end to end: the list and its cells, starting a dungeon,
 * losing to the boss and clearing it for a reward. Each test sets the player's progress first,
 * then opens the list from the lobby, and goes on by taps, the back key or the bot. Frames advance
 * only when a helper steps them, so waits are polls over game time with a limit. Progress lives in
 * the UserInfoManager singleton, which the tests both prepare and read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/stage/GameFlowFixture.h"
#include "content/stage/StageScene.h"
#include "content/ui/BossDungeonPopupTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/Utility.h"
#include "game/lobby/BossDungeonListItem.h"
#include "game/lobby/BossDungeonScrollView.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupBossDungeon.h"
#include "game/lobby/PopupDungeonGameFail.h"
#include "game/lobby/PopupGameClear.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace {

using namespace Vellmora;
using stagetest::StageSession;
using S = Game::E_State;
using C = BossDungeonListItem::E_State;

// A fixed seed keeps the runs repeatable, which matters most for the fights that are played to
// their end.
constexpr std::uint32_t kSeed = 20261225u;

// The whole game booted headless, the boss dungeon reached from the lobby's
// button and its list, as a player would.
class BossDungeonFlowTest : public stagetest::GameFlowFixture {
 protected:
  // The false turns the lessons off, so the flow starts as for a player who is past them.
  BossDungeonFlowTest() : GameFlowFixture(kSeed, false) {}

  static UserInfoManager& user() { return UserInfoManager::Instance(); }

  // Polls for at most the default 10 seconds of game time and drops the result, so a cover that
  // stays up shows itself in a later step, not here.
  void WaitCover() {
    Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); });
  }

  // Lobby, then its boss dungeon button; the list shows once the popup is in.
  PopupBossDungeon* OpenList() {
    Lobby* lobby = Lobby::singletonInstance();
    EXPECT_NE(lobby, nullptr);
    lobby->Show();
    Frames(2);
    WaitCover();
    Tap(lobby->buttonBossDungeon.get());
    EXPECT_TRUE(Until([] { return Shown(E_Resource::PopupBossDungeon); }));
    auto* popup = popups()->Get<PopupBossDungeon>(E_Resource::PopupBossDungeon);
    // The popup counts as shown before its list does, so the scroll view is awaited separately;
    // callers look for cells straight after this returns.
    EXPECT_TRUE(Until([&] { return popup->scrollView && popup->scrollView->gameObject()->activeSelf(); }));
    WaitCover();
    return popup;
  }
  // Dungeons count from 1 and cells from 0, hence the shift. The result is null when the list has
  // no cell object for that index, so a caller should check it or pick a dungeon near the scroll
  // position.
  static BossDungeonListItem* Cell(PopupBossDungeon* popup, int dungeon) {
    engine::GameObject* cell = popup->scrollView->CellForIndex(dungeon - 1);
    return cell != nullptr ? cell->GetComponent<BossDungeonListItem>() : nullptr;
  }
  // Builds the expected text from the same string table row, so the check does not depend on the
  // wording.
  static std::string Format(int32_t id, int32_t value) {
    return Utility::UseStringBuilder(TableManager::Instance()->GetstringtableRow(id)->GetLocalString(),
                                     value);
  }
};

// One row of progress and the cell it should produce. lockText is both the string id and the flag:
// 0 means that the lock is hidden and the play button can be pressed.
struct CellCase {
  std::string name;
  int32_t currentStage;
  int32_t cleared;
  int dungeon;
  C state;
  int32_t lockText;  // 0: no lock shown
};

// Joins the flow fixture with the parameter interface, so each row boots its own game and no
// progress carries over.
class BossDungeonCellTest : public BossDungeonFlowTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BossDungeonCellTest, EachCellShowsItsStateRewardAndLock) {
  const CellCase& c = GetParam();
  user().set_currentStage(c.currentStage);
  user().set_clearedBossStage(c.cleared);
  PopupBossDungeon* popup = OpenList();
  BossDungeonListItem* cell = Cell(popup, c.dungeon);
  ASSERT_NE(cell, nullptr) << "dungeon " << c.dungeon << " not in view";
  // The expected unlock stage and reward come from the game's own list, so changed balance values
  // do not break these checks, though the rows' stages still rely on the unlock steps.
  const BossDungeonReward& entry =
      GameManager::Instance()->bossDungeonList[static_cast<std::size_t>(c.dungeon - 1)];
  EXPECT_EQ(cell->gameObject()->name(), "Dungeon" + std::to_string(c.dungeon));
  EXPECT_EQ(cell->state(), c.state);
  EXPECT_EQ(cell->goClear->activeSelf(), c.state == C::CLEARED);
  EXPECT_EQ(cell->goUnlock->activeSelf(), c.lockText != 0);
  if (c.lockText != 0) {
    EXPECT_EQ(cell->textUnlock->text(), Format(c.lockText, entry.unlockStage));
  }
  // Both kinds of lock disable the button, while a cleared dungeon keeps it enabled for a replay.
  EXPECT_EQ(cell->buttonPlay->interactable(), c.lockText == 0);
  EXPECT_EQ(cell->textCount->text(), "x " + std::to_string(entry.reward));
}

// Unlock stages 10, 20, 30, 40...
INSTANTIATE_TEST_SUITE_P(List, BossDungeonCellTest,
                         ::testing::Values(CellCase{"NewPlayerFirstLocked", 1, 0, 1, C::LOCKED_STAGE,
                                                    StringId::BOSS_DUNGEON_LOCKED},
                                           CellCase{"FirstOpensAtItsStage", 10, 0, 1, C::NEXT, 0},
                                           CellCase{"ClearedStaysPlayable", 35, 1, 1, C::CLEARED, 0},
                                           CellCase{"NextAfterTheCleared", 35, 1, 2, C::NEXT, 0},
                                           CellCase{"ReachedButPreviousNotCleared", 35, 1, 3,
                                                    C::LOCKED_PREVIOUS, StringId::BOSS_DUNGEON_NEED_PREVIOUS},
                                           CellCase{"StageNotReached", 35, 1, 4, C::LOCKED_STAGE,
                                                    StringId::BOSS_DUNGEON_LOCKED}),
                         [](const ::testing::TestParamInfo<CellCase>& row) { return row.param.name; });

TEST_F(BossDungeonFlowTest, TheListScrollsToTheNextDungeonAndTheBackKeyClosesIt) {
  // A stage far beyond the seventh dungeon's unlock, so the six clears alone decide which one is
  // next.
  user().set_currentStage(200);
  user().set_clearedBossStage(6);
  PopupBossDungeon* popup = OpenList();
  BossDungeonScrollView* list = popup->scrollView.get();
  // Dungeon 7 has six rows above it, and the list stops half a cell short of its top. With cells
  // of 100 and spacing of 10 that would be 6 * 110 - 50 = 610.
  const float y = 6.0f * (list->cellSize() + list->spacing()) - list->cellSize() * 0.5f;
  EXPECT_NEAR(list->transContent->localPosition().y, y, 0.5f);
  EXPECT_NE(Cell(popup, 7), nullptr);  // the next one is in view
  Back();
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupBossDungeon); }));
}

TEST_F(BossDungeonFlowTest, PlayReadiesTheBossDungeonAndHidesTheLobby) {
  // Dungeon 2 needs stage 20 and a cleared dungeon 1; this progress meets both.
  user().set_currentStage(25);
  user().set_clearedBossStage(1);
  PopupBossDungeon* popup = OpenList();
  Tap(Cell(popup, 2)->buttonPlay.get());
  EXPECT_EQ(user().currentBossStage(), 2);
  EXPECT_TRUE(game()->isBossDungeon());
  // The state is checked right after the tap, within its few frames, because READY passes into
  // PLAYING by itself.
  EXPECT_EQ(game()->eState(), S::READY);
  EXPECT_TRUE(game()->IsShowInHierachy());
  EXPECT_FALSE(Lobby::singletonInstance()->gameObject()->activeSelf());
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupBossDungeon); }));
  ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }));
  // The boss is looked up only once play has begun, and its hit points must match what the
  // GameManager gives for the dungeon now selected.
  BrickBoss* boss = session_->scene().brickBossController->brickBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(boss->hp(), static_cast<float>(GameManager::Instance()->GetBossBrickHP()));
}

// A locked dungeon would pay its reward out of order.
TEST_F(BossDungeonFlowTest, ALockedDungeonIsNotStartedEvenWhenItsButtonIsPressed) {
  user().set_currentStage(35);
  user().set_clearedBossStage(1);
  PopupBossDungeon* popup = OpenList();
  // Stage 35 is enough for dungeon 3, but dungeon 2 is not cleared. The handler is called directly
  // because the disabled button would not show whether the handler itself refuses.
  Cell(popup, 3)->OnClickPlay();
  Frames(2);
  // Zero here means that no dungeon was selected: the refusal must come before any state is
  // changed.
  EXPECT_EQ(user().currentBossStage(), 0);
  EXPECT_TRUE(Shown(E_Resource::PopupBossDungeon));
  EXPECT_FALSE(game()->IsShowInHierachy());
}

// The boss walks through an idle thrower: the dungeon's own failure popup, whose back key retries.
TEST_F(BossDungeonFlowTest, ABossThatGetsThroughShowsTheDungeonFailurePopup) {
  user().set_currentStage(10);
  PopupBossDungeon* popup = OpenList();
  Tap(Cell(popup, 1)->buttonPlay.get());
  ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }));
  // The limit is in game time: 900 seconds are about 54000 frames, though the wait ends as soon as
  // the popup shows.
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupDungeonGameFail); }, 900.0));
  EXPECT_EQ(game()->eState(), S::FAIL);
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
  WaitCover();
  Back();
  // Either state proves the retry, since the frames stepped after the back key may already have
  // carried READY into PLAYING.
  ASSERT_TRUE(Until([&] { return game()->eState() == S::READY || game()->eState() == S::PLAYING; }));
  EXPECT_TRUE(game()->isBossDungeon());
}

}  // namespace

namespace {

// The first dungeon with the bot at the finger, from the list to the lobby:
// the boss dies, its jewels fly, the clear pays the reward through the bar.
TEST_F(BossDungeonFlowTest, TheBotClearsTheFirstDungeonAndItsJewelsArePaid) {
  user().set_currentStage(10);
  StageSession::Equip({6, 6, 6, 6});  // what a player who merged everything has at stage 10
  // Read before the fight, so that the reward can be checked as a difference and not as a total.
  const int32_t jewelsBefore = user().jewel();
  PopupBossDungeon* popup = OpenList();
  Tap(Cell(popup, 1)->buttonPlay.get());
  ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }));
  session_->AttachBot();
  // Waiting for either ending lets a lost fight stop at once; the next assertion then tells a win
  // from a loss.
  ASSERT_TRUE(Until([&] { return game()->eState() == S::BOSS_DIE || game()->eState() == S::FAIL; }, 900.0))
      << "boss hp " << session_->scene().brickBossController->brickBoss()->hp();
  ASSERT_EQ(game()->eState(), S::BOSS_DIE)
      << "boss hp " << session_->scene().brickBossController->brickBoss()->hp();
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupGameClear); }));
  EXPECT_EQ(user().clearedBossStage(), 1);
  auto* clear = popups()->Get<PopupGameClear>(E_Resource::PopupGameClear);
  ASSERT_TRUE(Until([&] { return clear->buttonClose->gameObject()->activeInHierarchy(); }));
  // Polled because the jewels arrive over time. The match is exact: with 5 jewels before, the
  // count must reach 15.
  ASSERT_TRUE(Until([&] { return user().jewel() == jewelsBefore + 10; }));
  WaitCover();
  // The cover must be gone and the button active before this tap, which is why the waits above
  // come first.
  Tap(clear->buttonClose.get());
  ASSERT_TRUE(Until([] { return Lobby::singletonInstance()->gameObject()->activeInHierarchy(); }, 30.0));
  EXPECT_FALSE(game()->IsShowInHierachy());
}

}  // namespace
