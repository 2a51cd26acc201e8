// Messages may create, destroy, move and reconfigure objects; the world stays consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using physicstest::MessageLog;

using CallbackSafety = physicstest::PhysicsFixture;

// Runs a reaction on every enter message its object receives.
struct OnEnter : engine::Behaviour {
  std::function<void(OnEnter&, Collider2D*)> react;
  void OnCollisionEnter2D(const engine::Collision2D& c) override { react(*this, c.collider()); }
  void OnTriggerEnter2D(Collider2D* other) override { react(*this, other); }
};

// Per receiver and partner, messages must alternate enter, exit, enter...
void ExpectAlternating(const std::vector<std::string>& sink) {
  std::map<std::string, bool> inside;
  for (const std::string& line : sink) {
    const bool enter = line.find("Enter:") != std::string::npos;
    const std::string key = line.substr(0, line.find(' ')) + "/" + line.substr(line.find(':') + 1);
    EXPECT_NE(inside[key], enter) << "out of order: " << line;
    inside[key] = enter;
  }
}

TEST_F(CallbackSafety, DestroyingTheSecondBrickInTheFirstEnterDropsItsEnter) {
  std::vector<std::string> sink;
  Box("left", {-36, 200}, {70, 70})->AddComponent<MessageLog>()->sink = &sink;
  Box("right", {36, 200}, {70, 70})->AddComponent<MessageLog>()->sink = &sink;
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 1500});
  ball->gameObject()->AddComponent<MessageLog>()->sink = &sink;
  ball->gameObject()->AddComponent<OnEnter>()->react = [](OnEnter&, Collider2D* hit) {
    const char* otherName = hit->gameObject()->name() == "left" ? "right" : "left";
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
      if (root->name() == otherName) engine::DestroyImmediate(root);
    }
  };
  Steps(15);
  // One brick and the ball meet and part; the destroyed brick never hears of the ball.
  ASSERT_EQ(sink.size(), 4u);
  const std::string survivor = sink[0].substr(0, sink[0].find(' ')) == "ball"
                                   ? sink[0].substr(20)
                                   : sink[0].substr(0, sink[0].find(' '));
  EXPECT_EQ(std::count(sink.begin(), sink.end(), "ball CollisionEnter:" + survivor), 1);
  EXPECT_EQ(std::count(sink.begin(), sink.end(), survivor + " CollisionExit:ball"), 1);
  ExpectAlternating(sink);
}

TEST_F(CallbackSafety, BallDestroyingItselfOnEnterLeavesThePairClosed) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    Reboot();
    std::vector<std::string> sink;
    Box("brick", {0, 200}, {70, 70})->AddComponent<MessageLog>()->sink = &sink;
    engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 1500});
    ball->gameObject()->AddComponent<MessageLog>()->sink = &sink;
    ball->gameObject()->AddComponent<OnEnter>()->react = [immediate](OnEnter& self, Collider2D*) {
      if (immediate) {
        engine::DestroyImmediate(self.gameObject());
      } else {
        engine::Destroy(self.gameObject());
      }
    };
    Steps(15);
    EXPECT_FALSE(sink.empty());
    ExpectAlternating(sink);
    EXPECT_EQ(sink.back().substr(sink.back().find(' ') + 1).substr(0, 13), "CollisionExit");
    EXPECT_EQ(world().bodyCount(), 0u);
  }
}

TEST_F(CallbackSafety, FloorTriggerHidesAndRethrowsBalls) {
  std::vector<std::string> sink;
  GameObject* floor = Box("floor", {0, -650}, {800, 20}, true);
  floor->AddComponent<MessageLog>()->sink = &sink;
  int thrown = 0;
  floor->AddComponent<OnEnter>()->react = [&thrown](OnEnter&, Collider2D* other) {
    // Alternate between hiding the ball and throwing it again from the thrower.
    if (++thrown % 2 == 0) {
      other->gameObject()->SetActive(false);
    } else {
      other->attachedRigidbody()->set_position({0, -560});
      other->attachedRigidbody()->set_velocity({0, -1500});
    }
    // Queries are allowed inside messages.
    EXPECT_TRUE(engine::Physics2D::Raycast({0, 0}, {0, -1}, 2000));
  };
  std::vector<engine::Rigidbody2D*> balls;
  for (int i = 0; i < 8; ++i) {
    balls.push_back(
        Ball("ball" + std::to_string(i), {-200.0f + 50.0f * static_cast<float>(i), 0}, {0, -1500}));
    balls.back()->gameObject()->AddComponent<MessageLog>()->sink = &sink;
  }
  Steps(60);
  EXPECT_EQ(thrown, 16) << "each ball is rethrown once and then hidden";
  for (engine::Rigidbody2D* b : balls) EXPECT_FALSE(b->gameObject()->activeSelf());
  ExpectAlternating(sink);
}

TEST_F(CallbackSafety, MessagesMayCreateAndReconfigureColliders) {
  std::vector<std::string> sink;
  GameObject* brick = Box("brick", {0, 200}, {70, 70});
  brick->AddComponent<MessageLog>()->sink = &sink;
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, {0, 1500});
  ball->gameObject()->AddComponent<MessageLog>()->sink = &sink;
  int spawned = 0;
  brick->AddComponent<OnEnter>()->react = [&](OnEnter& self, Collider2D* other) {
    if (spawned++ > 0) return;
    // A new trigger on the ball's path, the brick turned into a trigger, the ball made kinematic.
    GameObject* marker = Box("marker", other->transform()->position(), {40, 40}, true);
    marker->AddComponent<MessageLog>()->sink = &sink;
    self.GetComponent<Collider2D>()->set_isTrigger(true);
    other->attachedRigidbody()->set_bodyType(engine::RigidbodyType2D::Kinematic);
  };
  Steps(20);
  ExpectAlternating(sink);
  EXPECT_EQ(spawned, 1);
  // The brick heard the enter first and then left as a collider; the ball, turned kinematic
  // before it heard, gets neither. The kinematic ball then meets the new trigger.
  EXPECT_EQ(sink[0], "brick CollisionEnter:ball");
  EXPECT_EQ(sink[1], "brick CollisionExit:ball");
  EXPECT_EQ(std::count(sink.begin(), sink.end(), "ball CollisionEnter:brick"), 0);
  EXPECT_EQ(std::count(sink.begin(), sink.end(), "marker TriggerEnter:ball"), 1);
}

}  // namespace
