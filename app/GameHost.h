#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace engine {
class SdlInput;
}  // namespace engine

namespace Vellmora::content {
class StageSession;
struct ScriptCommand;
}  // namespace Vellmora::content

namespace fennrick {

// Boots the runtime from the command line and drives frames until the game
// quits: in a window (events, input, vsync and a frame-rate cap), or headless
// with a fixed step, drawing offscreen or not at all.
class GameHost {
 public:
  explicit GameHost(CommandLine options) : options_(std::move(options)) {}
  int Run();
  int RunGallery();
  int RunMonkey();

 private:
  // Polls the window's events; false once the window asks to close.
  bool PumpEvents(engine::Runtime& runtime, engine::SdlInput& input);
  // beforeFrame runs before each frame is stepped; false ends the run.
  int RunWindow(engine::Runtime& runtime, const std::function<bool()>& beforeFrame = {});
  int RunHeadless(engine::Runtime& runtime);
  // --stage: the stage screen on the whole engine, played by hand or by the bot.
  int RunStage();
  // --script: the session script fed to the game frame by frame; 1 when a command fails.
  // A relaunch of the script ends the session and boots the one launch makes.
  int RunScript(std::unique_ptr<Vellmora::content::StageSession>& session,
                const std::function<std::unique_ptr<Vellmora::content::StageSession>()>& launch,
                std::vector<Vellmora::content::ScriptCommand> commands);
  // The game's data did not load: says why, then shows the start-up error
  // screen until the player closes the window (headless: only for --screenshot).
  int RunStartupError(Vellmora::content::StageSession& session);
  engine::RuntimeOptions RuntimeOptionsFromCommandLine() const;

  CommandLine options_;
};

}  // namespace fennrick
