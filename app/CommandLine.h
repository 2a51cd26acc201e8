#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fennrick {

// The game's command-line options. Parsing never exits the process itself:
// it reports what the caller should do.
struct CommandLine {
  enum class Backend { Window, Offscreen, Null };

  bool headless = false;
  // Window unless --headless (then null) or --screenshot (then offscreen).
  Backend backend = Backend::Window;
  bool backendGiven = false;
  std::string screenshot;  // PNG file for the last frame, drawn offscreen
  bool help = false;
  int frames = -1;  // -1: run until the window closes (headless: one frame)
  std::string dataDir;
  std::string assetsDir;
  std::string language;
  std::uint32_t seed = 0;
  bool seedGiven = false;
  int stage = 0;  // 0: the stage the player has reached; N: normal stage N
  int boss = 0;   // N: boss dungeon N
  bool bot = false;
  // --monkey N: N random taps, drags and back keys on the whole game, headless,
  // with the invariants checked (the same run as fennrick-bot --monkey).
  int monkey = 0;
  int screenWidth = 0;  // --screen WxH; 0: the design's 720 x 1280
  int screenHeight = 0;
  int windowWidth = 0;  // --window WxH; 0: the default window
  int windowHeight = 0;
  bool openLinks = false;  // links open the browser instead of only being logged
  std::string services;    // JSON file of desktop service modes (README "Services")
  // --content-server URL: the tables come from data bundles fetched from there
  // (README "Data bundles"); "" keeps the plain data files.
  std::string contentServer;
  std::string script;   // a session script to play against the game (see the README)
  std::string gallery;  // write a contact sheet of every generated picture, then quit
  bool demo = false;  // the renderer's demo scene instead of the game  // the bot plays the stage (headless:
                      // to its end, then prints the outcome)
  std::string error;  // set when the arguments are not understood

  // Looks at the file system but changes nothing: an option given as a value, a file in a
  // missing folder, a file where the data folder should be or missing assets set error.
  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* BackendName(Backend backend);
  static std::string Usage();

 private:
  static void Settle(CommandLine& cl);
};

}  // namespace fennrick
