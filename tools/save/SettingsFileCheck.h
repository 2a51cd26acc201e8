#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/PrefsStore.h"

namespace Vellmora::savetool {

// Whether the game would read a stored settings file ("prefs.json", or the
// last good copy "prefs.json.bak" that stands in for it). The verdict is the
// game's own: its settings store loads copies in a scratch folder, since on a
// damaged file it moves the file aside, and the files under check must stay
// as they are.
class SettingsFileCheck {
 public:
  struct Outcome {
    bool good = false;
    std::size_t values = 0;  // the entries the store keeps
    // Why the store refuses the file, whole ("offset N: " first when JSON
    // syntax is at fault) or in part (its bad entries).
    std::string problem;
  };

  // The file read alone, as the store reads its settings file.
  static Outcome Check(const std::string& path);
  // What the store salvages when it loads the settings file and the last good
  // copy together, as at the game's start; either may be missing. None when
  // there is no scratch folder to load them in.
  static std::optional<engine::PrefsStore::LoadReport> LoadTogether(const std::string& settings,
                                                                    const std::string& backup);

 private:
  // The reason inside the store's log line for a file it could not read at
  // all, without the scratch folder's paths. The file was loaded alone, so
  // nothing read from a file follows the reason in the line.
  static std::string Reason(const std::string& logLine);
};

}  // namespace Vellmora::savetool
