/*
 * Holds settings in one in-memory map and carries them to and from a JSON file with a twin copy
 * beside it. Load reads the main file through ReadFile and ReadSection, which sort entries into
 * good and bad; Recover then fills the gaps from the twin. Setters and deletions go through Touch,
 * which marks the map dirty, and Save writes only while that mark stands. The same dirty, writable
 * and failure flags link both halves: a salvaging Load leaves work for the next Save, or bars it
 * from writing.
 */
#include "engine/core/PrefsStore.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFormat = "fennrick-prefs";
constexpr int kVersion = 1;
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
constexpr std::size_t kShownValueChars = 40;

// Does not follow links, and an error other than "not found" also counts as present. A file that
// exists but cannot be examined is therefore handled as unreadable, not as a first start.
bool Present(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A stored value as it reads in a message, cut short.
std::string Shown(const nlohmann::json& v) {
  // The replace handler keeps dump from throwing on text that is not valid UTF-8.
  std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kShownValueChars) text = text.substr(0, kShownValueChars) + "...";
  return text;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }
}  // namespace

PrefsStore::PrefsStore(std::string folder)
    : folder_(std::move(folder)), path_((fs::path(folder_) / kFileName).string()) {}

// --- reading -----------------------------------------------------------------

std::string PrefsStore::ReadFile(const std::string& path, Contents& out) {
  out = Contents{};
  std::string text;
  std::string error;
  if (!AtomicFile::ReadText(path, text, &error, kMaxFileBytes)) return error;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return std::string("not JSON (") + e.what() + ")";
  }
  if (!doc.is_object()) return "not a settings file of this game";
  auto format = doc.find("format");
  auto version = doc.find("version");
  // Each type is tested before get, because get throws on a mismatch and the catch above covers
  // only the parse.
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat ||
      version == doc.end() || !version->is_number_integer()) {
    return "not a settings file of this game";
  }
  // An unsigned version above INT64_MAX would turn negative when read as signed: 2^63 would come
  // out below 1 and be refused as a foreign file. Clamping it keeps the answer "newer version".
  const bool huge = version->is_number_unsigned() && version->get<std::uint64_t>() > INT64_MAX;
  const std::int64_t number = huge ? INT64_MAX : version->get<std::int64_t>();
  if (number > kVersion) return "written by a newer version of the game";
  if (number < 1) return "not a settings file of this game";
  // The order decides who wins when a key sits in two sections: the int entry is kept before the
  // float one, and that before the string one.
  for (const char* section : {kInt, kFloat, kString}) ReadSection(doc, section, out);
  return {};
}

// Each entry ends up either in out.values or, with its reason, in out.bad, so one bad entry never
// stops the rest. The sections share one map, which is why a key may be used only once across all
// three.
void PrefsStore::ReadSection(const nlohmann::json& doc, const std::string& name, Contents& out) {
  auto section = doc.find(name);
  if (section == doc.end()) return;  // an empty section may be left out
  if (!section->is_object()) {
    out.bad.push_back({name, "", "the " + name + " section is " + Shown(*section) + ", not an object"});
    return;
  }
  for (const auto& [key, v] : section->items()) {
    std::string why;
    Value value;
    if (name == kInt) {
      // True for signed and unsigned JSON integers, but not for 1.0, which counts as a float and
      // is refused here. The range test then compares in the value's own signedness: 3000000000 is
      // unsigned and fails against 2147483647, while -5 takes the signed pair of bounds.
      if (!v.is_number_integer()) {
        why = "an integer setting holding " + Shown(v);
      } else if (v.is_number_unsigned()
                     ? v.get<std::uint64_t>() > INT32_MAX
                     : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)) {
        why = "an integer setting out of range: " + Shown(v);
      } else {
        value = static_cast<std::int32_t>(v.get<std::int64_t>());
      }
    } else if (name == kFloat) {
      // Whole numbers are accepted too, so 3 loads as 3.0f. The 0.0 only stands in for a
      // non-number, on which get would throw.
      const double d = v.is_number() ? v.get<double>() : 0.0;
      if (!v.is_number()) {
        // The limit is checked as a double, before narrowing: 1e39 is a fine double but lies
        // beyond FLT_MAX, and casting it to float would be undefined.
        why = "a number setting holding " + Shown(v);
      } else if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        why = "a number setting out of range: " + Shown(v);
      } else {
        value = static_cast<float>(d);
      }
    } else if (!v.is_string()) {
      why = "a text setting holding " + Shown(v);
    } else {
      value = v.get<std::string>();
    }
    if (why.empty() && out.values.count(key) != 0) why = "stored a second time, as a " + name + " setting";
    if (why.empty()) {
      out.values.emplace(key, std::move(value));
    } else {
      out.bad.push_back({name, key, why});
    }
  }
}

