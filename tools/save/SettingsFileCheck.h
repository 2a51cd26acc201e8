#pragma once
#include <cstddef>
#include <string>

namespace Vellmora::savetool {

// Whether the game would read a stored settings file ("prefs.json"). The
// verdict is the game's own: its settings store loads a copy in a scratch
// folder, since on a damaged file it moves the file aside, and the file under
// check must stay as it is.
class SettingsFileCheck {
 public:
  struct Outcome {
    bool good = false;
    std::size_t values = 0;  // good only
    std::string problem;     // why the game refuses it; "offset N: " first when JSON syntax is at fault
  };

  static Outcome Check(const std::string& path);

 private:
  // The reason inside the store's log line, without the scratch folder's paths.
  static std::string Reason(const std::string& logLine);
};

}  // namespace Vellmora::savetool
