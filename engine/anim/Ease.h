#pragma once
#include <cstdint>

namespace engine {

// Shapes of progress over a tween's duration. OutQuad is what tweens use unless
// told otherwise.
// clang-format off
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
};
// clang-format on

// Evaluates eases. Every ease maps 0 to 0 and 1 to 1; Back and Elastic leave
// 0..1 in between (overshoot), the others are monotonic.
class Easing {
 public:
  static constexpr Ease kDefault = Ease::OutQuad;
  static constexpr int kCount = static_cast<int>(Ease::InOutElastic) + 1;

  // t is clamped to 0..1.
  static float Evaluate(Ease ease, float t);
  static const char* Name(Ease ease);
};

}  // namespace engine
