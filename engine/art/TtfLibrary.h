#pragma once
#include "engine/art/Status.h"

namespace engine::art {

// Counts this library's users of SDL2_ttf: the first Acquire initialises it, the
// last Release shuts it down. SDL2_ttf counts TTF_Init calls itself, so other
// parts of the engine calling TTF_Init/TTF_Quit directly nest with this.
class TtfLibrary {
 public:
  static Status Acquire();
  static void Release();
  static int users();
};

}  // namespace engine::art
