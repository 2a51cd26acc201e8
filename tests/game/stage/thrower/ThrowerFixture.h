/*
 * Builds a playable stage in code for each test and tears it down again. SetUp renews the save
 * singletons, starts the engine host, loads the balance into a GameManager and then creates the
 * camera, the board, the thrower and the HUD. A test goes on with Start, or with its own Show and
 * ReadyGame, and moves time forward with Frames or Steps. The host has to exist before any game
 * object is created, and the object pointers serve only until TearDown drops it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonResource.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/BrickController.h"
#include "game/stage/Game.h"
#include "game/stage/GameBalanceLoader.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/Player.h"
#include "game/stage/StageProgessBar.h"
#include "game/ui/PopupManager.h"
#include "support/TempDir.h"

namespace throwertest {

// Balls get this layer in BallTemplate, and SetUp turns off its collision with itself, so balls
// fly through one another.
constexpr int kBallLayer = 8;
// The fire point sits 80 above this, at y = -360.
constexpr float kThrowerY = -440.0f;

// The thrower's world headless on the whole engine: the shipped balance, a
// board of tagged walls and a floor trigger, the thrower with a plain ball
// template and the two HUD parts it feeds. Nothing is drawn; the main camera
// maps the 720 x 1280 screen onto the board one to one.
class ThrowerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace Vellmora;
    PrefsManager::SetUID("uid");
    // Fresh singletons keep the progress of one test from leaking into the next.
    LocalDataManager::Instance().NewInstance();
    LocalPacketManager::Instance().NewInstance();
    UserInfoManager::Instance().NewInstance();
    SkillManager::Instance().NewInstance();
    AdvertManager::Instance().NewInstance();
    // Registers a member of the fixture, so TearDown has to detach it before the fixture object
    // goes away.
    AnalyticsKit::Set(&analytics_);
    engine::EngineHost::Options o;
    o.runtime.dataDir = dir_.str();
    o.runtime.assetsDir = FENNRICK_ASSETS_DIR;
    // A fixed seed makes the engine's random choices repeat from run to run.
    o.runtime.seed = 12345;
    o.runtime.language = "en";
    host_ = std::make_unique<engine::EngineHost>(o);
    LocalDataManager::Instance().SetUID("uid");
    LocalPacketManager::Instance().SetUID("uid");
    host_->physics().IgnoreLayerCollision(kBallLayer, kBallLayer);
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const BalanceLoadResult r =
        GameBalanceLoader::Apply(*gm, std::string(FENNRICK_ASSETS_DIR) + "/balancing/game_manager.json", 200);
    // A fatal failure here leaves SetUp before the stage is built, and GoogleTest then skips the
    // test body but still runs TearDown, which copes with the half-built state.
    ASSERT_TRUE(r.ok) << r.message;
    // Gives the backgrounds ten slots and the bosses five, so they can be indexed although no art
    // has been assigned.
    CommonResource::Instance()->arrEpisodeBackgroundSprite.resize(10);
    CommonResource::Instance()->arrBoss.resize(5);
    PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    UserInfoManager::Instance().LoadLocalData();
    // Has to come before BuildStage, because BuildHud hands the main camera to the canvas.
    Camera();
    BuildStage();
  }

  void TearDown() override {
    // The host goes first, so whatever its shutdown still reports or reads finds the recording kit
    // and the preferences in place.
    host_.reset();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::PrefsManager::Reset();
  }

  static void Camera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    // The board lies at z = 0, so the camera stands 100 units away from it.
    go->transform()->set_position({0.0f, 0.0f, -100.0f});
    go->AddComponent<engine::Camera>();
  }

  // Makes a fixed collider without a rigid body; center and size are in board units, and with
  // trigger set it reports contact instead of blocking. Its material has the same values as the
  // ball's.
  static engine::GameObject* Box(const char* name, engine::Vector2 center, engine::Vector2 size, int layer,
                                 const std::string& tag, bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->set_layer(layer);
    go->set_tag(tag);
    go->transform()->set_position({center.x, center.y, 0.0f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    box->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
    return go;
  }

  // A ball as the stage's template makes it, without pictures.
  static void BallTemplate(engine::GameObject& root) {
    root.set_layer(kBallLayer);
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity or rotation the ball keeps a straight course between contacts, and the swept
    // body type suits a fast mover that must not skip through a wall.
    rb->set_bodyType(engine::RigidbodyType2D::Swept);
    rb->set_gravityScale(0.0f);
    rb->set_freezeRotation(true);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->set_radius(15.0f);
    circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
    // Ball needs a transform for its picture even here, where nothing is drawn, so an empty child
    // stands in.
    engine::GameObject* picture = engine::GameObject::Create("Picture", root.transform());
    auto* ball = root.AddComponent<Vellmora::Ball>();
    ball->transBall = picture->transform();
  }

  void BuildStage() {
    using namespace Vellmora;
    using Vellmora::GameConfig;
    // The walls are thick blocks whose inner faces bound the field: -560 + 200 = -360 on the left,
    // 360 on the right and 720 - 200 = 520 at the top, which makes the field 720 wide.
    Box("WallLeft", {-560.0f, 0.0f}, {400.0f, 2080.0f}, GameConfig::LAYER_WALL, GameConfig::TAG_VERTICALWALL);
    Box("WallRight", {560.0f, 0.0f}, {400.0f, 2080.0f}, GameConfig::LAYER_WALL, GameConfig::TAG_VERTICALWALL);
    Box("WallTop", {0.0f, 720.0f}, {1520.0f, 400.0f}, GameConfig::LAYER_WALL, "Untagged");
    // The top of the trigger lies at -705 + 200 = -505, so a ball of radius 15 touches it when its
    // center reaches -490, 50 below the thrower.
    Box("Floor", {0.0f, -705.0f}, {1520.0f, 400.0f}, GameConfig::LAYER_DEFAULT, GameConfig::TAG_FLOOR, true);

    engine::GameObject* root = engine::GameObject::Create("Stage");
    game = root->AddComponent<Game>();
    normal = engine::GameObject::Create("BrickController", root->transform())->AddComponent<BrickController>();
    boss = engine::GameObject::Create("BrickBossController", root->transform())->AddComponent<BrickBossController>();
    balls = engine::GameObject::Create("Balls", root->transform())->transform();
    engine::GameObject* thrower = engine::GameObject::Create("Player", root->transform());
    thrower->transform()->set_position({0.0f, kThrowerY, 0.0f});
    // Kept inactive while Player gets its template, ball parent, fire point and trajectory, so
    // that activating it below starts it with these fields filled.
    thrower->SetActive(false);
    player = thrower->AddComponent<Player>();
    // The template is a function that fits out an empty root object, not a prefab to copy.
    player->templateBall = &ThrowerFixture::BallTemplate;
    player->transBallParent = balls;
    engine::GameObject* fire = engine::GameObject::Create("Fire", thrower->transform());
    fire->transform()->set_localPosition({0.0f, 80.0f, 0.0f});
    player->fireTransform = fire->transform();
    engine::GameObject* line = engine::GameObject::Create("Trajectories", thrower->transform());
    player->trajectories = line;
    auto* lr = line->AddComponent<engine::LineRenderer>();
    lr->set_positionCount(3);
    player->lineTrajectory = lr;
    player->transReflectCircle = engine::GameObject::Create("ReflectCircle", line->transform())->transform();
    thrower->SetActive(true);
    BuildHud(root->transform());
    // Game is wired last, once its parts exist; a test may call Show only after this.
    game->brickController = normal;
    game->brickBossController = boss;
    game->gameUI = ui;
    game->player = player;
  }

  void BuildHud(engine::Transform* parent) {
    using namespace Vellmora;
    engine::GameObject* hud = engine::GameObject::Create("HUD", parent);
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(engine::Camera::main());
    // Unlike the thrower, the HUD is not switched on again here, so it is still inactive when
    // SetUp ends.
    hud->SetActive(false);
    ui = hud->AddComponent<GameUI>();
    engine::GameObject* pause = engine::GameObject::Create("ButtonPause", hud->transform());
    auto* rt = pause->AddComponent<engine::RectTransform>();
    // Both anchors sit in the top left corner, so the position below means 60 to the right and 60
    // down from it.
    rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt->set_sizeDelta({100.0f, 100.0f});
    rt->set_anchoredPosition({60.0f, -60.0f});
    pause->AddComponent<engine::Image>();
    ui->buttonPause = pause->AddComponent<engine::Button>();
    engine::GameObject* box = engine::GameObject::Create("TreasureBox", hud->transform());
    box->AddComponent<engine::RectTransform>()->set_anchoredPosition({280.0f, 580.0f});
    ui->inGameTreasureBox = box->AddComponent<InGameTreasureBox>();
    ui->inGameTreasureBox->textCount = engine::GameObject::Create("Count", box->transform())->AddComponent<engine::Text>();
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar", hud->transform());
    bar->AddComponent<engine::RectTransform>();
    engine::GameObject* fill = engine::GameObject::Create("Fill", bar->transform());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    // StageProgessBar takes its full width from this size, so changing 300 also changes the widths
    // the progress tests expect.
    fillRect->set_sizeDelta({300.0f, 20.0f});
    ui->stageProgessBar = bar->AddComponent<StageProgessBar>();
    ui->stageProgessBar->transProgress = fillRect;
    ui->transHP = engine::GameObject::Create("HPBar", hud->transform())->transform();
    ui->textHP = engine::GameObject::Create("HPText", hud->transform())->AddComponent<engine::Text>();
  }

  // What the lobby and the ready popup do for normal stage n.
  void Start(int stage) {
    // The stage number is stored first, so that ReadyGame prepares the stage asked for.
    Vellmora::UserInfoManager::Instance().set_playStage(stage);
    game->Show();
    game->ReadyGame(Vellmora::Game::E_GameMode::NORMAL);
    Vellmora::PopupManager::Instance()->Hide(Vellmora::E_Resource::PopupGameReady);
  }

  // At the default step, 60 frames make one second of game time; for instance, 78 frames are 1.3
  // s.
  void Frames(int n, double dt = 1.0 / 60.0) { host_->StepFrames(n, dt); }
  // Exactly n physics steps (frames of one fixed step each).
  void Steps(int n) { host_->StepFrames(n, engine::Time::fixedDeltaTime()); }
  engine::SimulatedInput& input() { return host_->simulatedInput(); }
  engine::PhysicsWorld& physics() { return host_->physics(); }

  // The screen pixel over a world point (the camera shows the board one to one).
  static engine::Vector2 Screen(engine::Vector2 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
  }

  // Lists the pool's balls that are active in the scene, in pool order. Empty slots are skipped,
  // and the returned pointers are borrowed, so they should not be kept across frames that may
  // retire a ball.
  std::vector<Vellmora::Ball*> Flying() const {
    std::vector<Vellmora::Ball*> out;
    for (const auto& ball : player->ballPool()) {
      if (ball && ball->gameObject()->activeInHierarchy()) out.push_back(ball.get());
    }
    return out;
  }

  // Declared before host_, so the folder outlives the host that was given it as its data
  // directory.
  testsupport::TempDir dir_;
  gametest::RecordingAnalyticsKit analytics_;
  std::unique_ptr<engine::EngineHost> host_;
  // These pointers own nothing; SetUp fills them, and they dangle once the host is gone.
  Vellmora::GameManager* gm = nullptr;
  Vellmora::Game* game = nullptr;
  Vellmora::BrickController* normal = nullptr;
  Vellmora::BrickBossController* boss = nullptr;
  Vellmora::Player* player = nullptr;
  Vellmora::GameUI* ui = nullptr;
  engine::Transform* balls = nullptr;
};

}  // namespace throwertest
