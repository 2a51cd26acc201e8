#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/script/ScriptCommand.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class SimulatedInput;
}  // namespace engine

namespace Vellmora {
class MergeInventory;
}  // namespace Vellmora

namespace Vellmora::content {

// Plays a session script against the running game, one frame at a time: the
// host calls Tick() before it steps each frame, and the runner carries out
// commands until one has to let frames pass (a wait, a tap being pressed and
// released, a drag in progress). Taps, drags and keys go through the simulated
// input, so they meet the input cover, popups and locks exactly as a finger
// does. The first command that cannot be carried out ends the run with one
// line: where in the script, the command, and what was found instead.
class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  struct Hooks {
    engine::SimulatedInput* input = nullptr;
    // Turns the bot's finger on the board on or off.
    std::function<void(bool on)> bot;
    // The script's name in messages.
    std::string scriptName = "script";
    // Where print writes.
    std::FILE* out = stdout;
  };

  ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks);

  // Carries the script on; call once before each frame is stepped.
  Status Tick();
  // A relaunch the script asks for, once: the seconds the game stays closed.
  // The host shuts the game down, lets them pass on the wall clock, starts it
  // again (pointing SetInput at the new input), then calls Tick as before.
  std::optional<double> TakeRelaunch();
  void SetInput(engine::SimulatedInput* input) { hooks_.input = input; }
  Status status() const { return status_; }
  // "NAME:LINE: COMMAND: what was found", once the run has failed.
  const std::string& failure() const { return failure_; }

  // The design point (720 x 1280 units, origin at the centre, y up) in screen pixels.
  static engine::Vector2 DesignToScreen(engine::Vector2 design);

 private:
  enum class Wait { None, Frames, GameTime, Until, Drag, Relaunch };

  // Starts a command; false when it failed.
  bool Begin(const ScriptCommand& c);
  // True once the current wait is over; false while it goes on or when it failed.
  bool Continue();
  bool Fail(const std::string& what);

  bool Tap(const ScriptCommand& c);
  bool Drag(const ScriptCommand& c);
  bool Expect(const ScriptCommand& c);
  bool ExpectText(const ScriptCommand& c);
  bool ExpectPref(const ScriptCommand& c);
  bool ExpectFile(const ScriptCommand& c);
  bool Screenshot(const ScriptCommand& c);
  bool Bot(const ScriptCommand& c);
  bool Service(const ScriptCommand& c);
  bool PrintBoard(const ScriptCommand& c);

  // The board of the kind on the open merge screen, its tiles built; a failure otherwise.
  MergeInventory* OpenBoard(int kind);
  // The tile or slot a board point names, on the board shown now; a failure otherwise.
  engine::GameObject* ResolveBoardPoint(const ScriptPoint& point, MergeInventory*& board);
  // Where a finger touches the object on screen; false (failed) when it is neither UI nor collider.
  bool ScreenOf(engine::GameObject& target, engine::Vector2& screen);

  // The active object at the path, or a failure naming what is there instead.
  engine::GameObject* Resolve(const ObjectPath& path);
  // Where a finger would touch the object or point, checked to be on screen
  // and not under another element; false (failed) otherwise.
  bool Aim(const ScriptPoint& point, engine::Vector2& screen);
  void WaitFrames(int frames);

  std::vector<ScriptCommand> commands_;
  Hooks hooks_;
  std::size_t next_ = 0;
  const ScriptCommand* current_ = nullptr;
  Status status_ = Status::Running;
  std::string failure_;

  Wait wait_ = Wait::None;
  int framesLeft_ = 0;
  double until_ = 0.0;  // game time a wait ends, or the time limit of an until
  int dragFrame_ = 0;   // -1 while the press has its frame to itself
  int dragFrames_ = 0;
  engine::Vector2 dragFrom_{};
  engine::Vector2 dragTo_{};
};

}  // namespace Vellmora::content
