// The guarantees the stage relies on: balls keep their speed, never pass through
// walls or bricks, and report every brick they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using physicstest::MessageLog;

// Both configurations the world ships with must keep every guarantee.
struct NamedSettings {
  const char* name;
  engine::PhysicsSettings settings;
};

class PhysicsCorrectness : public physicstest::PhysicsFixture,
                           public testing::WithParamInterface<NamedSettings> {
 protected:
  engine::PhysicsSettings Settings() const override { return GetParam().settings; }
};

Vector2 FromAngle(float degrees, float speed) {
  float r = degrees * 0.017453292519943295f;
  return {std::cos(r) * speed, std::sin(r) * speed};
}

// Four 20-unit walls around the 720 x 1280 board.
void BuildArena() {
  physicstest::PhysicsFixture::Box("left", {-370, 0}, {20, 1320});
  physicstest::PhysicsFixture::Box("right", {370, 0}, {20, 1320});
  physicstest::PhysicsFixture::Box("top", {0, 650}, {760, 20});
  physicstest::PhysicsFixture::Box("bottom", {0, -650}, {760, 20});
}

struct BounceCase {
  float speed;
  float angle;
};

TEST_P(PhysicsCorrectness, BallKeepsItsSpeedOverAThousandWallBounces) {
  const BounceCase cases[] = {{1500.0f, 37.0f}, {1500.0f, 81.0f}, {3000.0f, 12.5f}};
  for (const BounceCase& bc : cases) {
    SCOPED_TRACE(testing::Message() << bc.speed << " u/s at " << bc.angle << " degrees");
    Reboot();
    BuildArena();
    engine::Rigidbody2D* ball = Ball("ball", {0, 0}, FromAngle(bc.angle, bc.speed));
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    float worst = 0.0f;
    for (int step = 0; step < 100000 && log->enters.size() < 1000; ++step) {
      Steps(1);
      worst = std::max(worst, std::fabs(ball->velocity().magnitude() - bc.speed) / bc.speed);
    }
    EXPECT_GE(log->enters.size(), 1000u);
    EXPECT_LT(worst, 0.001f);
    Vector2 p = ball->position();
    EXPECT_LT(std::fabs(p.x), 360.0f);
    EXPECT_LT(std::fabs(p.y), 640.0f);
  }
}

struct TunnelCase {
  const char* target;
  Vector2 size;
};

TEST_P(PhysicsCorrectness, FastBallNeverPassesThroughAWallOrABrick) {
  // 3,000 units/s at 50 Hz is 60 units per step, more than the wall is thick.
  const TunnelCase targets[] = {{"wall", {20, 1000}}, {"brick", {70, 70}}};
  const float angles[] = {0.0f, 15.0f, 30.0f, 45.0f};
  for (const TunnelCase& tc : targets) {
    for (float angle : angles) {
      for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE(testing::Message() << tc.target << " at " << angle << " degrees, phase " << phase);
        Reboot();
        Box(tc.target, {0, 0}, tc.size);
        // Start points spread over one step's travel so the ball meets the face at every depth.
        const float near = -tc.size.x * 0.5f - 12.0f;
        const float startX = near - 300.0f - static_cast<float>(phase) * 5.0f;
        const float slope = std::tan(angle * 0.017453292519943295f);
        engine::Rigidbody2D* ball =
            Ball("ball", {startX, -slope * (near - startX)}, FromAngle(angle, 3000.0f));
        auto* log = ball->gameObject()->AddComponent<MessageLog>();
        float furthest = -1e9f;
        for (int step = 0; step < 25; ++step) {
          Steps(1);
          furthest = std::max(furthest, ball->position().x);
        }
        EXPECT_EQ(log->enters.size(), 1u);
        EXPECT_LT(furthest, 0.0f) << "the ball's centre crossed the middle of the " << tc.target;
        EXPECT_LT(ball->position().x, near);
        EXPECT_LT(ball->velocity().x, 0.0f);
      }
    }
  }
}

TEST_P(PhysicsCorrectness, BallNeverSlipsIntoASlotNarrowerThanItself) {
  // Two rows of bricks 18 units apart: a ball 24 across must bounce off the slot's mouth.
  // Stepping without continuous collision lands it inside, wedged between the rows.
  for (float angle : {0.0f, 2.0f, -4.0f}) {
    for (int phase = 0; phase < 6; ++phase) {
      SCOPED_TRACE(testing::Message() << angle << " degrees, phase " << phase);
      Reboot();
      Box("upper", {300, 44}, {600, 70});
      Box("lower", {300, -44}, {600, 70});
      const float startX = -300.0f - static_cast<float>(phase) * 5.0f;
      const float slope = std::tan(angle * 0.017453292519943295f);
      engine::Rigidbody2D* ball = Ball("ball", {startX, slope * startX}, FromAngle(angle, 1500.0f));
      float furthest = -1e9f;
      for (int step = 0; step < 30; ++step) {
        Steps(1);
        furthest = std::max(furthest, ball->position().x);
      }
      EXPECT_LT(furthest, 0.0f) << "the ball entered the slot";
      EXPECT_LT(ball->velocity().x, 0.0f);
    }
  }
}

