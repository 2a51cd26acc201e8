#pragma once
#include <functional>
#include <map>
#include <memory>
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

  const std::map<std::string, std::string>& jsonStringDic() const { return _dicJsonString; }
  // Why the last file failed to load ("" when every file loaded).
  const std::string& lastError() const { return _strLastError; }

  static std::string PathOf(const std::string& strName_);
  static std::string ParseErrorMessage(const std::string& strKey_);

 private:
  std::map<std::string, std::string> _dicJsonString;
  std::string _strLastError;
};

}  // namespace Vellmora
