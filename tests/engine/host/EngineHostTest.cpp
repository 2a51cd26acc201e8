/*
 * Boots a complete engine host once for each of two display modes, then steps a thrown body
 * through its frame loop to show that a renderer is present except in the Null mode and that
 * physics moves the body.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"

namespace {

class HostDisplay : public ::testing::TestWithParam<engine::EngineHost::Display> {};

// Every service is up and the frame loop runs physics for a falling body.
TEST_P(HostDisplay, BootsAndSteps) {
  testsupport::TempDir dir;
  engine::EngineHost::Options o;
  o.runtime.dataDir = dir.str();
  o.display = GetParam();
  engine::EngineHost host(o);
  EXPECT_EQ(host.render() != nullptr, GetParam() != engine::EngineHost::Display::Null);
  engine::GameObject* ball = engine::GameObject::Create("ball");
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>();
  body->set_velocity({0.0f, -100.0f});
  host.StepFrames(50, 0.02);
  // 50 frames of 0.02 s make one second, so -100 units per second carries the ball far beyond -50.
  EXPECT_LT(ball->transform()->position().y, -50.0f);
}

INSTANTIATE_TEST_SUITE_P(Host, HostDisplay,
                         ::testing::Values(engine::EngineHost::Display::Null, engine::EngineHost::Display::Offscreen));

}  // namespace
