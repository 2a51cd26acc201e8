#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/data/JsonManager.h"
#include "game/framework/Debug.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Base of a configuration component whose fields come from a JSON text of the
// data bundles. LoadConfig takes the text; only when it is there and parses
// does Clear() run and then ParseJson(text), which sets the fields, so a
// missing or broken text keeps the fields as they were (logged, naming the file).
template <typename T>
class Config : public SingletonForSceneObject<T> {
 public:
  bool LoadConfig(const std::string& strFileName_) {
    std::optional<std::string> text = JsonManager::Instance().TakeBundleText(strFileName_);
    if (!text) {
      Debug::LogError(strFileName_ + ".json config is missing; the settings stay as they were");
      return false;
    }
    if (!nlohmann::json::accept(*text)) {
      JsonManager::LogParseError(strFileName_);
      return false;
    }
    Clear();
    return ParseJson(*text);
  }

  virtual void Clear() {}
  // Sets the fields from a text that is known to be JSON; false when its shape is wrong.
  virtual bool ParseJson(const std::string& strJson_) = 0;
};

}  // namespace Vellmora
