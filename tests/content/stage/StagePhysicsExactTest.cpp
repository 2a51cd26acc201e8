#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/stage/StageBotRun.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoardCheck.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BrickController.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/Player.h"
#include "support/TempDir.h"

namespace {

using namespace Vellmora;
using engine::Vector2;
using Vellmora::content::StageLayout;
using Vellmora::content::StageSession;

constexpr double kStep = 0.02;  // one fixed step a frame
constexpr int kSteps = 500;     // 10 s
constexpr int kBalls = 200;
constexpr int kTopSpeedLevel = 30;
constexpr int kRows = 10;  // rows spawned beyond the start's three: 64 bricks
constexpr float kLowestRowY = -200.0f;
constexpr float kSway = 40.0f;

Vector2 Direction(float degreesFromUp) {
  const float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r), std::cos(r)};
}

// The stage's own scene at the top speed level: a full field of bricks that
// never break, swaying as in play so every brick's body moves, and kBalls balls
// always in flight, each ball that leaves through the floor thrown again.
class StagePhysicsExactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<StageSession>(stagetest::TestOptions(dir_.str(), 5));
    ASSERT_TRUE(session_->Boot()) << session_->error();
    GameManager* gm = GameManager::Instance();
    gm->brickCountInRow.min = gm->brickCountInRow.max;
    gm->brickCountInRowMaxPercent = 100;
    gm->brickMoveSpeed = 0.0f;
    gm->brickRandomSpeed = {0.0f, 0.0f};
    gm->initBallRateOfFire = 0.001f;  // the test throws
    gm->increaseateOfFire = 0.0f;
    gm->brickInitHP = 1 << 24;
    gm->brickIncreaseHPPerStage = 0;
    gm->initBrickCount = gm->brickMaxCount = 1 << 24;
    UserInfoManager::Instance().set_speedLevel(kTopSpeedLevel);
    session_->StartNormal(1);
    BrickController* controller = session_->scene().brickController;
    controller->Spawn(kRows);
    field_ = controller->transform();
    home_ = {0.0f, kLowestRowY, field_->localPosition().z};
    field_->set_localPosition(home_);
    Player* player = session_->scene().player;
    for (int i = 0; i < kBalls; ++i) Throw(player->GetBallFromPool());
  }
  void TearDown() override { session_.reset(); }

  void Throw(Ball* ball) {
    ball->Show();
    // A golden-ratio walk over the throws between -60 and +60 degrees from straight up.
    const float f = static_cast<float>(std::fmod(0.6180339887498949 * ++throws_, 1.0));
    const Vector2 d = Direction(-60.0f + 120.0f * f);
    ball->SetData({d.x, d.y, 0.0f}, session_->scene().player->GetFirePosition(), 1, speed());
  }

  float speed() const { return UserInfoManager::Instance().GetSpeed(); }

  void HitBoxes(std::vector<engine::CheckBox>& out) const {
    out.clear();
    std::vector<BrickHitable*> hits;
    session_->scene().brickController->gameObject()->GetComponentsInChildren(hits);
    for (BrickHitable* hit : hits) {
      const engine::Vector3 p = hit->transform()->position();
      const Vector2 size = hit->gameObject()->GetComponent<engine::BoxCollider2D>()->size();
      out.push_back({{p.x, p.y}, size * 0.5f});
    }
  }

  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
  engine::Transform* field_ = nullptr;
  engine::Vector3 home_{};
  int throws_ = 0;
};

// No ball passes through a brick, sits inside one (where it would deal hit
// after hit) or leaves the board, and none is sped up by its bounces.
TEST_F(StagePhysicsExactTest, BallsAtTheTopSpeedLevelStayOutOfBricksAndOnTheBoard) {
  ASSERT_FLOAT_EQ(speed(), 1650.0f) << "the top speed level's throw, 33 units a step";
  engine::BoardCheck check(StageLayout::BALL_RADIUS, speed(), -StageLayout::BOARD_HALF_WIDTH,
                           StageLayout::BOARD_HALF_WIDTH, StageLayout::TOP_WALL_Y);
  const auto& pool = session_->scene().player->ballPool();
  std::vector<engine::CheckBox> bricks;
  std::vector<Vector2> before;
  std::vector<bool> flying;
  const float maxTravel = speed() * static_cast<float>(kStep) * 1.5f;
  for (int step = 0; step < kSteps; ++step) {
    before.assign(pool.size(), {});
    flying.assign(pool.size(), false);
    for (std::size_t i = 0; i < pool.size(); ++i) {
      flying[i] = pool[i]->gameObject()->activeSelf();
      if (flying[i]) before[i] = pool[i]->rigidBody()->position();
    }
    engine::Vector3 p = home_;
    p.y += kSway * std::sin(static_cast<float>(step) * 0.05f);
    field_->set_localPosition(p);
    session_->host().Step(kStep);
    ASSERT_EQ(session_->scene().game->eState(), Game::E_State::PLAYING);
    HitBoxes(bricks);
    ASSERT_GE(bricks.size(), 60u);
    for (std::size_t i = 0; i < pool.size(); ++i) {
      Ball& ball = *pool[i];
      if (!flying[i]) continue;
      if (!ball.gameObject()->activeSelf()) {  // left through the floor
        Throw(&ball);
        continue;
      }
      const engine::Rigidbody2D& rb = *ball.rigidBody();
      check.Ball(static_cast<int>(i), before[i], rb.position(), rb.velocity().magnitude(), maxTravel, bricks);
    }
  }
  EXPECT_GT(check.ballSteps(), static_cast<long>(kBalls) * kSteps / 2);
  EXPECT_EQ(check.escaped(), 0) << "balls left the board";
  EXPECT_EQ(check.through(), 0) << "balls passed through a brick";
  EXPECT_EQ(check.insideSteps(), 0) << "ball-steps ended with the centre in a brick, the longest stay "
                                    << check.longestInside() << " steps";
  // Swept balls touch bricks and never overlap them (a brick moved onto one pushes it out).
  EXPECT_LT(check.deepest(), 1.0f);
  EXPECT_LT(check.fastestRatio(), 1.001f);
}

}  // namespace
