/*
 * Boots the stage for each test, then checks how its scene is wired and how balls, bricks and the
 * HUD behave in it. The fixture owns a session over a temporary data directory, and the tests
 * reach objects through scene() or, by path, through Find. The wiring tests look at the scene
 * right after boot; the others call StartNormal first. Tests that need movement or bricks then
 * step the session's host in frames of 1/60 s and read hit points, positions and velocities after
 * the steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/stage/StageBotRun.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageSession.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonResource.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickController.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectBallHit.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/Player.h"
#include "game/stage/StageProgessBar.h"
#include "game/stage/StageProgressBarIcon.h"
#include "support/TempDir.h"

namespace {

using namespace Vellmora;
using Vellmora::content::StageLayout;
using Vellmora::content::StageSession;

// The stage screen as the builder leaves it, booted on the whole engine.
class StageSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StageSession::Options o = stagetest::TestOptions(dir_.str(), 99);
    session_ = std::make_unique<StageSession>(o);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the session
    // without checking the boot again.
    ASSERT_TRUE(session_->Boot()) << session_->error();
  }
  // Ends the session while its data directory still exists, because a session writes its settings
  // when it quits.
  void TearDown() override { session_.reset(); }

  // The path is relative to the Game object, as in "Board/Floor". A path that matches nothing
  // gives null, which the caller has to check before using the result.
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = scene().game->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
  }
  const content::StageScene& scene() const { return session_->scene(); }

  // Declared before session_ so that it is destroyed after it: members go in reverse order, and
  // the session works inside this directory.
  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
};

// What one edge of the board must look like. A trigger reports a ball's contact without turning it
// back, so only an edge that balls leave through has it set.
struct WallCase {
  const char* name;
  int layer;
  const char* tag;
  bool trigger;
};

TEST_F(StageSceneTest, BoardHasTaggedWallsOnTheWallLayerAndAFloorTrigger) {
  // The side walls share a tag that the top wall lacks, so a contact can be told apart by tag even
  // though all three are on the same layer.
  const WallCase walls[] = {
      {"WallLeft", GameConfig::LAYER_WALL, "VerticalWall", false},
      {"WallRight", GameConfig::LAYER_WALL, "VerticalWall", false},
      {"WallTop", GameConfig::LAYER_WALL, "Untagged", false},
      {"Floor", GameConfig::LAYER_DEFAULT, "Floor", true},
  };
  for (const WallCase& w : walls) {
    engine::GameObject* go = Find(std::string("Board/") + w.name);
    ASSERT_NE(go, nullptr) << w.name;
    EXPECT_EQ(go->layer(), w.layer) << w.name;
    EXPECT_EQ(go->tag(), w.tag) << w.name;
    auto* box = go->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << w.name;
    EXPECT_EQ(box->isTrigger(), w.trigger) << w.name;
  }
}

// The game's links to its controller, HUD and player are compared with the scene's own pointers,
// so a link to the wrong object fails too. Most other links are only checked for being set. ASSERT
// is used where the next lines dereference the pointer, EXPECT where the test can go on.
TEST_F(StageSceneTest, EverySceneReferenceIsSet) {
  const content::StageScene& s = scene();
  ASSERT_NE(s.game, nullptr);
  EXPECT_EQ(s.game->brickController.get(), s.brickController);
  EXPECT_EQ(s.game->gameUI.get(), s.gameUI);
  EXPECT_EQ(s.game->player.get(), s.player);
  EXPECT_NE(s.game->brickBossController.get(), nullptr);
  Player* p = s.player;
  EXPECT_TRUE(p->templateBall);
  EXPECT_NE(p->fireTransform.get(), nullptr);
  EXPECT_EQ(p->transBallParent.get(), s.ballParent);
  EXPECT_NE(p->aniRateOfFire.get(), nullptr);
  EXPECT_NE(p->srRateOfFire.get(), nullptr);
  EXPECT_NE(p->trajectories.get(), nullptr);
  ASSERT_NE(p->lineTrajectory.get(), nullptr);
  EXPECT_EQ(p->lineTrajectory->positionCount(), 3);
  EXPECT_NE(p->transReflectCircle.get(), nullptr);
  GameUI* ui = s.gameUI;
  EXPECT_NE(ui->buttonPause.get(), nullptr);
  EXPECT_NE(ui->transHP.get(), nullptr);
  EXPECT_NE(ui->textHP.get(), nullptr);
  ASSERT_NE(ui->inGameTreasureBox.get(), nullptr);
  EXPECT_NE(ui->inGameTreasureBox->aniTreasureBox.get(), nullptr);
  EXPECT_NE(ui->inGameTreasureBox->textCount.get(), nullptr);
  EXPECT_NE(ui->inGameTreasureBox->goEffect.get(), nullptr);
  ASSERT_NE(ui->stageProgessBar.get(), nullptr);
  EXPECT_NE(ui->stageProgessBar->transProgress.get(), nullptr);
  for (StageProgressBarIcon* icon :
       {ui->stageProgessBar->currentIcon.get(), ui->stageProgessBar->nextIcon.get()}) {
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->goNormal.get(), nullptr);
    EXPECT_NE(icon->goBoss.get(), nullptr);
    EXPECT_NE(icon->textStageNormal.get(), nullptr);
    EXPECT_NE(icon->textStageBoss.get(), nullptr);
  }
  EXPECT_FALSE(s.game->IsShow()) << "the stage waits hidden for the lobby";
}

TEST_F(StageSceneTest, BallsBounceWithoutLossAndNeverMeetEachOther) {
  session_->StartNormal(4);
  Ball* ball = scene().player->GetBallFromPool();
  ASSERT_NE(ball, nullptr);
  engine::GameObject* go = ball->gameObject();
  EXPECT_EQ(go->layer(), StageLayout::LAYER_BALL);
  auto* circle = go->GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FALSE(circle->isTrigger());
  // Bounciness 1 returns the full speed across the surface and friction 0 leaves the speed along
  // it alone, so a ball thrown at 900 still flies at 900 after a bounce off something at rest.
  EXPECT_EQ(circle->effectiveMaterial().bounciness, 1.0f);
  EXPECT_EQ(circle->effectiveMaterial().friction, 0.0f);
  EXPECT_EQ(ball->rigidBody()->gravityScale(), 0.0f);
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  EXPECT_FALSE(world->LayersCollide(StageLayout::LAYER_BALL, StageLayout::LAYER_BALL));
  EXPECT_TRUE(world->LayersCollide(StageLayout::LAYER_BALL, GameConfig::LAYER_HITABLE));
  EXPECT_TRUE(world->LayersCollide(StageLayout::LAYER_BALL, GameConfig::LAYER_WALL));
  // The floor trigger is on the default layer, so without this pair balls would never be reported
  // as leaving the board.
  EXPECT_TRUE(world->LayersCollide(StageLayout::LAYER_BALL, GameConfig::LAYER_DEFAULT));
  EXPECT_EQ(ball->srPower->sprite(), *CommonResource::Instance()->GetAbilitySprite(E_Ability::POWER, 1));
}

// A ball thrown in an empty stretch of the board comes back through the floor.
TEST_F(StageSceneTest, ThrownBallsFlyBounceAndLeaveThroughTheFloor) {
  session_->StartNormal(4);
  Player* player = scene().player;
  Ball* ball = player->GetBallFromPool();
  ball->SetData({0.0f, -1.0f, 0.0f}, {0.0f, -400.0f, 0.0f}, 1, 900.0f);
  // Twenty frames are a third of a second, time for 300 units of flight at 900 units a second.
  session_->host().StepFrames(20, 1.0 / 60.0);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

// Thrown straight up under the lowest brick: one hit of the ball's damage, its
// effect where the ball met the brick's underside, and the ball sent back down.
TEST_F(StageSceneTest, ABallHitsABrickOnceWhereItMeetsItAndBouncesBack) {
  session_->StartNormal(4);
  session_->host().StepFrames(10, 1.0 / 60.0);
  std::vector<BrickHitable*> hits;
  scene().brickController->gameObject()->GetComponentsInChildren(hits);
  // Has to stop the test on an empty list, since front() below is undefined for one.
  ASSERT_FALSE(hits.empty());
  BrickHitable* lowest = hits.front();
  for (BrickHitable* hit : hits) {
    if (hit->transform()->position().y < lowest->transform()->position().y) lowest = hit;
  }
  // The field comes in from above the top wall: bring it down onto the board.
  engine::Transform* field = scene().brickController->transform();
  engine::Vector3 home = field->localPosition();
  // Taking the brick's world height off the field's local height puts the brick at world y 0, as
  // long as both use the same unit. With the field at 500 and the brick at 700, the field goes to
  // -200 and the brick drops by 700.
  home.y -= lowest->transform()->position().y;
  field->set_localPosition(home);
  session_->host().Step(1.0 / 60.0);
  BrickBoss* brick = lowest->brick.get();
  ASSERT_NE(brick, nullptr);
  const float hp = brick->hp();
  // The brick must outlast the 3 damage thrown below, so that its hit points can still be compared
  // after the bounce.
  ASSERT_GT(hp, 3.0f);
  const engine::Vector2 size = lowest->gameObject()->GetComponent<engine::BoxCollider2D>()->size();
  const engine::Vector3 at = lowest->transform()->position();
  Ball* ball = scene().player->GetBallFromPool();
  ball->Show();
  // The ball's centre starts a radius and 60 units below the underside. For a brick 100 high at y
  // 0 and a radius of 20, that is -50 - 20 - 60 = -130. At 15 units a frame the gap closes in
  // about four frames.
  ball->SetData({0.0f, 1.0f, 0.0f}, {at.x, at.y - size.y * 0.5f - StageLayout::BALL_RADIUS - 60.0f, at.z}, 3,
                900.0f);
  // Caps the wait at 60 frames, one second, so a ball that misses fails the check below instead of
  // looping forever. The loop ends on the very frame the hit points change, while the effect and
  // the bounce are fresh.
  int frames = 0;
  while (brick->hp() == hp && frames++ < 60) session_->host().Step(1.0 / 60.0);
  ASSERT_EQ(brick->hp(), hp - 3.0f);
  // Read again after the flight because the brick has moved down since its position was stored in
  // at.
  const float face = lowest->transform()->position().y - size.y * 0.5f;
  int shown = 0;
  for (const auto& effect : EffectManager::Instance()->listBallHit()) {
    // The list can hold empty or inactive entries, and only effects now on show count towards the
    // single one expected.
    if (!effect || !effect->gameObject()->activeSelf()) continue;
    ++shown;
    const engine::Vector3 e = effect->transform()->position();
    EXPECT_NEAR(e.x, at.x, 0.5f);
    EXPECT_NEAR(e.y, face, 2.0f) << "the brick comes down about a unit a step";
  }
  EXPECT_EQ(shown, 1);
  EXPECT_LT(ball->rigidBody()->velocity().y, 0.0f);
  // Six more frames give a repeated report of the same contact time to take hit points a second
  // time.
  session_->host().StepFrames(6, 1.0 / 60.0);
  EXPECT_EQ(brick->hp(), hp - 3.0f) << "one hit for one bounce";
}

TEST_F(StageSceneTest, BricksOfTheSpawnerCarryATaggedHitCollider) {
  session_->StartNormal(4);
  session_->host().StepFrames(10, 1.0 / 60.0);
  std::vector<BrickHitable*> hits;
  scene().brickController->gameObject()->GetComponentsInChildren(hits);
  ASSERT_FALSE(hits.empty());
  for (BrickHitable* hit : hits) {
    EXPECT_EQ(hit->gameObject()->layer(), GameConfig::LAYER_HITABLE);
    EXPECT_TRUE(hit->gameObject()->CompareTag(GameConfig::TAG_HITABLE));
    EXPECT_NE(hit->brick.get(), nullptr);
  }
}

TEST_F(StageSceneTest, StartingAStageShowsTheHudForIt) {
  UserInfoManager::Instance().set_hpLevel(3);
  session_->StartNormal(7);
  const content::StageScene& s = scene();
  // Checked straight after StartNormal with no frame stepped by the test, so the state and the HUD
  // texts must already be set when that call returns. The HP level is therefore stored before it.
  EXPECT_EQ(s.game->eState(), Game::E_State::PLAYING);
  EXPECT_TRUE(s.gameUI->gameObject()->activeInHierarchy());
  EXPECT_TRUE(s.player->trajectories->activeSelf());
  EXPECT_EQ(s.gameUI->textHP->text(), "3");
  EXPECT_EQ(s.gameUI->stageProgessBar->currentIcon->textStageNormal->text(), "7");
  // The second icon shows the stage after the current one: 8 for a start at 7.
  EXPECT_EQ(s.gameUI->stageProgessBar->nextIcon->textStageNormal->text(), "8");
  EXPECT_EQ(s.gameUI->inGameTreasureBox->textCount->text(), "0");
  EXPECT_TRUE(s.gameUI->buttonPause->gameObject()->activeSelf());
}

}  // namespace
