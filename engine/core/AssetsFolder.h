#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the read-only data folder is looked for when neither --assets nor
// FENNRICK_ASSETS_DIR names it. Relative to the executable, so the game and the
// tools start from any working folder:
//   <prefix>/bin/fennrick          -> <prefix>/share/fennrick/assets (installed)
//   <dir>/fennrick                 -> <dir>/assets                   (unpacked side by side)
//   build/<preset>/app/fennrick    -> the checkout's assets, up to three folders up
//   build/<preset>/tools/fennrick-*   (the build tree; tests and benchmarks alike)
// Pure: it reads the file system but keeps no state.
class AssetsFolder {
 public:
  // The folders tried for an executable in executableDir, in order.
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableDir);
  // The first candidate that is a folder. When none is (or executableDir is
  // empty, unknown), <workingDir>/assets, whether or not it exists.
  static std::string Find(const std::filesystem::path& executableDir,
                          const std::filesystem::path& workingDir);
};

}  // namespace engine
