#pragma once

namespace engine::art {

// How a source pixel lands on the destination.
enum class BlendMode : int {
  Over,   // normal alpha compositing
  Add,    // adds light: glows, sparks
  Erase,  // removes destination alpha by source coverage: cut-outs
};

}  // namespace engine::art
