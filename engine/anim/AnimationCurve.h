#pragma once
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
  float Evaluate(float time) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void UpdateTangents();
  float Tangent(std::size_t i) const;

  std::vector<Keyframe> keys_;
  std::vector<float> tangents_;  // slope at each key, for smooth segments
};

}  // namespace engine
