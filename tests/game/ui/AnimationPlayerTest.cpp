/*
 * Checks that AnimationPlayer calls back exactly once when an animator state, a legacy clip or a
 * particle system has finished. Each test builds its own animated object, starts it with a
 * counting or storing callback and steps frames past the expected end. The inactive animator and
 * the idle particle system cover the cases with nothing to wait for.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "game/ui/AnimationPlayer.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::AnimationPlayer;

class AnimationPlayerTest : public gametest::UiFixture {
 protected:
  // The last key is at 0.5 s, so one pass of the state takes 30 frames.
  engine::Animator* MakeAnimator(bool loop) {
    engine::GameObject* go = engine::GameObject::Create("Animated");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState(engine::ClipBuilder("pulse").Loop(loop).Scale("", {{0.0f, 1.0f}, {0.5f, 2.0f}}));
    return animator;
  }
};

TEST_F(AnimationPlayerTest, StateWaitEndsAfterOnePassAndCallsOnce) {
  for (bool loop : {false, true}) {
    engine::Animator* animator = MakeAnimator(loop);
    int calls = 0;
    AnimationPlayer::PlayMecanim(animator, "pulse", [&] { ++calls; });
    Frames(20);  // 0.33 s
    EXPECT_EQ(calls, 0) << loop;
    // The animator may lag the frame count by one: 19 / 60 = 0.317 s is expected, and the
    // tolerance of 0.02 also admits the full 0.333 s.
    EXPECT_NEAR(AnimationPlayer::GetAnimatorTime(animator), 20.0f / 60.0f - 1.0f / 60.0f, 0.02f) << loop;
    Frames(20);
    EXPECT_EQ(calls, 1) << loop;
    // Two more passes for the looping state, which must not call back again.
    Frames(60);
    EXPECT_EQ(calls, 1) << loop;
  }
}

TEST_F(AnimationPlayerTest, InactiveAnimatorIsNotStartedButStillCallsBack) {
  engine::Animator* animator = MakeAnimator(false);
  animator->gameObject()->SetActive(false);
  int calls = 0;
  AnimationPlayer::PlayMecanim(animator, "pulse", [&] { ++calls; });
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).valid());
}

TEST_F(AnimationPlayerTest, ParameterReachesTheCallback) {
  engine::Animator* animator = MakeAnimator(false);
  int got = 0;
  AnimationPlayer::PlayMecanim<int>(animator, "pulse", std::function<void(int)>([&](int v) { got = v; }), 7);
  Frames(40);
  EXPECT_EQ(got, 7);
}

TEST_F(AnimationPlayerTest, LegacyClipCallsBackWhenItStops) {
  engine::GameObject* go = engine::GameObject::Create("Legacy");
  auto* animation = go->AddComponent<engine::Animation>();
  animation->set_playAutomatically(false);
  animation->AddClip(engine::ClipBuilder("blink").Scale("", {{0.0f, 1.0f}, {0.25f, 0.0f}}));
  int calls = 0;
  AnimationPlayer::PlayLegacy(animation, "blink", [&] { ++calls; });
  EXPECT_TRUE(animation->isPlaying());
  // 0.5 s, twice the length of the clip.
  Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimationPlayerTest, StoppedParticleSystemCallsBackAtOnce) {
  engine::GameObject* go = engine::GameObject::Create("Burst");
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Keeps the system idle when its object is activated, so there is nothing to wait for and the
  // callback comes before any frame runs.
  ps->main().playOnAwake = false;
  int calls = 0;
  AnimationPlayer::PlayParticleSystem(ps, [&] { ++calls; });
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