// Four outcomes: no file at all, a clean main file, a readable one with bad entries, or one that
// is missing or unreadable. The first two return true with an empty report and leave nothing to
// save.
bool PrefsStore::Load() {
  values_.clear();
  dirty_ = false;
  report_ = LoadReport{};
  if (int removed = AtomicFile::RemoveStaleTemporaries(folder_); removed > 0) {
    Log::Info("removed " + std::to_string(removed) + " temporary files of saves cut short in " + folder_);
  }
  const std::string backup = backupPath();
  const bool present = Present(path_);
  const bool backupPresent = Present(backup);
  if (!present && !backupPresent) return true;

  Contents current;
  // A missing main file gets a non-empty problem text, so it takes the same branch as an
  // unreadable one below.
  const std::string problem = present ? ReadFile(path_, current) : std::string("it is missing");
  if (present && problem.empty() && current.bad.empty()) {
    values_ = std::move(current.values);
    return true;
  }

  Contents last;
  const std::string lastProblem = backupPresent ? ReadFile(backup, last) : std::string("there is none");
  // Null means there is nothing to recover from. A readable copy may have bad entries of its own;
  // only its good ones are in last.values.
  const Contents* good = lastProblem.empty() ? &last : nullptr;
  if (present && problem.empty()) {
    // Only some entries are bad: the rest stay, the original bytes beside them.
    values_ = std::move(current.values);
    report_.keptAs = AtomicFile::CopyAside(path_, "damaged");
    const std::size_t n = current.bad.size();
    Log::Error("stored settings " + path_ + " hold " + std::to_string(n) +
               (n == 1 ? " bad entry" : " bad entries") + "; the others are kept" +
               (report_.keptAs.empty() ? " (the original could not be copied aside)"
                                       : ", and the original as " + FileName(report_.keptAs)));
    // values_ must already hold the surviving entries, as Recover adds only keys that are absent
    // from it.
    Recover(current.bad, good);
  } else {
    if (present) {
      // Moved, not copied, as nothing in it was usable. If the move fails, writable_ goes false
      // and every later Save refuses, though settings can still be read and changed in memory.
      report_.keptAs = AtomicFile::SetAside(path_, "damaged");
      // Never write over the only copy of what could not be read.
      if (report_.keptAs.empty()) writable_ = false;
    }
    const std::string what = "stored settings " + path_ + " cannot be read (" + problem + ")" +
                             (!present    ? ""
                              : writable_ ? "; kept as " + FileName(report_.keptAs)
                                          : " nor moved aside; the file is left untouched");
    if (good != nullptr) {
      values_ = last.values;
      report_.restored = true;
      Log::Error(what + "; using the last good copy " + FileName(backup));
      // There is no second copy to turn to, so each bad entry of the copy is reported as dropped.
      Recover(last.bad, nullptr);
    } else {
      report_.lost = true;
      if (backupPresent) {
        // Moved away because the next successful Save writes to this same path.
        const std::string kept = AtomicFile::SetAside(backup, "damaged");
        Log::Error(what + "; the last good copy cannot be read either (" + lastProblem + ")" +
                   (kept.empty() ? "" : ", kept as " + FileName(kept)) + "; starting with empty settings");
      } else {
        Log::Error(what + "; there is no earlier copy, starting with empty settings");
      }
    }
  }
  // The cleaned settings replace the damaged file soon.
  if (writable_) Touch();
  // False even if every value came back; report_ holds the details.
  return false;
}

