#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SimulatedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderTestFixture.h"

namespace uitest {

// A rectangle under parent, centred at pos (canvas units from the parent's centre).
inline engine::RectTransform* Box(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                  const char* name = "box") {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

// Screen pixels of a canvas point on the 720 x 1280 screen (origin bottom-left).
inline engine::Vector2 Screen(engine::Vector2 canvasPoint) { return {canvasPoint.x + 360.0f, canvasPoint.y + 640.0f}; }

// A drawing runtime with input: simulated pointers reach the UI through the
// event system and the canvas raycaster, as in the game.
class UiFixture : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    input_ = std::make_unique<engine::InputSystem>();
    rt().AddSystem(input_.get(), engine::InputSystem::kDefaultOrder);
    engine::EventSystem::SetUiRaycaster(&raycaster_);
  }
  void TearDown() override {
    engine::EventSystem::SetUiRaycaster(nullptr);
    rt().RemoveSystem(input_.get());
    RenderFixture::TearDown();
    input_.reset();
  }

  // A fresh runtime with the same renderer and input.
  void Reset() {
    rt().RemoveSystem(input_.get());
    RenderFixture::Reset();
    input_->eventSystem().Reset();
    rt().AddSystem(input_.get(), engine::InputSystem::kDefaultOrder);
  }

  engine::Canvas* MakeCanvas(const char* name = "Canvas") {
    engine::GameObject* go = engine::GameObject::Create(name);
    return go->AddComponent<engine::Canvas>();
  }

  void Tap(engine::Vector2 canvasPoint) {
    pointer_.Tap(Screen(canvasPoint));
    Frames(3);
  }

  engine::CanvasRaycaster raycaster_;
  std::unique_ptr<engine::InputSystem> input_;
  engine::SimulatedInput pointer_;
};

}  // namespace uitest
