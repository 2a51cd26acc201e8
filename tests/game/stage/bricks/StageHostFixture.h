/*
 * Boots the game's stage on an engine host with no display, so that tests can fire effects, spawn
 * bricks and step time by hand. SetUp makes the host first, then the save data and the balance,
 * and then builds the shared looks, the effect manager and the stage, filling in the pointers the
 * tests use. A test then readies or starts a stage, acts on those pointers and moves time on with
 * Frames. TearDown drops the host, after which none of the pointers may be used. The Build
 * functions stand in for the game's content, and the lifetimes they choose decide how long effects
 * stay out.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/BrickController.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/BrickKindNames.h"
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
#include "game/stage/GameBalanceLoader.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/StageProgessBar.h"
#include "game/ui/PopupManager.h"
#include "support/TempDir.h"

namespace gametest {

// The stage's field and effects booted headless on the engine host: the
// shipped balance, a look per brick kind, the stage root with the normal
// spawner and the HUD parts bricks talk to, and an effect manager whose
// templates have real particle systems and animators. Frames are 0.02 s, so
// each frame is exactly one physics step.
class StageHostFixture : public ::testing::Test {
 public:
  // How many of a pool's effects (or bricks) are out.
  template <typename T>
  static int Active(const std::vector<engine::Ref<T>>& pool) {
    // An empty slot counts as not out. Visibility is taken from the hierarchy, so an entry under a
    // hidden parent is not counted either.
    int n = 0;
    for (const auto& e : pool) n += (e && e->IsShowInHierachy()) ? 1 : 0;
    return n;
  }

 protected:
  // Tests count time in these frames: 50 make one second, and 59 make 1.18 s. Changing the value
  // shifts the frame counts written into the tests.
  static constexpr double kFrame = 0.02;
  static constexpr float kHitWidth = 100.0f;
  static constexpr float kHitHeight = 84.0f;

  void SetUp() override {
    engine::EngineHost::Options o;
    o.runtime.dataDir = dir_.str();
    o.runtime.assetsDir = FENNRICK_ASSETS_DIR;
    // A fixed seed keeps the draws made from the runtime's random source the same from run to run.
    o.runtime.seed = 4242;
    o.runtime.language = "en";
    o.display = engine::EngineHost::Display::Null;
    host = std::make_unique<engine::EngineHost>(o);
    Vellmora::PrefsManager::SetUID("uid");
    Vellmora::UserInfoManager::Instance().NewInstance();
    Vellmora::SkillManager::Instance().NewInstance();
    Vellmora::AdvertManager::Instance().NewInstance();
    // The kit is handed the address of a fixture member, so TearDown has to take it out again
    // before the fixture dies.
    Vellmora::AnalyticsKit::Set(&analytics_);
    Vellmora::PrefsManager::SetInt(Vellmora::PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    Vellmora::UserInfoManager::Instance().LoadLocalData();

    gm = engine::GameObject::Create("GameManager")->AddComponent<Vellmora::GameManager>();
    Vellmora::BalanceLoadResult r =
        Vellmora::GameBalanceLoader::Apply(*gm, std::string(FENNRICK_ASSETS_DIR) + "/balancing/game_manager.json", 200);
    // A failed load leaves SetUp here with the pointers below still null. GoogleTest then skips
    // the test body but still runs TearDown.
    ASSERT_TRUE(r.ok) << r.message;
    BuildCommonResource();
    BuildEffects();
    BuildStage();
  }

  // The host goes first, while the analytics recorder is still installed, so a report made during
  // shutdown has somewhere to go. Resetting the preferences keeps one test's values out of the
  // next.
  void TearDown() override {
    host.reset();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::PrefsManager::Reset();
  }

  void Frames(int n) { host->StepFrames(n, kFrame); }

  // --- the scene -------------------------------------------------------------

  static engine::Color KindColor(Vellmora::Brick::E_Type t) {
    // The enum value sets red, and green is its complement, so different kinds get different
    // colours. A value of 700 gives {0.5, 0.5, 0.5, 1}; values from 0 to 1400 keep both channels
    // between 0 and 1.
    const float v = static_cast<float>(static_cast<int>(t)) / 1400.0f;
    return {v, 1.0f - v, 0.5f, 1.0f};
  }

  static Vellmora::EnemySprite Look(engine::Color c) {
    Vellmora::EnemySprite look;
    // Two empty sprites, one for each of the two walk renderers that BuildBrick makes.
    look.arrSpriteWalk.resize(2);
    look.colorBrick = c;
    return look;
  }

  void BuildCommonResource() {
    engine::GameObject* go = engine::GameObject::Create("CommonResource");
    // Held inactive while its lists are filled, so that the component comes to life with all its
    // looks in place.
    go->SetActive(false);
    common = go->AddComponent<Vellmora::CommonResource>();
    // KindAt turns a running index into a kind, so the loop does not depend on the enum's values
    // being consecutive.
    for (int i = 0; i < Vellmora::BrickKindNames::KIND_COUNT; ++i) {
      Vellmora::EnemyAnimSprite kind;
      kind.eType = Vellmora::BrickKindNames::KindAt(i);
      kind.arrSprite.push_back(Look(KindColor(kind.eType)));
      common->arrEnemy.push_back(kind);
    }
    for (int i = 0; i < 5; ++i) {
      Vellmora::BossSprite boss;
      boss.arrSpriteWalk.resize(2);
      // The bosses differ in red alone, from 0 for the first to 0.4 for the fifth.
      boss.colorBrick = {0.1f * static_cast<float>(i), 0.2f, 0.9f, 1.0f};
      common->arrBoss.push_back(boss);
    }
    common->arrEpisodeBackgroundSprite.resize(10);
    go->SetActive(true);
  }

  // A brick as the content builds it, minus the pictures: figure with two walk
  // renderers, hit animation, gauge, texts and the tagged hit collider.
  static void BuildBrick(engine::GameObject& root) {
    using namespace engine;
    auto* brick = root.AddComponent<Vellmora::Brick>();
    GameObject* figure = GameObject::Create("Figure", root.transform());
    auto* hit = figure->AddComponent<Animator>();
    // The empty path aims the clip at the animator's own object, the figure. It swells to 1.2 at
    // 0.1 s and is back to 1 at 0.2 s. The walk renderers hang below the figure and swell with it;
    // the gauge, texts and hit collider hang from the root and keep their size.
    hit->AddState(ClipBuilder(Vellmora::BrickBoss::ANI_HIT).Scale("", {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.2f, 1.0f}}));
    brick->aniHit = hit;
    GameObject* spriteRoot = GameObject::Create("SpriteRoot", figure->transform());
    brick->transSpriteRoot = spriteRoot->transform();
    for (int i = 0; i < 2; ++i) {
      GameObject* walk = GameObject::Create("Walk" + std::to_string(i), spriteRoot->transform());
      brick->arrRendererWalk.push_back(walk->AddComponent<SpriteRenderer>());
    }
    brick->transGauge = GameObject::Create("Gauge", root.transform())->transform();
    brick->textHPShadow = GameObject::Create("TextHPShadow", root.transform())->AddComponent<TextMesh>();
    brick->textHP = GameObject::Create("TextHP", root.transform())->AddComponent<TextMesh>();
    GameObject* hitObject = GameObject::Create("Hit", root.transform());
    hitObject->set_tag(Vellmora::GameConfig::TAG_HITABLE);
    hitObject->set_layer(Vellmora::GameConfig::LAYER_HITABLE);
    hitObject->AddComponent<BoxCollider2D>()->set_size({kHitWidth, kHitHeight});
    // The collider sits on a child object, so this link is how code that hits it finds the brick.
    hitObject->AddComponent<Vellmora::BrickHitable>()->brick = brick;
  }

  // With no loop and no steady rate, the six particles of the burst at time zero are all there is.
  // They outlive the 0.1 s duration, so `lifetime` decides when the system runs dry: 0.2 s is ten
  // frames.
  static void ConfigureBurst(engine::ParticleSystem& ps, float lifetime) {
    ps.main().loop = false;
    ps.main().duration = 0.1f;
    ps.main().startLifetime = lifetime;
    ps.emission().rateOverTime = 0.0f;
    ps.emission().bursts.push_back({0.0f, 6.0f});
  }

  // An effect whose `particle` (or psGhost) is a short burst on its root.
  template <typename T>
  static engine::Template ParticleEffect(float lifetime) {
    // The lifetime is captured by value because the template is called long after ParticleEffect
    // has returned.
    return [lifetime](engine::GameObject& root) {
      auto* ps = root.AddComponent<engine::ParticleSystem>();
      ConfigureBurst(*ps, lifetime);
      auto* effect = root.AddComponent<T>();
      effect->particle = ps;
      // Decided at compile time, so effect types without a psGhost member never have to compile
      // this branch.
      if constexpr (std::is_same_v<T, Vellmora::EffectBossDie>) {
        auto* ghost = engine::GameObject::Create("Ghost", root.transform())->AddComponent<engine::ParticleSystem>();
        ConfigureBurst(*ghost, lifetime);
        effect->psGhost = ghost;
      }
    };
  }

  // Length of the damage number's clip: 25 frames. The effect tests expect the number still out
  // after 20 frames and gone after 30.
  static constexpr float kDamageSeconds = 0.5f;

  static void BuildDamage(engine::GameObject& root) {
    using namespace engine;
    auto* ani = root.AddComponent<Animator>();
    // The path has to match the name of the child made below. Moving the label carries the text
    // and its shadow together.
    ani->AddState(ClipBuilder(Vellmora::EffectBrickDamage::ANI_DAMAGE)
                      .PositionY("Label", {{0.0f, 0.0f}, {kDamageSeconds, 60.0f}})
                      .Build());
    auto* effect = root.AddComponent<Vellmora::EffectBrickDamage>();
    effect->aniDamage = ani;
    GameObject* label = GameObject::Create("Label", root.transform());
    effect->textMinusShadow = GameObject::Create("Shadow", label->transform())->AddComponent<TextMesh>();
    effect->textMinus = GameObject::Create("Text", label->transform())->AddComponent<TextMesh>();
  }

  static void BuildStop(engine::GameObject& root) {
    auto* effect = root.AddComponent<Vellmora::EffectSkillStop>();
    effect->textSeconds = engine::GameObject::Create("Seconds", root.transform())->AddComponent<engine::TextMesh>();
  }

  static void BuildFlyGoods(engine::GameObject& root) {
    using namespace engine;
    auto* effect = root.AddComponent<Vellmora::EffectFlyGoods>();
    effect->goCoin = GameObject::Create("Coin", root.transform());
    effect->goJewel = GameObject::Create("Jewel", root.transform());
    effect->goFlyEffect = GameObject::Create("Trail", root.transform());
    auto* burst = GameObject::Create("Burst", root.transform())->AddComponent<ParticleSystem>();
    ConfigureBurst(*burst, 0.2f);
    effect->psEffect = burst;
  }

  void BuildEffects() {
    using namespace Vellmora;
    engine::GameObject* go = engine::GameObject::Create("EffectManager");
    // The manager fills its pools from the templates when it wakes, so it stays inactive until
    // they are all set. A template set after that would miss the effects already made.
    go->SetActive(false);
    effects = go->AddComponent<EffectManager>();
    effects->templateMergeObject = [](engine::GameObject& root) { root.AddComponent<EffectMergeObject>(); };
    effects->templateBallHit = ParticleEffect<EffectBallHit>(0.2f);
    effects->templateExplodeBrick = ParticleEffect<EffectExplodeBrick>(0.4f);
    effects->templatePlayerDamage = ParticleEffect<EffectPlayerDamage>(0.4f);
    effects->templateBrickCrashWall = ParticleEffect<EffectBrickCrashWall>(0.4f);
    effects->templateBossDie = ParticleEffect<EffectBossDie>(0.6f);
    effects->templateMergeSuccess = ParticleEffect<EffectMergeSuccess>(0.3f);
    // These particles last two seconds, longer than the one second a strike is shown, so the tests
    // can tell that the strike does not wait for them.
    effects->templateSkillThunder = ParticleEffect<EffectSkillThunder>(2.0f);
    effects->templateBrickDamage = &BuildDamage;
    effects->templateSkillStop = &BuildStop;
    effects->templateFlyGoods = &BuildFlyGoods;
    go->SetActive(true);
  }

  void BuildStage() {
    using namespace Vellmora;
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game = root->AddComponent<Game>();
    engine::GameObject* field = engine::GameObject::Create("BrickController", root->transform());
    // Inactive until the brick template is set, for the same reason as the effect manager.
    field->SetActive(false);
    normal = field->AddComponent<BrickController>();
    normal->templateBrick = &BuildBrick;
    field->SetActive(true);
    engine::GameObject* hud = engine::GameObject::Create("HUD", root->transform());
    ui = hud->AddComponent<GameUI>();
    box = engine::GameObject::Create("TreasureBox", hud->transform())->AddComponent<InGameTreasureBox>();
    bar = engine::GameObject::Create("ProgressBar", hud->transform())->AddComponent<StageProgessBar>();
    ui->inGameTreasureBox = box;
    ui->stageProgessBar = bar;
    ui->transHP = engine::GameObject::Create("HPBar", hud->transform())->transform();
    // The game object was active from the start, so these links are made after its component was
    // added; they have to be in place before Ready is called.
    game->brickController = normal;
    game->gameUI = ui;
  }

  // --- driving a stage -------------------------------------------------------

  // Readies normal stage n the way the lobby does, and leaves it READY.
  void Ready(int stage) {
    // The stage number is set first, so that Show and ReadyGame already find it.
    Vellmora::UserInfoManager::Instance().set_playStage(stage);
    game->Show();
    game->ReadyGame(Vellmora::Game::E_GameMode::NORMAL);
  }
  // Ready, then play without the spawner's entry: no rows come until the field has moved.
  void PlayWithoutEntry(int stage) {
    Ready(stage);
    // Sets the state directly and leaves the ready popup alone, which is what keeps the spawner's
    // entry from running.
    game->set_eState(Vellmora::Game::E_State::PLAYING);
  }
  // Ready and start as the ready popup's closing does.
  void PlayFromStart(int stage) {
    Ready(stage);
    Vellmora::PopupManager::Instance()->Hide(Vellmora::E_Resource::PopupGameReady);
  }

  // One brick taken from the pool and spawned at a local place in the field.
  Vellmora::Brick* SpawnAt(engine::Vector3 local, float hp,
                           Vellmora::Brick::E_Type type = Vellmora::Brick::E_Type::NORMAL) {
    Vellmora::Brick* brick = normal->GetBrickFromPool();
    // A fatal assertion cannot be used in a function that returns a value, so an empty pool is
    // recorded as a failure and the caller gets null.
    EXPECT_NE(brick, nullptr);
    if (brick != nullptr) brick->Spawn(type, local, hp, 1);
    return brick;
  }
  // The local y inside the field at which a brick sits at world y.
  float LocalYForWorld(float worldY) const { return worldY - normal->transform()->position().y; }

  int ActiveBricks() const {
    int n = 0;
    for (const auto& b : normal->brickPool()) n += (b && b->IsShowInHierachy()) ? 1 : 0;
    return n;
  }

  // Just the latest sound is known, so ask right after the action under test.
  Vellmora::E_SFX LastSound() { return Vellmora::SoundManager::Instance()->sfx()->lastPlayed(); }

  // Members are destroyed in reverse order, so the data folder and the recorder outlive the host
  // declared after them.
  testsupport::TempDir dir_;
  RecordingAnalyticsKit analytics_;
  std::unique_ptr<engine::EngineHost> host;
  // Borrowed pointers to objects living in the host. They go stale when TearDown drops it.
  Vellmora::GameManager* gm = nullptr;
  Vellmora::CommonResource* common = nullptr;
  Vellmora::EffectManager* effects = nullptr;
  Vellmora::Game* game = nullptr;
  Vellmora::BrickController* normal = nullptr;
  Vellmora::GameUI* ui = nullptr;
  Vellmora::InGameTreasureBox* box = nullptr;
  Vellmora::StageProgessBar* bar = nullptr;
};

// Names parameterised cases after their row's name.
struct CaseName {
  // Works for any row type with a `name`. GoogleTest wants these names unique within a suite and
  // made of letters, digits and underscores.
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace gametest
