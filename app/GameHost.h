#pragma once
#include "app/CommandLine.h"

#include "engine/core/Runtime.h"

namespace engine {
class SdlInput;
}  // namespace engine

namespace Vellmora::content {
class StageSession;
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

 private:
  // Polls the window's events; false once the window asks to close.
  bool PumpEvents(engine::Runtime& runtime, engine::SdlInput& input);
  int RunWindow(engine::Runtime& runtime);
  int RunHeadless(engine::Runtime& runtime);
  // --stage: the stage screen on the whole engine, played by hand or by the bot.
  int RunStage();
  // The game's data did not load: says why, then shows the start-up error
  // screen until the player closes the window (headless: only for --screenshot).
  int RunStartupError(Vellmora::content::StageSession& session);
  engine::RuntimeOptions RuntimeOptionsFromCommandLine() const;

  CommandLine options_;
};

}  // namespace fennrick
