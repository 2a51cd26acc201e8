#include "content/stage/StageSession.h"

#include <algorithm>

#include "content/art/ArtCache.h"
#include "content/art/ArtSet.h"
#include "content/art/CommonResourceBinder.h"
#include "content/audio/SoundManagerBinder.h"
#include "content/boot/ContainerScene.h"
#include "content/boot/GameBoot.h"
#include "content/stage/StageArt.h"
#include "content/stage/StageBot.h"
#include "content/stage/StageResultBanner.h"
#include "content/stage/StageSceneBuilder.h"
#include "content/ui/PopupTemplates.h"
#include "content/ui/UiCamera.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Container.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/PrefsNotice.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/BrickController.h"
#include "game/stage/Game.h"
#include "game/stage/GameBalance.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/Player.h"
#include "game/ui/PopupManager.h"

namespace Vellmora::content {

const ArtSet& StageSession::SharedArt() {
  static const ArtSet art = ArtCache::LoadOrBuild();
  return art;
}

// The episodes on offer are those with a floor set; keep only those whose
// stages the balancing has tables for, or the boot refuses the balancing.
void StageSession::FitEpisodeArtToBalance(const GameBalance& balance) {
  const std::size_t episodes = balance.stageGameInfo.arrStageBalancing.size() / GameConfig::EPISODE_PER_LEVEL;
  auto& sets = CommonResource::Instance()->arrEpisodeBackgroundSprite;
  if (episodes >= 1 && sets.size() > episodes) sets.resize(episodes);
}

void StageSession::BindSharedArt() {
  const ArtSet& art = SharedArt();
  CommonResourceBinder::Create(art);
  StageArt::UseArtSet(&art);
}

void StageSession::ResetProcessState() {
  JsonManager::Instance().NewInstance();
  LocalizationManager::Instance().NewInstance();
  UserInfoManager::Instance().NewInstance();
  SkillManager::Instance().NewInstance();
  AdvertManager::Instance().NewInstance();
  LocalDataManager::Instance().NewInstance();
  LocalPacketManager::Instance().NewInstance();
  PrefsManager::Reset();
  PrefsManager::SetUID("uid");
  TutorialManager::set_lessonsOn(true);
}

StageSession::StageSession(Options options) : options_(std::move(options)) {
  ResetProcessState();
  host_ = std::make_unique<engine::EngineHost>(options_.host);
  // The local stores write under the data folder, which the runtime has just settled.
  LocalDataManager::Instance().SetUID("uid");
  LocalPacketManager::Instance().SetUID("uid");
}

StageSession::~StageSession() {
  if (host_) host_->runtime().SendApplicationQuit();
  host_.reset();
  TutorialManager::set_lessonsOn(true);
}

bool StageSession::Boot(int maxFrames) {
  if (!host_->displayError().empty()) {
    error_ = host_->displayError();
    return false;
  }
  if (options_.popups) return BootGame(maxFrames);
  if (options_.sound) SoundManagerBinder::BuildInBackground();
  auto* boot = engine::GameObject::Create("Boot")->AddComponent<GameBoot>();
  boot->bindResources = options_.bindResources ? options_.bindResources : [] { BindSharedArt(); };
  if (!options_.bindResources) boot->fitToBalance = FitEpisodeArtToBalance;
  boot->Begin();
  for (int i = 0; i < maxFrames && !boot->ready() && !boot->failed(); ++i) host_->Step(1.0 / 60.0);
  if (!boot->ready()) {
    error_ = boot->failed() ? boot->failure() : "the game's data did not load in time";
    return false;
  }
  UserInfoManager::Instance().LoadLocalData();
  scene_ = StageSceneBuilder::Build(options_.effectTemplates);
  // No lessons on the bare stage: the bot and the tools play it as a player past them would.
  TutorialManager::set_lessonsOn(false);
  // What became of the stored settings is told once something can show it.
  PrefsNotice::Create();
  return true;
}

bool StageSession::BootGame(int maxFrames) {
  TutorialManager::set_lessonsOn(options_.lessons);
  ContainerScene::Options o;
  o.sound = options_.sound;
  o.effectTemplates = options_.effectTemplates;
  o.bindResources = options_.bindResources;
  ContainerScene::Register(o);
  engine::SceneManager::LoadScene(Container::SCENE_NAME);
  auto started = [] {
    const Container* c = Container::singletonInstance();
    return c != nullptr && (c->isStarted() || !c->failure().empty());
  };
  for (int i = 0; i < maxFrames && !started(); ++i) host_->Step(1.0 / 60.0);
  const Container* container = Container::singletonInstance();
  if (container == nullptr || !container->isStarted()) {
    error_ = container != nullptr && !container->failure().empty() ? container->failure()
                                                                   : "the game's data did not load in time";
    return false;
  }
  scene_ = ContainerScene::stage();
  // Ready for a finger once the start-up screen has gone, 0.2 s after the lobby shows.
  for (int i = 0; i < maxFrames && Container::singletonInstance()->goInitScreen; ++i) host_->Step(1.0 / 60.0);
  return true;
}

void StageSession::BuildPopupLayer() {
  PopupTemplates::Register(*ResourceManager::Instance());
  engine::GameObject* layer = engine::GameObject::Create("PopupCanvas");
  layer->set_layer(engine::LayerMask::NameToLayer("UI"));
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(POPUP_SORTING_ORDER);
  // Drawn by the UI camera, so a popup can show scene objects (the merge pieces) in its own order.
  UiCamera::Bind(*canvas);
  // Those objects only meet the pointer and the queries of their screen, never the stage's bodies.
  if (engine::PhysicsWorld::current() != nullptr) {
    for (const char* name : {"UI", "Highlight"}) {
      const int index = engine::LayerMask::NameToLayer(name);
      if (index >= 0) engine::Physics2D::SetLayerCollisionMask(index, 0);
    }
  }
  // The host goes under the last canvas on the UI layer: this one.
  engine::Transform* host = PopupManager::Instance()->transform();
  // Among the popups, so that the bar can be drawn just above the one it serves.
  engine::GameObject* bar = engine::Instantiate(PopupTemplates::BuildTopGoods, host, false);
  auto* goods = bar->GetComponent<TopGoodsUI>();
  // Flights above every popup, and unhurt when the bar hides.
  goods->transFlyRoot = UiKit::Fill("FlyGoods", *layer)->transform();
  bar->SetActive(true);  // wakes it, so it is the bar the popups find
  goods->Initialize();
  goods->Hide();
  if (const engine::Template* cover = ResourceManager::Instance()->Get(E_Resource::CanvasCoverManager)) {
    engine::GameObject* made = engine::Instantiate(*cover, layer->transform(), false);
    made->set_name(E_ResourceName(E_Resource::CanvasCoverManager));
    made->SetActive(true);  // hides itself as it wakes
  }
  canvas->UpdateLayout();
}

// A shortcut past the lobby leaves no lesson of the lobby (the first stage's,
// shown at start-up) over the stage it starts.
void StageSession::CancelLobbyLesson() {
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  if (tutorial != nullptr && TutorialManager::isPlaying()) tutorial->Cancel();
}

void StageSession::StartNormal(int32_t nStage_) {
  stage_ = nStage_;
  boss_ = 0;
  startTime_ = engine::Time::timeAsDouble();
  if (options_.popups) {
    CancelLobbyLesson();
    // As the stage list's button does.
    if (Lobby* lobby = Lobby::singletonInstance()) lobby->StartStageMode(nStage_);
    return;
  }
  UserInfoManager::Instance().set_playStage(nStage_);
  Game* game = scene_.game;
  game->Show();
  game->ReadyGame(Game::E_GameMode::NORMAL);
  // Closing the ready popup starts the stage.
  PopupManager::Instance()->Hide(E_Resource::PopupGameReady);
}

void StageSession::StartBoss(int32_t nDungeon_) {
  boss_ = nDungeon_;
  startTime_ = engine::Time::timeAsDouble();
  UserInfoManager::Instance().set_currentBossStage(nDungeon_);
  Game* game = scene_.game;
  // As the dungeon list's fight button does.
  if (options_.popups) {
    CancelLobbyLesson();
    PopupManager::Instance()->HideImmediately(E_Resource::PopupBossDungeon);
    if (Lobby* lobby = Lobby::singletonInstance()) lobby->Hide();
  }
  game->Show();
  game->ReadyGame(Game::E_GameMode::BOSS_DUNGEON);
  if (options_.popups) return;
  PopupManager::Instance()->Hide(E_Resource::PopupGameReady);
}

int32_t StageSession::bossDungeonCount() {
  GameManager* gm = GameManager::singletonInstance();
  return gm != nullptr ? static_cast<int32_t>(gm->bossDungeonList.size()) : 0;
}

void StageSession::Equip(const Levels& levels) {
  UserInfoManager& user = UserInfoManager::Instance();
  user.set_powerLevel(levels.power);
  user.set_speedLevel(levels.speed);
  user.set_rateOfFireLevel(levels.rateOfFire);
  user.set_hpLevel(levels.hp);
}

StageBot* StageSession::AttachBot() {
  auto* bot = engine::GameObject::Create("StageBot")->AddComponent<StageBot>();
  bot->input = &host_->simulatedInput();
  return bot;
}

void StageSession::AttachResultBanner() {
  StageResultBanner* banner = StageResultBanner::Build(nullptr);
  banner->onPlayAgain = [this] {
    if (boss_ > 0) {
      StartBoss(boss_);
    } else {
      StartNormal(stage_);
    }
  };
}

int32_t StageSession::stageCount() {
  GameManager* gm = GameManager::singletonInstance();
  return gm != nullptr ? static_cast<int32_t>(gm->stageGameInfo.arrStageBalancing.size()) : 0;
}

StageSession::Outcome StageSession::outcome() const {
  if (scene_.game == nullptr) return Outcome::Playing;
  switch (scene_.game->eState()) {
    case Game::E_State::CLEAR:
      return Outcome::Cleared;
    case Game::E_State::FAIL:
      return Outcome::Failed;
    default:
      return Outcome::Playing;
  }
}

const char* StageSession::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Cleared:
      return "cleared";
    case Outcome::Failed:
      return "failed";
    case Outcome::Playing:
      return "unfinished";
  }
  return "unfinished";
}

