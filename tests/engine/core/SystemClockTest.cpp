#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/SystemClock.h"

namespace {

class SystemClockTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::SystemClock::Reset(); }
};

TEST_F(SystemClockTest, JumpsAddUpOnTheSourceAndResetPutsTheSystemClockBack) {
  double now = 1000.0;
  engine::SystemClock::SetSource([&now] { return now; });
  engine::SystemClock::Advance(3600.0);
  engine::SystemClock::Advance(-600.0);
  EXPECT_DOUBLE_EQ(engine::SystemClock::UtcNowSeconds(), 4000.0);
  now = 1010.0;  // the source runs on under the jumps
  EXPECT_DOUBLE_EQ(engine::SystemClock::UtcNowSeconds(), 4010.0);
  // A new source keeps the jumps: they stand for time that has passed.
  engine::SystemClock::SetSource(nullptr);
  EXPECT_DOUBLE_EQ(engine::SystemClock::offset(), 3000.0);
  engine::SystemClock::Reset();
  EXPECT_DOUBLE_EQ(engine::SystemClock::offset(), 0.0);
  const double system =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(engine::SystemClock::UtcNowSeconds(), system, 60.0);
}

}  // namespace
