/*
 * Checks how skill levels, upgrade prices, effect values and locks follow from the balance data
 * and the stored preferences. The fixture applies a small balance to a GameManager and then
 * initializes the shared SkillManager, which the tests reach through its singleton. Levels and the
 * auto switch are read from PrefsManager during Initialize, so a test that stores a number
 * directly must call Initialize again before it reads the result. The lock rule takes its stage
 * from UserInfoManager instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameBalance.h"
#include "game/stage/GameManager.h"

// Levels, prices, values and their texts, and the one lock rule.
namespace {

using namespace Vellmora;
using S = SkillManager::E_Skill;

class SkillManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameBalance b;
    b.skillInitCoin = 100;
    b.skillIncreaseCoin = 50;
    // value 3 + 0.5 a level for every skill but the stop (5 + 0.25) and fire-random (0.5 + 0.25).
    b.arrSkillValue = {Value(S::THUNDER, 3.0f, 0.5f, 1), Value(S::FIRE_RANDOM, 0.5f, 0.25f, 3),
                       Value(S::ROCK, 12.0f, 1.0f, 5), Value(S::STOP, 5.0f, 0.25f, 8)};
    gm->ApplyBalance(b);
    // Runs after the preferences are set up and the balance is applied. The manager is a
    // singleton, so this call also replaces levels left in memory by an earlier test.
    skills().Initialize();
  }
  static SkillValue Value(S s, float init, float per, int32_t unlock) {
    SkillValue v;
    v.eSkill = s;
    v.fillSeconds = 10.0f;
    v.initSkillValue = init;
    v.skillValuePerLevelUp = per;
    v.unlockStage = unlock;
    return v;
  }
  static SkillManager& skills() { return SkillManager::Instance(); }

  GameManager* gm = nullptr;
};

TEST_F(SkillManagerTest, FreshInstallHasLevelOneAndAutoSkillWrittenOn) {
  for (S s : {S::THUNDER, S::FIRE_RANDOM, S::ROCK, S::STOP}) EXPECT_EQ(skills().GetLevel(s), 1);
  EXPECT_TRUE(skills().isAutoSkill());
  // The fallback of -1 tells a switch that was really written as 1 from a key that is still
  // missing.
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::AUTO_SKILL, -1), 1);
  EXPECT_FALSE(skills().isPlayingStopSkill);
}

TEST_F(SkillManagerTest, StoredLevelsAndAutoSwitchAreRead) {
  PrefsManager::SetInt(PrefsManager::SKILL2_LEVEL, 4);
  PrefsManager::SetInt(PrefsManager::AUTO_SKILL, 0);
  // SetUp has already initialized the manager, so the new numbers take effect only through this
  // second read. THUNDER has no stored key and stays at level 1.
  skills().Initialize();
  EXPECT_EQ(skills().GetLevel(S::FIRE_RANDOM), 4);
  EXPECT_EQ(skills().GetLevel(S::THUNDER), 1);
  EXPECT_FALSE(skills().isAutoSkill());
}

TEST_F(SkillManagerTest, LevelUpStoresAtOnceAndRaisesThePrice) {
  EXPECT_EQ(skills().GetSkillLevelUpCoin(S::ROCK), 100);
  skills().LevelUp(S::ROCK);
  skills().LevelUp(S::ROCK);
  EXPECT_EQ(skills().GetLevel(S::ROCK), 3);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::SKILL3_LEVEL), 3);
  EXPECT_EQ(skills().GetSkillLevelUpCoin(S::ROCK), 200);
  EXPECT_EQ(skills().GetLevel(S::STOP), 1);
  skills().LevelUp(S::NONE);  // logged, nothing changes
  // Reading everything back from the preferences proves that level 3 was stored and not just held
  // in memory.
  skills().Initialize();
  EXPECT_EQ(skills().GetLevel(S::ROCK), 3);
}

// One expected row for a skill at a level. The value is the initial value plus (level - 1) steps,
// so FIRE_RANDOM at level 8 gives 0.5 + 7 * 0.25 = 2.25. The text drops trailing zeros, and STOP
// adds an "s".
struct ValueCase {
  S skill;
  int32_t level;
  float value;
  int32_t asInt;
  const char* text;
};

// clang-format off
const ValueCase kValues[] = {
  {S::THUNDER,     1,  3.0f,  3, "3"},
  {S::THUNDER,     2,  3.5f,  4, "3.5"},   // a half goes to the even neighbour
  {S::THUNDER,     3,  4.0f,  4, "4"},
  {S::THUNDER,     4,  4.5f,  4, "4.5"},
  {S::FIRE_RANDOM, 1,  0.5f,  0, ".5"},    // no leading zero
  {S::FIRE_RANDOM, 2,  0.75f, 1, ".75"},
  {S::FIRE_RANDOM, 8,  2.25f, 2, "2.25"},
  {S::FIRE_RANDOM, 9,  2.5f,  2, "2.5"},
  {S::ROCK,        1, 12.0f, 12, "12"},
  {S::STOP,        1,  5.0f,  5, "5s"},
  {S::STOP,        3,  5.5f,  6, "5.5s"},
  {S::STOP,        2,  5.25f, 5, "5.25s"},
};
// clang-format on

TEST_F(SkillManagerTest, ValuesIntegersAndTextsByLevel) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(std::string("skill ") + std::to_string(static_cast<int>(c.skill)) + " level " +
                 std::to_string(c.level));
    EXPECT_FLOAT_EQ(SkillManager::GetSkillValue(c.skill, c.level), c.value);
    EXPECT_EQ(SkillManager::GetSkillValueInt(c.skill, c.level), c.asInt);
    EXPECT_EQ(SkillManager::GetSkillValueString(c.skill, c.level), c.text);
  }
}

TEST_F(SkillManagerTest, ValueIntFollowsTheCurrentLevel) {
  skills().LevelUp(S::THUNDER);  // level 2: 3.5
  EXPECT_EQ(skills().GetSkillValueInt(S::THUNDER), 4);
}

// The price is 100 + (level - 1) * 50, so level 5 costs 100 + 4 * 50 = 300.
TEST_F(SkillManagerTest, PriceByLevel) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 100}, {2, 150}, {3, 200}, {5, 300}};
  for (auto [level, price] : cases) {
    PrefsManager::SetInt(PrefsManager::SKILL1_LEVEL, level);
    skills().Initialize();
    EXPECT_EQ(skills().GetSkillLevelUpCoin(S::THUNDER), price) << "level " << level;
  }
}

// The furthest stage decides, not the stage being played: a boss dungeon sets
// no stage and a replayed early stage keeps what was earned.
TEST_F(SkillManagerTest, LockFollowsTheFurthestStage) {
  UserInfoManager& user = UserInfoManager::Instance();
  user.set_playStage(0);
  // Stage 4 lies between the unlock stages 3 and 5. Moving to 5 below shows that the unlock stage
  // itself already counts as reached.
  user.set_currentStage(4);
  EXPECT_TRUE(skills().IsUnlock(S::FIRE_RANDOM));
  EXPECT_FALSE(skills().IsUnlock(S::ROCK));
  user.set_currentStage(5);
  EXPECT_TRUE(skills().IsUnlock(S::ROCK));
  EXPECT_FALSE(skills().IsUnlock(S::STOP));
  EXPECT_FALSE(skills().IsUnlock(S::NONE));
}

}  // namespace
