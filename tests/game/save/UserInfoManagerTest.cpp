/*
 * Checks how player progress, currencies and ability levels are loaded, stored and turned into
 * gameplay values. The fixture provides a GameManager with known balance numbers and a Game whose
 * mode decides which kind of progress AddStage moves. Most tests write through the UserInfoManager
 * setters or straight into PlayerPrefs and then compare memory with storage. Because the manager
 * keeps values it has read, a reload is done by calling NewInstance and then LoadLocalData.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/framework/CommonResource.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"

namespace {

using namespace Vellmora;

class UserInfoManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameBalance b;
    b.initCoin = 77;
    b.initJewel = 30;
    b.ballSpeed = 900.0f;
    b.ballSpeedPerLevel = 25.0f;
    b.initBallRateOfFire = 3.0f;
    b.increaseateOfFire = 0.5f;
    gm_->ApplyBalance(b);
    // The Game object must exist before a test calls ReadyGame, which selects the mode that
    // AddStage and GetStage follow.
    game_ = engine::GameObject::Create("Game")->AddComponent<Game>();
  }
  UserInfoManager& user() { return UserInfoManager::Instance(); }

  GameManager* gm_ = nullptr;
  Game* game_ = nullptr;
};

TEST_F(UserInfoManagerTest, FreshInstallStartsAtTheBeginning) {
  user().LoadLocalData();
  EXPECT_EQ(user().coin(), 0);  // the start-up read defaults to 0, not initCoin
  EXPECT_EQ(user().jewel(), 30);
  EXPECT_EQ(user().currentStage(), 1);
  EXPECT_EQ(user().clearedStage(), 0);
  EXPECT_EQ(user().currentEpisode(), 1);
  EXPECT_EQ(user().clearedBossStage(), 0);
  EXPECT_EQ(user().powerLevel(), 1);
  EXPECT_EQ(user().speedLevel(), 1);
  EXPECT_EQ(user().rateOfFireLevel(), 1);
  EXPECT_EQ(user().hpLevel(), 1);
  EXPECT_NE(user().mergeData(), nullptr);
}

TEST_F(UserInfoManagerTest, StoredNumbersTheGameCannotStandOnStartAfresh) {
  struct Case {
    const char* key;
    int stored;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It lets
    // one loop check a different getter for each key.
    int (*read)(UserInfoManager&);
    int loaded;
  };
  const Case cases[] = {
      {"uid_stage", -5, [](UserInfoManager& u) { return u.currentStage(); }, 1},
      {"uid_stage", 0, [](UserInfoManager& u) { return u.currentStage(); }, 1},
      {"uid_stage", 37, [](UserInfoManager& u) { return u.currentStage(); }, 37},
      {"uid_boss_stage", -1, [](UserInfoManager& u) { return u.clearedBossStage(); }, 0},
      {"uid_boss_stage", 4, [](UserInfoManager& u) { return u.clearedBossStage(); }, 4},
      {"uid_power_lv", -100, [](UserInfoManager& u) { return u.powerLevel(); }, 1},
      {"uid_speed_lv", 0, [](UserInfoManager& u) { return u.speedLevel(); }, 1},
      {"uid_rateoffire_lv", -3, [](UserInfoManager& u) { return u.rateOfFireLevel(); }, 1},
      {"uid_hp_lv", 0, [](UserInfoManager& u) { return u.hpLevel(); }, 1},
      {"uid_hp_lv", 12, [](UserInfoManager& u) { return u.hpLevel(); }, 12},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt(c.key, c.stored);
    // Discards the values kept from the previous row, so that LoadLocalData has to take the number
    // just stored.
    user().NewInstance();
    user().LoadLocalData();
    EXPECT_EQ(c.read(user()), c.loaded) << c.key << " = " << c.stored;
    // Removes the key again so that each row is loaded with a single damaged or valid number in
    // place.
    engine::PlayerPrefs::DeleteKey(c.key);
  }
}

TEST_F(UserInfoManagerTest, CoinsReadBeforeLoadingUseTheStartingAmount) {
  EXPECT_EQ(user().coin(), 77);
  // Writes behind the manager's back. The getter still answers 77 because the first read has fixed
  // the amount in memory.
  engine::PlayerPrefs::SetInt("uid_coin", 5);
  EXPECT_EQ(user().coin(), 77);  // kept once read
}

// The episode is (stage - 1) / 20 + 1 in whole numbers. Stage 20 gives 19 / 20 + 1 = 1 and stage
// 21 gives 20 / 20 + 1 = 2, so each pair of cases sits on either side of a boundary.
TEST_F(UserInfoManagerTest, EpisodesHoldTwentyStages) {
  const std::pair<int, int> cases[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {200, 10}, {201, 11}};
  for (auto [stage, episode] : cases) {
    user().set_currentStage(stage);
    EXPECT_EQ(user().currentEpisode(), episode) << "stage " << stage;
  }
}

TEST_F(UserInfoManagerTest, SettersWriteThroughAndNegativeCurrenciesBecomeZero) {
  user().set_coin(-5);
  EXPECT_EQ(user().coin(), 0);
  // With -1 as the fallback, a 0 here can only come from a stored value, which shows that the
  // amount is raised to zero before it is written and not just in memory.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_coin", -1), 0);
  user().set_jewel(-1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_jewel", -1), 0);
  user().set_coin(250);
  user().set_currentStage(9);
  user().set_clearedBossStage(3);
  user().set_powerLevel(4);
  user().set_speedLevel(5);
  user().set_rateOfFireLevel(6);
  user().set_hpLevel(7);
  const std::pair<const char*, int> stored[] = {
      {"uid_coin", 250},   {"uid_stage", 9},         {"uid_boss_stage", 3}, {"uid_power_lv", 4},
      {"uid_speed_lv", 5}, {"uid_rateoffire_lv", 6}, {"uid_hp_lv", 7}};
  for (auto [key, value] : stored) EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), value) << key;
  // The stage being played belongs to the running session. It gets no key of its own and is back
  // at 0 after the reload below, while the furthest stage and the levels survive.
  user().set_playStage(3);
  user().set_currentBossStage(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("uid_playStage"));
  user().NewInstance();
  user().LoadLocalData();
  EXPECT_EQ(user().currentStage(), 9);
  EXPECT_EQ(user().hpLevel(), 7);
  EXPECT_EQ(user().playStage(), 0);
}

TEST_F(UserInfoManagerTest, NormalClearAdvancesTheStageAndLogsTheNextOne) {
  user().set_currentStage(7);
  user().set_playStage(7);
  gm_->stageGameInfo.arrStageBalancing.resize(7);
  game_->ReadyGame(Game::E_GameMode::NORMAL);
  // In NORMAL mode the clear moves currentStage from 7 to 8 and writes it through at once.
  user().AddStage();
  EXPECT_EQ(user().currentStage(), 8);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_stage"), 8);
  // Stops the test here if nothing was logged, since the next line indexes the first event.
  ASSERT_EQ(analytics_.events.size(), 1u);
  // The event carries the stage reached, 8, and not the stage just cleared, 7.
  EXPECT_EQ(analytics_.events[0], (gametest::LoggedEvent{"StageClear", "cleared_normal", "8"}));
}

// Replaying an earlier dungeon must not set the progress back, or the later
// ones would pay their reward again.
TEST_F(UserInfoManagerTest, BossClearKeepsTheHighestClearedDungeon) {
  // Six dungeons, as 6 is the highest number this test plays.
  gm_->bossDungeonList = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  user().set_clearedBossStage(5);
  user().set_currentBossStage(2);
  game_->ReadyGame(Game::E_GameMode::BOSS_DUNGEON);
  user().AddStage();
  EXPECT_EQ(user().clearedBossStage(), 5);
  // The logged number is the kept progress, 5, although dungeon 2 was the one played. GetStage
  // below does report the played dungeon.
  EXPECT_EQ(analytics_.events.at(0), (gametest::LoggedEvent{"StageClear", "cleared_bossdungeon", "5"}));
  EXPECT_EQ(user().GetStage(), 2);

  // Going beyond the old record is the one case here that raises it: 6 replaces 5, whereas 2 left
  // it alone.
  user().set_currentBossStage(6);
  user().AddStage();
  EXPECT_EQ(user().clearedBossStage(), 6);
}

// Speed and rate of fire count the full level, not level - 1. Speed at level 4 is 900 + 4 * 25 =
// 1000. The rate at level 2 is 3 + 2 * 0.5 = 4 shots, and GetRateOfFire returns its reciprocal,
// 0.25, while GetAbilityValue returns the rate itself.
TEST_F(UserInfoManagerTest, AbilityValuesFollowTheBalancing) {
  user().set_powerLevel(3);
  user().set_speedLevel(4);
  user().set_rateOfFireLevel(2);
  user().set_hpLevel(5);
  EXPECT_EQ(user().GetPower(), 3);
  EXPECT_FLOAT_EQ(user().GetSpeed(), 1000.0f);
  EXPECT_FLOAT_EQ(user().GetRateOfFire(), 0.25f);
  EXPECT_FLOAT_EQ(user().GetAbilityValue(E_Ability::RATE_OF_FIRE), 4.0f);
  EXPECT_EQ(user().GetAbilityValue(E_Ability::NONE), 0.0f);
  struct Shown {
    E_Ability ability;
    const char* text;
  };
  const Shown shown[] = {{E_Ability::POWER, "3"},
                         {E_Ability::SPEED, "4"},
                         {E_Ability::RATE_OF_FIRE, "4"},
                         {E_Ability::HP, "5"},
                         {E_Ability::NONE, ""}};
  // The speed text shows the level, 4, and not the computed speed of 1000. The rate of fire shows
  // its computed value, which is why level 3 reads 4.5.
  for (const Shown& s : shown) EXPECT_EQ(user().GetAbilityValueString(s.ability), s.text);
  user().set_rateOfFireLevel(3);
  EXPECT_EQ(user().GetAbilityValueString(E_Ability::RATE_OF_FIRE), "4.5");
}

// Steps that floats cannot hold exactly still read as the player would write
// them: 3.4 + 0.45 is 3.8500001 in float arithmetic.
TEST_F(UserInfoManagerTest, AbilityTextsLeaveOutFloatNoise) {
  // Changes the balance directly on the GameManager after SetUp. The texts pick it up, so level 7
  // reads 3.4 + 7 * 0.45 = 6.55.
  gm_->initBallRateOfFire = 3.4f;
  gm_->increaseateOfFire = 0.45f;
  const struct {
    int32_t level;
    const char* text;
  } cases[] = {{1, "3.85"}, {2, "4.3"}, {3, "4.75"}, {7, "6.55"}, {29, "16.45"}};
  for (const auto& c : cases) {
    user().set_rateOfFireLevel(c.level);
    EXPECT_EQ(user().GetAbilityValueString(E_Ability::RATE_OF_FIRE), c.text) << "level " << c.level;
  }
}

TEST_F(UserInfoManagerTest, InterstitialEverySecondCall) {
  std::vector<bool> answers;
  // The calls themselves advance the cycle, so asking twice for one decision would change the
  // answer.
  for (int i = 0; i < 4; ++i) answers.push_back(user().IsShowInterstitial());
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

// The index is (stage - 1) modulo the number of boss looks. With five looks, stage 6 wraps to 5 %
// 5 = 0 and stage 12 gives 11 % 5 = 1.
TEST_F(UserInfoManagerTest, BossLooksRepeatInACycle) {
  CommonResource::Instance()->arrBoss.resize(5);
  const std::pair<int, int> cases[] = {{1, 0}, {5, 4}, {6, 0}, {12, 1}};
  for (auto [stage, index] : cases) {
    user().set_currentBossStage(stage);
    EXPECT_EQ(user().GetBossIndex(), index) << stage;
  }
}

}  // namespace
