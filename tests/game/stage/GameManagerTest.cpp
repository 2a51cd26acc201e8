/*
 * Checks the stage rules that GameManager derives from a balance: brick counts and hit points,
 * boss records, the next ability and the next kind of brick. A typical case fills a GameBalance,
 * applies it, sets the stage in the shared UserInfoManager and then asks GameManager, so the stage
 * set there steers the answer. Draws of brick kinds also need Initialize on stageGameInfo after
 * the stage is chosen, because they keep counts between calls. Lookups that find nothing are
 * expected to log an error and return a neutral value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/framework/CommonResource.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;
using Kind = Brick::E_Type;

class GameManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  void Apply(const GameBalance& b) { gm_->ApplyBalance(b); }
  UserInfoManager& user() { return UserInfoManager::Instance(); }

  GameManager* gm_ = nullptr;
};

TEST_F(GameManagerTest, BrickCountGrowsPerStageUpToTheCap) {
  GameBalance b;
  b.initBrickCount = 10;
  b.brickIncreaseCountPerStage = 2;
  b.brickMaxCount = 50;
  Apply(b);
  // The count is 10 + 2 * (stage - 1), capped at 50: stage 20 gives 48, stage 21 reaches 50
  // exactly, and stage 40 would give 88 without the cap.
  const std::pair<int, int> cases[] = {{1, 10}, {5, 18}, {20, 48}, {21, 50}, {40, 50}};
  for (auto [stage, count] : cases) {
    user().set_playStage(stage);
    EXPECT_EQ(gm_->GetBrickCount(), count) << "stage " << stage;
  }
}

TEST_F(GameManagerTest, BrickAndBossHitPointsByStageAndMode) {
  GameBalance b;
  b.brickInitHP = 5;
  b.brickIncreaseHPPerStage = 3;
  // The second record unlocks at stage 4, so the bricks of that dungeon have 5 + 3 * 3 = 14 hit
  // points and its boss 14 * 20 = 280.
  b.bossDungeonList = {{1, 10, 5}, {4, 20, 20}};
  Apply(b);
  EXPECT_EQ(gm_->GetBrickHP(1), 5);
  EXPECT_EQ(gm_->GetBrickHP(4), 14);
  user().set_playStage(4);
  EXPECT_EQ(gm_->GetBrickHP(Game::E_GameMode::NORMAL), 14);
  user().set_currentBossStage(2);
  EXPECT_EQ(gm_->GetBrickHP(Game::E_GameMode::BOSS_DUNGEON), 14);
  EXPECT_EQ(gm_->GetBossBrickHP(), 280);
  EXPECT_EQ(gm_->GetDungeonReward()->reward, 20);
  EXPECT_EQ(gm_->GetBrickHP(static_cast<Game::E_GameMode>(7)), 1);
}

TEST_F(GameManagerTest, MissingBossStageIsLoggedAndNeutral) {
  Apply(GameBalance{});
  user().set_currentBossStage(3);
  gametest::LogCapture log;
  EXPECT_EQ(gm_->GetDungeonReward(), nullptr);
  EXPECT_EQ(gm_->GetBossBrickHP(), 0);
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(GameManagerTest, StageOneHandsOutAbilitiesInBlocksOfFour) {
  Apply(GameBalance{});
  user().set_playStage(1);
  std::vector<E_Ability> got;
  for (int i = 0; i < 16; ++i) got.push_back(gm_->GetAbility());
  // The first 16 calls run through the four abilities in enum order: calls 0 to 3 give value 0,
  // calls 4 to 7 value 1, and so on.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], static_cast<E_Ability>(i / 4)) << i;
  // From the 17th on the draw is random over the four.
  std::map<E_Ability, int> drawn;
  for (int i = 0; i < 400; ++i) ++drawn[gm_->GetAbility()];
  EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(GameManagerTest, ResetRestartsOnlyThePowerAndSpeedBlocks) {
  Apply(GameBalance{});
  user().set_playStage(1);
  for (int i = 0; i < 10; ++i) gm_->GetAbility();  // 4 power, 4 speed, 2 rate of fire
  gm_->Reset();
  EXPECT_EQ(gm_->powerInTutorial(), 0);
  EXPECT_EQ(gm_->speedInTutorial(), 0);
  EXPECT_EQ(gm_->rateOfFireInTutorial(), 2);
  std::vector<E_Ability> got;
  // Power and speed owe 4 each again, rate of fire only the 2 left of its block, and HP its
  // untouched 4, so 14 calls use up what remains.
  for (int i = 0; i < 14; ++i) got.push_back(gm_->GetAbility());
  std::vector<E_Ability> expected(4, E_Ability::POWER);
  expected.insert(expected.end(), 4, E_Ability::SPEED);
  expected.insert(expected.end(), 2, E_Ability::RATE_OF_FIRE);
  expected.insert(expected.end(), 4, E_Ability::HP);
  EXPECT_EQ(got, expected);
}

TEST_F(GameManagerTest, OtherStagesDrawAtRandom) {
  Apply(GameBalance{});
  user().set_playStage(2);
  std::map<E_Ability, int> drawn;
  for (int i = 0; i < 8; ++i) ++drawn[gm_->GetAbility()];
  EXPECT_GT(drawn.size(), 1u);
  // The block counters belong to stage 1, so draws in another stage leave them at 0.
  EXPECT_EQ(gm_->powerInTutorial(), 0);
}

// Weights NORMAL 50, STRONG 30 (at most 2), TANKER 20: the windows tile [0, 100).
struct DrawCase {
  float r;
  Kind expected;
};

class WeightedKindTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    GameBalance b;
    StageBalancingInfoPerStage table;
    // The fields are kind, weight and limit. A limit of 0 means no limit, since TANKER still comes
    // up with it.
    table.arrBalancingInfo = {{Kind::NORMAL, 50, 0}, {Kind::STRONG, 30, 2}, {Kind::TANKER, 20, 0}};
    b.stageGameInfo.arrStageBalancing = {table};
    Apply(b);
    user().set_playStage(1);
    // Stage 1 maps to table 0. Initialize comes last because it works on the table of the current
    // stage.
    gm_->stageGameInfo.Initialize();
  }
  // A draw that lands on r: the seed search keeps the test independent of the generator.
  Kind DrawAt(float r) {
    // Looks for a seed whose first draw falls within 0.5 of r, then seeds again so that
    // GetBrickType makes that same draw. This relies on GetBrickType drawing from 0 to 100 before
    // it draws anything else.
    for (std::uint32_t seed = 1; seed < 200000; ++seed) {
      engine::Random::InitState(seed);
      float v = engine::Random::Range(0.0f, 100.0f);
      if (std::fabs(v - r) < 0.5f) {
        engine::Random::InitState(seed);
        return gm_->stageGameInfo.GetBrickType();
      }
    }
    ADD_FAILURE() << "no seed draws near " << r;
    return Kind::NORMAL;
  }
};

TEST_F(WeightedKindTest, EachWindowGivesItsKind) {
  EXPECT_FLOAT_EQ(gm_->stageGameInfo.totalProbability(), 100.0f);
  // Every r stays at least 1 away from the window edges at 50, 80 and 100, so the 0.5 tolerance of
  // the search cannot push a draw into the next window.
  const DrawCase cases[] = {{10, Kind::NORMAL}, {49, Kind::NORMAL}, {51, Kind::STRONG}, {90, Kind::TANKER}, {99, Kind::TANKER}};
  for (const DrawCase& c : cases) {
    gm_->stageGameInfo.Initialize();
    EXPECT_EQ(DrawAt(c.r), c.expected) << c.r;
  }
}

TEST_F(WeightedKindTest, AKindAtItsLimitFallsBackToNormal) {
  EXPECT_EQ(DrawAt(60), Kind::STRONG);
  EXPECT_EQ(DrawAt(70), Kind::STRONG);
  // 60 still lies in the STRONG window, 50 to 80, but two have come already, so the draw turns to
  // NORMAL and the count stays at 2.
  EXPECT_EQ(DrawAt(60), Kind::NORMAL);
  EXPECT_EQ(gm_->stageGameInfo.arrStageBalancing[0].arrBalancingInfo[1].currentAppearCount(), 2);
  gm_->stageGameInfo.Initialize();  // a new play of the stage
  EXPECT_EQ(DrawAt(60), Kind::STRONG);
}

TEST_F(GameManagerTest, TheDefaultTableOnlyGivesNormal) {
  GameBalance b;
  b.stageGameInfo.arrStageBalancing.resize(1);
  Apply(b);
  user().set_playStage(1);
  gm_->stageGameInfo.Initialize();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(gm_->stageGameInfo.GetBrickType(), Kind::NORMAL);
}

TEST_F(GameManagerTest, AStageWithoutATableIsLoggedAndGivesNormal) {
  Apply(GameBalance{});
  user().set_playStage(3);
  gametest::LogCapture log;
  gm_->stageGameInfo.Initialize();
  EXPECT_EQ(gm_->stageGameInfo.GetBrickType(), Kind::NORMAL);
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(GameManagerTest, LookupsAreBuiltFromTheRecords) {
  GameBalance b;
  b.arrSkillValue = {{SkillManager::E_Skill::THUNDER, 12.0f, 5.0f, 3.0f, 5, 110010, 110020},
                     {SkillManager::E_Skill::STOP, 25.0f, 3.0f, 0.5f, 25, 110013, 110023}};
  EnemyInfo first{Kind::STRONG, 1, {{1.5f}}};
  EnemyInfo second{Kind::STRONG, 9, {{3.0f}}};
  b.enemyTypeInfo.arrEnemyInfo = {first, second};
  Apply(b);
  ASSERT_NE(gm_->GetSkillValue(SkillManager::E_Skill::STOP), nullptr);
  EXPECT_EQ(gm_->GetSkillValue(SkillManager::E_Skill::STOP)->unlockStage, 25);
  const EnemyInfo* strong = gm_->enemyTypeInfo.GetEnemy(Kind::STRONG);
  ASSERT_NE(strong, nullptr);
  EXPECT_EQ(strong->damage, 1);  // the first record of a kind wins
  // Capture starts after the successful lookups, so the count covers only the two misses.
  gametest::LogCapture log;
  EXPECT_EQ(gm_->GetSkillValue(SkillManager::E_Skill::ROCK), nullptr);
  EXPECT_EQ(gm_->enemyTypeInfo.GetEnemy(Kind::HEAL), nullptr);
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(GameManagerTest, LastEpisodeCountsTheBackgroundSets) {
  CommonResource::Instance()->arrEpisodeBackgroundSprite.resize(10);
  EXPECT_EQ(gm_->LastEpisode(), 10);
}

TEST(GameConfigTest, ConstantsTheRulesDependOn) {
  EXPECT_EQ(GameConfig::LEVEL_MAX, 30);
  EXPECT_EQ(GameConfig::EPISODE_PER_LEVEL, 20);
  EXPECT_FLOAT_EQ(GameConfig::fixedDeltaTime, 0.02f);
  EXPECT_EQ(GameConfig::TAG_HITABLE, "Hitable");
  // Layer numbers serve as bit positions: 1 << 10 is 1024 and 1 << 9 is 512.
  EXPECT_EQ(1 << GameConfig::LAYER_WALL, 1024);
  EXPECT_EQ(1 << GameConfig::LAYER_HITABLE, 512);
  EXPECT_FLOAT_EQ(GameConfig::BRICK_HALFSPACE * 2.0f, static_cast<float>(GameConfig::BRICK_SPACE));
  EXPECT_FLOAT_EQ(GameConfig::HALF_DESIRED_HEIGHT * 2.0f, GameConfig::DESIRED_HEIGHT);
}

}  // namespace
