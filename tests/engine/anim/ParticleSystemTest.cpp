/*
 * Runs particle systems frame by frame on the shared animation fixture and checks counts, states
 * and particle values after an exact number of frames. Effect builds a system that stays idle
 * until a test calls Play; tests change its modules first, then step. A frame lasts 1/64 s, and
 * particles are emitted with age 0 in the first frame after Play, which is why many steps are
 * written as 1 + n. Times are mostly multiples of 1/64 s, so expected counts can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

class AnimParticles : public animtest::AnimFixture {
 protected:
  // A one-shot effect: a burst at the start, nothing else.
  ParticleSystem* Effect(const char* name, int burst, float lifetime, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Inactive while the settings go in, and playOnAwake is off, so the activation below does not
    // start a run.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    auto& main = ps->main();
    main.loop = false;
    main.duration = 0.5f;
    main.startLifetime = lifetime;
    main.playOnAwake = false;
    ps->emission().rateOverTime = 0.0f;
    // A burst of 0 is allowed and gives a run that emits nothing, unless the test adds a rate or
    // replaces the bursts.
    ps->emission().bursts = {{0.0f, static_cast<float>(burst)}};
    go->SetActive(true);
    return ps;
  }
};

TEST_F(AnimParticles, ABurstLivesItsLifetimeAndTheSystemReportsDeadOnTime) {
  struct Case {
    float lifetime;
    int aliveFrames;  // frames after the emitting frame with particles left
  };
  // A lifetime of 1 s is 64 frames. After 63 the age is 63/64 and the particle still lives; the
  // 64th removes it. For 0.25 s the same count gives 15.
  for (const Case c : {Case{1.0f, 63}, Case{0.25f, 15}}) {
    ParticleSystem* ps = Effect("burst", 30, c.lifetime);
    ps->main().duration = 0.125f;  // emission is over before the particles are
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->IsAlive());
    Step(1);
    EXPECT_EQ(ps->particleCount(), 30);
    Step(c.aliveFrames);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->IsAlive());
    Step(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive()) << "lifetime " << c.lifetime;
    EXPECT_TRUE(ps->isStopped());
  }
}

TEST_F(AnimParticles, AnEmptyRunStaysAliveForItsDuration) {
  ParticleSystem* ps = Effect("quiet", 0, 1.0f);
  ps->Play();
  // 31 frames are about 0.484 s, just short of the 0.5 s duration that Effect sets.
  Step(31);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_TRUE(ps->isEmitting());
  Step(1);  // 0.5 s: the duration is over
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(AnimParticles, RatesAndRepeatedBurstsEmitTheirCounts) {
  ParticleSystem* ps = Effect("rate", 0, 10.0f);
  ps->main().duration = 1.0f;
  ps->emission().rateOverTime = 10.0f;
  // Five particles, three times, 0.25 s apart: at 0.25, 0.5 and 0.75 s.
  ps->emission().bursts = {{0.25f, {5.0f}, 3, 0.25f}};
  ps->Play();
  Step(8);
  EXPECT_EQ(ps->particleCount(), 1);  // 0.125 s of 10 a second
  Step(9);                            // a burst fires in the frame that begins at or after its time
  // 17 frames at 10 a second come to 2.66, so two whole particles are out. The burst due at 0.25 s
  // belongs to the 17th frame, which begins at 16/64 s.
  EXPECT_EQ(ps->particleCount(), 2 + 5);
  Step(47);
  // After 64 frames the rate has given 10 and the three bursts 15. The 1 s duration has ended, but
  // the 10 s lifetime keeps the system alive.
  EXPECT_EQ(ps->particleCount(), 10 + 15);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(AnimParticles, LoopingSystemsRefireTheirBurstsEachPass) {
  ParticleSystem* ps = Effect("loop", 4, 10.0f);
  ps->main().loop = true;
  ps->main().duration = 0.25f;
  ps->Play();
  // One pass is 16 frames, so bursts fire in frames 1, 17, 33 and 49. Four bursts of 4 make 16,
  // and none has died yet.
  Step(16 * 3 + 1);
  EXPECT_EQ(ps->particleCount(), 16);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(AnimParticles, MaxParticlesCapsTheCount) {
  ParticleSystem* ps = Effect("cap", 500, 1.0f);
  ps->main().maxParticles = 64;
  ps->Play();
  Step(1);
  EXPECT_EQ(ps->particleCount(), 64);
}

TEST_F(AnimParticles, APlayReservesRoomForItsPeakAndNotForMaxParticles) {
  struct Case {
    const char* name;
    bool loop;
    float duration;
    float rate;
    ParticleSystem::MinMax lifetime;
    std::vector<ParticleSystem::Burst> bursts;
    int maxParticles;
    int atMost;  // the reservation is no larger than this
  };
  // The limits leave some slack over the true peak. The rate trail holds at most about 70 * 0.4 =
  // 28 particles; the looping bursts overlap three deep for 18; the repeated burst reaches 4 * 3 =
  // 12. The last case would pass a thousand without its cap of 64.
  const Case cases[] = {
      {"one burst", false, 0.1f, 0.0f, {0.14f, 0.26f}, {{0.0f, {5.0f, 8.0f}}}, 200, 12},
      {"rate trail", true, 1.0f, 70.0f, {0.25f, 0.4f}, {}, 200, 40},
      {"looping bursts", true, 0.2f, 0.0f, {0.5f, 0.5f}, {{0.0f, 6.0f}}, 200, 40},
      {"repeated burst", false, 0.5f, 0.0f, 0.3f, {{0.0f, {3.0f, 3.0f}, 4, 0.05f}}, 200, 20},
      {"capped", true, 0.1f, 500.0f, 2.0f, {{0.0f, 50.0f}}, 64, 64},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = Effect(c.name, 0, 1.0f);
    ps->main().loop = c.loop;
    ps->main().duration = c.duration;
    ps->main().startLifetime = c.lifetime;
    ps->main().maxParticles = c.maxParticles;
    ps->emission().rateOverTime = c.rate;
    ps->emission().bursts = c.bursts;
    // Asked for after all settings are in place, since the estimate is made from them.
    const int peak = ps->PeakParticles();
    EXPECT_LE(peak, c.atMost) << c.name;
    // Whatever the draws, the live count never passes the reserved room.
    int most = 0;
    ps->Play();
    // 300 frames are about 4.7 s, longer than the longest lifetime of 2 s, so looping systems
    // reach their steady count.
    for (int frame = 0; frame < 300; ++frame) {
      Step(1);
      most = std::max(most, ps->particleCount());
    }
    // Keeps the check below from passing on a system that emitted nothing.
    EXPECT_GT(most, 0) << c.name;
    EXPECT_LE(most, peak) << c.name;
  }
}

TEST_F(AnimParticles, TheSameSeedGivesTheSameParticles) {
  // Builds a new system on each call, so equal results can come from the seed alone. The ranges
  // for speed and size and the circle shape give the seed something to vary.
  auto run = [&](std::uint32_t seed) {
    ParticleSystem* ps = Effect("seeded", 20, 1.0f);
    ps->set_useAutoRandomSeed(false);
    ps->set_randomSeed(seed);
    ps->main().startSpeed = {50.0f, 150.0f};
    ps->main().startSize = {1.0f, 5.0f};
    ps->shape().shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape().radius = 10.0f;
    ps->Play();
    Step(10);
    std::vector<float> out;
    for (const auto& p : ps->particles()) {
      out.push_back(p.position.x);
      out.push_back(p.size);
    }
    return out;
  };
  const auto a = run(7);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

TEST_F(AnimParticles, EffectsLeaveTheGamesRandomDrawsAlone) {
  std::vector<float> plain, withEffects;
  for (int i = 0; i < 4; ++i) plain.push_back(engine::Random::value());
  RestartWithSystems();  // the same seed again
  for (int i = 0; i < 4; ++i) {
    Effect("spark", 10, 1.0f)->Play();
    // The effect has to emit between two draws. If it took numbers from the shared generator, the
    // second sequence would drift from the first.
    Step(1);
    withEffects.push_back(engine::Random::value());
  }
  EXPECT_EQ(plain, withEffects);
}

TEST_F(AnimParticles, StartValuesSetAtRunTimeReachNewParticles) {
  ParticleSystem* ps = Effect("colour", 3, 1.0f);
  ps->set_startColor(engine::Color::red());
  ps->main().startSize = 8.0f;
  ps->main().startRotation = 30.0f;
  ps->Play();
  Step(1);
  for (const auto& p : ps->particles()) {
    EXPECT_EQ(p.color, engine::Color::red());
    EXPECT_EQ(p.size, 8.0f);
    EXPECT_EQ(p.rotation, 30.0f);
  }
}

TEST_F(AnimParticles, OverLifetimeModulesScaleColourAndSize) {
  ParticleSystem* ps = Effect("fade", 1, 1.0f);
  ps->set_startColor({1.0f, 1.0f, 1.0f, 1.0f});
  ps->main().startSize = 10.0f;
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().color = engine::Gradient::Between({1, 1, 1, 1}, {1, 0, 0, 0});
  ps->sizeOverLifetime().enabled = true;
  ps->sizeOverLifetime().size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  ps->rotationOverLifetime().enabled = true;
  ps->rotationOverLifetime().angularVelocity = 90.0f;
  ps->Play();
  // At age 0.5 of 1 s each value is halfway: alpha and green 0.5, size 10 * 0.5 = 5, rotation 90 *
  // 0.5 = 45 degrees.
  Step(1 + 32);  // half the life
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 5.0f, 1e-4f);
  EXPECT_NEAR(p.rotation, 45.0f, 1e-3f);
}

TEST_F(AnimParticles, GravityAndDragShapeTheFlight) {
  ParticleSystem* ps = Effect("fall", 1, 10.0f);
  ps->main().startSpeed = 0.0f;
  // One frame of 1/64 s changes the velocity by exactly -1. Moving before the velocity update
  // would give -6/64 after four frames instead of -10/64.
  ps->main().gravity = {0.0f, -64.0f};
  ps->Play();
  Step(1 + 4);
  // Velocity first, then position, each frame: -1, -2, -3, -4 units/frame of 1/64 s.
  EXPECT_NEAR(ps->particles()[0].position.y, -(1 + 2 + 3 + 4) / 64.0f, 1e-5f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -4.0f, 1e-5f);
}

TEST_F(AnimParticles, NoiseSetAtRunTimeMovesLiveParticles) {
  // Returns the mean of |x| + |y| over the particles. The fixed seed makes runs comparable, and
  // with no speed and no shape the noise is the one thing that moves them.
  auto spread = [&](float strength, float frequency) {
    ParticleSystem* ps = Effect("noise", 16, 10.0f);
    ps->set_useAutoRandomSeed(false);
    ps->set_randomSeed(3);
    ps->main().startSpeed = 0.0f;
    ps->shape().enabled = false;  // all start at the centre
    ps->Play();
    Step(1);
    // Switched on after the burst, so the settings have to act on particles that already exist.
    ps->noise().enabled = true;
    ps->set_noiseStrength(strength);
    ps->set_noiseFrequency(frequency);
    Step(32);
    float total = 0.0f;
    for (const auto& p : ps->particles()) total += std::fabs(p.position.x) + std::fabs(p.position.y);
    return total / static_cast<float>(ps->particleCount());
  };
  EXPECT_EQ(spread(0.0f, 1.0f), 0.0f);
  const float gentle = spread(10.0f, 1.0f);
  const float strong = spread(40.0f, 1.0f);
  EXPECT_GT(gentle, 0.1f);
  EXPECT_NEAR(strong, gentle * 4.0f, gentle * 0.01f);  // the drift scales with strength
  EXPECT_NE(spread(10.0f, 30.0f), gentle);
}

TEST_F(AnimParticles, WorldParticlesStayBehindWhileLocalOnesFollow) {
  for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
    ParticleSystem* ps = Effect("space", 1, 10.0f);
    ps->main().simulationSpace = space;
    ps->main().startSpeed = 0.0f;
    ps->shape().enabled = false;
    // Placed before Play, because a world particle takes its position from the object at the
    // moment of emission.
    ps->transform()->set_position({100, 200, 5});
    ps->Play();
    Step(1);
    ps->transform()->set_position({-500, 0, 0});
    Step(4);
    const Vector3 p = ps->particles()[0].position;
    if (space == ParticleSystem::SimulationSpace::World) {
      EXPECT_EQ(p, (Vector3{100, 200, 5}));
    } else {
      EXPECT_EQ(p, (Vector3{0, 0, 0}));  // relative to the object, wherever it goes
    }
  }
}

TEST_F(AnimParticles, StopPauseClearAndDeactivation) {
  ParticleSystem* ps = Effect("control", 10, 1.0f);
  ps->Play();
  Step(2);
  ps->Stop();
  // A plain Stop ends emission but leaves the ten particles to live out their second.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());  // the particles live on
  Step(2);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Step(1);
  ps->Pause();
  // A copy of the age, so later frames cannot change the value compared against.
  const float before = ps->particles()[0].age;
  Step(10);
  EXPECT_EQ(ps->particles()[0].age, before);
  ps->Play();  // resumes rather than restarting
  Step(1);
  EXPECT_GT(ps->particles()[0].age, before);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Step(1);
  ps->gameObject()->SetActive(false);
  // Deactivation drops the live particles as well as stopping the run.
  EXPECT_FALSE(ps->IsAlive());
  ps->main().playOnAwake = true;
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  // Exactly ten: the burst of the new run, with nothing carried over from before the deactivation.
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(AnimParticles, ChildrenKeepTheParentAliveAndFollowItsCommands) {
  ParticleSystem* parent = Effect("parent", 1, 0.25f);
  ParticleSystem* child = Effect("child", 1, 1.0f, parent->transform());
  parent->main().duration = 0.125f;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  // 17 frames take the parent past both its 0.125 s duration and its particle's 0.25 s life, while
  // the child's particle has a life of 1 s.
  Step(1 + 16);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_TRUE(parent->IsAlive());
  // Passing false leaves the children out, so the parent alone counts as dead.
  EXPECT_FALSE(parent->IsAlive(false));
  // The first argument carries the command to the children, and clearing removes the child's
  // particle, which would otherwise live on.
  parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->IsAlive());
}

}  // namespace
