/*
 * Gives a benchmark run one temporary folder, held by a function-local static whose destructor
 * deletes it, and hands out paths and runtime options that point into it. If the folder cannot be
 * made, the program exits with status 1.
 */
#include "support/RunFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace bench {

namespace fs = std::filesystem;

RunFolder::RunFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "fennrick-bench-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real name afterwards.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "bench: cannot make a temporary folder from %s: %s\n", pattern.c_str(),
                 ec ? ec.message().c_str() : std::strerror(errno));
    std::exit(1);
  }
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

const std::string& RunFolder::Path() {
  // Made on first use, so it outlives every world made after it.
  static RunFolder folder;
  return folder.path_;
}

// Deletes the subfolder without making it again, so whoever saves to the returned path has to
// create it.
std::string RunFolder::Fresh(const std::string& name) {
  const fs::path dir = fs::path(Path()) / name;
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return dir.string();
}

engine::RuntimeOptions RunFolder::Options() {
  engine::RuntimeOptions o;
  o.dataDir = Path();
  o.seed = 1;
  return o;
}

}  // namespace bench
