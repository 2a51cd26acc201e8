#include "engine/core/PrefsStore.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr const char* kFileName = "prefs.json";
constexpr const char* kFormat = "fennrick-prefs";
constexpr int kVersion = 1;
}  // namespace

PrefsStore::PrefsStore(std::string folder)
    : path_((std::filesystem::path(folder) / kFileName).string()) {}

bool PrefsStore::Load() {
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return true;

  std::string text;
  std::string error;
  std::string problem;
  if (!AtomicFile::ReadText(path_, text, &error)) {
    problem = error;
  } else {
    try {
      nlohmann::json doc = nlohmann::json::parse(text);
      if (!doc.is_object() || doc.value("format", "") != kFormat || !doc["version"].is_number_integer()) {
        problem = "not a settings file of this game";
      } else if (doc["version"].get<int>() > kVersion) {
        problem = "written by a newer version of the game";
      } else {
        std::map<std::string, Value> loaded;
        const nlohmann::json ints = doc.value("int", nlohmann::json::object());
        const nlohmann::json floats = doc.value("float", nlohmann::json::object());
        const nlohmann::json strings = doc.value("string", nlohmann::json::object());
        if (!ints.is_object() || !floats.is_object() || !strings.is_object()) {
          throw std::runtime_error("a settings section is not an object");
        }
        for (const auto& [k, v] : ints.items()) {
          if (!v.is_number_integer()) throw std::runtime_error("integer setting '" + k + "' has a wrong value");
          auto n = v.get<std::int64_t>();
          if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("integer setting '" + k + "' is out of range");
          loaded[k] = static_cast<std::int32_t>(n);
        }
        for (const auto& [k, v] : floats.items()) {
          if (!v.is_number()) throw std::runtime_error("float setting '" + k + "' has a wrong value");
          loaded[k] = v.get<float>();
        }
        for (const auto& [k, v] : strings.items()) {
          if (!v.is_string()) throw std::runtime_error("string setting '" + k + "' has a wrong value");
          loaded[k] = v.get<std::string>();
        }
        values_ = std::move(loaded);
        return true;
      }
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }

  std::string aside = AtomicFile::SetAside(path_, "damaged");
  if (aside.empty()) {
    writable_ = false;
    Log::Error("stored settings " + path_ + " cannot be read (" + problem +
               ") nor moved aside; starting with empty settings and leaving the file untouched");
  } else {
    Log::Error("stored settings " + path_ + " cannot be read (" + problem + "); kept as " + aside +
               " and starting with empty settings");
  }
  return false;
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (!writable_) return false;
  nlohmann::json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  nlohmann::json ints = nlohmann::json::object();
  nlohmann::json floats = nlohmann::json::object();
  nlohmann::json strings = nlohmann::json::object();
  for (const auto& [k, v] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) ints[k] = *i;
    else if (const auto* f = std::get_if<float>(&v)) floats[k] = std::isfinite(*f) ? *f : 0.0f;
    else strings[k] = std::get<std::string>(v);
  }
  doc["int"] = std::move(ints);
  doc["float"] = std::move(floats);
  doc["string"] = std::move(strings);
  std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  if (!AtomicFile::Write(path_, text, &error)) {
    Log::Error("cannot save settings: " + error);
    changedAt_ = Time::realtimeSinceStartupAsDouble();  // retry after the autosave delay
    return false;
  }
  dirty_ = false;
  return true;
}

void PrefsStore::Touch() {
  dirty_ = true;
  changedAt_ = Time::realtimeSinceStartupAsDouble();
}

void PrefsStore::SetInt(const std::string& key, std::int32_t value) {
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
  if (values_.erase(key) != 0) Touch();
}

void PrefsStore::DeleteAll() {
  if (!values_.empty()) {
    values_.clear();
  }
  Touch();
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace engine
