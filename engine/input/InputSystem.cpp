/*
 * Tracks the current InputSystem and runs its frame start: the state is built first, because the
 * EventSystem reads it through a reference.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
InputSystem* g_current = nullptr;
}  // namespace

InputSystem::InputSystem(int systemOrder) {
  if (g_current != nullptr) Log::Warning("a second InputSystem replaces the current one");
  g_current = this;
  runtime_ = Runtime::TryCurrent();
  if (runtime_ != nullptr) runtime_->AddSystem(this, systemOrder);
}

InputSystem::~InputSystem() {
  // The runtime may already be gone or replaced, so the stored pointer is used only while it is
  // still the current one.
  if (runtime_ != nullptr && Runtime::TryCurrent() == runtime_) runtime_->RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::current() { return g_current; }

void InputSystem::OnFrameBegin() {
  state_.BeginFrame();
  events_.Process();
}

}  // namespace engine
