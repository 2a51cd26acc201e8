/*
 * Walks a game data folder and gives a verdict for each file that could be a save or belong to the
 * settings. Files below the local data folder are judged one at a time as the walk meets them. The
 * settings file and its last good copy are only noted on the way and judged together afterwards,
 * because the state of one changes what the game does with the other. Other files are merely
 * counted. The findings are sorted by path at the end, and Report turns them into text.
 */
#include "tools/save/DataFolderCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/PrefsStore.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalFileStore.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/MergeData.h"
#include "tools/save/SaveFileCodec.h"
#include "tools/save/SaveJson.h"
#include "tools/save/SettingsFileCheck.h"

namespace Vellmora::savetool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsFile = engine::PrefsStore::kFileName;
// What the game's stores add to the name of a damaged file they set aside, before a number.
constexpr std::string_view kSetAsideMark = ".damaged-";
constexpr const char* kLocalData = "localdata";
constexpr std::string_view kUserPrefix = "uid_";

// Splits a path into its elements, so that callers can test the depth and each folder name without
// regard to the platform's separator.
std::vector<std::string> Parts(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const auto& part : relative) parts.push_back(part.string());
  return parts;
}

// The reverse of Parts, with "/" on every platform: {"localdata", "x"} gives "localdata/x".
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : "/") + part;
  return text;
}

// The kind whose merge board the game files under this name.
std::optional<E_Ability> AbilityOfFileName(const std::string& name) {
  // The names are built from the list of kinds and compared whole, so a name that only resembles a
  // board's gives nothing.
  for (const E_Ability ability : MergeData::ABILITIES) {
    if (name == MergeData::FileName(ability) + ".dat") return ability;
  }
  return std::nullopt;
}

std::string BackupName() { return std::string(kSettingsFile) + engine::PrefsStore::kBackupSuffix; }

// The name a damaged file had before the game set it aside ("<name>.damaged-<n>"), if it is one.
std::optional<std::string> SetAsideFrom(const std::string& name) {
  // The last mark counts, so a name set aside twice loses one mark: "x.damaged-1.damaged-2" gives
  // "x.damaged-1". A mark at the very start is refused, as no name would be left before it.
  const std::size_t mark = name.rfind(kSetAsideMark);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const std::string number = name.substr(mark + kSetAsideMark.size());
  // At least one digit and nothing but digits: "x.dat.damaged-12" gives "x.dat", while
  // "x.dat.damaged-" and "x.dat.damaged-1a" are not taken as set aside.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return name.substr(0, mark);
}

std::string Counted(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string_view DataFolderCheck::VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Good:
      return "good";
    case Verdict::Damaged:
      return "damaged";
    case Verdict::Unknown:
      return "unknown";
  }
  // Reached only by a value outside the named verdicts.
  return "?";
}

bool DataFolderCheck::Report::AnyDamaged() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.verdict == Verdict::Damaged; });
}

std::string DataFolderCheck::Report::Text() const {
  std::string text;
  std::size_t counts[3] = {};
  for (const Finding& finding : findings) {
    // The verdict's number is the index, and the summary below prints the slots as good, damaged
    // and unknown. The enum's values must therefore stay 0, 1 and 2 in that order.
    ++counts[static_cast<int>(finding.verdict)];
    std::string name(VerdictName(finding.verdict));
    // Pads the verdict to 9 characters so that the paths line up: "good" gets 5 spaces and
    // "damaged" gets 2.
    name.resize(9, ' ');
    text += name + finding.path + ": " + finding.detail + "\n";
  }
  text += std::to_string(counts[0]) + " good, " + std::to_string(counts[1]) + " damaged, " +
          std::to_string(counts[2]) + " unknown";
  if (skipped > 0) text += "; " + std::to_string(skipped) + " other files are not saves or settings";
  return text + "\n";
}

