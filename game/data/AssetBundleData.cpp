/*
 * Keeps one bundle open for as long as something holds it. A load opens the archive through the
 * loader, notes the holder and then loads the dependencies under this bundle's name; an unload
 * closes the archive and walks the same dependency names to give those holds back. The direct-user
 * flag, the holder names and the names of assets in use together decide whether the bundle may
 * close. The asynchronous load waits a frame and then runs the synchronous one, with LOADING
 * telling later callers to wait.
 */
#include "game/data/AssetBundleData.h"

#include <algorithm>

#include "game/framework/Debug.h"

namespace Vellmora {

AssetBundleData::AssetBundleData(AssetBundleLoaderBase::E_AssetBundleType eType_, std::string strName_,
                                 AssetBundleLoaderBase* loader_)
    : assetBundleName(std::move(strName_)), _eAssetBundleType(eType_), _assetBundleLoaderBase(loader_) {}

void AssetBundleData::ReadyReferenceList() {
  isLoadedByDependencies = true;
  _listLoadedReference.clear();
}

bool AssetBundleData::OpenSelf() {
  assetbundle = _assetBundleLoaderBase ? _assetBundleLoaderBase->OpenBundle(*this) : std::nullopt;
  return assetbundle.has_value();
}

bool AssetBundleData::LoadAssetBundle(bool bLoadWithDependencies_,
                                      const std::string& strDependenciesAssetBundleName_) {
  // Tested before the LOADED check because a bundle is already LOADED while its dependencies load:
  // with A needing B and B needing A, the second call on A would otherwise pass as an ordinary
  // extra hold.
  if (_bOpening) {
    // The master manifest refuses cycles; this only guards a record changed by hand.
    Debug::LogError("AssetBundle dependency cycle [assetBundleName_ = " + assetBundleName);
    return false;
  }
  if (assetBundleDataState == E_AssetBundleDataState::LOADED) {
    IncreaseReference(strDependenciesAssetBundleName_);
    return true;
  }
  // The reset comes first, or it would wipe out the holder noted on the next line.
  ReadyReferenceList();
  IncreaseReference(strDependenciesAssetBundleName_);
  if (!OpenSelf()) {
    ReadyReferenceList();
    assetBundleDataState = E_AssetBundleDataState::FAILED;
    return false;
  }
  assetBundleDataState = E_AssetBundleDataState::LOADED;
  _listUsingAsset.clear();
  if (!bLoadWithDependencies_) return true;
  bool ok = true;
  _bOpening = true;
  for (const std::string& dep : dependencyNames) {
    AssetBundleData* data = _assetBundleLoaderBase->GetAssetBundleData(dep);
    if (data == nullptr || !data->LoadAssetBundle(true, assetBundleName)) {
      Debug::LogError("AssetBundle dependency failed to load [assetBundleName_ = " + assetBundleName +
                      ", dependency = " + dep);
      ok = false;
      break;
    }
  }
  _bOpening = false;
  if (!ok) {
    // Without its dependencies the bundle is of no use: let go of what was taken.
    UnloadAssetBundle();
    ReadyReferenceList();
    // UnloadAssetBundle leaves the state at UNLOAD, so FAILED has to be written after it.
    assetBundleDataState = E_AssetBundleDataState::FAILED;
  }
  return ok;
}

engine::Routine AssetBundleData::LoadAssetBundleAsync(bool bLoadWithDependencies_,
                                                      std::function<void()> onComplete_,
                                                      std::string strDependenciesAssetBundleName_,
                                                      DependencyAssetBundleLoadState* state_) {
  if (state_) state_->isLoading = assetBundleDataState == E_AssetBundleDataState::LOADING;
  if (assetBundleDataState == E_AssetBundleDataState::LOADING) {
    co_await engine::WaitUntil{[this] { return assetBundleDataState != E_AssetBundleDataState::LOADING; }};
    // Taken only now: the first load resets the holder list when it opens.
    if (assetBundleDataState == E_AssetBundleDataState::LOADED)
      IncreaseReference(strDependenciesAssetBundleName_);
    if (onComplete_) onComplete_();
    co_return;
  }
  if (assetBundleDataState != E_AssetBundleDataState::LOADED) {
    assetBundleDataState = E_AssetBundleDataState::LOADING;
    co_await engine::NextFrame{};  // the read completes in a later frame
    // No wait lies between this and the load below, so a routine waiting for LOADING to end finds
    // the outcome, LOADED or FAILED.
    assetBundleDataState = E_AssetBundleDataState::UNLOAD;
  }
  LoadAssetBundle(bLoadWithDependencies_, strDependenciesAssetBundleName_);
  if (onComplete_) onComplete_();
}

const std::string* AssetBundleData::GetAsset(const std::string& strAssetName_, bool bAutoLoad_,
                                             bool bLoadWithDependencies_) {
  if (bAutoLoad_) LoadAssetBundle(bLoadWithDependencies_, "");
  if (!assetbundle) {
    Debug::LogError("AssetBundle is null [assetBundleName_ = " + assetBundleName);
    return nullptr;
  }
  const std::string* asset = assetbundle->Find(strAssetName_);
  // A name is listed once, so one UnloadAsset undoes several gets. The spelling passed in is what
  // is kept: an asset fetched by its path must be released by its path, not by its short name.
  if (asset &&
      std::find(_listUsingAsset.begin(), _listUsingAsset.end(), strAssetName_) == _listUsingAsset.end()) {
    _listUsingAsset.push_back(strAssetName_);
  }
  return asset;
}

// Gives up the direct hold as well as the asset; other assets in use or a dependent bundle still
// keep the archive open. True means the bundle was open, not that it has closed.
bool AssetBundleData::UnloadAsset(const std::string& strAssetName_) {
  if (!assetbundle) return false;
  std::erase(_listUsingAsset, strAssetName_);
  isLoadedByDependencies = true;
  if (IsValidUnload()) UnloadAssetBundle();
  return true;
}

// Closes whatever the holders say. The archive goes first, so that a dependency walk leading back
// here finds it gone and stops.
void AssetBundleData::UnloadAssetBundle() {
  Unload();
  for (const std::string& dep : dependencyNames) {
    if (AssetBundleData* data = _assetBundleLoaderBase->GetAssetBundleData(dep)) {
      data->UnloadDependencyAssetBundle(assetBundleName);
    }
  }
}

void AssetBundleData::UnloadDependencyAssetBundle(const std::string& strHolderName_) {
  if (!assetbundle) return;
  DecreaseReference(strHolderName_);
  if (IsValidUnload()) UnloadAssetBundle();
}

// Pointers given out by GetAsset die here. The holder names stay until the next load resets them.
void AssetBundleData::Unload() {
  assetbundle.reset();
  _listUsingAsset.clear();
  assetBundleDataState = E_AssetBundleDataState::UNLOAD;
}

void AssetBundleData::IncreaseReference(const std::string& strDependenciesAssetBundleName_) {
  if (strDependenciesAssetBundleName_.empty()) {
    isLoadedByDependencies = false;
    return;
  }
  if (std::find(_listLoadedReference.begin(), _listLoadedReference.end(), strDependenciesAssetBundleName_) ==
      _listLoadedReference.end()) {
    _listLoadedReference.push_back(strDependenciesAssetBundleName_);
  }
}

void AssetBundleData::DecreaseReference(const std::string& strDependenciesAssetBundleName_) {
  std::erase(_listLoadedReference, strDependenciesAssetBundleName_);
}

bool AssetBundleData::DecreaseReferenceSelf() {
  isLoadedByDependencies = true;
  return IsValidUnload();
}

bool AssetBundleData::IsValidUnload() const {
  return isLoadedByDependencies && _listLoadedReference.empty() && _listUsingAsset.empty();
}

}  // namespace Vellmora
