// Swept bodies: balls moved by the runtime's exact sweep instead of Box2D's solver.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SweptCircleStepper.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physicstest::MessageLog;

using SweptBodies = physicstest::PhysicsFixture;

// Clearance subtracts this radius, so it only fits balls made by SweptBall. The pocket test uses
// radius 15 and works out its own limit.
constexpr float kRadius = 12.0f;
constexpr float kTopSpeed = 1650.0f;  // 33 units a step: the game's fastest ball
// Box2D rounds polygons by this much; a ball bounces off the rounded surface.
constexpr float kSkin = 1.0f;

// The ball is first made with the fixture's ordinary Ball and then switched to Swept, so the tests
// that use this helper also rely on set_bodyType working on a body that already has a circle and a
// velocity.
Rigidbody2D* SweptBall(const std::string& name, Vector2 at, Vector2 velocity) {
  Rigidbody2D* rb = physicstest::PhysicsFixture::Ball(name, at, velocity, kRadius);
  rb->set_bodyType(RigidbodyType2D::Swept);
  return rb;
}

// Reads the transform rather than Rigidbody2D::position(), so the checks see the pose that the
// step wrote back to the scene.
Vector2 At(Rigidbody2D* rb) {
  const engine::Vector3 p = rb->transform()->position();
  return {p.x, p.y};
}

// How far the ball's surface is outside an axis-aligned box (negative inside it).
float Clearance(Vector2 p, Vector2 center, Vector2 half) {
  // dx and dy are the distances of the centre beyond the nearest vertical and horizontal faces. If
  // both are negative, the centre is inside and the larger one belongs to the nearest face.
  // Otherwise the negative one is clamped to 0, which gives the distance to a face, or to a corner
  // when both are positive. For p (0, 65) and a box of half size 50, dx = -50 and dy = 15, so the
  // result is 15 - 12 = 3. The box here is the sharp one, so a ball resting on the rounded surface
  // reads about kSkin, not 0.
  const float dx = std::fabs(p.x - center.x) - half.x;
  const float dy = std::fabs(p.y - center.y) - half.y;
  if (dx < 0.0f && dy < 0.0f) return std::max(dx, dy) - kRadius;
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) - kRadius;
}

// A room of four walls whose inner faces are at +-half.
void Room(Vector2 half, float thickness = 40.0f) {
  // Each wall is longer than the room by its thickness at both ends, so neighbours overlap in the
  // corners and leave no gap. With half (200, 300) and t 40, the left wall is centred at x = -220
  // and is 680 tall.
  const float t = thickness;
  physicstest::PhysicsFixture::Box("left", {-half.x - t / 2, 0}, {t, 2 * half.y + 2 * t});
  physicstest::PhysicsFixture::Box("right", {half.x + t / 2, 0}, {t, 2 * half.y + 2 * t});
  physicstest::PhysicsFixture::Box("bottom", {0, -half.y - t / 2}, {2 * half.x + 2 * t, t});
  physicstest::PhysicsFixture::Box("top", {0, half.y + t / 2}, {2 * half.x + 2 * t, t});
}

struct FaceCase {
  const char* name;
  Vector2 from;
  Vector2 velocity;
  Vector2 normal;  // of the face it hits, pointing at the ball
};

TEST_F(SweptBodies, ReflectOffEachFaceOfABoxWithOneEnterAndOneExit) {
  const FaceCase cases[] = {
      {"left face", {-200, -30}, {1000, 300}, {-1, 0}},
      {"right face", {200, 30}, {-1000, -300}, {1, 0}},
      {"bottom face", {30, -200}, {-300, 1000}, {0, -1}},
      {"top face", {-30, 200}, {300, -1000}, {0, 1}},
  };
  // The world is rebooted for each case, so the names and message logs start fresh and the exact
  // log comparisons below hold for one ball and one box.
  for (const FaceCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    Reboot();
    auto* boxLog = Box("box", {0, 0}, {100, 100})->AddComponent<MessageLog>();
    Rigidbody2D* ball = SweptBall("ball", fc.from, fc.velocity);
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    // At 20 units a step along the normal, the ball covers the 137 units to contact (200 - 50 - 1
    // - 12) in its seventh step. The remaining steps carry it well clear, so the exit has been
    // sent too.
    Steps(30);
    // For the left face, v·n is -1000, so the expected velocity is (1000, 300) - (-1, 0) * -2000 =
    // (-1000, 300).
    const Vector2 v = ball->velocity();
    // Perfect reflection: the normal part flips, the rest stays.
    const Vector2 expected =
        fc.velocity - fc.normal * (2.0f * (fc.velocity.x * fc.normal.x + fc.velocity.y * fc.normal.y));
    EXPECT_NEAR(v.x, expected.x, 0.05f);
    EXPECT_NEAR(v.y, expected.y, 0.05f);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:box", "CollisionExit:box"}));
    EXPECT_EQ(boxLog->lines, (std::vector<std::string>{"CollisionEnter:ball", "CollisionExit:ball"}));
    // These must be ASSERTs, because the lines below index the first enter and its first contact.
    ASSERT_EQ(log->enters.size(), 1u);
    ASSERT_EQ(log->enters[0].contactCount(), 1);
    const engine::ContactPoint2D& c = log->enters[0].GetContact(0);
    EXPECT_NEAR(c.normal().x, fc.normal.x, 1e-4f);
    EXPECT_NEAR(c.normal().y, fc.normal.y, 1e-4f);
    // The point lies on the box's rounded face.
    EXPECT_NEAR(c.point().x * fc.normal.x + c.point().y * fc.normal.y, 50.0f + kSkin, 0.01f);
    EXPECT_EQ(c.collider()->gameObject()->name(), "box");
    // Compared without a tolerance: both sides describe the same contact, and the box's normal
    // must be the exact negative of the ball's.
    EXPECT_EQ(boxLog->enters[0].GetContact(0).normal().x, -c.normal().x);
    EXPECT_EQ(boxLog->enters[0].GetContact(0).normal().y, -c.normal().y);
  }
}

