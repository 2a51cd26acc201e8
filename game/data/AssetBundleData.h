#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleLoaderBase.h"

namespace Vellmora {

// One registered bundle: its dependencies (from the master manifest), whether
// it is open, and who holds it. A bundle stays open while a direct user holds
// it (a load with no holder name, until its assets are released) or another
// open bundle holds it as a dependency. A bundle that cannot be opened goes to
// FAILED, so that whoever waits for it hears about it; the next load tries again.
// Ownership: the loader owns its records; the record owns the open archive.
class AssetBundleData {
 public:
  enum class E_AssetBundleDataState : std::int32_t { UNLOAD = 0, LOADING = 1, LOADED = 2, FAILED = 3 };

  struct DependencyAssetBundleLoadState {
    bool isLoading = false;
  };

  AssetBundleData(AssetBundleLoaderBase::E_AssetBundleType eType_, std::string strName_,
                  AssetBundleLoaderBase* loader_);

  std::string assetBundleName;
  std::vector<std::string> dependencyNames;
  std::string hash;  // from the master manifest; the local file must match it
  E_AssetBundleDataState assetBundleDataState = E_AssetBundleDataState::UNLOAD;
  bool isLoadedByDependencies = true;

  // Opens the bundle (and, if asked, its dependencies, held by this bundle's
  // name); strDependenciesAssetBundleName_ names the holder, "" for a direct
  // user. True when it is open afterwards.
  bool LoadAssetBundle(bool bLoadWithDependencies_, const std::string& strDependenciesAssetBundleName_);
  // The same a frame later, for callers that wait; onComplete_ runs whatever
  // the outcome (read the state). Start it on a routine host.
  engine::Routine LoadAssetBundleAsync(bool bLoadWithDependencies_, std::function<void()> onComplete_,
                                       std::string strDependenciesAssetBundleName_,
                                       DependencyAssetBundleLoadState* state_ = nullptr);
  // An asset's bytes (noted as in use), or null. Valid until the bundle is unloaded.
  const std::string* GetAsset(const std::string& strAssetName_, bool bAutoLoad_, bool bLoadWithDependencies_);

  bool UnloadAsset(const std::string& strAssetName_);
  void UnloadAssetBundle();
  void UnloadDependencyAssetBundle(const std::string& strHolderName_);
  void Unload();
  void IncreaseReference(const std::string& strDependenciesAssetBundleName_);
  void DecreaseReference(const std::string& strDependenciesAssetBundleName_);
  bool DecreaseReferenceSelf();
  bool IsValidUnload() const;
  bool FailUnloadAssetBundle() const { return false; }

  bool isOpen() const { return assetbundle.has_value(); }
  const std::vector<std::string>& loadedReference() const { return _listLoadedReference; }
  const std::vector<std::string>& usingAsset() const { return _listUsingAsset; }

  std::optional<AssetBundleArchive> assetbundle;

 private:
  void ReadyReferenceList();
  bool OpenSelf();

  AssetBundleLoaderBase::E_AssetBundleType _eAssetBundleType;
  AssetBundleLoaderBase* _assetBundleLoaderBase;
  std::vector<std::string> _listLoadedReference;
  std::vector<std::string> _listUsingAsset;
  DependencyAssetBundleLoadState _dependencyAssetBundleLoadState;
  bool _bOpening = false;  // set while its dependencies load: a cycle finds it set
};

}  // namespace Vellmora