// Tries to replace each bad entry from the copy and reports those with no replacement as dropped.
// With a null backup all of them are dropped.
void PrefsStore::Recover(const std::vector<BadEntry>& bad, const Contents* backup) {
  const std::string file = FileName(path_);
  auto bringBack = [&](const std::string& key, const Value& v, const std::string& why) {
    // emplace leaves an existing key alone, so a good value from the main file beats the copy. If
    // "lives" is stored as int 3 and again as a string, 3 stays and the second entry is listed as
    // dropped.
    if (!values_.emplace(key, v).second) return false;
    report_.recovered.push_back(key + ": " + why);
    Log::Warning("stored setting '" + key + "' in " + file + " was bad (" + why +
                 "); its last good value is back");
    return true;
  };
  for (const BadEntry& entry : bad) {
    bool back = false;
    if (backup != nullptr && entry.key.empty()) {
      // A whole section: every entry of the copy that is missing here comes back.
      for (const auto& [key, v] : backup->values) {
        // The copy keeps all types in one map, so the variant's type tells which section a value
        // came from.
        const bool sameSection = (entry.section == kInt && std::holds_alternative<std::int32_t>(v)) ||
                                 (entry.section == kFloat && std::holds_alternative<float>(v)) ||
                                 (entry.section == kString && std::holds_alternative<std::string>(v));
        // bringBack stands left of the || so that it runs for each value; the other way round, the
        // first success would skip the rest.
        if (sameSection) back = bringBack(key, v, entry.why) || back;
      }
    } else if (backup != nullptr) {
      auto found = backup->values.find(entry.key);
      back = found != backup->values.end() && bringBack(entry.key, found->second, entry.why);
    }
    if (back) continue;
    if (entry.key.empty()) {
      report_.dropped.push_back(entry.section + " section: " + entry.why);
      Log::Error("stored " + entry.section + " settings dropped from " + file + ": " + entry.why);
    } else {
      report_.dropped.push_back(entry.key + ": " + entry.why);
      Log::Error("stored setting '" + entry.key + "' dropped from " + file + ": " + entry.why);
    }
  }
}

// --- writing -----------------------------------------------------------------

bool PrefsStore::WriteText(const std::string& path, const std::string& text, std::string* error) const {
  return writer_ ? writer_(path, text, error) : AtomicFile::Write(path, text, error);
}

void PrefsStore::SetWriter(Writer writer) { writer_ = std::move(writer); }

// True means nothing is left to write to the main file; a failed twin copy does not change the
// result.
bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (!writable_) return false;
  // Said once already; trying again every frame would only say it again.
  if (saveFailing_ && !changedSinceFailure_) return false;
  nlohmann::json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  // Created as objects so that an empty section is written as {} and not as null, which
  // ReadSection would report as bad.
  nlohmann::json ints = nlohmann::json::object();
  nlohmann::json floats = nlohmann::json::object();
  nlohmann::json strings = nlohmann::json::object();
  // JSON has no NaN or infinity, and the library would write null, which the next Load would
  // reject. Such floats are stored as 0, while the value in memory stays as it is.
  for (const auto& [k, v] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&v))
      ints[k] = *i;
    else if (const auto* f = std::get_if<float>(&v))
      floats[k] = std::isfinite(*f) ? *f : 0.0f;
    else
      strings[k] = std::get<std::string>(v);
  }
  doc[kInt] = std::move(ints);
  doc[kFloat] = std::move(floats);
  doc[kString] = std::move(strings);
  std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  if (!WriteText(path_, text, &error)) {
    // dirty_ stays set, so the data still counts as unsaved, and the next Touch reopens the way
    // for another try.
    changedSinceFailure_ = false;
    saveError_ = error;
    if (!saveFailing_) {
      saveFailing_ = true;
      // Counts runs, not attempts: fail, change, fail, success, change, fail adds up to 2.
      ++saveFailures_;
      Log::Error("cannot save settings: " + error + "; trying again at the next change");
    }
    return false;
  }
  if (saveFailing_) Log::Info("settings saved again to " + path_);
  saveFailing_ = false;
  saveError_.clear();
  dirty_ = false;
  // The same text beside it: what the next start falls back on if this file is damaged.
  std::string backupError;
  // Written only after the main file went through, so a failed save leaves the former good copy as
  // it was. A failure here is warned about once per run and tried again with the next save that
  // writes.
  if (WriteText(backupPath(), text, &backupError)) {
    backupFailing_ = false;
  } else if (!backupFailing_) {
    backupFailing_ = true;
    Log::Warning("cannot keep the last good copy of the settings: " + backupError);
  }
  return true;
}

void PrefsStore::Touch() {
  dirty_ = true;
  changedSinceFailure_ = true;
  changedAt_ = Time::realtimeSinceStartupAsDouble();
}

// --- values ------------------------------------------------------------------

void PrefsStore::SetInt(const std::string& key, std::int32_t value) {
  // Replaces whatever the key held, even a value of another type. Setting an equal value still
  // counts as a change.
  values_[key] = value;
  Touch();
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Touch();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Touch();
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // get_if yields null for another type and nothing is converted: after SetInt("a", 2),
  // GetFloat("a", 1.0f) returns 1.0f.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : fallback;
}

void PrefsStore::DeleteKey(const std::string& key) {
  // Removing an absent key changes nothing and so causes no save.
  if (values_.erase(key) != 0) Touch();
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Touch();
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace engine
