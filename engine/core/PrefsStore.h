#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include <variant>
#include <vector>

namespace engine {

// Stored settings: integers, floats and strings under text keys, kept in one
// file ("prefs.json") of the data folder and written atomically; every save
// that goes through also leaves the same text in "prefs.json.bak", the last
// good copy.
//
// Reading keeps what it can. A bad entry (a wrong type, an integer out of
// range) is dropped alone, or takes its value from the last good copy; a file
// that cannot be read at all is set aside under a new name and the last good
// copy stands in for it (as it does for a file missing beside its copy: a
// start cut short after setting one aside). Either way the original bytes stay on disk, the
// cleaned settings are written back soon, and loadReport() says what happened:
// the engine only reports, the game tells the player.
//
// A failed save is logged once and not tried again until the next change.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupSuffix = ".bak";
  // Settings are a few kilobytes; anything this big is not a settings file.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  // What the last Load had to salvage.
  struct LoadReport {
    std::vector<std::string> dropped;    // "key: why" of bad entries with no good value anywhere
    std::vector<std::string> recovered;  // "key: why" of bad entries whose last good value came back
    bool restored = false;               // the file was unreadable; the last good copy stands in
    bool lost = false;                   // the file was unreadable and there was no good copy
    std::string keptAs;                  // where the original bytes were kept, if they were
    bool salvaged() const { return restored || lost || !dropped.empty() || !recovered.empty(); }
  };

  // Writes the text to the path, replacing it, or fails with *error set.
  // The default is AtomicFile::Write; tests put in failures.
  using Writer = std::function<bool(const std::string& path, const std::string& text, std::string* error)>;

  explicit PrefsStore(std::string folder);

  // Reads the file, salvaging what it can (see loadReport()); false if
  // anything had to be dropped, restored or set aside. Also clears away the
  // temporaries of writers killed mid-save.
  bool Load();
  // Writes if anything changed since the last write; false on a write error
  // and, after one, until the settings change again.
  bool Save();

  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // A key stored under another type reads as the default, as callers expect.
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Null puts AtomicFile::Write back.
  void SetWriter(Writer writer);

  const LoadReport& loadReport() const { return report_; }
  // The last save did not reach the disk.
  bool saveFailing() const { return saveFailing_; }
  // Runs of failed saves so far (a run ends with a save that goes through);
  // the game tells the player when it goes up.
  int saveFailures() const { return saveFailures_; }
  const std::string& saveError() const { return saveError_; }

  bool dirty() const { return dirty_; }
  double changedAt() const { return changedAt_; }
  const std::string& path() const { return path_; }
  std::string backupPath() const { return path_ + kBackupSuffix; }
  std::size_t size() const { return values_.size(); }
  // Every key, sorted (for tools that list the settings).
  std::vector<std::string> Keys() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  // A stored entry that cannot be used; an empty key stands for a whole section.
  struct BadEntry {
    std::string section;
    std::string key;
    std::string why;
  };
  struct Contents {
    std::map<std::string, Value> values;
    std::vector<BadEntry> bad;
  };

  // Reads and checks one file; returns why it cannot be used at all, or ""
  // with the good entries and the bad ones in `out`.
  static std::string ReadFile(const std::string& path, Contents& out);
  static void ReadSection(const nlohmann::json& doc, const std::string& name, Contents& out);
  // Puts back, from the last good copy, what the damaged file lacks.
  void Recover(const std::vector<BadEntry>& bad, const Contents* backup);
  void Touch();
  bool WriteText(const std::string& path, const std::string& text, std::string* error) const;

  std::string folder_;
  std::string path_;
  std::map<std::string, Value> values_;
  LoadReport report_;
  Writer writer_;
  bool dirty_ = false;
  bool writable_ = true;  // false when a damaged file could not be set aside
  double changedAt_ = 0.0;
  bool saveFailing_ = false;
  bool changedSinceFailure_ = false;
  bool backupFailing_ = false;
  int saveFailures_ = 0;
  std::string saveError_;
};

}  // namespace engine
