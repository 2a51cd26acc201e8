#pragma once
#include <string_view>

namespace engine {

// What an animator layer is playing. normalizedTime counts passes through the
// clip: 0.5 is halfway through the first pass, 1.5 halfway through the second
// of a looping state; a state that does not loop keeps counting past 1 too,
// while its pose holds at the end.
struct AnimatorStateInfo {
  std::string_view name;  // empty when the layer plays nothing
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one pass
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view state) const { return !name.empty() && name == state; }
  bool valid() const { return !name.empty(); }
};

}  // namespace engine
