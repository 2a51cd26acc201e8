#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene. Its pause and volume are global and act on the
// running AudioSystem (nothing happens without one).
class AudioListener : public Behaviour {
 public:
  static bool pause();
  // Pausing freezes every source's sound and clock.
  static void set_pause(bool paused);
  static float volume();
  static void set_volume(float volume);  // 0..1 over everything
};

}  // namespace engine
