#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/SimulatedInput.h"
#include "support/RuntimeFixture.h"

namespace inputtest {

// A runtime with an input system fed by simulated input.
class InputFixture : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    input_ = std::make_unique<engine::InputSystem>();
  }
  void TearDown() override {
    input_.reset();
    RuntimeFixture::TearDown();
  }
  void Frame() { Frames(1, 1.0 / 60.0); }

  std::unique_ptr<engine::InputSystem> input_;
  engine::SimulatedInput sim_;
};

}  // namespace inputtest
