#pragma once
#include <optional>
#include <string>

namespace Vellmora::content {

// Where generated content (the art set, the sound set) is kept between starts,
// so that only the first start after a change to its generators pays for it.
// The folder is, in order:
//   - the one set by code (tests, tools, benchmarks), where an empty path means off;
//   - FENNRICK_CACHE_DIR, where "off" switches caching off;
//   - $XDG_CACHE_HOME/fennrick (an absolute XDG_CACHE_HOME only);
//   - ~/.cache/fennrick;
//   - none (off) without a home.
// Nothing in the folder is precious: any file may be deleted at any time.
// Thread-safe.
class CacheFolder {
 public:
  // The folder, or empty when caching is off.
  static std::string Path();

  // Overrides the environment: a folder, or an empty path to switch caching off.
  static void Set(std::string folder);
  static void SwitchOff() { Set({}); }
  // Back to the environment and the XDG default.
  static void UseDefault();

 private:
  static std::string FromEnvironment();
};

}  // namespace Vellmora::content
