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
  BindDefaultFont();
  VellmoraSDK::Instance()->Initialize([this] { OnTablesLoaded(); });
}

void GameBoot::Update() {
  // A table that fails stops the load without a callback; notice it here.
  if (!_bStarted || _bReady || failed()) return;
  if (TableManager* tables = TableManager::singletonInstance();
      tables != nullptr && !tables->loadError().empty()) {
    Fail(tables->loadError());
  }
}

void GameBoot::BindDefaultFont() {
  FontManager* fonts = FontManager::Instance();
  if (fonts->arrFont.empty()) fonts->arrFont.push_back(engine::Font::Default());
}

std::string GameBoot::LoadBalancing(const std::function<void()>& bindResources_,
                                    const std::function<void(const GameBalance&)>& fitToBalance_) {
  if (bindResources_) bindResources_();
  // One read: a refused file then reports its own fault, not also the
  // episodes that were never fitted to it.
  const std::string path = GameBalanceLoader::DefaultPath();
  GameBalance balance;
  BalanceLoadResult result = GameBalanceLoader::ReadFile(path, balance);
  if (result.ok && fitToBalance_) fitToBalance_(balance);
  GameManager* manager = GameManager::Instance();
  if (result.ok) {
    result = GameBalanceLoader::Check(path, balance, manager->LastEpisode() * GameConfig::EPISODE_PER_LEVEL);
  }
  if (!result.ok) return result.message;
  manager->ApplyBalance(balance);
  return "";
}

void GameBoot::OnTablesLoaded() {
  if (std::string why = LoadBalancing(bindResources, fitToBalance); !why.empty()) {
    Fail(why);
    return;
  }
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
