#pragma once
#include <functional>
#include <memory>

#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The data-bundle store's front: owns the JSON data loader once Initialize has
// run. The game's start-up never initialises it (its tables come from the
// plain data files), so UnloadAll at a restart usually finds nothing.
class AssetBundleManager : public SingletonForSceneObject<AssetBundleManager> {
 public:
  // Makes and initialises the loader, then runs its copy-check-index routine on
  // this component; onComplete_ runs at its end, whatever was fetched. A
  // second call runs the routine again on the same loader.
  void Initialize(std::function<void()> onComplete_);
  void UnloadAll();

  // Null until Initialize.
  AssetBundleLoaderJsonData* assetBundleLoaderJsonData() const { return _assetBundleLoaderJsonData.get(); }

 private:
  std::unique_ptr<AssetBundleLoaderJsonData> _assetBundleLoaderJsonData;
};

}  // namespace Vellmora
