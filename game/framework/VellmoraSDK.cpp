#include "game/framework/VellmoraSDK.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/data/FontManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/TableManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

void VellmoraSDK::Initialize(std::function<void()> onComplete_) {
  engine::Application::set_targetFrameRate(TARGET_FRAME_RATE);
  engine::Time::set_fixedDeltaTime(GameConfig::fixedDeltaTime);
  LocalizationManager::Instance().Initialize();
  FontManager::Instance()->SetFont();
  _onComplete = std::move(onComplete_);
  SetCDNServer();
}

void VellmoraSDK::SetCDNServer() {
  TableManager::Instance()->LoadJsonInAdvance([this] { OnAssetBundleInitialize(); });
}

void VellmoraSDK::OnAssetBundleInitialize() { TableManager::Instance()->LoadAllData([this] { OnLoadTable(); }); }

void VellmoraSDK::OnLoadTable() {
  if (auto done = std::exchange(_onComplete, nullptr)) done();
}

}  // namespace Vellmora
