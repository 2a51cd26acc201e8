#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameBalanceLoader.h"
#include "game/stage/GameManager.h"
#include "game/framework/support/GameTestSupport.h"

// Checks that the shipped balance rises smoothly and stays playable on paper.
// Set FENNRICK_PRINT_BALANCE=1 to print the table the checks are made from.
namespace {

using namespace Vellmora;

// A player who merges every item won: each brick drops one level-1 item of a
// random ability, two items of a level make one of the next.
int EquippedLevelAt(const GameManager& gm, int stage) {
  double items = 0.0;
  for (int s = 1; s < stage; ++s) {
    items += std::min(gm.initBrickCount + gm.brickIncreaseCountPerStage * (s - 1), gm.brickMaxCount) / 4.0;
  }
  return items < 1.0 ? 1 : std::min(30, static_cast<int>(std::floor(std::log2(items))) + 1);
}

// Until the bot measures it: a thrown ball hits about this many bricks.
constexpr double kHitsPerBall = 2.5;
// Units from the top of the board to the bricks' dead line.
constexpr double kTravel = 640.0 + 330.0;

struct StageRow {
  int stage, hp, count, level;
  double dps, capacity;
};

class BalanceCurveTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BalanceLoadResult r = GameBalanceLoader::Apply(*gm_, ShippedBalancePath(), kStages);
    ASSERT_TRUE(r.ok) << r.message;
    print_ = std::getenv("FENNRICK_PRINT_BALANCE") != nullptr;
  }

  StageRow Row(int stage) {
    UserInfoManager::Instance().set_playStage(stage);
    StageRow row{stage, gm_->GetBrickHP(stage), gm_->GetBrickCount(), EquippedLevelAt(*gm_, stage), 0.0, 0.0};
    double throws = gm_->initBallRateOfFire + row.level * gm_->increaseateOfFire;
    row.dps = row.level * throws * kHitsPerBall;
    // Bricks enter at the field's speed; a row holds (min + max - 1) / 2 bricks,
    // half a brick more in the rows allowed to fill every column.
    const MinMaxInt& r = gm_->brickCountInRow;
    double p = gm_->brickCountInRowMaxPercent / 100.0;
    double perRow = (1 - p) * (r.min + r.max - 1) / 2.0 + p * (r.min + r.max) / 2.0;
    double perSecond = gm_->brickMoveSpeed / 88.0 * perRow;
    double seconds = row.count / perSecond + kTravel / gm_->brickMoveSpeed;
    // Damage the thrower can deal while the stage lasts, over the hit points it brings.
    row.capacity = row.dps * seconds / (static_cast<double>(row.hp) * row.count);
    return row;
  }

  static constexpr int kStages = 200;
  GameManager* gm_ = nullptr;
  bool print_ = false;
};

TEST_F(BalanceCurveTest, StagesGrowSteadilyHarder) {
  if (print_) std::printf("stage  hp count level    dps capacity coins\n");
  int previousHP = 0;
  int previousCount = 0;
  double previousCapacity = 1e9;
  for (int stage = 1; stage <= kStages; ++stage) {
    StageRow row = Row(stage);
    EXPECT_GT(row.hp, previousHP) << stage;
    EXPECT_GE(row.count, previousCount) << stage;
    // After the tutorial stage the thrower's lead shrinks, never grows much.
    if (stage >= 3) {
      EXPECT_LE(row.capacity, previousCapacity * 1.2) << stage;
    }
    EXPECT_GT(row.capacity, 1.0) << "stage " << stage << " is out of reach on paper";
    if (print_ && (stage <= 5 || stage % 10 == 0)) {
      std::printf("%5d %4d %5d %5d %6.1f %8.2f %5d\n", row.stage, row.hp, row.count, row.level, row.dps, row.capacity,
                  gm_->clearDefaultCoin + row.count * gm_->clearCoinPerBrick);
    }
    previousHP = row.hp;
    previousCount = row.count;
    if (stage >= 3) previousCapacity = row.capacity;
  }
  // The tutorial stage is forgiving, the last a real test.
  EXPECT_GT(Row(1).capacity, 3.0);
  EXPECT_LT(Row(kStages).capacity, 1.5);
}

