/*
 * Answers with fixed-step or frame timing, depending on whether a fixed step is running.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State Time::s_{};

float Time::deltaTime() { return static_cast<float>(s_.inFixedStep ? s_.fixedDelta * s_.timeScale : s_.delta); }

float Time::unscaledDeltaTime() { return static_cast<float>(s_.inFixedStep ? s_.fixedDelta : s_.unscaledDelta); }

void Time::set_fixedDeltaTime(float seconds) {
  // Steps of 0.0001 or less are ignored.
  if (seconds > 0.0001f) s_.fixedDelta = seconds;
}

}  // namespace engine
