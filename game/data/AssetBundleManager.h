#pragma once
#include <functional>
#include <memory>

#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The data-bundle store's front: owns the JSON data loader once Initialize has
// run. The start-up initialises it only when switchedOnAtStartUp(); otherwise
// the tables come from the plain data files and UnloadAll finds nothing.
class AssetBundleManager : public SingletonForSceneObject<AssetBundleManager> {
 public:
  // Whether the start-up reads the tables from the bundles (fennrick
  // --content-server); off unless set, then the plain data files are read.
  static bool& switchedOnAtStartUp();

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