TEST_F(BalanceCurveTest, BossDungeonsOpenInOrderAndGrowStronger) {
  int previousUnlock = 0;
  int previousHP = 0;
  int previousReward = -1;
  if (print_) std::printf("boss unlock multiple     hp reward\n");
  for (std::size_t i = 0; i < gm_->bossDungeonList.size(); ++i) {
    UserInfoManager::Instance().set_currentBossStage(static_cast<int>(i) + 1);
    const BossDungeonReward* r = gm_->GetDungeonReward();
    ASSERT_NE(r, nullptr);
    int hp = gm_->GetBossBrickHP();
    EXPECT_GT(r->unlockStage, previousUnlock) << i;
    EXPECT_GT(hp, previousHP) << i;
    EXPECT_GE(r->reward, previousReward) << i;
    // Not a first volley: the boss takes at least ten escorts' worth of blows.
    EXPECT_GE(hp, 10 * gm_->GetBrickHP(r->unlockStage)) << i;
    if (print_) std::printf("%4zu %6d %8d %6d %6d\n", i + 1, r->unlockStage, r->bossMultiple, hp, r->reward);
    previousUnlock = r->unlockStage;
    previousHP = hp;
    previousReward = r->reward;
  }
  // The plausible player's power only doubles from the first dungeon to the
  // last, so the boss may not outgrow it by much more (the bot wins every one).
  ASSERT_FALSE(gm_->bossDungeonList.empty());
  UserInfoManager::Instance().set_currentBossStage(1);
  const int firstHP = gm_->GetBossBrickHP();
  EXPECT_LE(previousHP, 3 * firstHP) << "the last boss has " << previousHP << " hit points, the first "
                                     << firstHP;
}

TEST_F(BalanceCurveTest, SkillsUnlockEarlyAndInTheirOrder) {
  const SkillManager::E_Skill order[] = {SkillManager::E_Skill::THUNDER, SkillManager::E_Skill::FIRE_RANDOM,
                                         SkillManager::E_Skill::ROCK, SkillManager::E_Skill::STOP};
  int previous = 0;
  for (SkillManager::E_Skill skill : order) {
    const SkillValue* v = gm_->GetSkillValue(skill);
    ASSERT_NE(v, nullptr);
    EXPECT_GT(v->unlockStage, previous);
    EXPECT_LE(v->unlockStage, 2 * 20) << "every skill is open within the first two episodes";
    previous = v->unlockStage;
  }
  // A level-up costs about what a few stages pay.
  int firstClear = gm_->clearDefaultCoin + gm_->initBrickCount * gm_->clearCoinPerBrick;
  EXPECT_LE(gm_->skillInitCoin, 3 * firstClear);
}

TEST_F(BalanceCurveTest, BiggerShopPacksNeverGiveLessPerJewel) {
  double previous = 0.0;
  for (std::size_t i = 1; i < gm_->arrCoinPrice.size(); ++i) {
    double perJewel = static_cast<double>(gm_->arrCoinPrice[i].quantity) / gm_->arrCoinPrice[i].price;
    EXPECT_GE(perJewel, previous) << i;
    previous = perJewel;
  }
  for (std::size_t i = 2; i < gm_->arrJewelQuantity.size(); ++i) {
    EXPECT_GT(gm_->arrJewelQuantity[i].quantity, gm_->arrJewelQuantity[i - 1].quantity) << i;
  }
  for (std::size_t i = 1; i < gm_->arrMergePrice.size(); ++i) {
    EXPECT_GT(gm_->arrMergePrice[i].price, gm_->arrMergePrice[i - 1].price) << i;
    EXPECT_GE(gm_->arrMergePrice[i].levelMax, gm_->arrMergePrice[i - 1].levelMax) << i;
  }
}

}  // namespace
