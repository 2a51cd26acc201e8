#include "app/GameHost.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace fennrick {

int GameHost::Run() {
  engine::RuntimeOptions ro;
  ro.dataDir = options_.dataDir;
  ro.assetsDir = options_.assetsDir;
  ro.language = options_.language;
  ro.seed = options_.seedGiven ? options_.seed : 0;
  engine::Runtime runtime(ro);
  const double dt = 1.0 / 60.0;
  int frames = options_.frames < 0 ? 1 : options_.frames;
  if (!options_.headless) {
    std::fputs("fennrick: the window is not available in this build yet; running headless\n", stderr);
  }
  runtime.StepFrames(frames, dt);
  return 0;
}

}  // namespace fennrick
