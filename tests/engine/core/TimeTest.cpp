#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

struct FixedCounter : engine::Behaviour {
  int fixed = 0;
  float lastFixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixed;
    lastFixedDelta = engine::Time::deltaTime();
  }
};

class CoreFixedStep : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CoreFixedStep, FiftyStepsPerSecondAtAnyFrameRate) {
  auto* c = engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  const int fps = GetParam();
  Frames(fps * 10, 1.0 / fps);
  EXPECT_EQ(c->fixed, 500);
  EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f);
  EXPECT_NEAR(engine::Time::time(), 10.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreFixedStep, ::testing::Values(30, 60, 144));

using CoreTime = testsupport::RuntimeFixture;

TEST_F(CoreTime, AStallIsCappedInsteadOfSpiralling) {
  auto* c = engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  Frames(1, 5.0);  // a five-second hitch
  EXPECT_LE(c->fixed, engine::Time::maximumFixedStepsPerFrame());
  EXPECT_NEAR(engine::Time::deltaTime(), engine::Time::maximumDeltaTime(), 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.0, 1e-6);
  c->fixed = 0;
  Frames(50, 0.02);  // and the game carries on at the normal rate
  EXPECT_EQ(c->fixed, 50);
}

TEST_F(CoreTime, TimeScaleScalesGameTimeAndFixedSteps) {
  auto* c = engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  engine::Time::set_timeScale(0.5f);
  Frames(100, 0.02);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.0, 1e-6);
  engine::Time::set_timeScale(0.0f);
  Frames(10, 0.02);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_EQ(engine::Time::frameCount(), 110);
}

TEST(CoreRandom, RangesFollowTheGameRules) {
  engine::Random::InitState(7);
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    int v = engine::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);  // upper bound excluded
    sawMin |= v == 3;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    auto p = engine::Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  EXPECT_FLOAT_EQ(engine::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(CoreRandom, SeedReplaysTheSameSequence) {
  engine::Random::InitState(99);
  int a[8];
  for (int& v : a) v = engine::Random::Range(0, 1000);
  engine::Random::InitState(99);
  for (int v : a) EXPECT_EQ(engine::Random::Range(0, 1000), v);
}

}  // namespace
