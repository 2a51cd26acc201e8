/*
 * Checks the level roll by its frequencies and exact results, the sort by the sign of its answer,
 * and the row count against a small table. The roll tests share a fixture that seeds the engine's
 * random state before each test and resets it afterwards, so the sampled frequencies don't drift
 * between runs. The sort and row tests compare fixed inputs with fixed answers and need no seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/merge/PopupPurchaseMergeResult.h"
#include "game/merge/PurchaseMergeInfo.h"
#include "game/merge/PurchaseMergeScrollView.h"

// The level roll and the order of the bought groups, without a game around them.
namespace {

using namespace Vellmora;

class PurchaseMergeRollTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(20261225u); }
  void TearDown() override { engine::Random::ResetState(); }

  // How often each level of min..max came up in n rolls.
  static std::vector<int> Histogram(int32_t min, int32_t max, int n) {
    // Both bounds are included, hence the + 1: 2..4 gives three slots, and level 4 lands in slot 4
    // - 2 = 2.
    std::vector<int> counts(static_cast<std::size_t>(max - min + 1), 0);
    for (int i = 0; i < n; ++i) {
      const int32_t level = PopupPurchaseMergeResult::RollLevel(min, max);
      EXPECT_GE(level, min);
      EXPECT_LE(level, max);
      // A failed EXPECT doesn't stop the loop, so this check keeps an out-of-range level from
      // indexing outside the vector.
      if (level >= min && level <= max) ++counts[static_cast<std::size_t>(level - min)];
    }
    return counts;
  }
};

TEST_F(PurchaseMergeRollTest, TheTopLevelComesUpOnlyInOneRollOfThree) {
  constexpr int kRolls = 9000;
  const std::vector<int> counts = Histogram(2, 4, kRolls);
  // Top: 1/3 x 1/3 = 1/9; each lower level: 2/3 x 1/2 + 1/3 x 1/3 = 4/9.
  EXPECT_NEAR(counts[2] / static_cast<double>(kRolls), 1.0 / 9.0, 0.02);
  EXPECT_NEAR(counts[0] / static_cast<double>(kRolls), 4.0 / 9.0, 0.03);
  EXPECT_NEAR(counts[1] / static_cast<double>(kRolls), 4.0 / 9.0, 0.03);
}

TEST_F(PurchaseMergeRollTest, TwoLevelsApartTheTopIsOneInSix) {
  constexpr int kRolls = 6000;
  const std::vector<int> counts = Histogram(7, 8, kRolls);
  // Top: 1/3 x 1/2 = 1/6, about 1000 of the 6000 rolls; the tolerance of 0.02 allows 120 either
  // way.
  EXPECT_NEAR(counts[1] / static_cast<double>(kRolls), 1.0 / 6.0, 0.02);
}

TEST_F(PurchaseMergeRollTest, EqualBoundsGiveThatLevel) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PopupPurchaseMergeResult::RollLevel(5, 5), 5);
  // A reversed pair is read as its lower bound rather than rolling outside it.
  EXPECT_EQ(PopupPurchaseMergeResult::RollLevel(6, 3), 6);
}

TEST_F(PurchaseMergeRollTest, TheSameSeedRollsTheSameLevels) {
  std::vector<int32_t> first, second;
  for (int i = 0; i < 40; ++i) first.push_back(PopupPurchaseMergeResult::RollLevel(1, 10));
  // Goes back to the seed SetUp used; otherwise the second forty rolls would continue the sequence
  // instead of repeating it.
  engine::Random::InitState(20261225u);
  for (int i = 0; i < 40; ++i) second.push_back(PopupPurchaseMergeResult::RollLevel(1, 10));
  EXPECT_EQ(first, second);
}

TEST(PurchaseMergeSortTest, KindsInTheirOrderThenHighestLevelFirst) {
  struct Case {
    PurchaseMergeInfo prev, next;
    int sign;  // of SortList: -1 prev first, 0 equal, 1 next first
  };
  // Kind outranks level: POWER at level 1 goes before HP at level 9. The third field has no say,
  // as the pair that differs only there compares equal.
  const std::array<Case, 6> cases{{
      {{E_Ability::SPEED, 2, 1}, {E_Ability::SPEED, 4, 1}, 1},
      {{E_Ability::SPEED, 4, 1}, {E_Ability::SPEED, 2, 5}, -1},
      {{E_Ability::SPEED, 3, 1}, {E_Ability::SPEED, 3, 2}, 0},
      {{E_Ability::POWER, 1, 1}, {E_Ability::HP, 9, 1}, -1},
      {{E_Ability::HP, 9, 1}, {E_Ability::RATE_OF_FIRE, 1, 1}, 1},
      {{E_Ability::SPEED, 9, 1}, {E_Ability::RATE_OF_FIRE, 1, 1}, -1},
  }};
  for (const Case& c : cases) {
    const int32_t got = PopupPurchaseMergeResult::SortList(c.prev, c.next);
    EXPECT_EQ((got > 0) - (got < 0), c.sign)
        << static_cast<int>(c.prev.eAbility) << "/" << c.prev.level << " vs "
        << static_cast<int>(c.next.eAbility) << "/" << c.next.level;
  }
}

TEST(PurchaseMergeListTest, RowsHoldTwoGroupsEach) {
  // An odd group still takes a row of its own, so 3 groups need 2 rows.
  const std::array<std::array<int32_t, 2>, 5> cases{{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {8, 4}}};
  for (const auto& [groups, rows] : cases) {
    EXPECT_EQ(PurchaseMergeScrollView::RowCount(groups), rows) << groups << " groups";
  }
}

}  // namespace