TEST_F(SweptBodies, ABallAimedAtACornerComesStraightBackOffTheRoundedCorner) {
  Box("box", {0, 0}, {100, 100});
  // The path runs along the diagonal through the corner at (-50, -50). The rounded corner gives a
  // normal along that diagonal, so both velocity components flip. Hitting a plain face would flip
  // just one of them.
  const Vector2 toCorner = Vector2{1, 1}.normalized();
  Rigidbody2D* ball = SweptBall("ball", {-250, -250}, toCorner * 1200.0f);
  auto* log = ball->gameObject()->AddComponent<MessageLog>();
  Steps(40);
  EXPECT_NEAR(ball->velocity().x, -toCorner.x * 1200.0f, 0.05f);
  EXPECT_NEAR(ball->velocity().y, -toCorner.y * 1200.0f, 0.05f);
  ASSERT_EQ(log->enters.size(), 1u);
  EXPECT_NEAR(log->enters[0].GetContact(0).normal().x, -toCorner.x, 1e-4f);
  EXPECT_NEAR(log->enters[0].GetContact(0).normal().y, -toCorner.y, 1e-4f);
}

struct ObstacleCase {
  const char* name;
  // An edge collider from (-100, 0) to (100, 0), a circle of radius 30 at the origin,
  // or a 100 x 100 box turned by 45 degrees (the general polygon path).
  enum Kind { Edge, Circle, Diamond } kind;
  Vector2 from;
  Vector2 velocity;
  Vector2 normal;  // expected at the hit, pointing at the ball
};

// Runs the same reflection check as the box faces against the other shapes, and also tracks how
// close the ball came to the unrounded shape after every step.
TEST_F(SweptBodies, BounceOffEdgesFromBothSidesAndOffCircles) {
  const Vector2 diagonal = Vector2{1, 1}.normalized();
  const ObstacleCase cases[] = {
      {"edge from below", ObstacleCase::Edge, {-40, -200}, {200, 1000}, {0, -1}},
      {"edge from above", ObstacleCase::Edge, {40, 200}, {-200, -1000}, {0, 1}},
      {"circle head on", ObstacleCase::Circle, {-300, 0}, {1200, 0}, {-1, 0}},
      {"circle on the diagonal", ObstacleCase::Circle, diagonal * 300.0f, diagonal * -1200.0f, diagonal},
      {"turned box face", ObstacleCase::Diamond, Vector2{-1, 1}.normalized() * 260.0f,
       Vector2{1, -1}.normalized() * 1200.0f, Vector2{-1, 1}.normalized()},
      {"turned box corner", ObstacleCase::Diamond, {0, 300}, {0, -1200}, {0, 1}},
  };
  for (const ObstacleCase& oc : cases) {
    SCOPED_TRACE(oc.name);
    Reboot();
    GameObject* go = GameObject::Create("obstacle");
    if (oc.kind == ObstacleCase::Edge) {
      go->AddComponent<engine::EdgeCollider2D>()->set_points({{-100, 0}, {100, 0}});
    } else if (oc.kind == ObstacleCase::Circle) {
      go->AddComponent<engine::CircleCollider2D>()->set_radius(30.0f);
    } else {
      // The box is turned through its transform, so its faces are no longer axis-aligned and the
      // ball must meet them at 45 degrees.
      go->transform()->set_rotationZ(45.0f);
      go->AddComponent<engine::BoxCollider2D>()->set_size({100, 100});
    }
    Rigidbody2D* ball = SweptBall("ball", oc.from, oc.velocity);
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    float closest = 1e9f;
    // Stepping one at a time lets the clearance be sampled at the end of each step; a single
    // Steps(30) would show just the final position, long after the bounce.
    for (int i = 0; i < 30; ++i) {
      Steps(1);
      const Vector2 p = At(ball);
      // Turned back by 45 degrees, the diamond is an axis-aligned square.
      const Vector2 turned{(p.x + p.y) / std::sqrt(2.0f), (p.y - p.x) / std::sqrt(2.0f)};
      // For the edge, |y| alone is enough because the ball's x stays between -100 and 100 for the
      // whole run: from below it goes from -40 to 80 in 0.6 s. For the turned box, the start at
      // about (-184, 184) becomes (0, 260), straight above the square's top face.
      const float clearance = oc.kind == ObstacleCase::Edge     ? std::fabs(p.y) - kRadius
                              : oc.kind == ObstacleCase::Circle ? p.magnitude() - 30.0f - kRadius
                                                                : Clearance(turned, {0, 0}, {50, 50});
      closest = std::min(closest, clearance);
    }
    EXPECT_GE(closest, -1e-3f);
    const Vector2 v =
        oc.velocity - oc.normal * (2.0f * (oc.velocity.x * oc.normal.x + oc.velocity.y * oc.normal.y));
    EXPECT_NEAR(ball->velocity().x, v.x, 0.05f);
    EXPECT_NEAR(ball->velocity().y, v.y, 0.05f);
    ASSERT_EQ(log->enters.size(), 1u);
    EXPECT_NEAR(log->enters[0].GetContact(0).normal().x, oc.normal.x, 1e-4f);
    EXPECT_NEAR(log->enters[0].GetContact(0).normal().y, oc.normal.y, 1e-4f);
  }
}

