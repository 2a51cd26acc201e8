/*
 * Checks the game clock, the fixed step and the random generator. The clock tests feed frames of
 * chosen lengths to the runtime and compare the number of fixed steps with the game time that
 * passed, under stalls, time scales and step caps. The random tests check the bounds of ranges and
 * that a seed brings back the same draws, both directly and through newly created runtimes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

struct FixedCounter : engine::Behaviour {
  int fixed = 0;
  float lastFixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixed;
    // Within a fixed step, deltaTime must read as the step length and not as the length of the
    // frame.
    lastFixedDelta = engine::Time::deltaTime();
  }
};

class CoreFixedStep : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CoreFixedStep, FiftyStepsPerSecondAtAnyFrameRate) {
  auto* c = engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  const int fps = GetParam();
  // Ten seconds at any rate, so 500 steps of 0.02 s. At 144 frames per second many frames run no
  // step, and what is left over must carry on to later frames without loss.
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
  // Real time keeps the whole five seconds, although game time took only the capped part.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.0, 1e-6);
  c->fixed = 0;
  Frames(50, 0.02);  // and the game carries on at the normal rate
  // One second gives exactly 50 steps, so no backlog from the stall is being worked off.
  EXPECT_EQ(c->fixed, 50);
}

// However long the frames, fixed time trails game time by less than one step,
// so a wait begun in a fixed step lasts as long as it says.
struct DriftCase {
  const char* name;
  float timeScale;
  int stepCap;  // 0: the runtime's own
  std::vector<double> frames;
};

class CoreTimeDrift : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(CoreTimeDrift, FixedTimeStaysWithinOneStepOfGameTime) {
  const DriftCase& c = GetParam();
  engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  engine::Time::set_timeScale(c.timeScale);
  if (c.stepCap > 0) engine::Time::set_maximumFixedStepsPerFrame(c.stepCap);
  const double step = engine::Time::fixedDeltaTime();
  for (double dt : c.frames) {
    Frames(1, dt);
    // Game time that no fixed step has covered yet. It must be checked after every frame, as a
    // later frame could hide a passing excess.
    const double lag = engine::Time::timeAsDouble() - engine::Time::fixedTime();
    ASSERT_GE(lag, -1e-6) << "after a frame of " << dt << " s";
    // The small margin allows for rounding in the summed frame times. The upper bound uses it too,
    // so a lag of a whole step counts as a step not run.
    ASSERT_LT(lag, step - 1e-6) << "after a frame of " << dt << " s";
    // deltaTime is scaled, so its cap scales with it.
    EXPECT_LE(engine::Time::deltaTime(), engine::Time::maximumDeltaTime() * c.timeScale + 1e-6);
  }
}

// LowStepCap shows why game time has to be held back as well: four steps of 0.02 s cover 0.08 s,
// so a frame of 0.2 s taken in full would leave a lag of 0.12 s.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreTimeDrift,
    ::testing::Values(DriftCase{"OneLongStall", 1.0f, 0, {0.02, 5.0, 0.02, 0.02}},
                      DriftCase{"RepeatedQuarterSeconds", 1.0f, 0, {0.25, 0.25, 0.25, 0.25, 0.01}},
                      DriftCase{"FastTimeScale", 3.0f, 0, {0.3, 0.3, 1.0 / 60.0, 0.3}},
                      DriftCase{"LowStepCap", 1.0f, 4, {0.2, 0.13, 0.07, 0.5, 0.02}},
                      DriftCase{"SlowTimeScale", 0.25f, 0, {2.0, 0.7, 0.03}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CoreTime, TimeScaleScalesGameTimeAndFixedSteps) {
  auto* c = engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  engine::Time::set_timeScale(0.5f);
  Frames(100, 0.02);
  // 100 frames of 0.02 s are 2 s of real time and 1 s at half scale, which makes 50 steps.
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.0, 1e-6);
  engine::Time::set_timeScale(0.0f);
  Frames(10, 0.02);
  EXPECT_EQ(c->fixed, 50);
  // Frames are counted at scale 0 too: 100 and then 10.
  EXPECT_EQ(engine::Time::frameCount(), 110);
}

TEST(CoreRandom, RangesFollowTheGameRules) {
  engine::Random::InitState(7);
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    int v = engine::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);  // upper bound excluded
    // The lower bound is included, so 3 has to turn up among the draws.
    sawMin |= v == 3;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    auto p = engine::Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // With the bounds reversed, the first argument comes back, as it does for an empty range.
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

// Every runtime starts Random afresh, whatever was drawn before it: from its
// seed (0 is a seed like any other), or without one from the default sequence.
std::vector<std::uint32_t> DrawsOfAFreshRuntime(const std::optional<std::uint32_t>& seed) {
  // Declared before the runtime, so it is destroyed after it and the directory exists for the
  // runtime's whole life.
  testsupport::TempDir dir;
  engine::RuntimeOptions o;
  o.dataDir = dir.str();
  o.assetsDir = FENNRICK_ASSETS_DIR;
  o.seed = seed;
  engine::Runtime runtime(o);
  std::vector<std::uint32_t> draws(8);
  for (std::uint32_t& v : draws) v = engine::Random::NextUInt();
  for (int i = 0; i < 100; ++i) engine::Random::NextUInt();  // left mid-sequence for the next runtime
  return draws;
}

class CoreRandomSeed : public ::testing::TestWithParam<std::optional<std::uint32_t>> {};

TEST_P(CoreRandomSeed, EachRuntimeReplaysItsSequence) {
  const auto first = DrawsOfAFreshRuntime(GetParam());
  EXPECT_EQ(DrawsOfAFreshRuntime(GetParam()), first);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRandomSeed,
                         ::testing::Values(std::nullopt, std::optional<std::uint32_t>(0u),
                                           std::optional<std::uint32_t>(1u),
                                           std::optional<std::uint32_t>(12345u)),
                         [](const auto& tp) {
                           // Tests whether a seed is present, not its value, so seed 0 is named
                           // "Seed0" and not "Unseeded".
                           return tp.param ? "Seed" + std::to_string(*tp.param) : std::string("Unseeded");
                         });

// Seed 0 must not be taken to mean that no seed was given, nor be replaced by 1.
TEST(CoreRandom, SeedZeroIsASeedOfItsOwn) {
  const auto zero = DrawsOfAFreshRuntime(0u);
  EXPECT_NE(zero, DrawsOfAFreshRuntime(std::nullopt));
  EXPECT_NE(zero, DrawsOfAFreshRuntime(1u));
}

}  // namespace
