/*
 * Checks the easing curves in two ways. One compares Evaluate with closed forms worked out in
 * double precision, at fixed points. The other tests shape: end points, clamping, monotonic rise,
 * mirror symmetry and overshoot. The parameterised suites get their lists by casting integers to
 * Ease, and the family tests step through the enumerators in threes, so these tests depend on the
 * order in which Ease is declared as well as on the curve values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Ease.h"

namespace {

using engine::Ease;
using engine::Easing;

constexpr double kPi = 3.14159265358979323846;

// The textbook closed forms, written out independently of the engine's code.
double Reference(Ease e, double t) {
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The two halves of an InOut form must meet at t = 0.5. Here the second branch gives 1 - 1 /
      // 2 = 0.5, the limit of 2 * t * t from below.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo:
      // Without the special case t = 0 would give 2^-10, about 0.00098, well outside the 2e-5
      // tolerance. OutExpo has the same gap at t = 1.
      return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t == 0    ? 0
             : t == 1  ? 1
             : t < 0.5 ? std::pow(2, 20 * t - 10) / 2
                       : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      // At t = 0 the sine is 0.5, so the bare formula would give about -0.00049 instead of 0. At t
      // = 1 it already comes to 1, and the test for it just makes that exact.
      return t == 0 ? 0 : t == 1 ? 1 : -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
    case Ease::OutElastic:
      return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
    case Ease::InOutElastic:
      return t == 0    ? 0
             : t == 1  ? 1
             : t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
  }
  // Reached by a value that has no case above. A curve that starts at 0 cannot match -1, so an
  // enumerator added without a formula here fails the comparison.
  return -1;
}

std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  // Needs the enumerators to run from 0 to kCount - 1 without gaps. A new ease joins the suites as
  // soon as kCount covers it.
  for (int i = 0; i < Easing::kCount; ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

class AnimEase : public ::testing::TestWithParam<Ease> {};

TEST_P(AnimEase, MatchesItsFormulaAtKeyPoints) {
  const Ease e = GetParam();
  // 0 and 1 hit the special cases of the expo and elastic forms, and 0.5 is where the InOut forms
  // change branch.
  for (double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0}) {
    EXPECT_NEAR(Easing::Evaluate(e, static_cast<float>(t)), Reference(e, t), 2e-5)
        << Easing::Name(e) << " t=" << t;
  }
}

TEST_P(AnimEase, StartsAtZeroAndEndsAtOneAndClampsItsInput) {
  const Ease e = GetParam();
  EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f) << Easing::Name(e);
  EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f) << Easing::Name(e);
  // Compared exactly, because a clamped input has to take the same path as the end point.
  // Unclamped, InQuad would turn -3 into 9.
  EXPECT_EQ(Easing::Evaluate(e, -3.0f), Easing::Evaluate(e, 0.0f));
  EXPECT_EQ(Easing::Evaluate(e, 7.0f), Easing::Evaluate(e, 1.0f));
}

// The names become part of the test names, so Name has to give a distinct string of letters,
// digits or underscores for each ease.
INSTANTIATE_TEST_SUITE_P(Every, AnimEase, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& p) { return Easing::Name(p.param); });

// Back and elastic overshoot by design; every other family is monotonic.
class AnimEaseMonotonic : public ::testing::TestWithParam<Ease> {};

TEST_P(AnimEaseMonotonic, NeverGoesBackOrLeavesTheRange) {
  const Ease e = GetParam();
  float prev = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float v = Easing::Evaluate(e, static_cast<float>(i) / 1000.0f);
    // The 1e-6 slack absorbs float rounding between neighbouring samples, which can be almost
    // equal where a curve is flat.
    ASSERT_GE(v, prev - 1e-6f) << Easing::Name(e) << " at " << i;
    ASSERT_GE(v, -1e-6f);
    ASSERT_LE(v, 1.0f + 1e-6f);
    prev = v;
  }
}

std::vector<Ease> MonotonicEases() {
  std::vector<Ease> out;
  for (Ease e : AllEases()) {
    // Relies on declaration order: the back and elastic eases must stay at the end of the enum,
    // from InBack on.
    if (e < Ease::InBack) out.push_back(e);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Families, AnimEaseMonotonic, ::testing::ValuesIn(MonotonicEases()),
                         [](const ::testing::TestParamInfo<Ease>& p) { return Easing::Name(p.param); });

TEST(AnimEaseFamilies, OutMirrorsInAndInOutIsPointSymmetric) {
  // Each family must be declared as In, Out, InOut in a row, starting at InSine. Linear has no
  // variants and is left out by the starting index.
  for (int i = static_cast<int>(Ease::InSine); i < Easing::kCount; i += 3) {
    const auto in = static_cast<Ease>(i);
    const auto out = static_cast<Ease>(i + 1);
    const auto inOut = static_cast<Ease>(i + 2);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f}) {
      // For the quad family at t = 0.3, Out gives 1 - 0.7 * 0.7 = 0.51 and the mirrored In gives 1
      // - 0.49 = 0.51.
      EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-5f)
          << Easing::Name(out);
      EXPECT_NEAR(Easing::Evaluate(inOut, 1.0f - t), 1.0f - Easing::Evaluate(inOut, t), 1e-5f)
          << Easing::Name(inOut);
    }
    EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-6f) << Easing::Name(inOut);
  }
}

TEST(AnimEaseFamilies, BackAndElasticLeaveTheRangeOnTheirSide) {
  auto extreme = [](Ease e, bool lowest) {
    // Starts from the opposite end of the normal range, a value the curve itself reaches, so the
    // starting value cannot pass for an overshoot.
    float best = lowest ? 1.0f : 0.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = Easing::Evaluate(e, static_cast<float>(i) / 1000.0f);
      best = lowest ? std::min(best, v) : std::max(best, v);
    }
    return best;
  };
  // InBack bottoms out near t = 0.42 at about -0.1, and OutBack peaks at 1.1 by symmetry.
  // InElastic is already at -2^-1.5, about -0.35, at t = 0.85.
  EXPECT_LT(extreme(Ease::InBack, true), -0.09f);
  EXPECT_GT(extreme(Ease::OutBack, false), 1.09f);
  EXPECT_LT(extreme(Ease::InElastic, true), -0.1f);
  EXPECT_GT(extreme(Ease::OutElastic, false), 1.1f);
}

TEST(AnimEaseFamilies, DefaultIsOutQuad) { EXPECT_EQ(Easing::kDefault, Ease::OutQuad); }

}  // namespace
