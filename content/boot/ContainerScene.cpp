#include "content/boot/ContainerScene.h"

#include "content/audio/SoundManagerBinder.h"
#include "content/boot/GameBoot.h"
#include "content/boot/StartupErrorScreen.h"
#include "content/lobby/LobbyTemplate.h"
#include "content/stage/StageSceneBuilder.h"
#include "content/stage/StageSession.h"
#include "content/ui/UiCamera.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Container.h"
#include "game/framework/DynamicScreen.h"
#include "game/framework/EngineThread.h"
#include "game/framework/Reconnect.h"
#include "game/framework/SetupResolution.h"
#include "game/framework/TimerManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupEpisodeGift.h"
#include "game/save/PrefsNotice.h"
#include "game/ui/HighlightManager.h"

namespace Vellmora::content {

namespace {

constexpr engine::Color kNight{0.07f, 0.06f, 0.14f, 1.0f};
constexpr engine::Color kBar{0.0f, 0.0f, 0.0f, 1.0f};

StageScene g_stage;

engine::GameObject* UiCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->set_layer(engine::LayerMask::NameToLayer("UI"));
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(sortingOrder);
  UiCamera::Bind(*canvas);
  return go;
}

// What covers the game until the start-up is through: drawn with flat
// colours and the default font, since neither pictures nor tables are in yet.
engine::GameObject* BuildInitScreen() {
  engine::GameObject* canvas = UiCanvas("InitScreen", ContainerScene::INIT_SCREEN_SORTING_ORDER);
  engine::GameObject* root = UiKit::Fill("Screen", *canvas);
  auto* back = root->AddComponent<engine::Image>();
  back->set_color(kNight);
  UiKit::Label("Title", *root, {0.0f, 80.0f}, {640.0f, 140.0f}, "Fennrick", 96)->set_color(UiKit::kGold);
  UiKit::Label("Loading", *root, {0.0f, -60.0f}, {640.0f, 60.0f}, "...", 40);
  canvas->GetComponent<engine::Canvas>()->UpdateLayout();
  return canvas;
}

// Bars over the room a tall screen has above and below the design's 1280 units.
engine::GameObject* BuildLetterBox() {
  engine::GameObject* canvas = UiCanvas("LetterBox", ContainerScene::LETTERBOX_SORTING_ORDER);
  auto* layout = canvas->GetComponent<engine::Canvas>();
  layout->UpdateLayout();
  const float height = layout->rectTransform()->size().y;
  const float band = std::max(0.0f, (height - 1280.0f) * 0.5f);
  for (const float sign : {1.0f, -1.0f}) {
    engine::Image* bar = UiKit::Panel(sign > 0.0f ? "Top" : "Bottom", *canvas,
                                      {0.0f, sign * (640.0f + band * 0.5f)}, {4000.0f, band}, kBar);
    bar->set_raycastTarget(false);
  }
  return canvas;
}

// Lifted objects over the lessons' cover, above the popups: UI objects under
// "Canvas" (the lessons' overlay too), scene objects under "World", drawn after.
void BuildHighlight() {
  engine::GameObject* canvas = UiCanvas("HighlightCanvas", ContainerScene::HIGHLIGHT_SORTING_ORDER);
  engine::GameObject* ui = UiKit::Fill("Canvas", *canvas);
  engine::GameObject* world = engine::GameObject::Create("World", canvas->transform());
  world->set_layer(canvas->layer());
  auto* highlight = canvas->AddComponent<HighlightManager>();
  highlight->transCanvas = ui->transform();
  highlight->transWorld = world->transform();
}

}  // namespace

const StageScene& ContainerScene::stage() { return g_stage; }

void ContainerScene::Register(const Options& options) {
  engine::SceneManager::RegisterScene(Container::SCENE_NAME,
                                      [options](engine::Scene& scene) { Build(scene, options); });
  engine::SceneManager::RegisterScene(Container::RECONNECT_SCENE_NAME,
                                      [](engine::Scene& scene) { BuildReconnect(scene); });
}