// The ball moves 20 units a step to the right and the pusher 6 to the left. The bounce mirrors the
// ball's own velocity and adds nothing from the pusher, so the speed stays 1000 instead of rising
// to 1600. Afterwards the ball outruns the pusher, which is why there is a single enter.
TEST_F(SweptBodies, AMovingKinematicBoxSendsTheBallBackAndNeverOverlapsIt) {
  GameObject* pusher = Box("pusher", {200, 0}, {40, 200});
  auto* rb = pusher->AddComponent<Rigidbody2D>();
  rb->set_bodyType(RigidbodyType2D::Kinematic);
  rb->set_velocity({-300, 0});
  Rigidbody2D* ball = SweptBall("ball", {-100, 0}, {1000, 0});
  auto* log = ball->gameObject()->AddComponent<MessageLog>();
  float closest = 1e9f;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    // The box's centre is read again each step because the pusher moves too; measuring against its
    // starting place would hide an overlap.
    closest = std::min(closest, Clearance(At(ball), At(rb), {20, 100}));
  }
  EXPECT_NEAR(ball->velocity().x, -1000.0f, 0.05f);
  EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
  EXPECT_GE(closest, 0.0f);
  ASSERT_EQ(log->enters.size(), 1u);
  EXPECT_NEAR(log->enters[0].GetContact(0).normal().x, -1.0f, 1e-4f);
}

TEST_F(SweptBodies, NoTunnellingThroughAThinWallAtAnySpeedTheGameReaches) {
  // The three speeds give 33, 99 and 660 units a step against a wall 2 units thick, so a ball
  // could lie wholly on either side of it at the two ends of one step.
  for (float speed : {kTopSpeed, 3.0f * kTopSpeed, 20.0f * kTopSpeed}) {
    SCOPED_TRACE(speed);
    Reboot();
    Box("wall", {0, 0}, {2, 400});
    // Every phase of the step against the wall.
    std::vector<Rigidbody2D*> balls;
    // The sixteen starts spread over 34.5 units in steps of 2.3, a little more than the 33 units
    // of one step at top speed, so the hits fall early, midway and late in a step. The balls can
    // share a line because swept balls ignore each other.
    for (int i = 0; i < 16; ++i)
      balls.push_back(SweptBall("ball", {-100.0f - 2.3f * static_cast<float>(i), 0}, {speed, 0}));
    for (int i = 0; i < 20; ++i) {
      Steps(1);
      // The limit is the wall's real face at x = -1 less the radius. It is checked after every
      // step, so a ball that passed through and came back would still fail here if it ended any
      // step beyond the wall.
      for (Rigidbody2D* b : balls) ASSERT_LE(At(b).x, -1.0f - kRadius + 1e-3f);
    }
    // The tolerance grows with the speed because float rounding does: 0.0165 at 1650 and 0.33 at
    // 33000.
    for (Rigidbody2D* b : balls) EXPECT_NEAR(b->velocity().x, -speed, speed * 1e-5f);
  }
}

