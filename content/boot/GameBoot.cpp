#include "content/boot/GameBoot.h"

#include "content/boot/StartupErrorScreen.h"
#include "engine/render/Font.h"
#include "game/audio/SoundManager.h"
#include "game/data/FontManager.h"
#include "game/data/TableManager.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"
#include "game/stage/GameBalance.h"
#include "game/stage/GameBalanceLoader.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora::content {

void GameBoot::Begin() {
  if (_bStarted) return;
  _bStarted = true;
  // The labels' font, as the scene binds it: Latin with Hangul behind it.
  FontManager* fonts = FontManager::Instance();
  if (fonts->arrFont.empty()) fonts->arrFont.push_back(engine::Font::Default());
  VellmoraSDK::Instance()->Initialize([this] { OnTablesLoaded(); });
}

void GameBoot::Update() {
  // A table that fails stops the load without a callback; notice it here.
  if (!_bStarted || _bReady || failed()) return;
  if (TableManager* tables = TableManager::singletonInstance(); tables != nullptr && !tables->loadError().empty()) {
    Fail(tables->loadError());
  }
}

void GameBoot::OnTablesLoaded() {
  if (bindResources) bindResources();
  // One read: a refused file then reports its own fault, not also the
  // episodes that were never fitted to it.
  const std::string path = GameBalanceLoader::DefaultPath();
  GameBalance balance;
  BalanceLoadResult result = GameBalanceLoader::ReadFile(path, balance);
  if (result.ok && fitToBalance) fitToBalance(balance);
  GameManager* manager = GameManager::Instance();
  if (result.ok) {
    result = GameBalanceLoader::Check(path, balance, manager->LastEpisode() * GameConfig::EPISODE_PER_LEVEL);
  }
  if (!result.ok) {
    Fail(result.message);
    return;
  }
  manager->ApplyBalance(balance);
  // A player who turned music or effects off hears nothing from the first screen on.
  SoundManager::Instance()->Initialize();
  _bReady = true;
  if (auto ready = std::exchange(onReady, nullptr)) ready();
}

void GameBoot::Fail(const std::string& detail) {
  _strFailure = detail;
  Debug::LogError("the game cannot start: " + detail);
  StartupErrorScreen::Show(detail);
}

}  // namespace Vellmora::content
