#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/data/AssetBundleLoaderBase.h"
#include "game/data/AssetBundleManifest.h"

namespace Vellmora {

// The loader of the game's JSON data bundles. Its local folder
// "{writable data}/JsonData" holds the platform bundle "Android" (plain; its
// asset "assetbundlemanifest" is the master manifest) and every bundle and its
// ".manifest", enciphered. The folder is filled from "{read-only data}/jsondata"
// (all plain) on the first start of each app version, and bundles that are
// missing or do not match the master manifest's hash are fetched from the
// content server through ContentDownloadService.
//
// Everything read from these folders or fetched is outside input: names are
// refused unless plain, every bundle is checked against the master manifest's
// hash before it is kept or used, and a failed copy or download leaves the
// local files as they were. Main thread only.
class AssetBundleLoaderJsonData : public AssetBundleLoaderBase {
 public:
  static constexpr const char* APP_VERSION_KEY = "appVersion";
  static constexpr const char* APP_VERSION_DEFAULT = "0.0.0";
  static constexpr const char* PLATFORM_BUNDLE = "Android";
  static constexpr const char* TEMP_FOLDER = "temp";
  static constexpr const char* MANIFEST_SUFFIX = ".manifest";

  // The content server's base address; GameConfig::CDN_SERVER_URL unless a
  // test or tool points it elsewhere (a "file://" folder for the desktop).
  static std::string& contentServerBase();

  void Initialize() override;
  bool CheckVersionAssetBundle() override;
  bool DownloadAssetBundle() override;

  // Copies on a new app version, registers and fetches, indexes; a step per
  // frame, then onComplete_. Start it on a routine host.
  engine::Routine SaveAndCheckAssetBundle(std::function<void()> onComplete_);
  // The same steps at once; false when a step failed (each logged).
  bool SaveAndCheckNow();

  void SetList();
  // Copies every bundle that matches its hash, then the platform bundle; true
  // when all did.
  bool CopyAllFilesFromReadOnlyData();
  // Copies one file into the local folder: as it is with bKeepPlain_, else enciphered.
  bool SaveReadOnlyDataToWritableData(const std::string& strAssetBundlePath_,
                                      const std::string& strBundleName_, bool bKeepPlain_);
  // Indexes every bundle whose manifest can be read; false when one could not.
  bool SetAssetBundleNameDictionary();
  void AddAssetBundleDictionary(const std::string& strStreamInfo_, const std::string& strAssetBundleName_);
  // Whether a fetched bundle and its manifest in "temp" decipher and match the master manifest.
  bool IsValidAssetBundle(const std::string& strAssetBundleName_);
  // A bundle's local manifest, deciphered; nothing (logged) when it cannot be read.
  std::optional<std::string> GetManifestStream(const std::string& strAssetBundleName_);

  std::string ReadOnlyPath() const;
  const AssetBundleManifest& masterManifest() const { return _masterManifest; }

  // The master manifest out of a platform bundle file; false with *error set.
  static bool ReadMasterManifest(const std::vector<std::uint8_t>& platformBundle, AssetBundleManifest& out,
                                 std::string* error);

 private:
  bool OpenLocalMasterManifest();
  // The content server's platform bundle, when it can be fetched, reads and
  // differs from the local one.
  bool FetchServedMasterManifest(std::vector<std::uint8_t>& served, AssetBundleManifest& manifest);
  // Registers every bundle of the master manifest and fetches those missing.
  bool RegisterAndDownload();
  // A local bundle and its manifest decipher and match the master manifest.
  bool IsPresent(const AssetBundleManifest::Info& info);
  bool CheckFetched(const AssetBundleManifest::Info& info, const std::vector<std::uint8_t>& bundle,
                    const std::vector<std::uint8_t>& manifest, std::string& error) const;

  AssetBundleManifest _masterManifest;
};

}  // namespace Vellmora