// Explains a file that the game does not read where it lies. The name is tried first, and the
// content is looked at only for a ".dat" file that neither earlier test has claimed.
std::string DataFolderCheck::UnknownDetail(const std::string& file, const std::string& name) {
  if (SetAsideFrom(name)) return "a damaged file the game has set aside";
  if (name.find(".tmp-") != std::string::npos) return "left over from a write that did not finish";
  if (name.ends_with(".dat")) {
    // No kind is asked for, since the name or the place does not vouch for one. A failed read is
    // no damage here and falls through to the general answer.
    auto read = SaveFileCodec::ReadFile(file, std::nullopt);
    if (read)
      return "reads as " + SaveFileCodec::Describe(read.value()) + ", but the game reads no such file here";
  }
  return "not a file the game reads";
}

std::string DataFolderCheck::SettingsNeighbourDetail(const std::string& file, const std::string& name) {
  const auto from = SetAsideFrom(name);
  // An empty optional equals no name, so files that were not set aside go on to UnknownDetail.
  if (from == kSettingsFile) return "a damaged settings file the game has set aside";
  if (from == BackupName()) return "a damaged last good copy of the settings the game has set aside";
  return UnknownDetail(file, name);
}

// Adds a finding for each of the two files that is there, and none when both are missing. Besides
// its own state, a finding may say what the game ends up with when it has to fall back on the
// copy.
void DataFolderCheck::CheckSettings(const std::string& folder, bool settingsThere, bool backupThere,
                                    std::vector<Finding>& findings) {
  const std::string settingsPath = (fs::path(folder) / kSettingsFile).string();
  const std::string backupPath = (fs::path(folder) / BackupName()).string();
  std::optional<SettingsFileCheck::Outcome> settings;
  if (settingsThere) settings = SettingsFileCheck::Check(settingsPath);
  // What the game makes of the two together, when it falls back on the copy.
  std::optional<engine::PrefsStore::LoadReport> together;
  // Loaded together only if the copy exists and the settings file is missing or not good. With
  // good settings the copy plays no part, and this stays empty.
  if (backupThere && !(settings && settings->good))
    together = SettingsFileCheck::LoadTogether(settingsPath, backupPath);

  if (settings) {
    Finding finding{kSettingsFile, settings->good ? Verdict::Good : Verdict::Damaged};
    finding.detail =
        settings->good ? "settings, " + std::to_string(settings->values) + " values" : settings->problem;
    // The outcomes are tried from the whole copy taken over, through everything lost, to single
    // values given back, and only the first that fits is told.
    if (together && together->restored) {
      finding.detail += "; the game uses the last good copy instead";
    } else if (together && together->lost) {
      finding.detail += "; the last good copy cannot stand in, the game starts with empty settings";
    } else if (together && !together->recovered.empty()) {
      finding.detail +=
          "; the last good copy gives back " + Counted(together->recovered.size(), "value", "values");
    }
    findings.push_back(std::move(finding));
  }
  // The copy is judged by itself even when the settings are good, so a damaged copy shows before
  // it is needed.
  if (backupThere) {
    const SettingsFileCheck::Outcome backup = SettingsFileCheck::Check(backupPath);
    Finding finding{BackupName(), backup.good ? Verdict::Good : Verdict::Damaged};
    finding.detail = backup.good
                         ? "last good copy of the settings, " + std::to_string(backup.values) + " values"
                         : "last good copy of the settings: " + backup.problem;
    // With the settings file missing there is no finding for it, so the outcome is told here. If
    // the file is there but damaged, its own finding has already told it.
    if (!settingsThere && together) {
      finding.detail +=
          together->restored
              ? "; the game reads it in place of the missing " + std::string(kSettingsFile)
              : "; with " + std::string(kSettingsFile) + " missing, the game starts with empty settings";
    }
    findings.push_back(std::move(finding));
  }
}

