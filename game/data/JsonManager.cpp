/*
 * Reads JSON files into a map of texts keyed by file name, and copies single texts out of the data
 * bundles. The list routine empties the map, then waits for one file routine at a time; each
 * success leaves a text that GetJsonByKey() later moves out. TakeBundleText() bypasses the map and
 * returns its copy to the caller.
 */
#include "game/data/JsonManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "game/data/AssetBundleManager.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/framework/VellmoraSDK.h"

namespace Vellmora {

std::string JsonManager::PathOf(const std::string& strName_) {
  return (std::filesystem::path(engine::Application::dataPath()) / Utility::GetPlatformString() /
          (strName_ + ".json"))
      .string();
}

std::string JsonManager::ParseErrorMessage(const std::string& strKey_) {
  return strKey_ + ".json  Parse error" + "[" + JSON_EDITOR_URL + "]";
}

void JsonManager::LogParseError(const std::string& strKey_) { Debug::LogError(ParseErrorMessage(strKey_)); }

std::optional<std::string> JsonManager::TakeBundleText(const std::string& strAssetName_) {
  AssetBundleManager* manager = AssetBundleManager::singletonInstance();
  AssetBundleLoaderJsonData* loader = manager ? manager->assetBundleLoaderJsonData() : nullptr;
  const std::string* asset = loader ? loader->GetAssetFromAssetBundle(strAssetName_, true, false) : nullptr;
  if (asset == nullptr) {
    Debug::LogError(strAssetName_ + " json is null");
    return std::nullopt;
  }
  // The copy must come before UnloadAsset(), because asset only points at the loader's text, which
  // may be gone after the release.
  std::string text = *asset;
  loader->UnloadAsset(strAssetName_);
  return text;
}

// Both parameters are taken by value, so the routine still owns them when it resumes after the
// caller's arguments are gone.
engine::Routine JsonManager::LoadRoutine(std::vector<std::string> arrPath_,
                                         std::function<void()> onComplete_) {
  // Texts of an earlier load that nobody took are dropped, and the error and mark records start
  // afresh for this run.
  _dicJsonString = {};
  _strLastError.clear();
  _setWithoutMark.clear();
  for (const std::string& name : arrPath_) {
    engine::RoutineHandle handle = VellmoraSDK::Instance()->StartRoutine(LoadRoutine(name));
    co_await handle;
  }
  if (onComplete_) onComplete_();
}

engine::Routine JsonManager::LoadRoutine(std::string strJsonFileName_) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool ok = engine::AtomicFile::Read(PathOf(strJsonFileName_), bytes, &error);
  co_await engine::NextFrame{};  // the request completes in a later frame
  if (!ok) {
    Debug::LogError("www resource strAssetBundleFolder fail - error : " + error);
    _strLastError = error;
    co_return;
  }
  // The files begin with a UTF-8 byte-order mark; the first 3 bytes are always dropped.
  static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  if (bytes.size() < 3 || !std::equal(kMark, kMark + 3, bytes.begin()))
    _setWithoutMark.insert(strJsonFileName_);
  // A 10-byte file gives 7 characters. One of 3 bytes or fewer gives an empty text, which is still
  // stored, so its key counts as loaded.
  std::string text = bytes.size() > 3 ? std::string(bytes.begin() + 3, bytes.end()) : std::string();
  _dicJsonString[strJsonFileName_] = std::move(text);
}

std::string JsonManager::GetJsonByKey(const std::string& strKey_) {
  auto it = _dicJsonString.find(strKey_);
  if (it == _dicJsonString.end()) {
    Debug::LogError(strKey_ + "에 해당하는 키가 존재하지 않습니다.");
    return {};
  }
  // The text is moved out first, since erase() destroys the entry that holds it.
  std::string text = std::move(it->second);
  _dicJsonString.erase(it);
  return text;
}

}  // namespace Vellmora
