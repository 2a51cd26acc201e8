#pragma once
#include <cstdint>

namespace engine {

// Frame timing. The host supplies each frame's real delta to the runtime; the
// runtime never reads a clock during a step, so headless runs are exact.
class Time {
 public:
  // Inside FixedUpdate and physics callbacks this is the fixed step, as game code expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return static_cast<float>(s_.fixedDelta); }
  static void set_fixedDeltaTime(float seconds);
  static float time() { return static_cast<float>(s_.inFixedStep ? s_.fixedTime : s_.time); }
  static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static float fixedTime() { return static_cast<float>(s_.fixedTime); }
  static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
  static double realtimeSinceStartupAsDouble() { return s_.realtime; }
  static std::int64_t frameCount() { return s_.frameCount; }
  static float timeScale() { return static_cast<float>(s_.timeScale); }
  static void set_timeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0 : scale; }
  // Longest frame the game simulates; a longer stall is cut to this.
  static float maximumDeltaTime() { return static_cast<float>(s_.maximumDelta); }
  static void set_maximumDeltaTime(float seconds) { s_.maximumDelta = seconds; }
  // Fixed time trails game time by less than one step: a frame that would need
  // more steps than this cap advances game time only by the steps it ran plus
  // the fraction of a step left over. The runtime starts with a cap that covers
  // maximumDeltaTime at normal speed.
  static int maximumFixedStepsPerFrame() { return s_.maxFixedSteps; }
  static void set_maximumFixedStepsPerFrame(int steps) { s_.maxFixedSteps = steps < 1 ? 1 : steps; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }

 private:
  friend class Runtime;
  struct State {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double fixedDelta = 0.02;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    double timeScale = 1.0;
    double maximumDelta = 1.0 / 3.0;
    double accumulator = 0.0;
    std::int64_t frameCount = 0;
    int maxFixedSteps = 10;
    bool inFixedStep = false;
  };
  static void Reset() { s_ = State{}; }
  static State s_;
};

}  // namespace engine
