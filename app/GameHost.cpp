#include "app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "content/art/ArtGallery.h"
#include "content/stage/StageSession.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertService.h"
#include "game/ui/DialogManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/WindowBackend.h"
#include "platform/DesktopAdvertService.h"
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
      return engine::OffscreenBackend::Create(engine::ScreenFit::kDesignWidth, engine::ScreenFit::kDesignHeight, &error);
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

// The desktop's stand-ins for the phone's adverts and alert dialogs, set for
// one run and taken back before they go away.
struct PlatformServices {
  PlatformServices(bool adverts, bool nativeDialog) {
    if (adverts) Vellmora::AdvertService::SetCurrent(&desktopAdverts);
    if (nativeDialog) Vellmora::DialogManager::SetNativeDialog(&sdlDialog);
  }
  ~PlatformServices() {
    Vellmora::DialogManager::SetNativeDialog(nullptr);
    Vellmora::AdvertService::SetCurrent(nullptr);
  }
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  Vellmora::DesktopAdvertService desktopAdverts;
  Vellmora::SdlNativeDialog sdlDialog;
};

}  // namespace

engine::RuntimeOptions GameHost::RuntimeOptionsFromCommandLine() const {
  engine::RuntimeOptions ro;
  ro.dataDir = options_.dataDir;
  ro.assetsDir = options_.assetsDir;
  ro.language = options_.language;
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
  using Vellmora::content::StageSession;
  StageSession::Options so;
  so.host.runtime = RuntimeOptionsFromCommandLine();
  const bool windowed = options_.backend == CommandLine::Backend::Window;
  switch (options_.backend) {
    case CommandLine::Backend::Window: so.host.display = engine::EngineHost::Display::Window; break;
    case CommandLine::Backend::Offscreen: so.host.display = engine::EngineHost::Display::Offscreen; break;
    case CommandLine::Backend::Null: so.host.display = engine::EngineHost::Display::Null; break;
  }
  so.host.audioDevice = windowed;
  so.sound = windowed;
  // A player meets the stage through its popups; the bot plays one stage bare.
  const bool popups = !options_.bot;
  so.popups = popups;
  // Made before the session and gone after it, so no advert outlives its service.
  PlatformServices platform(popups, windowed);
  StageSession session(std::move(so));
  if (!session.Boot()) {
    std::fprintf(stderr, "fennrick: %s\n", session.error().c_str());
    return 1;
  }
  // Without --stage: the stage the player has reached, within the stage tables.
  const int stage = options_.stage > 0
                        ? options_.stage
                        : std::clamp(static_cast<int>(Vellmora::UserInfoManager::Instance().currentStage()), 1,
                                     std::max(1, static_cast<int>(StageSession::stageCount())));
  if (stage > StageSession::stageCount()) {
    std::fprintf(stderr, "fennrick: --stage %d: the game has stages 1 to %d\n", stage, StageSession::stageCount());
    return 2;
  }
  session.StartNormal(stage);
  if (options_.bot) session.AttachBot();
  if (!popups && options_.backend != CommandLine::Backend::Null) session.AttachResultBanner();
  int status = 0;
  if (windowed) {
    status = RunWindow(session.host().runtime());
  } else if (options_.bot && options_.frames < 0) {
    session.PlayToEnd(kBotTimeLimit, kHeadlessStep);
    if (!options_.screenshot.empty()) {
      // The picture of the end: the last explosions and the result banner settled.
      session.host().StepFrames(kEndFrames, kHeadlessStep);
      status = RunHeadless(session.host().runtime());
    }
  } else {
    status = RunHeadless(session.host().runtime());
  }
  if (options_.bot) {
    std::printf("stage %d: %s after %.2f s of game time, %d balls thrown, %g hit points left\n", stage,
                StageSession::OutcomeName(session.outcome()), session.playSeconds(), session.ballsThrown(),
                static_cast<double>(session.hitPointsLeft()));
  }
  return status;
}

int GameHost::RunHeadless(engine::Runtime& runtime) {
  const int frames = options_.frames < 0 ? 1 : options_.frames;
  for (int i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.Step(kHeadlessStep);
  if (options_.screenshot.empty()) return 0;
  if (frames == 0) runtime.Step(kHeadlessStep);  // a screenshot needs one drawn frame
  std::string error;
  if (!engine::ScreenCapture::CaptureScreenshot(options_.screenshot, &error)) {
    std::fprintf(stderr, "fennrick: cannot write the screenshot '%s': %s\n", options_.screenshot.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

int GameHost::RunWindow(engine::Runtime& runtime) {
  auto* window = dynamic_cast<engine::WindowBackend*>(&engine::RenderSystem::Current()->backend());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window->window(), &ww, &wh);
  engine::SdlInput input(*engine::InputSystem::current(), ww, wh);
  input.SetMapper([](engine::Vector2 p) { return engine::ScreenFit::WindowToScreenPoint(p); });
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    if (!PumpEvents(runtime, input) || runtime.quitRequested()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    runtime.Step(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    // Vsync paces most displays; the cap holds the rest (and vsync-less drivers) to the target rate.
    const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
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

}  // namespace fennrick
