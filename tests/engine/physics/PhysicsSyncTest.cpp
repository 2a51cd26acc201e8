// How components, transforms and the fixed step drive the Box2D world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;
using physicstest::MessageLog;

using PhysicsSync = physicstest::PhysicsFixture;

// Checks how component state reaches the Box2D world and how results come back to transforms and
// messages. Tests build objects, change transforms, layers, scale or bodies by code, then run
// frames and read positions, bounds, queries or logged messages. Steps(n) gives one fixed step of
// 0.02 s per frame, while Frames with another length shows how frame time is turned into steps.
struct FrameCase {
  double frame;  // seconds of the frame given to the runtime
  int frames;
  float moved;  // units at 1,000 units/s: only whole fixed steps of 0.02 s count
};

TEST_F(PhysicsSync, BodiesMoveByWholeFixedStepsOnly) {
  // Time left over from a frame carries into the next. A frame of 0.1 s holds 5 steps of 20 units,
  // so 100. Two frames of 0.01 s add up to one step, three of 1/60 s to 0.05 s and so two steps,
  // and ten of 0.001 s to none.
  const FrameCase cases[] = {
      {0.1, 1, 100.0f}, {0.01, 1, 0.0f}, {0.01, 2, 20.0f}, {1.0 / 60.0, 3, 40.0f}, {0.001, 10, 0.0f}};
  for (const FrameCase& fc : cases) {
    SCOPED_TRACE(testing::Message() << fc.frames << " frames of " << fc.frame << " s");
    // Each case needs a new runtime and world, so that the previous case's ball and elapsed time
    // cannot affect it.
    Reboot();
    engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {1000, 0});
    Frames(fc.frames, fc.frame);
    EXPECT_NEAR(ball->transform()->position().x, fc.moved, 0.01f);
  }
}

TEST_F(PhysicsSync, StoppedTimeStopsPhysics) {
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {1000, 0});
  engine::Time::set_timeScale(0.0f);
  // At normal time scale these frames would carry the ball 200 units. The comparison with 0 is
  // exact because not even one step may run.
  Frames(10, 0.02);
  EXPECT_EQ(ball->transform()->position().x, 0.0f);
  // The scale is set through a static call, so it is put back here. The check above is an EXPECT,
  // which lets this line run even when it fails.
  engine::Time::set_timeScale(1.0f);
}

TEST_F(PhysicsSync, DynamicBodiesWriteTheirPoseBackAndKeepDepth) {
  GameObject* go = GameObject::Create("box");
  // The 2D body has no z, so writing the pose back must leave this depth as it is.
  go->transform()->set_position({0, 0, 7});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  go->AddComponent<engine::BoxCollider2D>()->set_size({20, 20});
  rb->set_gravityScale(0.0f);
  // Without this, drag would slow the spin and the angle would fall short of 90 degrees.
  rb->set_angularDrag(0.0f);
  rb->set_velocity({0, 500});
  rb->set_angularVelocity(90.0f);
  // Fifty steps of 0.02 s are one second, so the speeds of 500 units and 90 degrees per second
  // become the expected distance and angle.
  Steps(50);
  EXPECT_NEAR(go->transform()->position().y, 500.0f, 0.1f);
  EXPECT_NEAR(go->transform()->rotationZ(), 90.0f, 0.05f);
  EXPECT_EQ(go->transform()->position().z, 7.0f);
}

TEST_F(PhysicsSync, GravityPullsInUnitsPerSecondSquared) {
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 0});
  // Ball() switches gravity off, so the test has to turn it on again. One second of fall then
  // gives a speed equal to the gravity value.
  ball->set_gravityScale(1.0f);
  Steps(50);
  EXPECT_NEAR(ball->velocity().y, -981.0f, 0.5f);
  EXPECT_NEAR(Physics2D::gravity().y, -981.0f, 1e-3f);
}

TEST_F(PhysicsSync, TransformsMovedByCodeMoveTheirBodies) {
  // A static brick moved every step by its field; a dynamic ball teleported by code.
  GameObject* field = GameObject::Create("field");
  GameObject* brick = Box("brick", {0, 300}, {70, 70});
  brick->transform()->SetParent(field->transform(), true);
  auto* log = brick->AddComponent<MessageLog>();
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 0});
  // The field ends at y = -200, which takes the brick's centre from 300 to 100 and its underside
  // to 65. The ball's top is at 12, hence the gap of 53.
  for (int i = 0; i < 20; ++i) {
    field->transform()->set_position({0, -10.0f * static_cast<float>(i + 1), 0});
    Steps(1);
  }
  EXPECT_EQ(log->lines, (std::vector<std::string>{})) << "the brick stops 53 units above the ball";
  // The brick's centre is now at 30 and its underside at -5, below the ball's centre at 0.
  field->transform()->set_position({0, -270, 0});  // now overlapping the resting ball
  Steps(1);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:ball"}));
  // Moving the ball away by its transform must end the contact in the next step, with an exit
  // message.
  ball->transform()->set_position({300, 0, 0});
  Steps(1);
  EXPECT_EQ(log->lines.back(), "CollisionExit:ball");
  EXPECT_NEAR(ball->position().x, 300.0f, 1e-3f);
}

