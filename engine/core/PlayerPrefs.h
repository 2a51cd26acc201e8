#pragma once
#include <cstdint>
#include <string>

#include "engine/core/PrefsStore.h"

namespace engine {

// Game-facing stored settings of the current runtime (see PrefsStore).
class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, std::int32_t value);
  static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // What reading the settings at start-up had to salvage; the game tells the player.
  static const PrefsStore::LoadReport& loadReport();
  // Runs of failed saves so far; goes up once when saving starts to fail.
  static int saveFailures();
};

}  // namespace engine
