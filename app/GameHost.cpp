#include "app/GameHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "app/DemoScene.h"
#include "content/art/ArtGallery.h"
#include "content/boot/StartupErrorScreen.h"
#include "content/script/ScriptParser.h"
#include "content/script/ScriptRunner.h"
#include "content/stage/StageBot.h"
#include "content/stage/StageSession.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SystemClock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/WindowBackend.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"
#include "game/services/AdvertService.h"
#include "game/services/AnalyticsKit.h"
#include "game/services/NativeDialog.h"
#include "game/services/ServiceModes.h"
#include "content/campaign/CampaignMonkey.h"
#include "platform/DesktopAdvertService.h"
#include "platform/DesktopAnalyticsKit.h"
#include "platform/DesktopContentDownloadService.h"
#include "platform/DesktopLinkService.h"
#include "platform/DesktopStoreService.h"
#include "platform/DesktopShareService.h"
#include "platform/SdlNativeDialog.h"

namespace fennrick {

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
// Game seconds after which a bot run that has not ended is given up.
constexpr double kBotTimeLimit = 1800.0;
constexpr int kEndFrames = 60;

std::unique_ptr<engine::RenderBackend> MakeBackend(CommandLine::Backend kind, std::string& error) {
  switch (kind) {
    case CommandLine::Backend::Window: {
      engine::WindowOptions w;
      return engine::WindowBackend::Create(w, &error);
    }
    case CommandLine::Backend::Offscreen:
      return engine::OffscreenBackend::Create(engine::ScreenFit::kDesignWidth,
                                              engine::ScreenFit::kDesignHeight, &error);
    case CommandLine::Backend::Null:
      return std::make_unique<engine::NullBackend>();
  }
  return nullptr;
}

// Everything that lives beside the runtime for one run, registered on creation
// and unregistered (in reverse) before it goes away. (Canvases install the UI
// raycaster with the event system themselves.)
struct Services {
  Services(engine::Runtime& rt, std::unique_ptr<engine::RenderBackend> backend)
      : runtime(rt), render(std::move(backend)) {
    runtime.AddSystem(&input, engine::InputSystem::kDefaultOrder);
    runtime.AddSystem(&render, engine::RenderSystem::kOrder);
  }
  ~Services() {
    runtime.RemoveSystem(&render);
    runtime.RemoveSystem(&input);
  }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  engine::Runtime& runtime;
  engine::InputSystem input;
  engine::RenderSystem render;
};

// The desktop's stand-ins for the phone's adverts, analytics and alert dialogs,
// set for one run and taken back before they go away.
struct PlatformServices {
  PlatformServices(bool adverts, bool nativeDialog, bool openLinks) {
    if (adverts) {
      Vellmora::AdvertService::Set(&desktopAdverts);
      Vellmora::AnalyticsKit::Set(&analytics);
      Vellmora::StoreService::Set(&store);
    }
    if (nativeDialog) Vellmora::NativeDialog::Set(&sdlDialog);
    links.openLinks = openLinks;
    Vellmora::LinkService::Set(&links);
    Vellmora::ShareService::Set(&share);
  }
  ~PlatformServices() {
    Vellmora::StoreService::Reset();
    Vellmora::ShareService::Reset();
    Vellmora::LinkService::Reset();
    Vellmora::NativeDialog::Reset();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::AdvertService::Reset();
  }
  // The modes of --services; false (and why) for a bad file, which changes nothing.
  bool LoadModes(const std::string& path, std::string& error) {
    return path.empty() || Vellmora::ServiceModes::LoadFile(path, &error);
  }
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  Vellmora::DesktopAdvertService desktopAdverts;
  Vellmora::DesktopAnalyticsKit analytics;
  Vellmora::SdlNativeDialog sdlDialog;
  Vellmora::DesktopLinkService links;
  Vellmora::DesktopStoreService store;
  Vellmora::DesktopShareService share;
};

// --content-server: the store switched on at start-up with the desktop's
// HTTP(S) client; without the option the store stays off, as it always was.
struct ContentServer {
  explicit ContentServer(const std::string& url) {
    if (url.empty()) return;
    Vellmora::AssetBundleLoaderJsonData::contentServerBase() = url;
    Vellmora::ContentDownloadService::Set(&download);
    Vellmora::AssetBundleManager::switchedOnAtStartUp() = true;
    on = true;
  }
  ~ContentServer() {
    if (!on) return;
    Vellmora::AssetBundleManager::switchedOnAtStartUp() = false;
    Vellmora::ContentDownloadService::Reset();
    Vellmora::AssetBundleLoaderJsonData::contentServerBase() = Vellmora::GameConfig::CDN_SERVER_URL;
  }
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  Vellmora::DesktopContentDownloadService download;
  bool on = false;
};

}  // namespace