TEST_F(SweptBodies, SpeedIsKeptAndNoBallLeavesAClosedRoomOverManyBounces) {
  Room({200, 300});
  Box("pillar", {40, 60}, {70, 70});
  Box("slab", {-90, -120}, {84, 20});
  std::vector<Rigidbody2D*> balls;
  // Start angles half a radian apart send the balls in directions all round the circle, so walls,
  // pillar and slab are met at many different slopes.
  for (int i = 0; i < 12; ++i) {
    const float a = 0.37f + 0.5f * static_cast<float>(i);
    balls.push_back(SweptBall("ball", {-150.0f + 25.0f * static_cast<float>(i), -250},
                              {std::cos(a) * kTopSpeed, std::sin(a) * kTopSpeed}));
  }
  for (int i = 0; i < 2000; ++i) {
    Steps(1);
    for (Rigidbody2D* b : balls) {
      const Vector2 p = At(b);
      // The room is checked against the rounded wall faces, one unit inside the drawn ones, while
      // the pillar and slab below are checked against their sharp outlines and so have that unit
      // to spare.
      ASSERT_LE(std::fabs(p.x), 200.0f - kRadius - kSkin + 1e-2f);
      ASSERT_LE(std::fabs(p.y), 300.0f - kRadius - kSkin + 1e-2f);
      ASSERT_GE(Clearance(p, {40, 60}, {35, 35}), 0.0f);
      ASSERT_GE(Clearance(p, {-90, -120}, {42, 10}), 0.0f);
    }
  }
  for (Rigidbody2D* b : balls) EXPECT_NEAR(b->velocity().magnitude(), kTopSpeed, kTopSpeed * 1e-4f);
}

TEST_F(SweptBodies, TriggersArePassedThroughWithOneEnterAndOneExitEvenWhenThin) {
  // The 2 unit zone is much thinner than a step of 33 units. Ball and zone together measure 26, so
  // looking for overlap just at the ends of steps could miss it at some phases; the crossing has
  // to be found along the path.
  for (float thickness : {200.0f, 2.0f}) {
    SCOPED_TRACE(thickness);
    Reboot();
    auto* zone = Box("zone", {0, 0}, {thickness, 400}, true)->AddComponent<MessageLog>();
    Rigidbody2D* ball = SweptBall("ball", {-300, 0}, {kTopSpeed, 0});
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    Steps(25);
    EXPECT_GT(At(ball).x, 200.0f);
    // Exact equality is meant: passing through a trigger must not touch the velocity at all, not
    // even by rounding.
    EXPECT_EQ(ball->velocity().x, kTopSpeed);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
    EXPECT_EQ(zone->lines, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
  }
}

// Balls a and b meet head on at x = 0 after ten steps, and c flies up through the ghost box, whose
// layer is set to ignore c's. Unchanged velocities show that nothing bounced, and the empty logs
// that no trigger or collision message was sent either.
TEST_F(SweptBodies, BallsPassThroughEachOtherAndIgnoredLayersWithoutMessages) {
  Rigidbody2D* a = SweptBall("a", {-200, 0}, {1000, 0});
  Rigidbody2D* b = SweptBall("b", {200, 0}, {-1000, 0});
  GameObject* ghost = Box("ghost", {0, 100}, {400, 20});
  ghost->set_layer(5);
  Rigidbody2D* c = SweptBall("c", {0, 0}, {0, 1000});
  c->gameObject()->set_layer(6);
  world().IgnoreLayerCollision(5, 6);
  auto* logA = a->gameObject()->AddComponent<MessageLog>();
  auto* logC = c->gameObject()->AddComponent<MessageLog>();
  Steps(20);
  EXPECT_EQ(a->velocity().x, 1000.0f);
  EXPECT_EQ(b->velocity().x, -1000.0f);
  EXPECT_EQ(c->velocity().y, 1000.0f);
  EXPECT_GT(At(a).x, 150.0f);
  EXPECT_TRUE(logA->lines.empty());
  EXPECT_TRUE(logC->lines.empty());
}

// With gravity scale 1 and no velocity, the ball must stay at exactly y = 0. After that, positions
// set on the body and on the transform both become the start of the next step, and the velocity
// survives the move: 50 + 100 * 0.02 = 52, then -10 + 2 = -8.
TEST_F(SweptBodies, GravityAndBox2DLeaveThemAloneAndCodeMovesThem) {
  Rigidbody2D* ball = SweptBall("ball", {0, 0}, {0, 0});
  ball->set_gravityScale(1.0f);
  Steps(10);
  EXPECT_EQ(At(ball).y, 0.0f);
  ball->set_position({50, 60});
  ball->set_velocity({100, 0});
  Steps(1);
  EXPECT_NEAR(At(ball).x, 52.0f, 1e-3f);
  EXPECT_NEAR(At(ball).y, 60.0f, 1e-3f);
  ball->transform()->set_position({-10, -20, 0});
  Steps(1);
  EXPECT_NEAR(At(ball).x, -8.0f, 1e-3f);
}

TEST_F(SweptBodies, ABoxMovedOntoABallByCodePushesItOut) {
  GameObject* box = Box("box", {0, 0}, {100, 100});
  // The ball's lowest point is at 53, two units above the box's rounded top at 51. Raising the box
  // by 10 puts that top at 61. The ball has no velocity, so it can only get out by being pushed,
  // not by a sweep.
  Rigidbody2D* ball = SweptBall("ball", {0, 65}, {0, 0});
  box->transform()->set_position({0, 10, 0});  // the ball now overlaps it by 8 units
  Steps(1);
  EXPECT_GE(Clearance(At(ball), {0, 10}, {50, 50}), -1e-3f);
}

// Builds a full scene, runs it and returns each ball's position followed by its velocity, 60
// vectors for 30 balls. The step is passed in because Steps belongs to the fixture and this is a
// free function. The world must be empty on entry, so callers reboot between runs.
template <typename StepFn>
std::vector<Vector2> RoomRun(int steps, StepFn step) {
  Room({300, 500});
  for (int i = 0; i < 8; ++i)
    physicstest::PhysicsFixture::Box(
        "brick", {-210.0f + 60.0f * static_cast<float>(i), 100.0f + 37.0f * static_cast<float>(i % 3)},
        {50, 50});
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < 30; ++i) {
    const float a = 0.3f + 0.09f * static_cast<float>(i);
    balls.push_back(SweptBall("ball", {0, -400}, {std::cos(a) * kTopSpeed, std::sin(a) * kTopSpeed}));
  }
  std::vector<Vector2> out;
  for (int i = 0; i < steps; ++i) step();
  for (Rigidbody2D* b : balls) {
    out.push_back(At(b));
    out.push_back(b->velocity());
  }
  return out;
}

