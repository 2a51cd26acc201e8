#pragma once
#include <string>

#include "engine/core/Runtime.h"

namespace bench {

// A private folder for one run's saved data, so that benchmarks run side by side
// (or a run of the same benchmark twice) never share or delete each other's files.
// Made with mkdtemp under the system temporary folder on first use; it and
// everything in it is removed when the program exits normally (std::exit too).
class RunFolder {
 public:
  static const std::string& Path();
  // A subfolder of Path(), emptied: a fresh data folder for one world.
  static std::string Fresh(const std::string& name);
  // A runtime saving into Path(), with a fixed seed so runs repeat.
  static engine::RuntimeOptions Options();

  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

 private:
  RunFolder();
  ~RunFolder();
  std::string path_;
};

}  // namespace bench
