/*
 * Boots a complete stage session on a temporary data folder for a test, then inspects the objects
 * the content code has put together. The tests about walls, balls and aiming start normal stage 3
 * and step the host by hand at a fixed frame time, so positions are read between frames, after
 * physics and input have run. The brick and effect tests take a template from its registry,
 * instantiate it, look at the result and destroy it again. The HUD and effect checks are driven by
 * tables of named cases, and small helpers turn a missing part into an ordinary failed expectation
 * instead of a null dereference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/stage/StageBotRun.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageSession.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonResource.h"
#include "game/save/SkillManager.h"
#include "game/stage/Ball.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectBallHit.h"
#include "game/stage/EffectBossDie.h"
#include "game/stage/EffectBrickCrashWall.h"
#include "game/stage/EffectBrickDamage.h"
#include "game/stage/EffectExplodeBrick.h"
#include "game/stage/EffectFlyGoods.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EffectMergeObject.h"
#include "game/stage/EffectMergeSuccess.h"
#include "game/stage/EffectPlayerDamage.h"
#include "game/stage/EffectSkillStop.h"
#include "game/stage/EffectSkillThunder.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/Player.h"
#include "game/stage/SkillFireRandom.h"
#include "game/stage/SkillThunder.h"
#include "game/stage/StageProgessBar.h"
#include "game/stage/StageProgressBarIcon.h"
#include "support/TempDir.h"

// The templates the stage screen is built from, checked the way the game uses
// them: the aiming ray against the wall layer and its tags, the brick and ball
// templates as they come out of their registries, the HUD's parts in the HUD,
// and each effect template with the parts it plays.
namespace {

using namespace Vellmora;
using engine::GameObject;
using engine::Vector2;
using Vellmora::content::StageLayout;
using Vellmora::content::StageSession;

// The distance limits in the flying tests depend on this step: a ball given a speed of 900 moves
// 900 / 60 = 15 units a frame.
constexpr double kFrame = 1.0 / 60.0;

// A null part gives false, so a part that was left unwired fails the same check as one that hangs
// outside the root.
bool Within(const engine::Transform* part, const GameObject& root) {
  return part != nullptr && part->IsChildOf(root.transform());
}

// The null test has to come before transform(), which lets callers pass the result of get()
// straight in.
bool Within(const engine::Component* part, const GameObject& root) {
  return part != nullptr && Within(part->transform(), root);
}

// Gives the tests a booted session of their own, so balls, skills and touches from one test cannot
// leak into the next.
class StageTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StageSession::Options o = stagetest::TestOptions(dir_.str(), 4242);
    session_ = std::make_unique<StageSession>(o);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the scene
    // without checking the boot again.
    ASSERT_TRUE(session_->Boot()) << session_->error();
  }
  void TearDown() override { session_.reset(); }

  const content::StageScene& scene() const { return session_->scene(); }
  // Read from the player's transform at the call, with z dropped because rays and touches here
  // work in the board plane.
  Vector2 ThrowerAt() const {
    const engine::Vector3 p = scene().player->transform()->position();
    return {p.x, p.y};
  }
  // Presses or drags finger 0 at a point given in world units. The simulated input takes screen
  // positions, so the point goes through the main camera first. One frame is stepped afterwards so
  // that the game has handled the touch before the caller reads the aim. Pass true for the first
  // point of a gesture and false for the ones that follow, and end the gesture with TouchUp on the
  // same finger.
  void Touch(bool first, Vector2 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    if (first) {
      session_->host().simulatedInput().TouchDown(0, {s.x, s.y});
    } else {
      session_->host().simulatedInput().TouchMove(0, {s.x, s.y});
    }
    session_->host().Step(kFrame);
  }

  // Declared before the session so that it is destroyed after it: the folder must outlive the
  // session that works on it.
  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
};

// --- walls, as the thrower's aiming ray sees them (wall layer only) ---

struct RayCase {
  const char* name;
  // Need not have unit length; the test normalizes it before casting.
  Vector2 direction;
  bool sideWall;  // tagged "VerticalWall": the aim bounces off it
  float insideX;  // the inner face the ray stops at (sign gives the side), 0 for the top
};

// Casts from the thrower's own position, as the aim does, and checks which wall is met, its layer
// and tag, and where its inner face lies. The flat case climbs a quarter unit for each unit
// sideways, so it meets the wall much lower than the diagonal one.
TEST_F(StageTemplatesTest, TheAimingRayFindsTheSideWallsByTagAndTheTopWallOnTheWallLayer) {
  const RayCase rays[] = {
      {"right", {1.0f, 1.0f}, true, StageLayout::BOARD_HALF_WIDTH},
      {"left", {-1.0f, 1.0f}, true, -StageLayout::BOARD_HALF_WIDTH},
      {"flat right", {1.0f, 0.25f}, true, StageLayout::BOARD_HALF_WIDTH},
      {"up", {0.0f, 1.0f}, false, 0.0f},
  };
  session_->StartNormal(3);
  session_->host().Step(kFrame);
  // A ray mask has one bit per layer, so the layer number has to be shifted; passing the number
  // itself would select other layers.
  const int wallMask = 1 << GameConfig::LAYER_WALL;
  for (const RayCase& r : rays) {
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(ThrowerAt(), r.direction.normalized(), 2000.0f, wallMask);
    // Fatal, because the lines below go through the collider of the hit.
    ASSERT_TRUE(hit) << r.name;
    GameObject* wall = hit.collider()->gameObject();
    EXPECT_EQ(wall->layer(), GameConfig::LAYER_WALL) << r.name;
    EXPECT_FALSE(hit.collider()->isTrigger()) << r.name;
    // Compared with the expected flag instead of being tested for true, so the top wall also fails
    // if it carries the side wall tag.
    EXPECT_EQ(wall->CompareTag(GameConfig::TAG_VERTICALWALL), r.sideWall)
        << r.name << " met " << wall->name();
    // Only the coordinate across the wall is fixed by the layout; the other one depends on the
    // angle of the ray.
    if (r.sideWall) {
      EXPECT_NEAR(hit.point().x, r.insideX, 0.5f) << r.name;
    } else {
      EXPECT_NEAR(hit.point().y, StageLayout::TOP_WALL_Y, 0.5f) << r.name;
    }
  }
  // The floor is not on the wall layer: aiming down finds nothing to bounce off.
  EXPECT_FALSE(engine::Physics2D::Raycast(ThrowerAt(), {0.0f, -1.0f}, 2000.0f, wallMask));
}

// The floor takes balls out of play: a ball dropped on it is gone, one thrown
// up from the same place is still flying.
TEST_F(StageTemplatesTest, OnlyTheFloorTriggerTakesBallsOff) {
  session_->StartNormal(3);
  Player* player = scene().player;
  Ball* down = player->GetBallFromPool();
  down->Show();
  // Starts 60 units above the floor and falls 15 a frame, so it arrives after about 4 of the 10
  // frames stepped below.
  down->SetData({0.0f, -1.0f, 0.0f}, {-150.0f, StageLayout::FLOOR_Y + 60.0f, 0.0f}, 1, 900.0f);
  Ball* side = player->GetBallFromPool();
  side->Show();
  // Flies level to the right from y 0, covering about 150 units in the same 10 frames, and so
  // stays clear of the floor.
  side->SetData({1.0f, 0.0f, 0.0f}, {-150.0f, 0.0f, 0.0f}, 1, 900.0f);
  session_->host().StepFrames(10, kFrame);
  EXPECT_FALSE(down->gameObject()->activeSelf()) << "the floor is a trigger tagged Floor";
  EXPECT_TRUE(side->gameObject()->activeSelf()) << "walls bounce balls, they do not remove them";
}

// Two balls on one line, flying at each other: they pass through.
TEST_F(StageTemplatesTest, BallsOfTheTemplatePassThroughEachOther) {
  session_->StartNormal(3);
  Player* player = scene().player;
  // The first ball is shown before the second is fetched, and the ASSERT_NE below confirms that
  // the pool handed out two balls and not one ball twice.
  Ball* a = player->GetBallFromPool();
  a->Show();
  Ball* b = player->GetBallFromPool();
  b->Show();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->gameObject()->layer(), b->gameObject()->layer());
  a->SetData({1.0f, 0.0f, 0.0f}, {-200.0f, 0.0f, 0.0f}, 1, 900.0f);
  b->SetData({-1.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}, 1, 900.0f);
  // They start 400 units apart and close at 30 a frame, meeting near x 0 after about 13 frames.
  // After 20 frames each has flown 300 units, which puts them near 100 and -100, well past the
  // limits of 50 and -50. Balls that bounced would be back on their own sides.
  session_->host().StepFrames(20, kFrame);
  EXPECT_GT(a->transform()->position().x, 50.0f);
  EXPECT_LT(b->transform()->position().x, -50.0f);
  EXPECT_GT(a->rigidBody()->velocity().x, 0.0f) << "a collision would have sent it back";
  EXPECT_LT(b->rigidBody()->velocity().x, 0.0f);
}

// The ball and the skill shots that bounce like it (thunder, the fire fan) are
// swept bodies: they keep their speed, and no ray cast (the aim's included)
// ever meets them.
TEST_F(StageTemplatesTest, TheBallAndTheBouncingSkillShotsAreSweptAndUnseenByRays) {
  session_->StartNormal(3);
  session_->host().Step(kFrame);
  Player* player = scene().player;
  Ball* ball = player->GetBallFromPool();
  ball->Show();
  // The direction has unit length (0.36 + 0.64 = 1), so the speed is exactly the 900 passed in.
  ball->SetData({0.6f, 0.8f, 0.0f}, player->GetFirePosition(), 1, 900.0f);
  player->UseSkill(SkillManager::E_Skill::THUNDER);
  player->UseSkill(SkillManager::E_Skill::FIRE_RANDOM);
  std::vector<BallBase*> shots{ball, player->skillThunder()};
  for (const auto& fire : player->fireRandomPool()) shots.push_back(fire.get());
  // One ball, one thunder and at least one fire shot; with an empty fire pool the loop below would
  // pass without having looked at the fan.
  ASSERT_GE(shots.size(), 3u);
  session_->host().StepFrames(5, kFrame);
  for (BallBase* shot : shots) {
    ASSERT_NE(shot, nullptr);
    const std::string name = shot->gameObject()->name();
    ASSERT_TRUE(shot->gameObject()->activeSelf()) << name;
    EXPECT_EQ(shot->rigidBody()->bodyType(), engine::RigidbodyType2D::Swept) << name;
    // Compares magnitudes and not vectors, because a bounce during the five frames may have turned
    // the shot without changing its speed.
    EXPECT_NEAR(shot->rigidBody()->velocity().magnitude(), Vector2(shot->originalVelocity()).magnitude(),
                0.01f)
        << name;
    const Vector2 at = shot->rigidBody()->position();
    for (const Vector2 d : {Vector2{0.0f, 1.0f}, Vector2{1.0f, 0.0f}, Vector2{0.0f, -1.0f}}) {
      // The ray starts 100 units before the body's centre and is 200 long, so it runs right
      // through the shot. No layer mask is given, so it may well meet a wall or a brick; what
      // counts is that the object it meets is not the shot.
      const engine::RaycastHit2D hit = engine::Physics2D::Raycast(at - d * 100.0f, d, 200.0f);
      EXPECT_TRUE(!hit || hit.collider()->gameObject() != shot->gameObject()) << name;
    }
  }
}

// --- the brick template, as the spawners get it from the registry ---

TEST_F(StageTemplatesTest, TheBrickTemplateHasOneSolidHitColliderTaggedForBalls) {
  const engine::Template& tmpl = CommonResource::Instance()->templateBrick;
  ASSERT_TRUE(tmpl);
  GameObject* root = engine::Instantiate(tmpl);
  ASSERT_NE(root, nullptr);
  Brick* brick = root->GetComponent<Brick>();
  ASSERT_NE(brick, nullptr);
  std::vector<BrickHitable*> hits;
  // The true argument includes inactive children, so a second hit collider cannot hide in a part
  // that is switched off.
  root->GetComponentsInChildren(hits, true);
  ASSERT_EQ(hits.size(), 1u) << "one collider per brick, so one ball hit is one blow";
  GameObject* hit = hits[0]->gameObject();
  EXPECT_TRUE(hit->CompareTag(GameConfig::TAG_HITABLE));
  EXPECT_EQ(hit->layer(), GameConfig::LAYER_HITABLE);
  // The link from the hit part back to the brick above it: without it a blow on the collider could
  // not be passed on to this brick.
  EXPECT_EQ(hits[0]->brick.get(), brick);
  auto* box = hit->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isTrigger()) << "balls bounce off bricks";
  EXPECT_TRUE(box->enabled());
  // Nothing else in the brick may pass for its hit collider.
  std::vector<engine::Collider2D*> colliders;
  root->GetComponentsInChildren(colliders, true);
  // Other colliders are allowed in the brick as long as they lack the hitable tag; with it they
  // would be taken for the part that receives the blows.
  for (engine::Collider2D* c : colliders) {
    if (c->gameObject() == hit) continue;
    EXPECT_FALSE(c->gameObject()->CompareTag(GameConfig::TAG_HITABLE)) << c->gameObject()->name();
  }
  engine::DestroyImmediate(root);
}

// --- the thrower's aim: line and bounce marker follow the finger ---

struct AimCase {
  const char* name;
  Vector2 finger;  // relative to the thrower
  bool bounces;
};

// One gesture sweeps from the right wall over straight up to the left wall, so the marker must
// also come back to the board after having left it.
TEST_F(StageTemplatesTest, TheAimingLineAndItsBounceMarkerFollowTheFinger) {
  session_->StartNormal(3);
  Player* player = scene().player;
  ASSERT_TRUE(player->trajectories->activeSelf());
  engine::LineRenderer* line = player->lineTrajectory.get();
  engine::Transform* marker = player->transReflectCircle.get();
  // Hidden with the line, and drawn by it.
  EXPECT_TRUE(marker->IsChildOf(player->trajectories->transform()));
  EXPECT_TRUE(line->transform()->IsChildOf(player->trajectories->transform()));
  EXPECT_NE(marker->gameObject()->GetComponent<engine::SpriteRenderer>(), nullptr);
  const AimCase aims[] = {
      {"towards the right wall", {300.0f, 240.0f}, true},
      {"straight up", {0.0f, 400.0f}, false},
      {"towards the left wall", {-300.0f, 240.0f}, true},
  };
  bool first = true;
  for (const AimCase& a : aims) {
    // The first aim presses the finger down and the later ones drag it, since a second press
    // without a release would not be the same gesture.
    Touch(first, ThrowerAt() + a.finger);
    first = false;
    const engine::Vector3 m = marker->position();
    if (a.bounces) {
      // The side comes from the sign of the finger's offset: 300 expects the right wall's inner
      // face, -300 the left one's.
      EXPECT_NEAR(m.x, a.finger.x > 0 ? StageLayout::BOARD_HALF_WIDTH : -StageLayout::BOARD_HALF_WIDTH, 1.0f)
          << a.name;
      EXPECT_GT(m.y, ThrowerAt().y) << a.name;
      // Point 1 of the line is where it bends, so it has to coincide with the marker.
      EXPECT_NEAR(line->GetPosition(1).x, m.x, 0.01f) << a.name;
      EXPECT_NEAR(line->GetPosition(1).y, m.y, 0.01f) << a.name;
    } else {
      EXPECT_LT(m.x, -5000.0f) << a.name << ": no bounce, the marker leaves the board";
    }
  }
  // Ends the gesture. No frame is stepped afterwards, so nothing here depends on what the release
  // does in the game.
  session_->host().simulatedInput().TouchUp(0, {0.0f, 0.0f});
}

// --- the HUD: every part the state machine drives lies in the HUD ---

struct HudPart {
  const char* name;
  const engine::Transform* part;
};

// Passes null through, so the table of parts can be built even when one is missing and Within then
// reports it by name.
const engine::Transform* Of(const engine::Component* c) { return c != nullptr ? c->transform() : nullptr; }

TEST_F(StageTemplatesTest, TheHudHoldsItsBarsTextsButtonAndBoxes) {
  GameUI* ui = scene().gameUI;
  StageProgessBar* bar = ui->stageProgessBar.get();
  InGameTreasureBox* box = ui->inGameTreasureBox.get();
  // These two are fatal because the table below reads fields through both pointers.
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(box, nullptr);
  const HudPart parts[] = {
      {"hit-point bar", ui->transHP.get()},
      {"hit-point text", Of(ui->textHP.get())},
      {"pause button", Of(ui->buttonPause.get())},
      {"treasure box", Of(box)},
      {"treasure count", Of(box->textCount.get())},
      {"treasure animator", Of(box->aniTreasureBox.get())},
      {"progress bar", Of(bar)},
  };
  for (const HudPart& p : parts) EXPECT_TRUE(Within(p.part, *ui->gameObject())) << p.name;
  // Two badges of their own on the bar, and its fill.
  StageProgressBarIcon* current = bar->currentIcon.get();
  StageProgressBarIcon* next = bar->nextIcon.get();
  ASSERT_NE(current, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(current, next);
  // If the badges shared one text, writing the next stage's number would overwrite the current
  // one.
  EXPECT_NE(current->textStageNormal.get(), next->textStageNormal.get());
  EXPECT_TRUE(Within(current, *bar->gameObject()));
  EXPECT_TRUE(Within(next, *bar->gameObject()));
  EXPECT_TRUE(Within(bar->transProgress.get(), *bar->gameObject()));
  // The hit-point bar's fill is scaled, not its text.
  EXPECT_FALSE(ui->textHP->transform()->IsChildOf(ui->transHP.get()));
}

// --- effects: each template makes its effect with the parts it plays ---

struct EffectCase {
  const char* name;
  // A pointer to member, so the table can name the registry field before the manager of the
  // running scene is at hand.
  engine::Template EffectManager::*tmpl;
  // Run on the fresh instance. Plain functions and instances of PlaysParticles have the same
  // signature and so fit in one table.
  void (*check)(GameObject& root);
};

// Uses EXPECT because gtest's fatal assertions need a void function. The failure is recorded here
// and null is returned, so callers that go on to use the effect have to test it first.
template <typename T>
T* EffectOf(GameObject& root) {
  T* effect = root.GetComponent<T>();
  EXPECT_NE(effect, nullptr) << root.name();
  return effect;
}

// Serves the effects that keep their system in a field named particle; others need a check of
// their own.
template <typename T>
void PlaysParticles(GameObject& root) {
  if (T* e = EffectOf<T>(root)) {
    EXPECT_TRUE(Within(e->particle.get(), root)) << root.name();
  }
}

void BossDieParts(GameObject& root) {
  PlaysParticles<EffectBossDie>(root);
  if (auto* e = EffectOf<EffectBossDie>(root)) {
    EXPECT_TRUE(Within(e->psGhost.get(), root));
  }
}

void BrickDamageParts(GameObject& root) {
  auto* e = EffectOf<EffectBrickDamage>(root);
  if (e == nullptr) return;
  // Fatal, since the next line calls through the animator. It leaves just this helper, not the
  // test.
  ASSERT_TRUE(Within(e->aniDamage.get(), root));
  EXPECT_TRUE(e->aniDamage->HasState(EffectBrickDamage::ANI_DAMAGE));
  EXPECT_TRUE(Within(e->textMinus.get(), root));
  EXPECT_TRUE(Within(e->textMinusShadow.get(), root));
  // The number and its shadow must be two texts, or the shadow could not be drawn apart from the
  // number.
  EXPECT_NE(e->textMinus.get(), e->textMinusShadow.get());
}

void SkillStopParts(GameObject& root) {
  if (auto* e = EffectOf<EffectSkillStop>(root)) {
    EXPECT_TRUE(Within(e->textSeconds.get(), root));
  }
}

// Looks for the parts by type below the root, inactive ones included, and not through fields of
// the effect.
void MergeObjectParts(GameObject& root) {
  EffectOf<EffectMergeObject>(root);
  EXPECT_NE(root.GetComponentInChildren<engine::SpriteRenderer>(true), nullptr) << "the flying piece";
  EXPECT_NE(root.GetComponentInChildren<engine::ParticleSystem>(true), nullptr) << "its trail";
}

void FlyGoodsParts(GameObject& root) {
  auto* e = EffectOf<EffectFlyGoods>(root);
  if (e == nullptr) return;
  for (GameObject* go : {e->goCoin.get(), e->goJewel.get(), e->goFlyEffect.get()}) {
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->transform()->IsChildOf(root.transform()));
  }
  // Two separate objects, so that one can be shown without the other.
  EXPECT_NE(e->goCoin.get(), e->goJewel.get());
  EXPECT_TRUE(Within(e->psEffect.get(), root));
}

TEST_F(StageTemplatesTest, EveryEffectTemplateMakesItsEffectWithWhatItPlays) {
  const EffectCase effects[] = {
      {"ball hit", &EffectManager::templateBallHit, &PlaysParticles<EffectBallHit>},
      {"explode brick", &EffectManager::templateExplodeBrick, &PlaysParticles<EffectExplodeBrick>},
      {"player damage", &EffectManager::templatePlayerDamage, &PlaysParticles<EffectPlayerDamage>},
      {"brick crash wall", &EffectManager::templateBrickCrashWall, &PlaysParticles<EffectBrickCrashWall>},
      {"merge success", &EffectManager::templateMergeSuccess, &PlaysParticles<EffectMergeSuccess>},
      {"skill thunder", &EffectManager::templateSkillThunder, &PlaysParticles<EffectSkillThunder>},
      {"boss die", &EffectManager::templateBossDie, &BossDieParts},
      {"brick damage", &EffectManager::templateBrickDamage, &BrickDamageParts},
      {"skill stop", &EffectManager::templateSkillStop, &SkillStopParts},
      {"merge object", &EffectManager::templateMergeObject, &MergeObjectParts},
      {"fly goods", &EffectManager::templateFlyGoods, &FlyGoodsParts},
  };
  EffectManager* manager = scene().effects;
  ASSERT_NE(manager, nullptr);
  for (const EffectCase& c : effects) {
    // Adds the case name to failures raised inside the helpers, whose own messages do not all say
    // which template they were given.
    SCOPED_TRACE(c.name);
    const engine::Template& tmpl = manager->*c.tmpl;
    ASSERT_TRUE(tmpl);
    GameObject* root = engine::Instantiate(tmpl);
    ASSERT_NE(root, nullptr);
    // A fatal failure in the check returns only to this loop, so the instance is still destroyed
    // and the remaining templates are still checked.
    c.check(*root);
    engine::DestroyImmediate(root);
  }
}

}  // namespace