engine::RuntimeOptions GameHost::RuntimeOptionsFromCommandLine() const {
  engine::RuntimeOptions ro;
  ro.dataDir = options_.dataDir;
  ro.assetsDir = options_.assetsDir;
  ro.language = options_.language;
  if (options_.screenWidth > 0) {
    ro.screenWidth = options_.screenWidth;
    ro.screenHeight = options_.screenHeight;
  }
  if (options_.seedGiven) {
    ro.seed = options_.seed;
  } else {
    // Each launch plays its own sequence; --seed replays one.
    auto seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      seed ^= std::random_device{}();
    } catch (const std::exception&) {
      // No entropy source: the clock alone still differs between launches.
    }
    ro.seed = seed;
  }
  return ro;
}

int GameHost::Run() {
  if (!options_.gallery.empty()) return RunGallery();
  if (options_.monkey > 0) return RunMonkey();
  // Until the lobby exists, the game opens on the player's stage.
  if (!options_.demo) return RunStage();
  engine::Runtime runtime(RuntimeOptionsFromCommandLine());
  std::string error;
  std::unique_ptr<engine::RenderBackend> backend = MakeBackend(options_.backend, error);
  if (backend == nullptr) {
    std::fprintf(stderr, "fennrick: %s\n", error.c_str());
    return 1;
  }
  const bool windowed = options_.backend == CommandLine::Backend::Window;
  Services services(runtime, std::move(backend));
  DemoScene::Create();
  const int status = windowed ? RunWindow(runtime) : RunHeadless(runtime);
  runtime.SendApplicationQuit();
  return status;
}

int GameHost::RunStage() {
  using Vellmora::content::ScriptParser;
  using Vellmora::content::StageSession;
  // A script is read and checked whole before the game starts.
  ScriptParser::Result script;
  const bool scripted = !options_.script.empty();
  if (scripted) {
    script = ScriptParser::ParseFile(options_.script);
    if (!script.ok()) {
      const bool atLine = !script.error.empty() && std::isdigit(static_cast<unsigned char>(script.error[0]));
      std::fprintf(stderr, "fennrick: %s%s\n", atLine ? (options_.script + ":").c_str() : "",
                   script.error.c_str());
      return 1;
    }
  }
  StageSession::Options so;
  so.host.runtime = RuntimeOptionsFromCommandLine();
  const bool windowed = options_.backend == CommandLine::Backend::Window;
  switch (options_.backend) {
    case CommandLine::Backend::Window:
      so.host.display = engine::EngineHost::Display::Window;
      break;
    case CommandLine::Backend::Offscreen:
      so.host.display = engine::EngineHost::Display::Offscreen;
      break;
    case CommandLine::Backend::Null:
      so.host.display = engine::EngineHost::Display::Null;
      break;
  }
  so.host.audioDevice = windowed;
  if (options_.windowWidth > 0) {
    so.host.windowWidth = options_.windowWidth;
    so.host.windowHeight = options_.windowHeight;
  }
  so.sound = windowed;
  // A player meets the stage through its popups; the bot plays one stage bare.
  const bool popups = !options_.bot || scripted;
  so.popups = popups;
  // Made before the session and gone after it, so no advert outlives its service.
  PlatformServices platform(popups, windowed, options_.openLinks);
  if (std::string why; !platform.LoadModes(options_.services, why)) {
    std::fprintf(stderr, "fennrick: --services: %s\n", why.c_str());
    return 2;
  }
  ContentServer contentServer(options_.contentServer);
  auto session = std::make_unique<StageSession>(so);
  if (!session->Boot()) return RunStartupError(*session);
  // The game opens on the lobby; --stage N (and the bare bot's stage) starts a stage at once.
  const int stage = options_.stage;
  if (stage > StageSession::stageCount()) {
    std::fprintf(stderr, "fennrick: --stage %d: the game has stages 1 to %d\n", stage,
                 StageSession::stageCount());
    return 2;
  }
  const int boss = options_.boss;
  if (boss > StageSession::bossDungeonCount()) {
    std::fprintf(stderr, "fennrick: --boss %d: the game has boss dungeons 1 to %d\n", boss,
                 StageSession::bossDungeonCount());
    return 2;
  }
  if (stage > 0) session->StartNormal(stage);
  if (boss > 0) session->StartBoss(boss);
  if (scripted) {
    // A relaunch starts the game again on the same options and data folder.
    auto launch = [so] { return std::make_unique<StageSession>(so); };
    return RunScript(session, launch, std::move(script.commands));
  }
  if (options_.bot) session->AttachBot();
  if (!popups && options_.backend != CommandLine::Backend::Null) session->AttachResultBanner();
  int status = 0;
  if (windowed) {
    status = RunWindow(session->host().runtime());
  } else if (options_.bot && options_.frames < 0) {
    session->PlayToEnd(kBotTimeLimit, kHeadlessStep);
    if (!options_.screenshot.empty()) {
      // The picture of the end: the last explosions and the result banner settled.
      session->host().StepFrames(kEndFrames, kHeadlessStep);
      status = RunHeadless(session->host().runtime());
    }
  } else {
    status = RunHeadless(session->host().runtime());
  }
  if (options_.bot) {
    const std::string what =
        boss > 0 ? "boss dungeon " + std::to_string(boss) : "stage " + std::to_string(stage);
    std::printf("%s: %s after %.2f s of game time, %d balls thrown, %d skills fired, %g hit points left\n",
                what.c_str(), StageSession::OutcomeName(session->outcome()), session->playSeconds(),
                session->ballsThrown(), session->skillsFired(), static_cast<double>(session->hitPointsLeft()));
  }
  return status;
}

