/*
 * Builds the runtime and the services around it, and takes them down again in a fixed order. The
 * runtime comes first because the tween, animation, audio and render systems are added to it by
 * raw pointer while the host keeps ownership. On shutdown the runtime goes before those services,
 * which then follow in reverse order of creation.
 */
#include "engine/host/EngineHost.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowBackend.h"

namespace engine {

EngineHost::EngineHost(Options options) {
  runtime_ = std::make_unique<Runtime>(options.runtime);
  input_ = std::make_unique<InputSystem>();  // registers itself
  simulated_ = SimulatedInput(input_.get());
  EventSystem::SetUiRaycaster(&raycaster_);
  physics_ = std::make_unique<PhysicsWorld>();  // registers itself
  tweens_ = std::make_unique<TweenSystem>();
  runtime_->AddSystem(tweens_.get(), TweenSystem::kOrder);
  animation_ = std::make_unique<AnimationSystem>();
  runtime_->AddSystem(animation_.get(), AnimationSystem::kOrder);
  audio_ = std::make_unique<AudioSystem>(AudioSystem::CreateMixer(options.audioDevice));
  runtime_->AddSystem(audio_.get(), AudioSystem::kOrder);
  // Without a backend no render system is added, and the other services are set up just the same.
  if (auto backend = MakeBackend(options)) {
    render_ = std::make_unique<RenderSystem>(std::move(backend));
    runtime_->AddSystem(render_.get(), RenderSystem::kOrder);
  }
}

// Null means either that no display was asked for or that opening one failed; a failure is logged
// with the reason left in displayError_.
std::unique_ptr<RenderBackend> EngineHost::MakeBackend(const Options& options) {
  switch (options.display) {
    case Display::Null: return nullptr;
    case Display::Offscreen: {
      auto b = OffscreenBackend::Create(options.runtime.screenWidth, options.runtime.screenHeight, &displayError_);
      if (!b) Log::Error("cannot draw offscreen: " + displayError_);
      return b;
    }
    case Display::Window: {
      WindowOptions w;
      w.width = options.windowWidth;
      w.height = options.windowHeight;
      auto b = WindowBackend::Create(w, &displayError_);
      if (!b) Log::Error("cannot open the game window: " + displayError_);
      return b;
    }
  }
  return nullptr;
}

EngineHost::~EngineHost() {
  // The event system was given a pointer to a member of this host, so it is cleared before that
  // member goes away.
  EventSystem::SetUiRaycaster(nullptr);
  // The world goes first, while every service it uses still exists.
  if (render_) runtime_->RemoveSystem(render_.get());
  runtime_.reset();
  render_.reset();
  audio_.reset();
  animation_.reset();
  tweens_.reset();
  physics_.reset();
  input_.reset();
}

}  // namespace engine
