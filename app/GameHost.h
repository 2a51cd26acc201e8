#pragma once
#include "app/CommandLine.h"

namespace fennrick {

// Boots the runtime from the command line and drives frames until the game quits.
class GameHost {
 public:
  explicit GameHost(CommandLine options) : options_(std::move(options)) {}
  int Run();

 private:
  CommandLine options_;
};

}  // namespace fennrick