TEST_P(PhysicsCorrectness, BallTouchingTwoBricksInOneStepReportsBoth) {
  GameObject* left = Box("left", {-36, 200}, {70, 70});
  GameObject* right = Box("right", {36, 200}, {70, 70});
  auto* leftLog = left->AddComponent<MessageLog>();
  auto* rightLog = right->AddComponent<MessageLog>();
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 1500});
  auto* log = ball->gameObject()->AddComponent<MessageLog>();
  std::size_t stepOfFirst = 0;
  for (std::size_t step = 1; step <= 20 && log->enters.empty(); ++step) {
    Steps(1);
    stepOfFirst = step;
  }
  ASSERT_EQ(log->enters.size(), 2u) << "both bricks in the step of the first contact";
  EXPECT_LT(stepOfFirst, 20u);
  std::vector<std::string> names{log->lines[0], log->lines[1]};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CollisionEnter:left", "CollisionEnter:right"}));
  for (const engine::Collision2D& c : log->enters) {
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_EQ(c.otherCollider()->gameObject(), ball->gameObject());
    EXPECT_EQ(c.rigidbody(), nullptr);
    EXPECT_EQ(c.otherRigidbody(), ball);
    // Both contacts are at the bricks' inner lower corners: the normals point from
    // the brick towards the ball, nearly straight down.
    EXPECT_NEAR(c.GetContact(0).normal().magnitude(), 1.0f, 1e-3f);
    EXPECT_LT(c.GetContact(0).normal().y, -0.99f);
    EXPECT_NEAR(c.GetContact(0).point().y, 165.0f, 2.0f);
    EXPECT_NEAR(c.relativeVelocity().y, -1500.0f, 1.0f);
  }
  ASSERT_EQ(leftLog->enters.size(), 1u);
  EXPECT_EQ(rightLog->lines, (std::vector<std::string>{"CollisionEnter:ball"}));
  EXPECT_GT(leftLog->enters[0].GetContact(0).normal().y, 0.99f) << "seen from the brick";
  EXPECT_NEAR(leftLog->enters[0].relativeVelocity().y, 1500.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PhysicsCorrectness,
                         testing::Values(NamedSettings{"Default", engine::PhysicsSettings{}},
                                         NamedSettings{"Box2DDefaults",
                                                       engine::PhysicsSettings::Box2DDefaults()}),
                         [](const testing::TestParamInfo<NamedSettings>& p) { return p.param.name; });

// Balls bouncing for a while among bricks that almost touch, so that many
// bounces meet two bricks at once: each contact restores its own bounce, and
// Box2D's solver can send a ball away faster than it came.
class TwoSurfaceBounceTest : public physicstest::PhysicsFixture, public testing::WithParamInterface<bool> {
 protected:
  engine::PhysicsSettings Settings() const override {
    engine::PhysicsSettings s;
    s.timeOfImpact = false;
    s.staticBouncesAddNoSpeed = GetParam();
    return s;
  }
};

TEST_P(TwoSurfaceBounceTest, AWeightlessBallLeavesStaticSurfacesNoFasterWhenAsked) {
  const float speed = 1500.0f;
  BuildArena();
  // Rows of bricks 80 units square, 1 to 9 units apart, offset row to row.
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float gap = static_cast<float>(1 + (row * 7 + col * 3) % 9);
      Box("brick",
          {-300.0f + static_cast<float>(col) * (80.0f + gap) + static_cast<float>(row % 2) * 23.0f,
           100.0f + static_cast<float>(row) * (80.0f + gap)},
          {80.0f, 80.0f});
    }
  }
  // The balls pass through each other, as on the stage.
  world().IgnoreLayerCollision(8, 8);
  std::vector<engine::Rigidbody2D*> balls;
  for (int i = 0; i < 24; ++i)
    balls.push_back(Ball("ball", {-300.0f + 25.0f * i, -400.0f}, FromAngle(35.0f + 4.5f * i, speed), 15.0f));
  float fastest = 0.0f;
  for (engine::Rigidbody2D* b : balls) b->gameObject()->set_layer(8);
  for (int step = 0; step < 1500; ++step) {
    Steps(1);
    for (engine::Rigidbody2D* b : balls) fastest = std::max(fastest, b->velocity().magnitude());
  }
  if (GetParam()) {
    EXPECT_LE(fastest, speed * 1.0001f);
  } else {
    EXPECT_GT(fastest, speed * 1.02f) << "the solver's gain this setting exists for";
  }
}

TEST_P(TwoSurfaceBounceTest, BodiesWithWeightOrAMovingPusherAreLeftAlone) {
  // Falling: gravity legitimately adds speed.
  engine::Rigidbody2D* falling = Ball("falling", {500.0f, 0.0f}, {0.0f, 0.0f});
  falling->set_gravityScale(1.0f);
  // Pushed by a kinematic paddle moving into it.
  engine::Rigidbody2D* pushed = Ball("pushed", {-500.0f, 20.0f}, {0.0f, -200.0f});
  GameObject* paddle = Box("paddle", {-500.0f, -20.0f}, {200.0f, 20.0f});
  auto* paddleBody = paddle->AddComponent<engine::Rigidbody2D>();
  paddleBody->set_bodyType(engine::RigidbodyType2D::Kinematic);
  paddleBody->set_velocity({0.0f, 600.0f});
  Steps(10);
  EXPECT_GT(falling->velocity().magnitude(), 150.0f);
  EXPECT_GT(pushed->velocity().y, 600.0f) << "the paddle's speed is added on the bounce";
}

INSTANTIATE_TEST_SUITE_P(Settings, TwoSurfaceBounceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Held" : "Plain"; });

}  // namespace
