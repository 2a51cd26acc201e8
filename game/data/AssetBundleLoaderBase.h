#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/AssetBundleArchive.h"

namespace Vellmora {

class AssetBundleData;

// The general part of a bundle loader: the registered bundles (one
// AssetBundleData each, owned here), the index from asset name to bundle, the
// list of bundles to fetch, and the cipher used for the local copies.
// Bundle records live as long as the loader; CheckVersionAssetBundle makes
// them anew, so it must not run while a bundle is in use. Main thread only.
class AssetBundleLoaderBase {
 public:
  enum class E_AssetBundleType : std::int32_t { JSON_DATA = 0, RESOURCE = 1 };

  // The cipher password's default. The password is a setting: the environment
  // variable FENNRICK_BUNDLE_PASSWORD (8 ASCII characters) overrides it.
  static constexpr const char* DEFAULT_DECRIPT_KEY = "tkvr73%&";
  static const std::string& DecriptKey();
  // For tools and tests; a password that is not 8 ASCII characters is refused (logged).
  static bool SetDecriptKey(const std::string& strKey_);

  AssetBundleLoaderBase();
  virtual ~AssetBundleLoaderBase();
  AssetBundleLoaderBase(const AssetBundleLoaderBase&) = delete;
  AssetBundleLoaderBase& operator=(const AssetBundleLoaderBase&) = delete;

  virtual void Initialize();
  // Registers the bundles and fetches missing ones; false when it could not.
  virtual bool CheckVersionAssetBundle();
  virtual void RetryCheckVersion() {}
  // Fetches the bundles on the download list; false when one could not be had
  // (the local folder is then unchanged).
  virtual bool DownloadAssetBundle();
  virtual void RetryDownLoadAssetBundle(bool /*b_*/) {}

  // An asset's bytes, or null. Valid until its bundle is unloaded.
  const std::string* GetAssetFromAssetBundle(const std::string& strAssetName_, bool bAutoLoad_,
                                             bool bLoadWithDependencies_);
  const std::string* GetAssetFromAssetBundle(const std::string& strAssetBundleName_,
                                             const std::string& strAssetName_, bool bAutoLoad_,
                                             bool bLoadWithDependencies_);
  // The asset goes to onAsset_ in a later frame (null when its bundle failed);
  // an unmapped name calls onFail_ instead. Runs on the framework's routine host.
  void GetAssetFromAssetBundleAsync(const std::string& strAssetName_, bool bLoadWithDependencies_,
                                    std::function<void(const std::string*)> onAsset_,
                                    std::function<void()> onFail_ = nullptr);

  AssetBundleData* GetAssetBundleData(const std::string& strAssetBundleName_) const;
  const std::string& GetLocalPath() const { return _strLocalPath; }
  bool UnloadAsset(const std::string& strAssetName_);
  void UnloadAllAssetBundle(bool bUnloadWithAuto);

  // Writes the bytes enciphered, beside the file and renamed over it. Logged on error.
  static bool EncryptFile(std::span<const std::uint8_t> inputFile, const std::string& outputFile);
  // The deciphered bytes, or nothing (logged).
  static std::optional<std::vector<std::uint8_t>> DecryptFile(const std::string& strInputFile_);

  // Opens a registered bundle's local file: deciphered (JSON data) or as it is,
  // checked against the hash the master manifest gives. Nothing (logged) on failure.
  virtual std::optional<AssetBundleArchive> OpenBundle(const AssetBundleData& data);

  bool isInit() const { return _bInit; }
  E_AssetBundleType assetBundleType() const { return _eAssetBundleType; }
  const std::string& bundleURL() const { return _strBundleURL; }
  const std::string& platform() const { return _strPlatform; }
  const std::vector<std::string>& downloadList() const { return _listDownloadAssetBundleData; }
  const std::map<std::string, std::string>& assetNames() const { return _dicAssetBundleName; }
  const std::map<std::string, std::unique_ptr<AssetBundleData>>& bundles() const {
    return _dicAssetBundleData;
  }

 protected:
  bool _bInit = false;
  std::string _strBundleURL;
  std::string _strPlatform;
  std::string _strLocalPath;
  std::string _strEditorLocalPath;
  E_AssetBundleType _eAssetBundleType = E_AssetBundleType::JSON_DATA;
  std::map<std::string, std::unique_ptr<AssetBundleData>> _dicAssetBundleData;
  std::vector<std::string> _listDownloadAssetBundleData;
  std::map<std::string, std::string> _dicAssetBundleName;
};

}  // namespace Vellmora