int GameHost::RunScript(std::unique_ptr<Vellmora::content::StageSession>& session,
                        const std::function<std::unique_ptr<Vellmora::content::StageSession>()>& launch,
                        std::vector<Vellmora::content::ScriptCommand> commands) {
  using Vellmora::content::ScriptRunner;
  Vellmora::content::StageBot* bot = nullptr;
  bool botOn = false;
  ScriptRunner::Hooks hooks;
  hooks.input = &session->host().simulatedInput();
  hooks.scriptName = options_.script;
  hooks.bot = [&](bool on) {
    botOn = on;
    if (bot == nullptr) bot = session->AttachBot();
    bot->set_enabled(on);
  };
  auto setBot = hooks.bot;
  if (options_.bot) setBot(true);
  ScriptRunner runner(std::move(commands), std::move(hooks));
  std::optional<double> relaunch;
  auto more = [&] {
    if (runner.Tick() != ScriptRunner::Status::Running) return false;
    relaunch = runner.TakeRelaunch();
    return !relaunch && !session->host().runtime().quitRequested();
  };
  // Headless, the wall clock moves with the frames stepped (and the script's
  // jumps), not with how fast this machine runs them, so runs repeat exactly.
  const bool headless = options_.backend != CommandLine::Backend::Window;
  const double clockStart = engine::SystemClock::UtcNowSeconds();
  double stepped = 0.0;
  if (headless) engine::SystemClock::SetSource([clockStart, &stepped] { return clockStart + stepped; });
  struct ClockBack {
    bool armed;
    ~ClockBack() {
      if (armed) engine::SystemClock::SetSource(nullptr);
    }
  } clockBack{headless};
  for (;;) {
    if (!headless) {
      RunWindow(session->host().runtime(), more);
    } else {
      while (more()) {
        session->host().Step(kHeadlessStep);
        stepped += kHeadlessStep;
      }
    }
    if (!relaunch) break;
    // Shut down as on quit (the session's end sends it), the time passes while
    // closed, and the game starts again in this process on the same data.
    bot = nullptr;
    session.reset();
    engine::SystemClock::Advance(*std::exchange(relaunch, std::nullopt));
    session = launch();
    if (!session->Boot()) {
      std::fprintf(stderr, "fennrick: the relaunched game did not start: %s\n", session->error().c_str());
      return 1;
    }
    runner.SetInput(&session->host().simulatedInput());
    if (botOn) setBot(true);
  }
  if (runner.status() == ScriptRunner::Status::Failed) {
    std::fprintf(stderr, "%s\n", runner.failure().c_str());
    return 1;
  }
  if (runner.status() == ScriptRunner::Status::Running && !session->host().runtime().quitRequested()) {
    std::fprintf(stderr, "%s: the window was closed before the script ended\n", options_.script.c_str());
    return 1;
  }
  return 0;
}

