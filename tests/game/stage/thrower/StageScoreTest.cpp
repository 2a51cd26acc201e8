/*
 * Checks what the HUD counts while a stage runs: arrivals in the treasure box, steps of the
 * progress bar, the two stage badges and a merge object's flight to the box. The box, bar and
 * flight tests use the stage that ThrowerFixture builds, call Show on the game and read the HUD
 * parts through ui. The bar tests also call ReadyGame, after setting the brick counts or the boss
 * stage. The badge test wires up a small object of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/stage/EffectManager.h"
#include "game/stage/StageProgressBarIcon.h"
#include "game/stage/thrower/ThrowerFixture.h"

namespace {

using namespace Vellmora;
using throwertest::ThrowerFixture;

using LevelCounts = std::map<int32_t, int32_t>;

struct Arrival {
  E_Ability ability;  // NONE: a jewel
  int32_t level;
};

// One row of the table: count is the total of arrivals, jewels included, while abilities holds
// merge objects only, as ability, then level, then number.
struct BoxCase {
  const char* name;
  std::vector<Arrival> arrivals;
  int32_t count;
  std::map<E_Ability, LevelCounts> abilities;
};

class TreasureBoxTest : public ThrowerFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TreasureBoxTest, CountsEveryArrivalAndEachMergeObjectByAbilityAndLevel) {
  const BoxCase& c = GetParam();
  game->Show();
  InGameTreasureBox* box = ui->inGameTreasureBox.get();
  box->Initialize();
  for (const Arrival& a : c.arrivals) {
    if (a.ability == E_Ability::NONE) {
      box->AddTreasureBox();
    } else {
      box->AddTreasureBox(a.ability, a.level);
    }
  }
  EXPECT_EQ(box->takeTreasure(), c.count) << c.name;
  EXPECT_EQ(box->textCount->text(), std::to_string(c.count)) << c.name;
  // Abilities the row does not mention are asked for too and must give an empty map, so an arrival
  // filed under the wrong ability fails the row.
  for (E_Ability a : {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP}) {
    auto it = c.abilities.find(a);
    const LevelCounts expected = it == c.abilities.end() ? LevelCounts{} : it->second;
    EXPECT_EQ(box->GetAcquireAbility(a), expected) << c.name << " ability " << static_cast<int>(a);
  }
  // A second Initialize must clear the total, the label and the ability maps together.
  box->Initialize();
  EXPECT_EQ(box->takeTreasure(), 0);
  EXPECT_EQ(box->textCount->text(), "0");
  EXPECT_TRUE(box->GetAcquireAbility(E_Ability::POWER).empty());
}

constexpr E_Ability P = E_Ability::POWER, S = E_Ability::SPEED, R = E_Ability::RATE_OF_FIRE, N = E_Ability::NONE;

// In "levels apart", one arrival of level 1 and two of level 2 give a total of 3 and the map {1:
// 1, 2: 2}.
INSTANTIATE_TEST_SUITE_P(
    Stage, TreasureBoxTest,
    ::testing::Values(BoxCase{"empty", {}, 0, {}},
                      BoxCase{"three power and a speed", {{P, 1}, {P, 1}, {P, 1}, {S, 1}}, 4, {{P, {{1, 3}}}, {S, {{1, 1}}}}},
                      BoxCase{"levels apart", {{R, 1}, {R, 2}, {R, 2}}, 3, {{R, {{1, 1}, {2, 2}}}}},
                      // Jewels count as arrivals and leave the ability maps alone.
                      BoxCase{"jewels and an escort", {{N, 0}, {N, 0}, {P, 1}}, 3, {{P, {{1, 1}}}}}));

class ProgressBarTest : public ThrowerFixture {};

TEST_F(ProgressBarTest, FillsOneStepPerBrickAndReportsFullOnlyAtTheLast) {
  // Set before ReadyGame; with no increase per stage, stage 4 still has the 12 initial bricks.
  gm->initBrickCount = 12;
  gm->brickIncreaseCountPerStage = 0;
  UserInfoManager::Instance().set_playStage(4);
  game->Show();
  game->ReadyGame(Game::E_GameMode::NORMAL);
  StageProgessBar* bar = ui->stageProgessBar.get();
  ASSERT_EQ(bar->total(), 12);
  // The full width is the 300 x 20 size the fixture gave the fill; readying the game then shrinks
  // the fill to zero width and keeps its height.
  ASSERT_EQ(bar->progressWidth(), 300.0f);
  EXPECT_EQ(bar->transProgress->sizeDelta(), (engine::Vector2{0.0f, 20.0f}));
  for (int i = 1; i <= 12; ++i) {
    // Each step adds 300 / 12 = 25 units, so the third call leaves 75, and only the twelfth call
    // returns true.
    EXPECT_EQ(bar->AddProgress(), i == 12) << i;
    EXPECT_FLOAT_EQ(bar->transProgress->sizeDelta().x, 300.0f * static_cast<float>(i) / 12.0f) << i;
  }
  EXPECT_EQ(bar->transProgress->sizeDelta().y, 20.0f);
}

TEST_F(ProgressBarTest, IsHiddenAndNeverFullInTheBossDungeon) {
  UserInfoManager::Instance().set_currentBossStage(1);
  game->Show();
  game->ReadyGame(Game::E_GameMode::BOSS_DUNGEON);
  StageProgessBar* bar = ui->stageProgessBar.get();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(bar->AddProgress());
}

TEST_F(ProgressBarTest, StageBadgesShowThisStageAndTheNext) {
  engine::GameObject* go = engine::GameObject::Create("Icon");
  auto* icon = go->AddComponent<StageProgressBarIcon>();
  icon->goNormal = engine::GameObject::Create("Normal", go->transform());
  icon->goBoss = engine::GameObject::Create("Boss", go->transform());
  icon->textStageNormal = icon->goNormal->AddComponent<engine::Text>();
  icon->textStageBoss = icon->goBoss->AddComponent<engine::Text>();
  icon->SetState(true, 7);
  EXPECT_TRUE(icon->goNormal->activeSelf());
  EXPECT_FALSE(icon->goBoss->activeSelf());
  EXPECT_EQ(icon->textStageNormal->text(), "7");
  icon->SetState(false, 3);
  EXPECT_FALSE(icon->goNormal->activeSelf());
  EXPECT_TRUE(icon->goBoss->activeSelf());
  EXPECT_EQ(icon->textStageBoss->text(), "3");
  // The second SetState wrote only the boss label; the hidden normal label keeps its old 7.
  EXPECT_EQ(icon->textStageNormal->text(), "7");
}

class MergeObjectFlightTest : public ThrowerFixture {};

// Launched 200 units right of the box and 300 above it: nothing is counted on
// the way, one merge object of its ability and level on arrival after 1.2 s.
TEST_F(MergeObjectFlightTest, CountsOnArrival) {
  game->Show();
  // Lays the canvas out at once, because the flight's target is read from the box before any frame
  // has run.
  ui->GetComponent<engine::Canvas>()->UpdateLayout();
  InGameTreasureBox* box = ui->inGameTreasureBox.get();
  box->Initialize();
  const engine::Vector3 target = box->GetPosition();
  EffectManager::Instance()->MergeObject({target.x + 200.0f, target.y + 300.0f, 0.0f}, E_Ability::SPEED, 2);
  Frames(66);  // 1.1 s
  EXPECT_EQ(box->takeTreasure(), 0);
  Frames(12);  // 1.3 s
  EXPECT_EQ(box->takeTreasure(), 1);
  EXPECT_EQ(box->GetAcquireAbility(E_Ability::SPEED), (LevelCounts{{2, 1}}));
  // Still counted when the stage has ended meanwhile, as long as the box is not reset.
  EffectManager::Instance()->MergeObject({target.x - 100.0f, target.y - 500.0f, 0.0f}, E_Ability::POWER, 1);
  // The state changes before the second object has flown a single frame, so its whole flight of 78
  // frames, 1.3 s, passes in CLEAR.
  game->set_eState(Game::E_State::CLEAR);
  Frames(78);
  EXPECT_EQ(box->takeTreasure(), 2);
}

}  // namespace