double StageSession::playSeconds() const { return engine::Time::timeAsDouble() - startTime_; }

int32_t StageSession::ballsThrown() const {
  return scene_.player != nullptr ? scene_.player->throwCount() : 0;
}

int32_t StageSession::skillsFired() const {
  if (scene_.gameUI == nullptr) return 0;
  int32_t fired = 0;
  for (const engine::Ref<InGameSkill>& skill : scene_.gameUI->arrInGameSkill) {
    if (skill) fired += skill->fireCount();
  }
  return fired;
}

float StageSession::hitPointsLeft() const { return scene_.gameUI != nullptr ? scene_.gameUI->hp() : 0.0f; }

// A dungeon's boss lives under its own controller, beside the field's bricks.
double StageSession::damageDealt() const {
  double damage = 0.0;
  std::vector<BrickBoss*> bricks;
  auto add = [&](const engine::Component* field) {
    if (field == nullptr) return;
    bricks.clear();
    field->gameObject()->GetComponentsInChildren(bricks, true);
    for (const BrickBoss* brick : bricks) damage += brick->originalHP() - brick->hp();
  };
  add(scene_.brickController);
  add(scene_.brickBossController);
  return damage;
}

StageSession::Outcome StageSession::PlayToEnd(double maxSeconds, double frameSeconds) {
  while (outcome() == Outcome::Playing && playSeconds() < maxSeconds) host_->Step(frameSeconds);
  return outcome();
}

}  // namespace Vellmora::content
