#pragma once
#include "engine/core/Behaviour.h"

namespace Vellmora {

// Caps the drawing resolution at 1024 pixels of height when it starts: big
// screens draw a smaller picture and show it scaled up.
class SetupResolution : public engine::Behaviour {
 public:
  static constexpr int MAX_HEIGHT = 1024;
  static constexpr int REFRESH_RATE = 15;

  struct Size {
    int width = 0;
    int height = 0;
  };
  // The screen's size scaled by min(1, 1024 / height), each side cut to an integer.
  static Size Resolution(int width, int height);

  void Start() override;
};

}  // namespace Vellmora
