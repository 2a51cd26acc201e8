#include "content/stage/StageSceneBuilder.h"

#include "content/stage/BoardTemplate.h"
#include "content/stage/StageHudTemplate.h"
#include "content/stage/StageLayout.h"
#include "content/stage/ThrowerTemplate.h"
#include "content/stage/bricks/BrickBossTemplate.h"
#include "content/stage/bricks/BrickTemplate.h"
#include "content/stage/effects/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/framework/CommonResource.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/BrickController.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameUI.h"
#include "game/stage/Player.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;

engine::Camera* MainCamera() {
  // Only a tagged camera: the UI camera may already be there.
  if (engine::Camera* existing = engine::Camera::main();
      existing != nullptr && existing->gameObject()->CompareTag("MainCamera")) {
    return existing;
  }
  GameObject* go = GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  go->transform()->set_position({0.0f, 0.0f, StageLayout::CAMERA_Z});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->set_orthographicSize(GameConfig::HALF_DESIRED_HEIGHT);
  camera->set_backgroundColor(engine::Color::Hex(0x120f26));
  return camera;
}

// The effects' templates are set before the manager wakes, which pre-fills its pools.
EffectManager* Effects(bool templates) {
  if (EffectManager* existing = EffectManager::singletonInstance()) return existing;
  GameObject* go = GameObject::Create("EffectManager");
  go->SetActive(false);
  auto* effects = go->AddComponent<EffectManager>();
  if (templates) EffectTemplates::Bind(*effects);
  go->SetActive(true);
  return effects;
}

template <typename T>
T* Spawner(const char* name, engine::Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  return go->AddComponent<T>();
}

}  // namespace

// What a board of Box2D dynamic balls needs to be exact: plain physics steps,
// cut into sub-steps of at most a ball's radius (and a hair, for rounding at
// exactly two radii a step), so that a ball's centre never reaches the inside of
// a brick or a wall, with the speed Box2D's solver can add when a ball meets two
// bricks at once held back. The stage stepped its balls so before they were
// swept; the benchmarks' raw board keeps it, to compare the stage against.
engine::PhysicsSettings StageSceneBuilder::Physics(engine::PhysicsSettings s) {
  s.timeOfImpact = false;
  s.subSteps = 1;
  s.maxSubSteps = 4;
  s.maxTravelPerSubStep = StageLayout::BALL_RADIUS * 1.001f;
  s.staticBouncesAddNoSpeed = true;
  return s;
}

// The balls and the bouncing skill shots are swept bodies, each stepped exactly
// on its own; everything else on the stage is a collider moved by code (bricks,
// walls, the floor trigger), which Box2D never solves. Its step is then only the
// broad phase that the sweeps query: one step a frame, no time of impact, no
// speed hold (there are no dynamic bodies to hold back).
engine::PhysicsSettings StageSceneBuilder::SweptPhysics(engine::PhysicsSettings s) {
  s.timeOfImpact = false;
  s.subSteps = 1;
  s.maxTravelPerSubStep = 0.0f;
  s.staticBouncesAddNoSpeed = false;
  return s;
}

void StageSceneBuilder::SetUpPhysics() {
  engine::LayerMask::SetLayerName(GameConfig::LAYER_HITABLE, "Hitable");
  engine::LayerMask::SetLayerName(GameConfig::LAYER_WALL, "Wall");
  engine::LayerMask::SetLayerName(StageLayout::LAYER_BALL, "Ball");
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  if (world == nullptr) return;
  world->set_settings(SweptPhysics(world->settings()));
  world->IgnoreLayerCollision(StageLayout::LAYER_BALL, StageLayout::LAYER_BALL);
  // Bricks and walls are moved by code and never push each other.
  world->IgnoreLayerCollision(GameConfig::LAYER_HITABLE, GameConfig::LAYER_HITABLE);
  world->IgnoreLayerCollision(GameConfig::LAYER_HITABLE, GameConfig::LAYER_WALL);
}

StageScene StageSceneBuilder::Build(bool effectTemplates) {
  SetUpPhysics();
  CommonResource* common = CommonResource::Instance();
  if (!common->templateBrick) common->templateBrick = BrickTemplate::Template();
  if (!common->templateBrickBoss) common->templateBrickBoss = BrickBossTemplate::Template();
  StageScene scene;
  scene.camera = MainCamera();
  scene.effects = Effects(effectTemplates);

  GameObject* root = GameObject::Create("Game");
  scene.game = root->AddComponent<Game>();
  BoardTemplate::Build(root->transform());
  scene.brickController = Spawner<BrickController>("BrickController", root->transform());
  scene.brickBossController = Spawner<BrickBossController>("BrickBossController", root->transform());

  GameObject* balls = GameObject::Create("Balls", root->transform());
  balls->transform()->set_localPosition({0.0f, 0.0f, StageLayout::BALL_Z});
  scene.ballParent = balls->transform();
  scene.player = ThrowerTemplate::Build(root->transform(), scene.ballParent);
  scene.gameUI = StageHudTemplate::Build(root->transform(), scene.camera);

  Game* game = scene.game;
  game->brickController = scene.brickController;
  game->brickBossController = scene.brickBossController;
  game->gameUI = scene.gameUI;
  game->player = scene.player;
  game->Hide();
  return scene;
}

}  // namespace Vellmora::content
