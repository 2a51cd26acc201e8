#pragma once
#include "engine/core/Color.h"

namespace engine {

// The tints a button gives its target graphic in each state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of unscaled time
};

}  // namespace engine