// Compares two runs of the same scene with no tolerance. Only the final state is compared, but an
// earlier difference in a bounce would normally carry through the later ones and show up there.
TEST_F(SweptBodies, RunsAreDeterministic) {
  const auto step = [this] { Steps(1); };
  const std::vector<Vector2> first = RoomRun(500, step);
  Reboot();
  const std::vector<Vector2> second = RoomRun(500, step);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(first[i].y, second[i].y);
  }
}

struct EndCase {
  const char* name;
  // Once this has run, the body may be gone, so the test doesn't touch the ball again and reads
  // just the box's log.
  std::function<void(Rigidbody2D*)> end;  // done right after the ball's enter, while still touching
};

TEST_F(SweptBodies, EndingTheBodyOrItsCircleMidContactSendsOneExitAndNothingAfter) {
  const EndCase cases[] = {
      {"deactivate", [](Rigidbody2D* rb) { rb->gameObject()->SetActive(false); }},
      {"destroy", [](Rigidbody2D* rb) { engine::Destroy(rb->gameObject()); }},
      {"destroy immediately", [](Rigidbody2D* rb) { engine::DestroyImmediate(rb->gameObject()); }},
      {"not simulated", [](Rigidbody2D* rb) { rb->set_simulated(false); }},
      {"circle disabled",
       [](Rigidbody2D* rb) { rb->GetComponent<engine::CircleCollider2D>()->set_enabled(false); }},
      {"circle destroyed",
       [](Rigidbody2D* rb) { engine::Destroy(rb->GetComponent<engine::CircleCollider2D>()); }},
  };
  for (const EndCase& ec : cases) {
    SCOPED_TRACE(ec.name);
    Reboot();
    auto* boxLog = Box("box", {0, 0}, {100, 100})->AddComponent<MessageLog>();
    Rigidbody2D* ball = SweptBall("ball", {-200, 0}, {1000, 0});
    // Stops at the step that reports the enter, about the seventh, because one more step could
    // already send the ordinary exit. The limit of 30 keeps a missing enter from looping forever;
    // the assert below then fails.
    for (int i = 0; i < 30 && boxLog->lines.empty(); ++i) Steps(1);
    ASSERT_EQ(boxLog->lines, (std::vector<std::string>{"CollisionEnter:ball"}));
    ec.end(ball);
    Steps(10);
    EXPECT_EQ(boxLog->lines, (std::vector<std::string>{"CollisionEnter:ball", "CollisionExit:ball"}));
  }
}

