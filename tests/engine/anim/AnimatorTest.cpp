/*
 * Tests curves and gradients as plain values, then the Animator and the simpler Animation
 * component on live objects. The component tests build clips with ClipBuilder, add them, play one
 * and step the runtime in frames of 1/64 s, then read the transforms, colours and play times that
 * result. The first frame after a Play with a start time poses that time without advancing, which
 * is why many steps are written as 1 plus the frames that count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ColorBindings.h"
#include "engine/anim/Gradient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::ClipBuilder;
using engine::GameObject;
using engine::KeyInterpolation;
using engine::Vector3;

TEST(AnimCurve, InterpolatesEachWayBetweenKeysAndHoldsBeyondThem) {
  struct Case {
    KeyInterpolation mode;
    float atQuarter;
    float atHalf;
  };
  const Case cases[] = {
      {KeyInterpolation::Linear, 2.5f, 5.0f},
      {KeyInterpolation::Constant, 0.0f, 0.0f},
      {KeyInterpolation::Smooth, 1.5625f, 5.0f},  // flat ends: 3u² - 2u³
  };
  for (const Case& c : cases) {
    AnimationCurve curve{{1.0f, 0.0f, c.mode}, {2.0f, 10.0f, c.mode}};
    EXPECT_NEAR(curve.Evaluate(1.25f), c.atQuarter, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(curve.Evaluate(1.5f), c.atHalf, 1e-4f);
    // Times outside the keys take the value of the nearest end and are not extrapolated.
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 10.0f);
  }
}

TEST(AnimCurve, ManyKeysFindTheirSegmentAndRepeatedTimesJump) {
  // 0 -> 10 -> 10 -> 4, with a jump at t = 2 (two keys at one time: the later holds from there).
  AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}, {2.0f, 20.0f}, {4.0f, 4.0f}};
  const struct {
    float t;
    float value;
  } cases[] = {{-1.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {1.5f, 10.0f}, {2.0f, 20.0f},
               {3.0f, 12.0f}, {3.999f, 4.008f}, {4.0f, 4.0f}, {9.0f, 4.0f}};
  // Between the later key at 2 and the key at 4 the value falls from 20 to 4, so 3.0 gives 12 and
  // 3.999 gives 4.008. At exactly 2.0 the later of the two keys already applies.
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-3f) << "t " << c.t;
  // A curve without keys evaluates to 0 and does not fail.
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
}

// Alpha is blended like the other channels: 0.75 lies halfway between the keys at 0.5 and 1.0, so
// green and blue are both 0.5 and alpha falls from 1 to 0.5.
TEST(AnimGradient, BlendsTheKeysAroundTheTimeAndHoldsTheEnds) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, clear{0, 0, 1, 0};
  const engine::Gradient g{{0.2f, red}, {0.5f, green}, {1.0f, clear}};
  const struct {
    float t;
    engine::Color color;
  } cases[] = {{0.0f, red},
               {0.2f, red},
               {0.35f, {0.5f, 0.5f, 0, 1}},
               {0.5f, green},
               {0.75f, {0, 0.5f, 0.5f, 0.5f}},
               {1.0f, clear},
               {2.0f, clear}};
  for (const auto& c : cases) {
    const engine::Color v = g.Evaluate(c.t);
    EXPECT_NEAR(v.r, c.color.r, 1e-5f) << "t " << c.t;
    EXPECT_NEAR(v.g, c.color.g, 1e-5f) << "t " << c.t;
    EXPECT_NEAR(v.b, c.color.b, 1e-5f) << "t " << c.t;
    EXPECT_NEAR(v.a, c.color.a, 1e-5f) << "t " << c.t;
  }
  // Without keys a gradient is white, which leaves a colour multiplied by it unchanged.
  EXPECT_EQ(engine::Gradient{}.Evaluate(0.3f), engine::Color::white());
}

TEST(AnimCurve, SmoothKeysFollowTheirNeighboursSlope) {
  // Three keys on a line: smooth interpolation through the middle key stays on it.
  AnimationCurve curve{{0.0f, 0.0f, KeyInterpolation::Smooth},
                       {1.0f, 1.0f, KeyInterpolation::Smooth},
                       {2.0f, 2.0f, KeyInterpolation::Smooth}};
  EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);
  // Slope at the middle key is the neighbours' slope (1), so just past it the curve rises at about 1.
  EXPECT_NEAR((curve.Evaluate(1.01f) - curve.Evaluate(0.99f)) / 0.02f, 1.0f, 0.02f);
  // A key added late is put in its place by time, here between 0 and 1, because finding the
  // segment relies on sorted keys.
  curve.AddKey({0.5f, 5.0f});
  EXPECT_EQ(curve.keys()[1].time, 0.5f);
}

class AnimAnimator : public animtest::AnimFixture {
 protected:
  // A popup-like object: a root, a panel with a colour, a glow that switches on.
  void SetUp() override {
    // Runs first so that the runtime and its animation system exist before the objects are
    // created.
    AnimFixture::SetUp();
    root_ = GameObject::Create("popup");
    panel_ = GameObject::Create("Panel", root_->transform());
    icon_ = GameObject::Create("Icon", panel_->transform());
    glow_ = GameObject::Create("Glow", root_->transform());
    // Starts off, so a track that switches it on has a visible effect.
    glow_->SetActive(false);
    tint_ = panel_->AddComponent<animtest::Tinted>();
    animator_ = root_->AddComponent<Animator>();
  }

  GameObject* root_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* icon_ = nullptr;
  GameObject* glow_ = nullptr;
  animtest::Tinted* tint_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimAnimator, PosesTheObjectAndItsDescendantsByPath) {
  // Paths start at the animator's object: the empty path is the root itself, and Panel/Icon goes
  // down two levels by name.
  AnimationClip show = ClipBuilder("show")
                           .Scale("", {{0.0f, 0.5f}, {0.5f, 1.0f}})
                           .Alpha<animtest::Tinted>("Panel", {{0.0f, 0.0f}, {0.25f, 1.0f}})
                           .Position("Panel/Icon", {{0.0f, {0, -100, 0}}, {0.5f, {0, 0, 0}}})
                           .Rotation("Panel/Icon", {{0.0f, 90.0f}, {0.5f, 0.0f}})
                           .Active("Glow", {{0.0f, false}, {0.25f, true}});
  animator_->AddState(show);
  animator_->Play("show", -1, 0.0f);
  Step(1);  // the frame of Play poses the start
  EXPECT_FLOAT_EQ(root_->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(root_->transform()->localScale().z, 1.0f);  // uniform scale leaves z alone
  EXPECT_FLOAT_EQ(tint_->color().a, 0.0f);
  EXPECT_FALSE(glow_->activeSelf());
  // A quarter second is halfway through the half-second tracks: scale 0.75, height -50, angle 45.
  // The alpha and Glow tracks have just reached their last keys.
  Step(16);  // 0.25 s
  EXPECT_NEAR(root_->transform()->localScale().y, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(tint_->color().a, 1.0f);
  EXPECT_FLOAT_EQ(tint_->color().r, 1.0f);
  EXPECT_NEAR(icon_->transform()->localPosition().y, -50.0f, 1e-3f);
  EXPECT_NEAR(icon_->transform()->localRotationZ(), 45.0f, 1e-3f);
  EXPECT_TRUE(glow_->activeSelf());
}

TEST_F(AnimAnimator, AHeldColourIsWrittenOncePerPlayAndAgainOnReplay) {
  // Holds full alpha for half a second, then fades.
  animator_->AddState(
      ClipBuilder("fade").Alpha<animtest::Tinted>("Panel", {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.75f, 0.0f}}));
  // Set on the field directly, so the write counter stays at 0 and later counts just what the
  // animator does.
  tint_->color_ = {0.2f, 0.4f, 0.6f, 0.0f};
  animator_->Play("fade", -1, 0.0f);
  // The first frame poses and 19 advance, so the clip stands at about 0.3 s, before the fade
  // starts at 0.5.
  Step(20);  // within the hold
  EXPECT_EQ(tint_->writes, 1) << "the hold wrote once";
  EXPECT_EQ(tint_->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f})) << "unanimated channels kept";
  // Now 43 frames have advanced, about 0.67 s. The fade is under way and alpha changes from frame
  // to frame, so writes go up again.
  Step(24);  // into the fade
  EXPECT_GT(tint_->writes, 2);
  EXPECT_LT(tint_->color().a, 1.0f);
  // Something else dims it; a new play poses the hold again at once.
  tint_->color_.a = 0.3f;
  // The animator last wrote a lower alpha during the fade, and the field was changed behind its
  // back since. A replay must write the pose without relying on what it remembers as written.
  animator_->Play("fade", -1, 0.0f);
  Step(1);
  EXPECT_FLOAT_EQ(tint_->color().a, 1.0f);
}

// Looking up a state that was not added gives null for the clip and 0 for the speed, so callers
// can tell it from a real one.
TEST_F(AnimAnimator, ItsStatesClipsAndSpeedsCanBeReadBack) {
  AnimationClip pop = ClipBuilder("pop").Scale("", {{0.0f, 0.5f}, {0.5f, 1.0f}});
  animator_->AddState(pop, 2.0f);
  const AnimationClip* clip = animator_->clipOf("pop");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "pop");
  EXPECT_EQ(clip->tracks().size(), 1u);
  EXPECT_EQ(animator_->stateSpeedOf("pop"), 2.0f);
  EXPECT_EQ(animator_->clipOf("none"), nullptr);
  EXPECT_EQ(animator_->stateSpeedOf("none"), 0.0f);
}

TEST_F(AnimAnimator, AColourPropertyReadsAndWritesAResolvedComponentDirectly) {
  // Built from the component itself, so it has its target at once, with no path or type to look
  // up.
  const engine::ColorProperty p = engine::ColorProperty::Of(tint_);
  ASSERT_EQ(p.target(), tint_);
  tint_->color_ = {0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(p.GetFrom(*p.target()), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  p.SetOn(*p.target(), {0.5f, 0.6f, 0.7f, 0.8f});
  EXPECT_EQ(tint_->color(), (engine::Color{0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST_F(AnimAnimator, NormalizedTimeCountsPassesAndLoopingWrapsThePose) {
  struct Case {
    bool loop;
    float expectedX;
  };
  for (const Case c : {Case{true, 25.0f}, Case{false, 100.0f}}) {
    // A new object for each case, so the second run does not start from the first one's pose.
    GameObject* go = GameObject::Create(c.loop ? "looping" : "once");
    auto* a = go->AddComponent<Animator>();
    a->AddState(ClipBuilder("move").Loop(c.loop).PositionX("", {{0.0f, 0.0f}, {0.5f, 100.0f}}));
    a->Play("move", 0, 0.0f);
    // 40 frames are 0.625 s, and the clip lasts 0.5 s as its last key says, so 1.25 passes. The
    // looping pose wraps to a quarter of the way, 25, while the other holds its end at 100.
    Step(1 + 40);  // 40 frames of 1/64 s after the posing frame: 1.25 passes
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("move"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_EQ(info.loop, c.loop);
    EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-5f) << "passes keep counting either way";
    EXPECT_NEAR(go->transform()->localPosition().x, c.expectedX, 1e-3f);
    EXPECT_FLOAT_EQ(a->GetCurrentClipLength(0), 0.5f);
  }
}

TEST_F(AnimAnimator, PlayRestartsKeepsOrJumpsAsAsked) {
  animator_->AddState(ClipBuilder("idle").Loop().Length(1.0f).PositionX("", {{0.0f, 0.0f}, {1.0f, 64.0f}}));
  animator_->AddState(ClipBuilder("other").Length(1.0f).PositionX("", {{0.0f, 0.0f}}));
  animator_->Play("idle", -1, 0.0f);
  Step(1 + 16);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-6f);
  // Without a start time, playing the state that is already running changes nothing: the next
  // frame adds 1/64 to the 0.25 reached.
  animator_->Play("idle");  // already playing: carries on
  Step(1);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f + 1.0f / 64.0f, 1e-6f);
  animator_->Play("idle", -1, 0.0f);  // from the start again
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  // Jumps to the middle of the clip. The next frame poses that time without advancing, hence
  // exactly half of 64.
  animator_->Play("idle", 0, 0.5f);
  Step(1);
  EXPECT_NEAR(root_->transform()->localPosition().x, 32.0f, 1e-4f);
  // A different state given without a start time begins at 0 instead of taking over the old
  // position.
  animator_->Play("other");
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("other"));
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);

  std::vector<std::string> warnings;
  auto previous =
      engine::Log::SetSink([&](engine::Log::Level, std::string_view m) { warnings.emplace_back(m); });
  // An unknown name logs one warning and leaves the running state alone.
  animator_->Play("missing", -1, 0.0f);
  // The sink has to be put back before the test ends, since it holds a reference to the local
  // list.
  engine::Log::SetSink(previous);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("other"));
}

TEST_F(AnimAnimator, ADisabledAnimatorHoldsAndADefaultStateRestartsOnEnable) {
  animator_->AddState(ClipBuilder("spin").Loop().Rotation("", {{0.0f, 0.0f}, {1.0f, 360.0f}}));
  animator_->Play("spin", -1, 0.0f);
  Step(1 + 16);
  animator_->set_enabled(false);
  // These 16 frames must not count. After enabling, the next 16 take the state from 0.25 to 0.5,
  // so it resumes where it stopped.
  Step(16);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-6f);
  animator_->set_enabled(true);
  Step(16);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-6f);

  // With a default state set, switching the object off and on starts that state from 0, unlike the
  // enabling above, which carried on.
  animator_->set_defaultState("spin");
  root_->SetActive(false);
  root_->SetActive(true);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

// Both layers write y and layer 1 wins with 99. It has no track for x, so the 10 from layer 0
// stays.
TEST_F(AnimAnimator, LaterLayersWriteOverEarlierOnes) {
  animator_->AddState(ClipBuilder("base").PositionX("", {{0.0f, 10.0f}}).PositionY("", {{0.0f, 10.0f}}));
  animator_->AddState(ClipBuilder("over").PositionY("", {{0.0f, 99.0f}}));
  animator_->Play("base", 0, 0.0f);
  animator_->Play("over", 1, 0.0f);
  Step(1);
  EXPECT_EQ(animator_->layerCount(), 2);
  EXPECT_EQ(root_->transform()->localPosition(), (Vector3{10, 99, 0}));
}

TEST_F(AnimAnimator, UntypedColourTracksFindRegisteredTypesAndSkipMissingPaths) {
  // The tracks below name no component type, so the animator can find this one only among the
  // registered types.
  engine::ColorBindings::Register<animtest::Faded>();
  auto* group = panel_->AddComponent<animtest::Faded>();
  // NoSuchChild matches no object; its track must be passed over without stopping the others. The
  // Float track hands its value to the function given, which here sets the layer to 3.
  animator_->AddState(ClipBuilder("fade")
                          .Alpha("Panel", {{0.0f, 1.0f}, {0.5f, 0.0f}})
                          .Tint("NoSuchChild", {{0.0f, engine::Color::red()}})
                          .Float("Panel", [](GameObject& go, float v) { go.set_layer(static_cast<int>(v)); },
                                 {{0.0f, 3.0f}}));
  animator_->Play("fade", -1, 0.0f);
  Step(1 + 16);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  EXPECT_EQ(panel_->layer(), 3);
  // A destroyed target is looked for again: a new Panel takes over.
  engine::DestroyImmediate(panel_);
  // Has the same name under the same parent, which is what the track's path is matched against.
  GameObject* replacement = GameObject::Create("Panel", root_->transform());
  auto* fresh = replacement->AddComponent<animtest::Faded>();
  // Eight more frames make 24 in all, 0.375 s of the half-second fade, so the new component gets 1
  // - 0.75 = 0.25.
  Step(8);
  EXPECT_NEAR(fresh->alpha(), 0.25f, 1e-5f);
}

TEST_F(AnimAnimator, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  animator_->AddState(ClipBuilder("a").Length(1.0f).PositionX("", {{0.0f, 0.0f}}));
  animator_->set_unscaledTime(true);
  animator_->Play("a", -1, 0.0f);
  engine::Time::set_timeScale(0.0f);
  Step(1 + 32);
  // The time scale is global, so it is restored here; at 0 it would hold back whatever runs on
  // scaled time afterwards.
  engine::Time::set_timeScale(1.0f);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-6f);
}

using AnimLegacy = animtest::AnimFixture;

TEST_F(AnimLegacy, PlayRunsOnceAndIsPlayingEndsWithTheClip) {
  GameObject* go = GameObject::Create("legacy");
  auto* anim = go->AddComponent<engine::Animation>();
  anim->AddClip(ClipBuilder("brick_damage").PositionY("", {{0.0f, 0.0f}, {0.25f, 40.0f}}));
  anim->AddClip(ClipBuilder("pulse").Loop().ScaleX("", {{0.0f, 1.0f}, {0.25f, 2.0f}}));
  EXPECT_FALSE(anim->isPlaying());
  // A clip that was not added makes Play return false and starts nothing.
  EXPECT_FALSE(anim->Play("nothing"));
  ASSERT_TRUE(anim->Play("brick_damage"));
  EXPECT_TRUE(anim->IsPlaying("brick_damage"));
  // The clip is 0.25 s long, 16 frames after the posing one. At 15 it is still playing; the next
  // step ends it, and the object keeps the last pose.
  Step(1 + 15);
  EXPECT_TRUE(anim->isPlaying());
  Step(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 40.0f);

  anim->Play("pulse");
  // A full second is four passes of this looping clip, so it goes on until it is stopped.
  Step(1 + 64);
  EXPECT_TRUE(anim->IsPlaying("pulse"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimLegacy, PlaysItsDefaultClipByItselfWhenEnabled) {
  GameObject* go = GameObject::Create("auto");
  // Switched off first, so that the component is enabled only once its clips and its default are
  // in place.
  go->SetActive(false);
  auto* anim = go->AddComponent<engine::Animation>();
  anim->AddClip(ClipBuilder("first").Length(0.5f).PositionY("", {{0.0f, 0.0f}}));
  anim->AddClip(ClipBuilder("second").Length(0.5f).PositionY("", {{0.0f, 0.0f}}));
  // Picks the second clip, so the test would fail if the first one added were played by default.
  anim->set_clip("second");
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("second"));
}

}  // namespace
