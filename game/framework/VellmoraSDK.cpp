/*
 * Runs start-up as a chain of callbacks. Initialize applies the engine settings, language and font
 * and keeps the caller's callback; SetCDNServer then has the table texts read, with or without
 * bundles. Both ways meet in OnAssetBundleInitialize, which loads the tables, and OnLoadTable
 * reports the end to the caller.
 */
#include "game/framework/VellmoraSDK.h"

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/FontManager.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/TableManager.h"
#include "game/data/Table_shop.h"
#include "game/data/Table_stringtable.h"
#include "game/framework/Debug.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

void VellmoraSDK::Initialize(std::function<void()> onComplete_) {
  engine::Application::set_targetFrameRate(TARGET_FRAME_RATE);
  engine::Time::set_fixedDeltaTime(GameConfig::fixedDeltaTime);
  LocalizationManager::Instance().Initialize();
  FontManager::Instance()->SetFont();
  // Kept before the loads start, so it is in place however soon they finish.
  _onComplete = std::move(onComplete_);
  SetCDNServer();
}

void VellmoraSDK::SetCDNServer() {
  if (!AssetBundleManager::switchedOnAtStartUp()) {
    TableManager::Instance()->LoadJsonInAdvance([this] { OnAssetBundleInitialize(); });
    return;
  }
  // Bundles first (copied, fetched, verified); the plain files are still read
  // so that a table the bundles cannot give falls back to its file.
  AssetBundleManager::Instance()->Initialize([this] {
    TableManager::Instance()->LoadJsonInAdvance([this] {
      // Runs between the two loads: after the plain texts are read, so that a bundle's text
      // replaces them, and before LoadAllData.
      TakeTablesFromBundles();
      OnAssetBundleInitialize();
    });
  });
}

void VellmoraSDK::TakeTablesFromBundles() {
  JsonManager& json = JsonManager::Instance();
  for (const char* name : {Table_shop::NAME, Table_stringtable::NAME}) {
    std::optional<std::string> text = json.TakeBundleText(name);
    if (!text) {
      Debug::LogWarning(
          std::string("content server: ") + name +
          " read from the plain data files: its bundle could not be had (see the errors above)");
      continue;
    }
    // A bundle keeps its file's byte-order mark, which the plain load drops too.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    json.SetJsonString(name, std::move(*text));
  }
}

void VellmoraSDK::OnAssetBundleInitialize() {
  TableManager::Instance()->LoadAllData([this] { OnLoadTable(); });
}

void VellmoraSDK::OnLoadTable() {
  // The member is emptied before the call, so a second arrival here does nothing, and a callback
  // that calls Initialize again keeps its new _onComplete.
  if (auto done = std::exchange(_onComplete, nullptr)) done();
}

}  // namespace Vellmora
