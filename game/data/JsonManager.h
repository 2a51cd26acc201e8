#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/Singleton.h"

namespace Vellmora {

// Reads the game's JSON data files from the read-only data folder into memory
// as texts, which the tables then take, each exactly once.
class JsonManager : public Singleton<JsonManager> {
 public:
  // Address shown with parse errors, where a broken file can be checked by hand.
  static constexpr const char* JSON_EDITOR_URL = "https://jsoneditoronline.org/";

  // Loads the named files one after another (each on the framework's routine
  // host), then calls onComplete_. A file that fails does not stop the sequence.
  engine::Routine LoadRoutine(std::vector<std::string> arrPath_, std::function<void()> onComplete_);
  // Loads one file "{data}/{platform}/{name}.json", skipping its 3-byte mark.
  engine::Routine LoadRoutine(std::string strJsonFileName_);
  // Hands out a loaded text once; later calls log the missing key and return "".
  std::string GetJsonByKey(const std::string& strKey_);

  // Parses the text asset strAssetName_ of the data bundles into a new T (read
  // through T's from_json). Null, logged, when the asset is missing (the store
  // not initialised, the name unknown, its bundle damaged) or does not parse.
  // The bundle is loaded on demand, without its dependencies, and the asset is
  // released afterwards.
  template <typename T>
  std::unique_ptr<T> Load(const std::string& strAssetName_);
  // The text of a bundle asset, released from its bundle once copied; nothing
  // (logged as "<name> json is null") when there is none.
  std::optional<std::string> TakeBundleText(const std::string& strAssetName_);

  const std::map<std::string, std::string>& jsonStringDic() const { return _dicJsonString; }
  // Puts a table's text in place of the one read from its file (a bundle's).
  void SetJsonString(const std::string& strKey_, std::string strText_) {
    _dicJsonString[strKey_] = std::move(strText_);
  }
  // Why the last file failed to load ("" when every file loaded).
  const std::string& lastError() const { return _strLastError; }
  // Whether the named file did not begin with the byte-order mark (its first
  // 3 bytes were dropped all the same), so a parse error can say why.
  bool lacksByteOrderMark(const std::string& strKey_) const { return _setWithoutMark.contains(strKey_); }

  static std::string PathOf(const std::string& strName_);
  static std::string ParseErrorMessage(const std::string& strKey_);
  static void LogParseError(const std::string& strKey_);

 private:
  std::map<std::string, std::string> _dicJsonString;
  std::string _strLastError;
  std::set<std::string> _setWithoutMark;
};

template <typename T>
std::unique_ptr<T> JsonManager::Load(const std::string& strAssetName_) {
  std::optional<std::string> text = TakeBundleText(strAssetName_);
  if (!text) return nullptr;
  auto value = std::make_unique<T>();
  try {
    from_json(nlohmann::json::parse(*text), *value);
  } catch (const std::exception&) {
    LogParseError(strAssetName_);
    return nullptr;
  }
  return value;
}

}  // namespace Vellmora
