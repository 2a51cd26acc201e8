#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fennrick {

// The game's command-line options. Parsing never exits the process itself:
// it reports what the caller should do.
struct CommandLine {
  bool headless = false;
  bool help = false;
  int frames = -1;  // -1: run until the window closes (headless: one frame)
  std::string dataDir;
  std::string assetsDir;
  std::string language;
  std::uint32_t seed = 0;
  bool seedGiven = false;
  std::string error;  // set when the arguments are not understood

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

}  // namespace fennrick