TEST_F(PhysicsSync, IgnoredLayersPassThroughEachOther) {
  GameObject* wall = Box("wall", {100, 0}, {20, 200});
  wall->set_layer(10);
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {1500, 0});
  ball->gameObject()->set_layer(8);
  Physics2D::IgnoreLayerCollision(8, 10);
  // The layers are given in the opposite order here, to check that ignoring a pair works both
  // ways.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 10), 0);
  // Ten steps at 1500 units/s cover 300 units, well past the wall at x = 100.
  Steps(10);
  EXPECT_GT(ball->position().x, 200.0f);
  // Moving the ball to a colliding layer makes the wall solid again.
  ball->gameObject()->set_layer(9);
  // The ball flies back from about x = 300. Unhindered it would be near 0 after ten steps, so
  // staying right of the wall's face at 110 and moving right again proves a bounce.
  ball->set_velocity({-1500, 0});
  Steps(10);
  EXPECT_GT(ball->position().x, 110.0f);
  EXPECT_GT(ball->velocity().x, 0.0f);
}

TEST_F(PhysicsSync, CollidersJoinTheNearestRigidbodyWhateverTheOrder) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->set_localPosition({50, 0, 0});
  auto* circle = child->AddComponent<engine::CircleCollider2D>();
  circle->set_radius(10);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr) << "static until a body appears";
  auto* rb = parent->AddComponent<engine::Rigidbody2D>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  // A count of 1 means the circle moved onto the parent's body and left no static body of its own
  // behind.
  EXPECT_EQ(world().box2d().GetBodyCount(), 1);
  rb->set_gravityScale(0.0f);
  rb->set_velocity({0, 100});
  Steps(10);
  EXPECT_NEAR(child->transform()->position().y, 20.0f, 0.01f);
  // The circle's centre has moved to (50, 20), 5 units from this point. From its old place at (50,
  // 0) the point would be 25 away, outside the radius of 10.
  EXPECT_TRUE(circle->OverlapPoint({50, 25}));
  EXPECT_EQ(Physics2D::OverlapPoint({50, 25}), circle);
  engine::DestroyImmediate(rb);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr) << "static again";
  EXPECT_TRUE(circle->attached());
  // The velocity went with the destroyed body. Had the circle kept moving, these steps would have
  // taken it to y = 30.
  Steps(5);
  EXPECT_NEAR(child->transform()->position().y, 20.0f, 0.01f);
}

TEST_F(PhysicsSync, ScaleResizesShapes) {
  GameObject* go = Box("box", {0, 0}, {20, 20});
  // The scale changes after the collider was built, so its shape has to be rebuilt: 20 x 3 = 60
  // wide and 20 x 0.5 = 10 high.
  go->transform()->set_localScale({3, 0.5f, 1});
  Steps(1);
  engine::Rect b = go->GetComponent<engine::Collider2D>()->bounds();
  EXPECT_NEAR(b.width, 60.0f + 2.0f, 0.01f) << "plus Box2D's skin of 1 unit per side";
  EXPECT_NEAR(b.height, 10.0f + 2.0f, 0.01f);
}

TEST_F(PhysicsSync, DegenerateShapesNeverBecomeBox2DFallbacks) {
  // Box2D turns a degenerate polygon into a 1-metre box; ours refuse it or stay tiny.
  std::vector<std::string> messages;
  // The sink holds a reference to messages, so the previous sink must be restored before that
  // vector goes out of scope.
  auto previous =
      engine::Log::SetSink([&](engine::Log::Level, std::string_view m) { messages.emplace_back(m); });
  GameObject* line = GameObject::Create("line");
  // The three points lie on one line and enclose no area, so no polygon can be made from them.
  line->AddComponent<engine::PolygonCollider2D>()->set_points({{-50, 0}, {0, 0}, {50, 0}});
  GameObject* flat = Box("flat", {300, 0}, {20, 20});
  flat->transform()->set_localScale({0, 0, 1});
  Steps(1);
  engine::Log::SetSink(previous);
  // The ray runs from y = -100 to 100 through the line's position, so any shape created there in
  // its place would be hit.
  EXPECT_FALSE(Physics2D::Raycast({0, -100}, {0, 1}, 200));
  EXPECT_FALSE(messages.empty());
  // Box2D's skin alone accounts for 2 units of width, so the limit of 3 leaves room only for a
  // tiny shape.
  EXPECT_LT(flat->GetComponent<engine::Collider2D>()->bounds().width, 3.0f);
}

}  // namespace
