#pragma once
#include <cstdint>

namespace Vellmora {

// How a localised label picks its font.
enum class E_FontType : int32_t {
  LOCALIZATION = 0,  // the current localisation font; follows language changes
  STATIC = 1,        // the font given in the scene
  SYSTEM = 2,        // the device font
};

}  // namespace Vellmora
