#include <gtest/gtest.h>

#include "content/stage/StageBotRun.h"

namespace {

using stagetest::BotResult;
using stagetest::StageSession;

// The whole stage, headless: bricks come down in rows, the bot aims at the
// lowest, destroyed bricks fill the progress bar and the last one clears it.
TEST(StageBotTest, ClearsTheFirstStageFromAFixedSeed) {
  const BotResult r = stagetest::PlayWithBot(1, 20240611u);
  ASSERT_TRUE(r.booted) << r.error;
  EXPECT_EQ(r.outcome, StageSession::Outcome::Cleared) << StageSession::OutcomeName(r.outcome);
  EXPECT_GT(r.balls, 20);
  EXPECT_GT(r.hp, 0.0f);
}

// Bricks of 63 hit points against a level-1 thrower, who can hardly hurt them:
// the stage ends in its fail state.
TEST(StageBotTest, AStageOutOfReachFails) {
  const BotResult r = stagetest::PlayWithBot(60, 7u);
  ASSERT_TRUE(r.booted) << r.error;
  EXPECT_EQ(r.outcome, StageSession::Outcome::Failed) << StageSession::OutcomeName(r.outcome);
  EXPECT_EQ(r.hp, 0.0f);
}

}  // namespace
