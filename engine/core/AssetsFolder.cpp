#include "engine/core/AssetsFolder.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
// A build folder holds the executables one or two folders down (build/<preset>/app).
constexpr int kBuildTreeDepth = 3;
}  // namespace

std::vector<fs::path> AssetsFolder::Candidates(const fs::path& executableDir) {
  std::vector<fs::path> out;
  if (executableDir.empty()) return out;
  fs::path bin = executableDir.lexically_normal();
  if (!bin.has_filename()) bin = bin.parent_path();  // "bin/" names the same folder as "bin"
  out.push_back(bin.parent_path() / "share" / "fennrick" / "assets");
  fs::path dir = bin;
  for (int up = 0; up <= kBuildTreeDepth; ++up) {
    out.push_back(dir / "assets");
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return out;
}

std::string AssetsFolder::Find(const fs::path& executableDir, const fs::path& workingDir) {
  std::error_code ec;
  for (const fs::path& candidate : Candidates(executableDir)) {
    if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  return (workingDir / "assets").string();
}

}  // namespace engine