TEST_F(SweptBodies, APooledBallComesBackWhereAndAsFastAsItIsToldWhicheverOrder) {
  struct ReuseCase {
    const char* name;
    bool setWhileInactive;
  };
  // Position and velocity are written either before or after SetActive(true). Both orders must
  // give the same state, read back at once and again after two steps: 40 + 2 * 250 * 0.02 = 50. A
  // leftover velocity of 500 would show up as a change in x.
  for (const ReuseCase rc :
       {ReuseCase{"set after reactivating", false}, ReuseCase{"set while inactive", true}}) {
    SCOPED_TRACE(rc.name);
    Reboot();
    Rigidbody2D* ball = SweptBall("ball", {0, 0}, {500, 0});
    Steps(3);
    ball->gameObject()->SetActive(false);
    Steps(2);
    if (!rc.setWhileInactive) ball->gameObject()->SetActive(true);
    ball->set_position({-100, 40});
    ball->set_velocity({0, 250});
    if (rc.setWhileInactive) ball->gameObject()->SetActive(true);
    EXPECT_EQ(ball->position(), (Vector2{-100, 40}));
    EXPECT_EQ(ball->velocity(), (Vector2{0, 250}));
    Steps(2);
    EXPECT_NEAR(At(ball).x, -100.0f, 1e-3f);
    EXPECT_NEAR(At(ball).y, 50.0f, 1e-3f);
    // One body in the world shows that switching the ball off and on left no second one behind.
    EXPECT_EQ(world().bodyCount(), 1u);
  }
}

TEST_F(SweptBodies, ChangingTheBodyTypeKeepsPoseAndVelocityAndTheBodyBounces) {
  Box("wall", {200, 0}, {20, 400});
  Rigidbody2D* ball = SweptBall("ball", {0, 0}, {500, 0});
  Steps(5);  // 50 units
  // From here Box2D's solver moves the body, so the position check after these steps allows half a
  // unit, where the purely swept tests allow about a thousandth.
  ball->set_bodyType(RigidbodyType2D::Dynamic);
  EXPECT_TRUE(ball->attached());
  EXPECT_NEAR(ball->velocity().x, 500.0f, 1e-3f);
  Steps(5);  // Box2D moves it another 50
  EXPECT_NEAR(At(ball).x, 100.0f, 0.5f);
  ball->set_bodyType(RigidbodyType2D::Swept);
  EXPECT_NEAR(ball->position().x, At(ball).x, 1e-3f);
  EXPECT_NEAR(ball->velocity().x, 500.0f, 1e-2f);
  EXPECT_EQ(world().bodyCount(), 1u);
  // The ball touches when its centre reaches 200 - 10 - 1 - 12 = 177, about 7.7 steps from x =
  // 100, and the rest of the 20 steps take it back to about x = 54.
  Steps(20);  // off the wall and back
  EXPECT_NEAR(ball->velocity().x, -500.0f, 1e-2f);
  EXPECT_LT(At(ball).x, 200.0f - 10.0f - kRadius);
}

TEST_F(SweptBodies, ABallFollowsItsMovedParentAndItsCircleOnAChild) {
  GameObject* holder = GameObject::Create("holder");
  Rigidbody2D* ball = SweptBall("ball", {0, 0}, {100, 0});
  ball->transform()->SetParent(holder->transform());
  Steps(1);
  // Moving the parent carries the ball along. The step must start from the new world position and
  // write back a matching local one, so local y stays 0 while world y becomes 300.
  holder->transform()->set_position({0, 300, 0});
  Steps(1);
  EXPECT_NEAR(At(ball).x, 4.0f, 1e-3f);
  EXPECT_NEAR(At(ball).y, 300.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->localPosition().y, 0.0f, 1e-3f);

  // A circle on a child, offset from the body, is swept where it is.
  Reboot();
  // The wall spans y from 20 to 60. A circle swept at the body's own centre would reach up to y =
  // 12 and miss it; just the child's circle at y = 40 can hit it.
  Box("wall", {100, 40}, {20, 40});
  GameObject* body = GameObject::Create("body");
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->set_bodyType(RigidbodyType2D::Swept);
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(body->transform());
  child->transform()->set_localPosition({0, 40, 0});
  child->AddComponent<engine::CircleCollider2D>()->set_radius(kRadius);
  rb->set_velocity({1000, 0});
  Steps(10);
  EXPECT_NEAR(rb->velocity().x, -1000.0f, 1e-2f);
  EXPECT_NEAR(At(rb).y, 0.0f, 1e-3f);
}

TEST_F(SweptBodies, ABallMovedFarByCodeMeetsWhatIsThereAtOnce) {
  struct FarCase {
    const char* name;
    bool throughTheBody;  // Rigidbody2D::set_position, or its transform directly
  };
  for (const FarCase fc : {FarCase{"body", true}, FarCase{"transform", false}}) {
    SCOPED_TRACE(fc.name);
    Reboot();
    Box("far wall", {5000, 0}, {20, 400});
    // This second ball stays near the origin, so one step has to deal with two places 5000 units
    // apart. Its three steps of 2 units show that the jump of the other ball didn't disturb it.
    Rigidbody2D* near = SweptBall("near", {0, 0}, {0, 100});
    Rigidbody2D* ball = SweptBall("ball", {0, 50}, {0, 100});
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    Steps(2);
    // 3 units from the wall's rounded face, moving at it 20 units a step.
    if (fc.throughTheBody) {
      ball->set_position({5000 - 10 - 1 - kRadius - 3, 0});
    } else {
      ball->transform()->set_position({5000 - 10 - 1 - kRadius - 3, 0, 0});
    }
    ball->set_velocity({1000, 0});
    // One step takes the centre from 4974 to 4977, where it touches, and the remaining 17 units of
    // travel bring it back to 4960. The hit must come in the same step as the jump.
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, -1000.0f, 1e-2f);
    EXPECT_NEAR(At(ball).x, 5000 - 10 - 1 - kRadius - 17, 1e-2f);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:far wall"}));
    EXPECT_NEAR(At(near).y, 6.0f, 1e-3f);
  }
}

