/*
 * Drives the thrower with simulated touches and checks the aim, the figure's turn, the trajectory
 * line and the balls thrown. SetUp leaves a reset thrower with its trajectories shown and the
 * stage in PLAYING. A touch is given as a world point, converted to a screen point and followed by
 * two frames, so the checks read the state after the input was handled. Tests that change
 * abilities or the fire rate do so before player->Reset(), then set PLAYING again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "game/stage/thrower/ThrowerFixture.h"

namespace {

using namespace Vellmora;
using throwertest::kThrowerY;
using throwertest::ThrowerFixture;
using engine::Vector2;
using engine::Vector3;

class PlayerTest : public ThrowerFixture {
 protected:
  void SetUp() override {
    ThrowerFixture::SetUp();
    // Past the first stage, where the pause button is hidden.
    UserInfoManager::Instance().set_playStage(5);
    game->Show();
    engine::Canvas* canvas = ui->GetComponent<engine::Canvas>();
    // Buttons are hit by position, so the layout must be worked out before a test touches the
    // pause button at (-300, 580).
    canvas->UpdateLayout();
    player->Reset();
    player->ShowTrajectories();
    game->set_eState(Game::E_State::PLAYING);
  }

  void Touch(Vector2 world) {
    input().TouchDown(0, Screen(world));
    Frames(2);
  }
  void Drag(Vector2 world) {
    input().TouchMove(0, Screen(world));
    Frames(2);
  }
  void Lift() {
    input().Release();
    Frames(2);
  }
  float Turn() { return player->transform()->eulerAngles().z; }
  Vector3 LinePoint(int i) { return player->lineTrajectory->GetPosition(i); }
};

struct AimCase {
  const char* name;
  Vector2 touch;      // world point
  // Not kept at unit length: a touch straight below normalises to (0, -1), and the y floor then
  // lifts it to (0, 0.25).
  Vector2 aim;        // the stored aim direction
  // Positive is to the left. The level cases expect 65 although their aim lies about 76 degrees
  // from straight up, so this is not simply the angle of the aim.
  float turn;         // the thrower's turn in degrees
};

class PlayerAimTest : public PlayerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PlayerAimTest, FollowsTheFinger) {
  const AimCase& c = GetParam();
  Touch(c.touch);
  EXPECT_NEAR(player->difference().x, c.aim.x, 1e-4f) << c.name;
  EXPECT_NEAR(player->difference().y, c.aim.y, 1e-4f) << c.name;
  EXPECT_NEAR(Turn(), c.turn, 1e-3f) << c.name;
}

const float kHalf = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Player, PlayerAimTest,
    ::testing::Values(AimCase{"straight up", {0.0f, 300.0f}, {0.0f, 1.0f}, 0.0f},
                      AimCase{"up and left", {-300.0f, kThrowerY + 300.0f}, {-kHalf, kHalf}, 45.0f},
                      // Level with the thrower: the y floor of 0.25 lets the ball leave at about 76 degrees.
                      AimCase{"far right, level", {340.0f, kThrowerY}, {1.0f, 0.25f}, -65.0f},
                      AimCase{"far left, level", {-340.0f, kThrowerY}, {-1.0f, 0.25f}, 65.0f},
                      AimCase{"below the thrower", {0.0f, -600.0f}, {0.0f, 0.25f}, 0.0f}),
    [](const ::testing::TestParamInfo<AimCase>& param) {
      std::string n;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
      // must stay unique: "far right, level" becomes "far_right__level".
      for (const char* p = param.param.name; *p != 0; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST_F(PlayerTest, ATouchThatBeginsOnAButtonNeverAims) {
  const Vector2 pauseButton{-300.0f, 580.0f};
  Touch(pauseButton);
  Drag({200.0f, 0.0f});
  Drag({250.0f, -100.0f});
  EXPECT_EQ(player->difference(), (Vector2{0.0f, 1.0f}));
  EXPECT_FALSE(player->dragAvailableArea());
  Lift();
  Touch({200.0f, kThrowerY + 200.0f});
  EXPECT_NEAR(player->difference().x, kHalf, 1e-4f) << "a new touch on the board aims again";
}

TEST_F(PlayerTest, NoAimingWhileTheStageIsNotPlayed) {
  game->set_eState(Game::E_State::PAUSE);
  Touch({200.0f, kThrowerY + 200.0f});
  EXPECT_EQ(player->difference(), (Vector2{0.0f, 1.0f}));
}

TEST_F(PlayerTest, AimingAtTheTopWallDrawsAStraightLine) {
  Touch({0.0f, 300.0f});
  const float z = player->transform()->worldZ() + 1.0f;
  EXPECT_EQ(LinePoint(0), (Vector3{0.0f, kThrowerY, z}));
  // With no side wall in the way the line runs a fixed 2000 units, here to y 1560; the spare third
  // point repeats the second and the bounce marker is parked far off the board.
  EXPECT_EQ(LinePoint(1), (Vector3{0.0f, kThrowerY + 2000.0f, z}));
  EXPECT_EQ(LinePoint(2), LinePoint(1));
  EXPECT_EQ(player->transReflectCircle->position(), (Vector3{-10000.0f, -10000.0f, z}));
}

// From (0, -440) along (0.6, 0.8): the right wall at (360, 40), then back along
// (-0.6, 0.8) to the top wall's face at y 520, reached at x 0.
TEST_F(PlayerTest, AimingAtASideWallShowsOneBounce) {
  // The offset (300, 400) is 500 long, giving (0.6, 0.8). Reaching x 360 takes 600 units, a climb
  // of 480 from -440 to 40.
  Touch({300.0f, kThrowerY + 400.0f});
  const float z = player->transform()->worldZ() + 1.0f;
  const Vector3 bounce = LinePoint(1);
  EXPECT_NEAR(bounce.x, 360.0f, 0.1f);
  EXPECT_NEAR(bounce.y, 40.0f, 0.1f);
  EXPECT_EQ(bounce.z, z);
  const Vector3 end = LinePoint(2);
  EXPECT_NEAR(end.x, 0.0f, 0.1f);
  EXPECT_NEAR(end.y, 520.0f, 0.1f);
  const Vector3 marker = player->transReflectCircle->position();
  EXPECT_NEAR(marker.x, 360.0f, 0.1f);
  EXPECT_NEAR(marker.y, 40.0f, 0.1f);
}

TEST_F(PlayerTest, ThrowsAlongTheAimWithThePlayersAbilities) {
  UserInfoManager& user = UserInfoManager::Instance();
  user.set_powerLevel(6);
  user.set_speedLevel(4);
  Touch({300.0f, kThrowerY + 400.0f});
  Lift();
  player->Reset();
  game->set_eState(Game::E_State::PLAYING);
  Frames(30);
  ASSERT_FALSE(Flying().empty());
  Ball* ball = Flying().front();
  EXPECT_EQ(ball->damage(), 6);
  EXPECT_EQ(ball->speed(), user.GetSpeed());
  EXPECT_EQ(ball->direction(), (Vector3{0.0f, 1.0f, 0.0f})) << "a reset aims straight up again";
  EXPECT_NEAR(Turn(), 1.0f, 1e-4f) << "and turns the figure by one degree";
  EXPECT_FALSE(player->trajectories->activeSelf());
}

TEST_F(PlayerTest, ThrowsOnceEveryRateOfFireInterval) {
  // Two balls a second with no growth make an interval of 0.5 seconds. The 600 frames are 10
  // seconds, so 20 throws, give or take one at the ends.
  gm->initBallRateOfFire = 2.0f;
  gm->increaseateOfFire = 0.0f;
  player->Reset();
  ASSERT_FLOAT_EQ(player->rateOfFire(), 0.5f);
  game->set_eState(Game::E_State::PLAYING);
  Frames(600);
  EXPECT_NEAR(player->throwCount(), 20, 1);
}

TEST_F(PlayerTest, ThrowsNothingWhileTheStageIsNotPlayedAndResetClearsTheBalls) {
  Frames(60);
  // Without balls in the air first, the checks after the pause and the reset would prove nothing.
  ASSERT_GT(Flying().size(), 0u);
  game->set_eState(Game::E_State::PAUSE);
  const int thrown = player->throwCount();
  Frames(120);
  EXPECT_EQ(player->throwCount(), thrown);
  player->Reset();
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(player->throwCount(), 0);
}

}  // namespace
