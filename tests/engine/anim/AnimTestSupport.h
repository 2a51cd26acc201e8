#pragma once
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "support/RuntimeFixture.h"

namespace animtest {

// Stand-ins for the drawn classes: one with a colour, one with only an opacity.
struct Tinted : engine::Behaviour {
  engine::Color color() const { return color_; }
  void set_color(engine::Color c) {
    color_ = c;
    ++writes;
  }
  engine::Color color_ = engine::Color::white();
  int writes = 0;
};

struct Faded : engine::Behaviour {
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a; }
  float alpha_ = 1.0f;
};

// A runtime with the tween and animation systems registered, stepped in
// exact binary fractions of a second so that sums of frames are exact.
class AnimFixture : public testsupport::RuntimeFixture {
 protected:
  static constexpr double kDt = 1.0 / 64.0;

  void SetUp() override {
    RuntimeFixture::SetUp();
    tweens_ = std::make_unique<engine::TweenSystem>();
    animation_ = std::make_unique<engine::AnimationSystem>();
    rt().AddSystem(tweens_.get(), engine::TweenSystem::kOrder);
    rt().AddSystem(animation_.get(), engine::AnimationSystem::kOrder);
  }
  void TearDown() override {
    rt().RemoveSystem(animation_.get());
    rt().RemoveSystem(tweens_.get());
    RuntimeFixture::TearDown();
    animation_.reset();
    tweens_.reset();
  }
  void Step(int frames = 1) { Frames(frames, kDt); }
  // A fresh runtime with the same seed, the systems registered on it.
  void RestartWithSystems() {
    Restart();
    rt().AddSystem(tweens_.get(), engine::TweenSystem::kOrder);
    rt().AddSystem(animation_.get(), engine::AnimationSystem::kOrder);
  }

  std::unique_ptr<engine::TweenSystem> tweens_;
  std::unique_ptr<engine::AnimationSystem> animation_;
};

}  // namespace animtest