void ContainerScene::BuildReconnect(engine::Scene& /*scene*/) {
  engine::GameObject::Create(Reconnect::SCENE_NAME)->AddComponent<Reconnect>();
}

void ContainerScene::Build(engine::Scene& /*scene*/, const Options& options) {
  g_stage = StageScene{};
  GameBoot::BindDefaultFont();
  // The main-thread queue that outside services report through.
  EngineThread::Instance();
  // Sound is made or loaded on a worker while the start-up goes on.
  if (options.sound) SoundManagerBinder::BuildInBackground();
  engine::GameObject* root = engine::GameObject::Create(Container::SCENE_NAME);
  // Its fields are set before it wakes: waking starts the start-up.
  root->SetActive(false);
  auto* container = root->AddComponent<Container>();
  root->AddComponent<SetupResolution>();
  container->goInitScreen = BuildInitScreen();
  container->goLetterBox = BuildLetterBox();
  container->uiCamera = UiCamera::Get();
  BuildHighlight();
  container->onTablesLoaded = [options] { return OnTablesLoaded(options); };
  container->onStartupFailed = [](const std::string& reason) { StartupErrorScreen::Show(reason); };
  root->SetActive(true);
}

namespace {

// An episode gift earned but not paid when the game closed is shown again
// once the lobby is up.
engine::Routine ShowDueGiftRoutine() {
  for (;;) {
    const Container* container = Container::singletonInstance();
    if (container == nullptr || !container->failure().empty()) co_return;
    if (container->isStarted()) break;
    co_await engine::NextFrame{};
  }
  PopupEpisodeGift::ShowDue();
}

}  // namespace

std::string ContainerScene::OnTablesLoaded(const Options& options) {
  std::function<void(const GameBalance&)> fit;
  if (!options.bindResources) fit = StageSession::FitEpisodeArtToBalance;
  auto bind = options.bindResources ? options.bindResources : [] { StageSession::BindSharedArt(); };
  if (std::string why = GameBoot::LoadBalancing(bind, fit); !why.empty()) {
    return why;
  }
  g_stage = StageSceneBuilder::Build(options.effectTemplates);
  Container* container = Container::singletonInstance();
  if (g_stage.camera != nullptr) {
    g_stage.camera->gameObject()->AddComponent<DynamicScreen>();
    if (container != nullptr) container->mainCamera = g_stage.camera;
    // Drawn with the world's camera, under the stage HUD that is anchored to the screen's edges.
    if (container != nullptr && container->goLetterBox) {
      if (auto* bars = container->goLetterBox->GetComponent<engine::Canvas>()) {
        bars->set_renderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        bars->set_worldCamera(g_stage.camera);
      }
    }
  }
  // Below the popups: the popup host settles under the last UI canvas made.
  engine::GameObject* lobbyCanvas = UiCanvas("LobbyCanvas", LOBBY_SORTING_ORDER);
  if (Lobby* lobby = LobbyTemplate::Build(*lobbyCanvas->transform())) {
    // The chest's cool-down is the timer service's, read while the lobby is shown.
    lobby->treasureTimer.isUse = [](int32_t nID_) {
      TimerManager* timers = TimerManager::singletonInstance();
      return timers != nullptr && timers->IsUse(nID_);
    };
    lobby->treasureTimer.remainSeconds = [](int32_t nID_) {
      TimerManager* timers = TimerManager::singletonInstance();
      return timers != nullptr ? timers->GetRemainSeconds(nID_) : 0.0f;
    };
    lobby->treasureTimer.unregist = [](int32_t nID_) {
      if (TimerManager* timers = TimerManager::singletonInstance()) timers->Unregist(nID_);
    };
  }
  lobbyCanvas->GetComponent<engine::Canvas>()->UpdateLayout();
  StageSession::BuildPopupLayer();
  if (container != nullptr) container->StartRoutine(ShowDueGiftRoutine());
  // After the popups, so that what became of the stored settings can be told in one.
  PrefsNotice::Create();
  return "";
}

}  // namespace Vellmora::content
