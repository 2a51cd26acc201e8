#pragma once
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/SimulatedInput.h"
#include "engine/ui/CanvasRaycaster.h"

namespace engine {

class AnimationSystem;
class AudioSystem;
class InputSystem;
class PhysicsWorld;
class RenderBackend;
class RenderSystem;
class TweenSystem;

// Everything a game world runs on: the runtime and every engine service,
// created in dependency order and registered with the runtime. The game, its
// tests and its tools all boot through this, so they run the same frame loop.
class EngineHost {
 public:
  enum class Display { Null, Offscreen, Window };
  struct Options {
    RuntimeOptions runtime;
    Display display = Display::Null;
    bool audioDevice = false;  // false: the silent mixer that still tracks playback
    int windowWidth = 450;
    int windowHeight = 800;
  };

  explicit EngineHost(Options options);
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  Runtime& runtime() { return *runtime_; }
  InputSystem& input() { return *input_; }
  SimulatedInput& simulatedInput() { return simulated_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenSystem& tweens() { return *tweens_; }
  AnimationSystem& animation() { return *animation_; }
  AudioSystem& audio() { return *audio_; }
  // Null when the display is Null.
  RenderSystem* render() { return render_.get(); }
  // Why the requested display could not be opened ("" when it was).
  const std::string& displayError() const { return displayError_; }

  void Step(double dt) { runtime_->Step(dt); }
  void StepFrames(int frames, double dt) { runtime_->StepFrames(frames, dt); }

 private:
  std::unique_ptr<RenderBackend> MakeBackend(const Options& options);

  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<InputSystem> input_;
  SimulatedInput simulated_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderSystem> render_;
  CanvasRaycaster raycaster_;  // lets the event system see the user interface
  std::string displayError_;
};

}  // namespace engine
