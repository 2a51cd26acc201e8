#pragma once
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/anim/Keyframe.h"

namespace engine {

// A float over time made of keys. Before the first key it holds the first
// value, after the last key the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);  // NOLINT: curves read as key lists
  explicit AnimationCurve(std::span<const Keyframe> keys);

  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Hermite with flat ends: an ease-in-out from v0 to v1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Keys are kept sorted by time.
  void AddKey(Keyframe key);
  // Inline: particles evaluate curves per particle per frame.
  float Evaluate(float time) const {
    const std::size_t n = keys_.size();
    if (n == 0) return 0.0f;
    const Keyframe* k = keys_.data();
    if (time <= k[0].time) return k[0].value;
    if (time >= k[n - 1].time) return k[n - 1].value;
    std::size_t i = 0;  // the segment [i, i + 1] holding time; curves have few keys
    while (time >= k[i + 1].time) ++i;
    const Keyframe& a = k[i];
    const Keyframe& b = k[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float u = (time - a.time) / span;
    switch (a.interpolation) {
      case KeyInterpolation::Constant:
        return a.value;
      case KeyInterpolation::Linear:
        return a.value + (b.value - a.value) * u;
      case KeyInterpolation::Smooth:
        break;
    }
    return EvaluateSmooth(i, u, span);
  }
  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void UpdateTangents();
  float EvaluateSmooth(std::size_t i, float u, float span) const;
  float Tangent(std::size_t i) const;

  std::vector<Keyframe> keys_;
  std::vector<float> tangents_;  // slope at each key, for smooth segments
};

}  // namespace engine