// Judges one file below the local data folder. Only a file in the right place with a known name
// can be good or damaged; for others the verdict stays as the new Finding has it and just the
// detail is filled in.
DataFolderCheck::Finding DataFolderCheck::CheckLocalFile(const std::string& file,
                                                         const std::vector<std::string>& parts) {
  Finding finding{Joined(parts)};
  // localdata / uid_<id> / data / <name>
  const std::string& name = parts.back();
  // The count is tested first, which makes the look at parts[1] and parts[2] valid. CheckUID gets
  // what follows the prefix, so "42" for "uid_42", and an empty answer from it means the id is
  // accepted.
  const bool inDataFolder = parts.size() == 4 && parts[1].starts_with(kUserPrefix) &&
                            LocalFileStore::CheckUID(parts[1].substr(kUserPrefix.size())).empty() &&
                            parts[2] == LocalDataManager::SUB_FOLDER;
  const auto kind = inDataFolder ? SaveFileCodec::KindOfFileName(name) : std::nullopt;
  if (!kind) {
    finding.detail = UnknownDetail(file, name);
    if (parts.size() == 4 && parts[2] == LocalPacketManager::SUB_FOLDER)
      finding.detail += " (nothing is kept in " + parts[2] + "/)";
    return finding;
  }
  // The kind derived from the name is passed along, so the content is read as what the name
  // promises.
  auto read = SaveFileCodec::ReadFile(file, kind);
  if (!read) {
    finding.verdict = Verdict::Damaged;
    finding.detail = read.error();
    return finding;
  }
  finding.verdict = Verdict::Good;
  finding.detail = SaveFileCodec::Describe(read.value());
  // The game files a board under its name and reads a record that names another kind as that one.
  if (const auto* data = std::get_if<NrbfMergeAbility>(&read.value().content)) {
    const auto expected = AbilityOfFileName(name);
    // A differing kind only adds a note. The verdict stays good, because the record itself was
    // read without error.
    if (expected && data->eAbilityType != static_cast<std::int32_t>(*expected)) {
      finding.detail +=
          "; the game reads it as " + SaveJson::AbilityName(static_cast<std::int32_t>(*expected));
    }
  }
  return finding;
}

// Fails only if the folder is missing or cannot be listed. Damaged files are findings within a
// successful result.
NrbfResult<DataFolderCheck::Report> DataFolderCheck::Run(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return NrbfResult<Report>::Failure("not a folder");
  Report report;
  bool settingsThere = false;
  bool backupThere = false;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return NrbfResult<Report>::Failure("cannot be listed: " + ec.message());
  // increment reports through ec where ++ would throw. After an error the iterator equals end and
  // the loop stops, so ec has to be looked at again behind the loop, or a broken walk would pass
  // for a complete one.
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::vector<std::string> parts = Parts(it->path().lexically_relative(folder));
    const std::string file = it->path().string();
    // Kept apart from ec, so that one entry whose type cannot be told does not end the walk. Such
    // an entry is handled as a file.
    std::error_code typeError;
    const bool directory = it->is_directory(typeError);
    if (parts.front() != kLocalData) {
      // Only the settings file and its neighbours are of interest up here.
      if (parts.size() == 1 && parts[0] == kSettingsFile) {
        settingsThere = true;
      } else if (parts.size() == 1 && parts[0] == BackupName()) {
        backupThere = true;
      } else if (parts.size() == 1 && parts[0].starts_with(std::string(kSettingsFile) + ".")) {
        report.findings.push_back({parts[0], Verdict::Unknown, SettingsNeighbourDetail(file, parts[0])});
      } else if (!directory) {
        // Folders are not counted themselves, but the walk still enters them, and the files inside
        // are counted here.
        ++report.skipped;
      }
      continue;
    }
    if (!directory) report.findings.push_back(CheckLocalFile(file, parts));
  }
  if (ec) return NrbfResult<Report>::Failure("cannot be listed: " + ec.message());
  // Must come after the walk, when both flags are final, and before the sort, which puts these
  // findings in their place among the others.
  CheckSettings(folder, settingsThere, backupThere, report.findings);
  std::sort(report.findings.begin(), report.findings.end(),
            [](const Finding& a, const Finding& b) { return a.path < b.path; });
  return NrbfResult<Report>::Success(std::move(report));
}

}  // namespace Vellmora::savetool
