#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfResult.h"

namespace Vellmora::savetool {

// Reads every save and settings file of a data folder the way the game would
// and says of each whether it is good, damaged (and why, at which byte) or
// unknown (not a file the game reads). Reading only: nothing in the folder is
// changed, damaged files are not set aside.
//
// Looked at: the settings file "prefs.json", its last good copy
// "prefs.json.bak" (judged as the game reads it when it stands in for the
// settings file) and the other files beside it named after it, and everything
// under "localdata/", where the game keeps one folder per user id
// ("uid_<id>") with the merge boards and the timer service's files in its
// "data" folder. Other files of the data folder (logs and such) are not saves;
// they are only counted.
class DataFolderCheck {
 public:
  enum class Verdict { Good, Damaged, Unknown };

  struct Finding {
    std::string path;  // from the data folder, with '/'
    Verdict verdict = Verdict::Unknown;
    std::string detail;
  };

  struct Report {
    std::vector<Finding> findings;  // sorted by path
    std::size_t skipped = 0;        // files that are neither saves nor settings

    bool AnyDamaged() const;
    // One line a finding, "damaged  localdata/...: offset 412: ...", then the counts.
    std::string Text() const;
  };

  // Fails only when the folder cannot be looked at.
  static NrbfResult<Report> Run(const std::string& folder);

  static std::string_view VerdictName(Verdict verdict);

 private:
  // `parts` is the path from the data folder, split.
  static Finding CheckLocalFile(const std::string& file, const std::vector<std::string>& parts);
  // The settings file and its last good copy, those of the two that are there;
  // the game reads the copy only when the settings file is damaged or missing.
  static void CheckSettings(const std::string& folder, bool settingsThere, bool backupThere,
                            std::vector<Finding>& findings);
  // Why a file the game does not read is there, as far as its name tells.
  static std::string UnknownDetail(const std::string& file, const std::string& name);
  // The same for a file beside the settings file named after it.
  static std::string SettingsNeighbourDetail(const std::string& file, const std::string& name);
};

}  // namespace Vellmora::savetool
