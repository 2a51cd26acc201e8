/*
 * Keeps keys sorted by time and prepares a slope for each, so that evaluation only has to find a
 * segment and blend. The constructors and AddKey both end in UpdateTangents, which smooth segments
 * depend on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) : keys_(keys.begin(), keys.end()) {
  // Stable, so keys sharing a time keep their given order; between the curve's ends the last of
  // them wins at that moment, which makes a jump.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  UpdateTangents();
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve{{0.0f, value}}; }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0}, {t1, v1}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, KeyInterpolation::Smooth}, {t1, v1, KeyInterpolation::Smooth}};
}

void AnimationCurve::AddKey(Keyframe key) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, key);
  // A new key changes its neighbours' slopes, so all are recomputed.
  UpdateTangents();
}

float AnimationCurve::Tangent(std::size_t i) const {
  // Flat at the ends so a smooth curve settles on its first and last values.
  if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
  // The slope between the two neighbours: (0, 0) and (2, 4) give 2, whatever this key's own value.
  const Keyframe& a = keys_[i - 1];
  const Keyframe& b = keys_[i + 1];
  const float dt = b.time - a.time;
  return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

void AnimationCurve::UpdateTangents() {
  tangents_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) tangents_[i] = Tangent(i);
}

float AnimationCurve::EvaluateSmooth(std::size_t i, float u, float span) const {
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Cubic Hermite weights. Slopes are per unit of time while u runs from 0 to 1, hence the factor
  // span. From 0 to 1 with flat slopes, u = 0.25 gives 0.15625.
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  return h00 * a.value + h10 * span * tangents_[i] + h01 * b.value + h11 * span * tangents_[i + 1];
}

}  // namespace engine
