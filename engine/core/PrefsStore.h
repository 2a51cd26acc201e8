#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <variant>

namespace engine {

// Stored settings: integers, floats and strings under text keys, kept in one
// file ("prefs.json") of the data folder and written atomically. A damaged
// file is reported and set aside under a new name; the store then starts empty
// and never writes over the only copy of what it could not read.
class PrefsStore {
 public:
  explicit PrefsStore(std::string folder);

  // Reads the file; false if it was damaged (and set aside).
  bool Load();
  // Writes if anything changed since the last write; false on a write error.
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

  bool dirty() const { return dirty_; }
  double changedAt() const { return changedAt_; }
  const std::string& path() const { return path_; }
  std::size_t size() const { return values_.size(); }
  // Every key, sorted (for tools that list the settings).
  std::vector<std::string> Keys() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  void Touch();

  std::string path_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool writable_ = true;  // false when a damaged file could not be set aside
  double changedAt_ = 0.0;
};

}  // namespace engine
