/*
 * Maps linear progress to eased progress. Evaluate clamps t once, then finds the family by
 * comparing enum values, and Name indexes its table the same way, so the checks, the arithmetic
 * and the names all depend on the order of the enumerators in Ease. The family helpers are pure
 * functions that expect t already in 0..1.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // about 10% overshoot
// InOutBack halves each side's amplitude, so the constant grows to about 2.595 to keep the
// overshoot near 10% there too.
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of 10t: one full wave takes 3 units, which is 0.3 of t.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// The polynomial families only differ in their power.
float PowerIn(float t, int n) { return Power(t, n); }
float PowerOut(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float PowerInOut(float t, int n) {
  if (t < 0.5f) return 0.5f * Power(2.0f * t, n);
  return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

float Expo(Ease e, float t) {
  // The ends are pinned because the powers never reach them: 2^-10 would leave about 0.001 at t =
  // 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    default:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
  }
}

float Back(Ease e, float t) {
  switch (e) {
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    default: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
  }
}

float Elastic(Ease e, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::InElastic:
      // The 10.75 shift puts the sine at -1 when t = 1 (-0.75 * 2pi/3 = -pi/2), so the curve
      // arrives at exactly 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    default:
      if (t < 0.5f)
        return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) *
               std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut);
      return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) *
                 std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut) +
             1.0f;
  }
}

float Sine(Ease e, float t) {
  switch (e) {
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    default:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
  }
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const int i = static_cast<int>(ease);
  if (ease == Ease::Linear) return t;
  if (ease <= Ease::InOutSine) return Sine(ease, t);
  if (ease <= Ease::InOutQuint) {
    // Quad, cubic, quart, quint: power 2..5, each as In, Out, InOut.
    const int rel = i - static_cast<int>(Ease::InQuad);
    // OutCubic is 4 past InQuad: power 2 + 4/3 = 3, and 4 % 3 = 1 selects Out.
    const int power = 2 + rel / 3;
    switch (rel % 3) {
      case 0:
        return PowerIn(t, power);
      case 1:
        return PowerOut(t, power);
      default:
        return PowerInOut(t, power);
    }
  }
  if (ease <= Ease::InOutExpo) return Expo(ease, t);
  if (ease <= Ease::InOutBack) return Back(ease, t);
  return Elastic(ease, t);
}

const char* Easing::Name(Ease ease) {
  // Must follow the enum's order; an enumerator added without a name here would yield null, not
  // "?".
  static const char* const kNames[kCount] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",     "InOutExpo", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic"};
  const int i = static_cast<int>(ease);
  return (i >= 0 && i < kCount) ? kNames[i] : "?";
}

}  // namespace engine
