#pragma once

namespace engine {

// An engine service driven by the frame loop (input, physics, tweens, drawing,
// audio). Systems run in ascending order within each phase.
class System {
 public:
  virtual ~System() = default;
  // Start of the frame, before any game code: poll and dispatch input.
  virtual void OnFrameBegin() {}
  // Once per fixed step, after every FixedUpdate: step physics, deliver callbacks.
  virtual void OnFixedStep() {}
  // After Update and routines: advance tweens, animators, particles.
  virtual void OnAnimate() {}
  // After LateUpdate: draw the frame.
  virtual void OnRender() {}
  // After drawing and end-of-frame routines, before deferred destruction.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
