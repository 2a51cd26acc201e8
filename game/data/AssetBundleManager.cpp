#include "game/data/AssetBundleManager.h"

namespace Vellmora {

bool& AssetBundleManager::switchedOnAtStartUp() {
  static bool on = false;
  return on;
}

void AssetBundleManager::Initialize(std::function<void()> onComplete_) {
  // A second call checks again with the same loader: a running routine may still use it.
  if (!_assetBundleLoaderJsonData) _assetBundleLoaderJsonData = std::make_unique<AssetBundleLoaderJsonData>();
  _assetBundleLoaderJsonData->Initialize();
  StartRoutine(_assetBundleLoaderJsonData->SaveAndCheckAssetBundle(std::move(onComplete_)));
}

void AssetBundleManager::UnloadAll() {
  if (_assetBundleLoaderJsonData) _assetBundleLoaderJsonData->UnloadAllAssetBundle(true);
}

}  // namespace Vellmora