int GameHost::RunStartupError(Vellmora::content::StageSession& session) {
  using Vellmora::content::StartupErrorScreen;
  std::fprintf(stderr, "fennrick: %s\n", session.error().c_str());
  // Nothing to draw on when the display itself is what failed.
  if (session.host().render() == nullptr) return 1;
  // A boot that ran out of time has put no screen up.
  if (StartupErrorScreen::Current() == nullptr) StartupErrorScreen::Show(session.error());
  if (options_.backend == CommandLine::Backend::Window) {
    RunWindow(session.host().runtime());
  } else if (!options_.screenshot.empty()) {
    RunHeadless(session.host().runtime());
  }
  return 1;
}

int GameHost::RunHeadless(engine::Runtime& runtime) {
  const int frames = options_.frames < 0 ? 1 : options_.frames;
  for (int i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.Step(kHeadlessStep);
  if (options_.screenshot.empty()) return 0;
  if (frames == 0) runtime.Step(kHeadlessStep);  // a screenshot needs one drawn frame
  std::string error;
  if (!engine::ScreenCapture::CaptureScreenshot(options_.screenshot, &error)) {
    std::fprintf(stderr, "fennrick: cannot write the screenshot '%s': %s\n", options_.screenshot.c_str(),
                 error.c_str());
    return 1;
  }
  return 0;
}

int GameHost::RunWindow(engine::Runtime& runtime, const std::function<bool()>& beforeFrame) {
  auto* window = dynamic_cast<engine::WindowBackend*>(&engine::RenderSystem::Current()->backend());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window->window(), &ww, &wh);
  engine::SdlInput input(*engine::InputSystem::current(), ww, wh);
  input.SetMapper([](engine::Vector2 p) { return engine::ScreenFit::WindowToScreenPoint(p); });
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    if (!PumpEvents(runtime, input) || runtime.quitRequested()) break;
    if (beforeFrame && !beforeFrame()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    runtime.Step(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    // Vsync paces most displays; the cap holds the rest (and vsync-less drivers) to the target rate.
    const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    const double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  return 0;
}

bool GameHost::PumpEvents(engine::Runtime& runtime, engine::SdlInput& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          input.SetWindowSize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          runtime.SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          runtime.SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          runtime.SendApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          runtime.SendApplicationPause(false);
          break;
        default:
          break;
      }
    }
    input.Handle(e);
  }
  return true;
}

}  // namespace fennrick

namespace fennrick {

int GameHost::RunGallery() {
  engine::art::Status status = Vellmora::content::ArtGallery::WriteGallery(options_.gallery);
  if (!status.ok()) {
    std::fprintf(stderr, "fennrick: cannot write the gallery '%s': %s\n", options_.gallery.c_str(),
                 status.error().c_str());
    return 1;
  }
  std::printf("gallery written to %s\n", options_.gallery.c_str());
  return 0;
}

// Random input on the whole game, as fennrick-bot --monkey runs it: the advert
// service switches among its modes; a broken invariant is a fault and exit 1.
int GameHost::RunMonkey() {
  using Vellmora::content::CampaignMonkey;
  PlatformServices platform(true, false, false);
  if (std::string why; !platform.LoadModes(options_.services, why)) {
    std::fprintf(stderr, "fennrick: --services: %s\n", why.c_str());
    return 2;
  }
  CampaignMonkey::Options mo;
  mo.dataDir = options_.dataDir;
  mo.assetsDir = options_.assetsDir;
  mo.seed = options_.seedGiven ? options_.seed : 1u;
  mo.inputs = options_.monkey;
  for (const std::string& mode : Vellmora::DesktopAdvertService::Modes()) {
    mo.serviceModes.push_back(std::string(Vellmora::DesktopAdvertService::SERVICE) + ":" + mode);
  }
  CampaignMonkey monkey(mo);
  const int status = monkey.Run();
  std::fputs(monkey.Summary().c_str(), stdout);
  return status;
}

}  // namespace fennrick