TEST_F(SweptBodies, ABallLeftAloneByAShapeMovedAwayGetsItsExit) {
  GameObject* box = Box("box", {0, 0}, {100, 100});
  // At rest within the touching skin of the box's rounded top.
  Rigidbody2D* ball = SweptBall("ball", {0, 50 + kSkin + kRadius + 0.25f}, {0, 0});
  auto* log = ball->gameObject()->AddComponent<MessageLog>();
  Steps(3);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:box"}));
  // The ball itself stays at rest, so the exit has to be found from the box's move alone.
  box->transform()->set_position({0, -1000, 0});
  Steps(2);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:box", "CollisionExit:box"}));
}

TEST_F(SweptBodies, QueriesDoNotSeeThemButTheirColliderAnswersForItself) {
  Rigidbody2D* ball = SweptBall("ball", {30, 40}, {0, 0});
  auto* circle = ball->GetComponent<engine::CircleCollider2D>();
  // The ray runs along y = 40 straight through the ball's centre, and the point query below tests
  // that centre, yet neither may report it. The collider's own OverlapPoint uses the circle: (30,
  // 50) is 10 from the centre and inside, (30, 60) is 20 away and outside.
  EXPECT_FALSE(engine::Physics2D::Raycast({-100, 40}, {1, 0}).collider() != nullptr);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({30, 40}), nullptr);
  EXPECT_TRUE(circle->OverlapPoint({30, 50}));
  EXPECT_FALSE(circle->OverlapPoint({30, 60}));
  const engine::Rect r = circle->bounds();
  EXPECT_NEAR(r.x, 18.0f, 1e-4f);
  EXPECT_NEAR(r.y, 28.0f, 1e-4f);
  EXPECT_NEAR(r.width, 24.0f, 1e-4f);
  EXPECT_TRUE(ball->IsAwake());
  EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(SweptBodies, WithoutACircleTheBodyStaysAndASecondCircleTakesOver) {
  Rigidbody2D* ball = SweptBall("ball", {0, 0}, {500, 0});
  auto* first = ball->GetComponent<engine::CircleCollider2D>();
  // Without an enabled circle, the body keeps its velocity of 500 but doesn't move. As soon as a
  // circle is there again it goes on from where it stood, 10 units a step: 0, then 20, then 40.
  first->set_enabled(false);
  Steps(2);
  EXPECT_EQ(At(ball).x, 0.0f);
  auto* second = ball->gameObject()->AddComponent<engine::CircleCollider2D>();
  second->set_radius(kRadius);
  Steps(2);
  EXPECT_NEAR(At(ball).x, 20.0f, 1e-3f);
  engine::Destroy(second);
  first->set_enabled(true);
  Steps(2);
  EXPECT_NEAR(At(ball).x, 40.0f, 1e-3f);
}

// The kinds of message about one other collider, in order.
std::vector<std::string> Seen(const std::vector<std::string>& lines, const std::string& other) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    // The length test comes first because the subtraction below is unsigned and would wrap on a
    // shorter line. The colon is part of the match, so "low" doesn't also match a name that merely
    // ends in it. "CollisionEnter:low" is compared from index 14 and yields "CollisionEnter".
    if (l.size() > other.size() &&
        l.compare(l.size() - other.size() - 1, std::string::npos, ":" + other) == 0)
      out.push_back(l.substr(0, l.size() - other.size() - 1));
  }
  return out;
}

// Each contact exits before the next enters: Enter, Exit, Enter, ... (the last may still be open).
void ExpectAlternating(const std::vector<std::string>& kinds) {
  // Even places must be enters and odd ones exits; an empty list passes. A failed ASSERT leaves
  // this helper, not the test that called it.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    ASSERT_EQ(kinds[i], i % 2 == 0 ? "CollisionEnter" : "CollisionExit") << "message " << i;
  }
}

struct PocketCase {
  float gap;   // between the two bricks
  int enters;  // on the ball over 100 steps: one per brick per step it bounces off it
  int tolerance;
};

