#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collision2D.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/Brick.h"
#include "game/stage/thrower/ThrowerFixture.h"

namespace {

using namespace Vellmora;
using throwertest::ThrowerFixture;
using engine::Vector2;

class BallTest : public ThrowerFixture {
 protected:
  void SetUp() override {
    ThrowerFixture::SetUp();
    game->Show();
    game->set_eState(Game::E_State::PLAYING);
  }

  Ball* Throw(Vector2 from, Vector2 direction, float speed, int damage = 3) {
    Ball* ball = player->GetBallFromPool();
    ball->Show();
    ball->SetData({direction.x, direction.y, 0.0f}, {from.x, from.y, 0.0f}, damage, speed);
    return ball;
  }

  // A brick of the field with its hit collider, as the spawner hands it out.
  Brick* MakeBrick(Vector2 at, float hp, Vector2 size = {70.0f, 70.0f}) {
    engine::GameObject* go = engine::GameObject::Create("Brick");
    go->SetActive(false);
    auto* brick = go->AddComponent<Brick>();
    engine::GameObject* hit = engine::GameObject::Create("Hit", go->transform());
    hit->set_layer(GameConfig::LAYER_HITABLE);
    hit->set_tag(GameConfig::TAG_HITABLE);
    hit->AddComponent<engine::BoxCollider2D>()->set_size(size);
    hit->AddComponent<BrickHitable>()->brick = brick;
    go->SetActive(true);
    brick->SetData({at.x, at.y, 0.0f}, hp, E_Ability::POWER, 1);
    return brick;
  }
};

TEST_F(BallTest, PoolGrowsByThirtyOnlyWhenEveryBallIsInFlight) {
  Ball* first = player->GetBallFromPool();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(player->ballPool().size(), 30u);
  EXPECT_EQ(first, player->ballPool().back().get()) << "the last ball made is handed out";
  EXPECT_EQ(Flying().size(), 1u) << "the others wait hidden";
  for (const auto& ball : player->ballPool()) EXPECT_EQ(ball->transform()->parent(), balls);
  while (Flying().size() < 30u) player->GetBallFromPool()->Show();
  EXPECT_EQ(player->ballPool().size(), 30u) << "free balls are used before the pool grows";

  Ball* next = player->GetBallFromPool();
  EXPECT_EQ(player->ballPool().size(), 60u);
  EXPECT_EQ(next, player->ballPool().back().get());
  EXPECT_EQ(Flying().size(), 31u);

  Ball* landed = player->ballPool()[3].get();
  landed->Hide();
  EXPECT_EQ(player->GetBallFromPool(), landed) << "a ball back in the pool is the first one handed out";
  EXPECT_EQ(player->ballPool().size(), 60u);
}

// The ball flies up into the seam of two bricks and meets both at the same moment:
// one of them takes the hit (the swept body reports the one it bounces off).
TEST_F(BallTest, DamagesOneBrickPerPhysicsStep) {
  Brick* left = MakeBrick({-36.0f, 200.0f}, 50.0f);
  Brick* right = MakeBrick({36.0f, 200.0f}, 50.0f);
  Throw({0.0f, 0.0f}, {0.0f, 1.0f}, 1500.0f, 7);
  Steps(12);
  const float lost = (50.0f - left->hp()) + (50.0f - right->hp());
  EXPECT_EQ(lost, 7.0f) << "left " << left->hp() << " right " << right->hp();
  EXPECT_TRUE(left->hp() == 50.0f || right->hp() == 50.0f);
}

// The guard lasts one step: a new brick touched in the very next step is damaged.
TEST_F(BallTest, DamagesAgainInTheNextPhysicsStep) {
  Brick* first = MakeBrick({0.0f, 200.0f}, 50.0f);
  Brick* second = MakeBrick({300.0f, 200.0f}, 50.0f);
  Ball* ball = Throw({0.0f, 0.0f}, {0.0f, 1.0f}, 1500.0f, 4);
  int steps = 0;
  while (first->hp() == 50.0f && steps++ < 20) Steps(1);
  ASSERT_EQ(first->hp(), 46.0f);
  // Straight into the second brick's underside, reaching it within one step.
  ball->SetData({0.0f, 1.0f, 0.0f}, {300.0f, 200.0f - 35.0f - 15.0f - 10.0f, 0.0f}, 4, 1500.0f);
  Steps(1);
  EXPECT_EQ(second->hp(), 46.0f);
  EXPECT_EQ(first->hp(), 46.0f);
}

// Counts the collisions the ball's own object is told of.
class EnterLog : public engine::Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
};

