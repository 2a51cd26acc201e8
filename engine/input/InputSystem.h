#pragma once
#include "engine/core/System.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {

class Runtime;

// Input of the current runtime. Sources (SdlInput, SimulatedInput) enqueue raw
// events at any time; at the start of each frame the system builds the frame's
// InputState from them and lets the EventSystem dispatch pointer messages.
// Created by whoever sets up the game, next to the Runtime, with which it registers.
class InputSystem : public System {
 public:
  static constexpr int kDefaultOrder = -1000;  // before every other system

  explicit InputSystem(int systemOrder = kDefaultOrder);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* current();

  void Enqueue(const InputEvent& e) { state_.Enqueue(e); }
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  EventSystem& eventSystem() { return events_; }

  void OnFrameBegin() override;

 private:
  InputState state_;
  EventSystem events_{state_};
  Runtime* runtime_ = nullptr;
};

}  // namespace engine