TEST_F(SweptBodies, ABallBouncingInAPocketEntersAtEveryStepItBouncesOffABrick) {
  // Radius 15 at 1500 units/s, 25 units a step at 60 Hz. The free travel between
  // the bricks' rounded faces is gap - 2 * (15 + 1): 2 and 8 units hit both bricks
  // every step; 18 units makes ~139 bounces in 100 steps, never two off one brick.
  const PocketCase cases[] = {{34, 200, 0}, {40, 200, 0}, {50, 139, 1}};
  for (const PocketCase& pc : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << pc.gap);
    Reboot();
    engine::Time::set_fixedDeltaTime(1.0f / 60.0f);
    // Half the gap plus half of the 70 unit brick puts the inner faces at +-gap / 2: for a gap of
    // 34 the bricks are centred at +-52 and their faces lie at +-17.
    const float offset = pc.gap / 2 + 35;
    auto* lowLog = Box("low", {0, -offset}, {70, 70})->AddComponent<MessageLog>();
    auto* highLog = Box("high", {0, offset}, {70, 70})->AddComponent<MessageLog>();
    Rigidbody2D* ball = physicstest::PhysicsFixture::Ball("ball", {0, 0}, {0, 1500}, 15.0f);
    ball->set_bodyType(RigidbodyType2D::Swept);
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    for (int i = 0; i < 100; ++i) {
      Frames(1, engine::Time::fixedDeltaTime());
      // This is the centre's limit against the bricks' sharp faces, for example 2 units for a gap
      // of 34. The rounded faces stop it a unit earlier.
      ASSERT_LE(std::fabs(At(ball).y), (pc.gap - 30) / 2) << "step " << i;
    }
    EXPECT_NEAR(ball->velocity().magnitude(), 1500.0f, 0.05f);
    EXPECT_NEAR(static_cast<int>(log->enters.size()), pc.enters, pc.tolerance);
    // Each brick hears its own side of every contact.
    EXPECT_EQ(lowLog->enters.size() + highLog->enters.size(), log->enters.size());
    for (const char* brick : {"low", "high"}) {
      SCOPED_TRACE(brick);
      ExpectAlternating(Seen(log->lines, brick));
    }
    ExpectAlternating(Seen(lowLog->lines, "ball"));
    ExpectAlternating(Seen(highLog->lines, "ball"));
  }
}

struct GrazeCase {
  const char* name;
  Vector2 from;
  Vector2 velocity;
};

TEST_F(SweptBodies, AContactThatOnlyTouchesOrTouchesThenHitsStaysOne) {
  // Along the wall's top within the touch skin, never bouncing; and coming to
  // rest within the skin of it a step before bouncing off it.
  const float skinY = 20 + kSkin + kRadius + engine::SweptCircleStepper::kTouchSkin / 2;
  // The first ball moves 10 units a step and runs off the wall's end at x = 200, which brings its
  // exit. The second falls 24 units a step, so its tenth step ends half a touch skin above the
  // surface and the eleventh bounces. That bounce belongs to the contact already open and must not
  // send a second enter.
  const GrazeCase cases[] = {
      {"grazing along", {-190, skinY}, {500, 0}},
      {"touching before the bounce", {0, skinY + 10 * 24}, {0, -1200}},
  };
  for (const GrazeCase& gc : cases) {
    SCOPED_TRACE(gc.name);
    Reboot();
    Box("wall", {0, 0}, {400, 40});
    Rigidbody2D* ball = SweptBall("ball", gc.from, gc.velocity);
    auto* log = ball->gameObject()->AddComponent<MessageLog>();
    Steps(60);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:wall", "CollisionExit:wall"}));
  }
}

// Drives the stepper directly, without bodies or a world. The slot is 26 wide and the circle 24,
// so the centre has 2 units of travel, and at 100 units a step that would take about 50 bounces.
// Wherever the step stops, the centre must still be within the slot and the speed unchanged.
TEST(SweptCircleStepper, BounceBudgetEndsAStepInANarrowSlotWithoutTunnelling) {
  // A slot barely wider than the circle: many bounces within one step.
  engine::SweptCircleStepper s;
  engine::SweptCircleStepper::Shape wall;
  wall.count = 4;
  wall.vertices = {Vector2{-100, -100}, {-13, -100}, {-13, 100}, {-100, 100}};
  s.Add(wall);
  wall.vertices = {Vector2{13, -100}, {100, -100}, {100, 100}, {13, 100}};
  s.Add(wall);
  // Build comes after both walls are added and before the first Move, and its area covers the
  // whole slot.
  s.Build({-200, -200}, {200, 200});
  engine::SweptCircleStepper::Circle c{{0, 0}, {5000, 10}, 12.0f};
  std::vector<engine::SweptCircleStepper::Event> events;
  for (int i = 0; i < 50; ++i) {
    s.Move(c, 0.02f, events);
    ASSERT_LE(std::fabs(c.position.x), 1.0f + 1e-3f);
  }
  EXPECT_NEAR(c.velocity.magnitude(), (Vector2{5000, 10}.magnitude()), 0.1f);
}

}  // namespace