// Into an inner corner: off the tall brick's face and into the wide one's
// underside within one step, two collisions in one step; one brick is damaged.
TEST_F(BallTest, DamagesOneOfTwoBricksBouncedOffInOneStep) {
  Brick* tall = MakeBrick({100.0f, 0.0f}, 50.0f, {70.0f, 200.0f});
  Brick* wide = MakeBrick({0.0f, 100.0f}, 50.0f, {200.0f, 70.0f});
  // 21 units along each axis a step: the faces are 10 away on each axis.
  Ball* ball = Throw({40.0f, 30.0f}, {0.70710678f, 0.70710678f}, 1500.0f, 7);
  auto* log = ball->gameObject()->AddComponent<EnterLog>();
  Steps(1);
  EXPECT_EQ(log->enters, 2) << "both bounces reported";
  // Back out of the corner: off both faces.
  EXPECT_LT(ball->rigidBody()->position().x, 40.0f);
  EXPECT_LT(ball->rigidBody()->position().y, 50.0f);
  const float lost = (50.0f - tall->hp()) + (50.0f - wide->hp());
  EXPECT_EQ(lost, 7.0f) << "tall " << tall->hp() << " wide " << wide->hp();
  EXPECT_EQ(tall->hp(), 43.0f) << "the first brick met takes the hit";
}

struct RestoreCase {
  Vector2 velocity;
  Vector2 expected;
};

class BallSpeedRestoreTest : public BallTest, public ::testing::WithParamInterface<RestoreCase> {};

// Thrown at 100 units/s: the restore triggers only when both axes are below 50.
TEST_P(BallSpeedRestoreTest, RestoresFullSpeedOnlyWhenBothAxesAreSlow) {
  const RestoreCase& c = GetParam();
  Ball* ball = Throw({0.0f, 0.0f}, {0.0f, 1.0f}, 100.0f);
  ball->rigidBody()->set_velocity(c.velocity);
  ball->Update();
  const Vector2 v = ball->rigidBody()->velocity();
  EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ball, BallSpeedRestoreTest,
                         ::testing::Values(RestoreCase{{30.0f, 40.0f}, {60.0f, 80.0f}},
                                           RestoreCase{{30.0f, 90.0f}, {30.0f, 90.0f}},
                                           RestoreCase{{0.0f, 0.0f}, {0.0f, -100.0f}},
                                           RestoreCase{{-40.0f, -30.0f}, {-80.0f, -60.0f}},
                                           RestoreCase{{49.0f, -49.0f}, {70.7107f, -70.7107f}},
                                           RestoreCase{{50.0f, 10.0f}, {50.0f, 10.0f}},
                                           RestoreCase{{300.0f, 400.0f}, {300.0f, 400.0f}}));

TEST_F(BallTest, StandsStillWhileTheStageIsNotPlayed) {
  for (Game::E_State state : {Game::E_State::READY, Game::E_State::PAUSE, Game::E_State::CLEAR, Game::E_State::FAIL,
                              Game::E_State::CONTINUE}) {
    Ball* ball = Throw({0.0f, -200.0f}, {0.6f, 0.8f}, 900.0f);
    game->set_eState(state);
    Frames(3);
    const engine::Vector3 at = ball->transform()->position();
    Frames(10);
    EXPECT_EQ(ball->rigidBody()->velocity(), (Vector2{0.0f, 0.0f})) << static_cast<int>(state);
    EXPECT_EQ(ball->transform()->position(), at) << static_cast<int>(state);
    game->set_eState(Game::E_State::PLAYING);
    ball->Hide();
  }
}

TEST_F(BallTest, PauseAndResumeGiveTheExactVelocityBack) {
  Ball* ball = Throw({0.0f, -200.0f}, {0.6f, 0.8f}, 1000.0f);
  Steps(2);
  const Vector2 before = ball->rigidBody()->velocity();
  game->Pause();
  EXPECT_EQ(ball->rigidBody()->velocity(), (Vector2{0.0f, 0.0f}));
  Frames(30);
  game->Resume();
  EXPECT_EQ(ball->originalVelocity(), before);
  EXPECT_NEAR(ball->rigidBody()->velocity().x, before.x, 1e-3f);
  EXPECT_NEAR(ball->rigidBody()->velocity().y, before.y, 1e-3f);
}

TEST_F(BallTest, ThrowVelocityIsDirectionTimesSpeedUnnormalised) {
  Ball* ball = Throw({0.0f, -200.0f}, {0.3f, 0.4f}, 1000.0f, 5);
  EXPECT_EQ(ball->originalVelocity(), (Vector2{300.0f, 400.0f}));
  EXPECT_NEAR(ball->rigidBody()->velocity().x, 300.0f, 1e-3f);
  EXPECT_NEAR(ball->rigidBody()->velocity().y, 400.0f, 1e-3f);
  EXPECT_EQ(ball->damage(), 5);
  EXPECT_EQ(ball->speedSlow(), 500.0f);
  EXPECT_FALSE(ball->didCollision());
}

TEST_F(BallTest, LeavesTheBoardAsSoonAsItEntersTheFloor) {
  for (float speed : {60.0f, 900.0f, 3000.0f}) {
    // 10 units above the floor's top face.
    Ball* ball = Throw({100.0f, -505.0f + 15.0f + 10.0f}, {0.0f, -1.0f}, speed);
    int steps = 0;
    while (ball->gameObject()->activeSelf() && steps < 200) {
      Steps(1);
      ++steps;
    }
    const int expected = static_cast<int>(std::ceil(10.0f / (speed * 0.02f)));
    EXPECT_LE(steps, expected + 1) << speed;
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << speed;
  }
}

}  // namespace
