/*
 * Exercises a life counter with a maximum of five and a 600-second charge: regeneration, spending,
 * topping up and survival across a restart. Start seeds the stored count in PrefsManager and the
 * countdown in TimerManager, then starts the counter and runs a frame. The tests then compare the
 * counter's own value with what those two managers hold, since the count and the countdown are
 * kept apart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SystemClock.h"
#include "game/framework/TimerManager.h"
#include "game/save/LifeManager.h"
#include "game/save/LocalStoreFixture.h"
#include "game/save/PrefsManager.h"

namespace {

using Vellmora::LifeManager;
using Vellmora::PrefsManager;
using Vellmora::TimerManager;

constexpr int32_t kMax = 5;
constexpr float kCharge = 600.0f;

class LifeManagerTest : public savetest::LocalStoreFixture {
 protected:
  void SetUp() override {
    LocalStoreFixture::SetUp();
    // A constant source keeps the machine's own clock out of the countdowns.
    engine::SystemClock::SetSource([] { return 1.8e9; });
  }
  void TearDown() override {
    LocalStoreFixture::TearDown();
    engine::SystemClock::Reset();
  }
  // The stored count and, when given, a running countdown; then the counter started.
  LifeManager& Start(std::optional<int32_t> stored, std::optional<float> countdown) {
    // Without a value the preference stays as it is, which lets a test start again on the count an
    // earlier session saved.
    if (stored) PrefsManager::SetInt(PrefsManager::LIFE, *stored);
    if (countdown) TimerManager::Instance()->Regist(LifeManager::TIMER_ID, *countdown);
    LifeManager& lives = *LifeManager::Instance();
    lives.StartTimer(kMax, kCharge);
    Frames(1);
    EXPECT_TRUE(lives.isReady());
    return lives;
  }
  static bool Counting() { return TimerManager::Instance()->IsUse(LifeManager::TIMER_ID); }
};

TEST_F(LifeManagerTest, FirstStartIsFullWithoutACountdown) {
  LifeManager& lives = Start(std::nullopt, std::nullopt);
  EXPECT_EQ(lives.currentLife(), kMax);
  EXPECT_TRUE(lives.IsFreeChargeMax());
  EXPECT_FALSE(Counting());
}

struct Regeneration {
  int32_t count;
  float countdown;
  int32_t lives;
  std::optional<float> next;  // none: the countdown is gone
};

TEST_F(LifeManagerTest, RunOutCountdownsGrantLivesAndRestartShortened) {
  // A countdown at or below zero grants one life plus one more for each full 600 s past it. For
  // -700 that is 1 + 1 = 2 lives, and the 100 s left over shorten the next countdown to 500.
  // Reaching five removes the countdown.
  const Regeneration cases[] = {
      {3, -1300.0f, 5, std::nullopt},  // three due, two fit
      {1, -700.0f, 3, 500.0f},        {1, 0.0f, 2, 600.0f},
      {1, -600.0f, 3, 600.0f},                                 // exactly one charge past zero: two lives
      {1, -1200.0f, 4, 600.0f},       {1, 120.0f, 1, 120.0f},  // not run out yet
      {4, -5000.0f, 5, std::nullopt},
  };
  for (const Regeneration& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << ", countdown " << c.countdown);
    Restart();
    LifeManager& lives = Start(c.count, c.countdown);
    lives.SetLifeAndRefreshSeconds();
    EXPECT_EQ(lives.currentLife(), c.lives);
    EXPECT_EQ(PrefsManager::GetInt(PrefsManager::LIFE), c.lives);
    ASSERT_EQ(Counting(), c.next.has_value());
    if (c.next) {
      EXPECT_NEAR(lives.GetNextChargeSeconds(), *c.next, 0.01f);
    }
    // Keeps a countdown still running in this row from being carried into the next.
    TimerManager::Instance()->Unregist(LifeManager::TIMER_ID);
  }
}

TEST_F(LifeManagerTest, DecreaseFromFullStartsAFullCountdown) {
  LifeManager& lives = Start(5, std::nullopt);
  lives.Decrease(2);
  EXPECT_EQ(lives.currentLife(), 3);
  EXPECT_FLOAT_EQ(lives.GetNextChargeSeconds(), kCharge);
  lives.Decrease(2);
  // The count goes from 3 to 1, and then 1 - 2 stops at 0 instead of turning negative.
  lives.Decrease(2);
  EXPECT_EQ(lives.currentLife(), 0);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::LIFE), 0);
}

TEST_F(LifeManagerTest, IncreasePastTheMaximumRemovesTheCountdown) {
  LifeManager& lives = Start(4, 300.0f);
  // 4 + 3 = 7 is kept whole: the maximum limits regeneration, not lives that are added.
  lives.Increase(3);
  EXPECT_EQ(lives.currentLife(), 7);
  EXPECT_FALSE(Counting());
}

TEST_F(LifeManagerTest, ChangesBeforeTheCountIsReadAreKept) {
  PrefsManager::SetInt(PrefsManager::LIFE, 2);
  TimerManager::Instance()->Regist(LifeManager::TIMER_ID, 300.0f);
  LifeManager& lives = *LifeManager::Instance();
  // Comes before StartTimer on purpose: the added life must be joined to the stored 2, not
  // overwritten by it.
  lives.Increase(1);
  lives.StartTimer(kMax, kCharge);
  Frames(1);
  EXPECT_EQ(lives.currentLife(), 3);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::LIFE), 3);
}

TEST_F(LifeManagerTest, LivesComeBackWhileTheGameIsClosed) {
  LifeManager& lives = Start(1, std::nullopt);  // regenerates from zero at once
  lives.SetLifeAndRefreshSeconds();
  EXPECT_EQ(lives.currentLife(), 2);
  Restart();
  engine::SystemClock::Advance(1300.0);
  LifeManager& again = Start(std::nullopt, std::nullopt);
  again.SetLifeAndRefreshSeconds();
  // 600 s for the first, 600 more for the second, 100 s into the third.
  EXPECT_EQ(again.currentLife(), 4);
  // From 600 s, 1300 s lead to -700: two lives, and 600 - 100 = 500 s to go, which the tolerance
  // around 499 accepts.
  EXPECT_NEAR(again.GetNextChargeSeconds(), 499.0f, 1.1f);
}

TEST_F(LifeManagerTest, MinutesAndSecondsAreZeroPadded) {
  EXPECT_EQ(LifeManager::MinSec(125.0f), "02:05");
  // The fraction is cut, not rounded, and minutes run past 59 without turning into hours.
  EXPECT_EQ(LifeManager::MinSec(59.6f), "00:59");
  EXPECT_EQ(LifeManager::MinSec(3600.0f), "60:00");
}

}  // namespace
