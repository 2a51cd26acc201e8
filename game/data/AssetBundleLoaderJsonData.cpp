/*
 * Keeps a writable local copy of the JSON bundles in step with a master manifest, then indexes
 * their assets by name. Bundles come from the read-only data shipped with the application or from
 * the content server, and are checked against the master manifest before they are stored
 * enciphered. The platform bundle, which carries the master manifest, is stored plain. Initialize
 * has to run first, since it sets the URL and the local folder; after that the version check
 * registers and fetches bundles, and SetList builds the index from the local manifests. Most steps
 * work on the shared _masterManifest, so it must be set before them.
 */
#include "game/data/AssetBundleLoaderJsonData.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleData.h"
#include "game/data/AssetBundleManifestUtility.h"
#include "game/data/AssetBundleUtility.h"
#include "game/framework/Debug.h"
#include "game/services/ContentDownloadService.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

namespace fs = std::filesystem;

// Returns the stored string itself, so a caller can point the loader at another server. Initialize
// builds the bundle URL from it once, so a change has to come before that.
std::string& AssetBundleLoaderJsonData::contentServerBase() {
  static std::string base = GameConfig::CDN_SERVER_URL;
  return base;
}

std::string AssetBundleLoaderJsonData::ReadOnlyPath() const {
  return engine::Application::dataPath() + "/jsondata";
}

void AssetBundleLoaderJsonData::Initialize() {
  if (_bInit) return;
  _eAssetBundleType = E_AssetBundleType::JSON_DATA;
  // Must come before the URL is built, because the base sets _strPlatform. It also sets _bInit,
  // which makes a second call return at the top.
  AssetBundleLoaderBase::Initialize();
  _strBundleURL =
      AssetBundleUtility::GetURL(contentServerBase(), GameConfig::DEV_VERSION, "JsonData", _strPlatform);
  _strLocalPath = AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH();
  std::error_code ec;
  fs::create_directories(_strLocalPath, ec);
  if (ec)
    Debug::LogError("AssetBundle local folder could not be made: " + _strLocalPath + ": " + ec.message());
}

// A failed copy or check does not stop the sequence: the index is still built from whatever is in
// the local folder, and the result reports that something went wrong. SetList comes last because
// it skips bundles that the check has not registered.
bool AssetBundleLoaderJsonData::SaveAndCheckNow() {
  bool ok = true;
  if (engine::PlayerPrefs::GetString(APP_VERSION_KEY, APP_VERSION_DEFAULT) != GameConfig::DEV_VERSION) {
    // Stored only after a full copy, so that a failed one is tried again next start.
    if (CopyAllFilesFromReadOnlyData()) {
      engine::PlayerPrefs::SetString(APP_VERSION_KEY, GameConfig::DEV_VERSION);
    } else {
      ok = false;
    }
  }
  if (!CheckVersionAssetBundle()) ok = false;
  SetList();
  return ok;
}

// The same steps as SaveAndCheckNow, spread over frames. Failures are logged on the way but not
// handed on: onComplete_ runs in either case.
engine::Routine AssetBundleLoaderJsonData::SaveAndCheckAssetBundle(std::function<void()> onComplete_) {
  if (engine::PlayerPrefs::GetString(APP_VERSION_KEY, APP_VERSION_DEFAULT) != GameConfig::DEV_VERSION) {
    if (CopyAllFilesFromReadOnlyData())
      engine::PlayerPrefs::SetString(APP_VERSION_KEY, GameConfig::DEV_VERSION);
    co_await engine::NextFrame{};
  }
  CheckVersionAssetBundle();
  co_await engine::NextFrame{};
  SetList();
  if (onComplete_) onComplete_();
}

// The master manifest is an asset inside the platform bundle, so the archive is opened first and
// the text parsed from it.
bool AssetBundleLoaderJsonData::ReadMasterManifest(const std::vector<std::uint8_t>& platformBundle,
                                                   AssetBundleManifest& out, std::string* error) {
  std::optional<AssetBundleArchive> archive = AssetBundleArchive::Open(platformBundle, error);
  if (!archive) return false;
  const std::string* text = archive->Find(AssetBundleManifestUtility::MASTER_MANIFEST_ASSET);
  if (text == nullptr) {
    if (error) *error = "the platform bundle holds no master manifest";
    return false;
  }
  return AssetBundleManifestUtility::ParseMaster(*text, out, error);
}

bool AssetBundleLoaderJsonData::SaveReadOnlyDataToWritableData(const std::string& strAssetBundlePath_,
                                                               const std::string& strBundleName_,
                                                               bool bKeepPlain_) {
  if (!AssetBundleUtility::IsPlainBundleName(strBundleName_)) {
    Debug::LogError("AssetBundle name refused (not a plain file name): " + strBundleName_);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::AtomicFile::Read(strAssetBundlePath_, bytes, &error)) {
    Debug::LogError("AssetBundle copy failed: " + error);
    return false;
  }
  const std::string target = _strLocalPath + "/" + strBundleName_;
  // A plain copy is for the platform bundle, which OpenLocalMasterManifest reads without
  // deciphering.
  if (!bKeepPlain_) return EncryptFile(bytes, target);
  if (!engine::AtomicFile::Write(target, bytes, &error)) {
    Debug::LogError("AssetBundle copy failed: " + error);
    return false;
  }
  return true;
}

// Copies what it can: a bundle that fails its check is logged and skipped, the rest still go
// through, and the result is false if anything was left out. Without a readable platform bundle
// there is no list to follow, so nothing is copied at all.
bool AssetBundleLoaderJsonData::CopyAllFilesFromReadOnlyData() {
  const std::string source = ReadOnlyPath();
  std::vector<std::uint8_t> platformBundle;
  AssetBundleManifest manifest;
  std::string error;
  if (!engine::AtomicFile::Read(source + "/" + PLATFORM_BUNDLE, platformBundle, &error) ||
      !ReadMasterManifest(platformBundle, manifest, &error)) {
    Debug::LogError("AssetBundle copy from the read-only data failed: " + error);
    return false;
  }
  bool all = true;
  for (const AssetBundleManifest::Info& info : manifest.infos) {
    std::vector<std::uint8_t> bundle, bundleManifest;
    std::string why;
    // Checked while still plain, since the manifest's hash is taken over the bytes before
    // enciphering.
    if (!engine::AtomicFile::Read(source + "/" + info.name, bundle, &why) ||
        !engine::AtomicFile::Read(source + "/" + info.name + MANIFEST_SUFFIX, bundleManifest, &why) ||
        !CheckFetched(info, bundle, bundleManifest, why)) {
      Debug::LogError("AssetBundle not copied [assetBundleName = " + info.name + ", " + why);
      all = false;
      continue;
    }
    if (!EncryptFile(bundle, _strLocalPath + "/" + info.name) ||
        !EncryptFile(bundleManifest, _strLocalPath + "/" + info.name + MANIFEST_SUFFIX)) {
      all = false;
    }
  }
  // Written after the bundles it names, even if some were skipped; IsPresent later finds those
  // missing and puts them on the download list.
  if (!SaveReadOnlyDataToWritableData(source + "/" + PLATFORM_BUNDLE, PLATFORM_BUNDLE, true)) all = false;
  return all;
}

bool AssetBundleLoaderJsonData::OpenLocalMasterManifest() {
  std::vector<std::uint8_t> bytes;
  std::string error;
  AssetBundleManifest manifest;
  if (!engine::AtomicFile::Read(_strLocalPath + "/" + PLATFORM_BUNDLE, bytes, &error) ||
      !ReadMasterManifest(bytes, manifest, &error)) {
    Debug::LogError("AssetBundle master manifest could not be read: " + error);
    return false;
  }
  // Replaced only once the new one has been read and parsed, so a failure leaves the manifest in
  // memory as it was.
  _masterManifest = std::move(manifest);
  return true;
}

// Expects plain bytes, not the enciphered local form. Three things must hold: the bundle has the
// hash the master manifest gives, it opens as an archive, and its own manifest names the same hash
// and dependencies. The copy, the presence test and the download all rely on this one check.
bool AssetBundleLoaderJsonData::CheckFetched(const AssetBundleManifest::Info& info,
                                             const std::vector<std::uint8_t>& bundle,
                                             const std::vector<std::uint8_t>& manifest,
                                             std::string& error) const {
  if (AssetBundleUtility::HashOf(bundle) != info.hash) {
    error = "the bundle does not match the master manifest's hash";
    return false;
  }
  if (!AssetBundleArchive::Open(bundle, &error)) return false;
  AssetBundleManifest::Info own;
  if (!AssetBundleManifestUtility::ParseBundle(std::string(manifest.begin(), manifest.end()), own, &error)) {
    error = "its manifest: " + error;
    return false;
  }
  // The dependency lists are compared in order: "a, b" against "b, a" counts as a disagreement.
  if (own.hash != info.hash || own.dependencies != info.dependencies) {
    error = "its manifest disagrees with the master manifest";
    return false;
  }
  return true;
}

// A missing file is normal and gives false without a log line; a file that is there but does not
// match is logged. Both the bundle and its manifest are needed, as the index is built from the
// manifest alone.
bool AssetBundleLoaderJsonData::IsPresent(const AssetBundleManifest::Info& info) {
  const std::string bundlePath = _strLocalPath + "/" + info.name;
  std::error_code ec;
  if (!fs::exists(bundlePath, ec) || !fs::exists(bundlePath + MANIFEST_SUFFIX, ec)) return false;
  std::optional<std::vector<std::uint8_t>> bundle = DecryptFile(bundlePath);
  std::optional<std::vector<std::uint8_t>> manifest = DecryptFile(bundlePath + MANIFEST_SUFFIX);
  std::string error;
  if (!bundle || !manifest) return false;
  if (!CheckFetched(info, *bundle, *manifest, error)) {
    Debug::LogError("AssetBundle local copy is stale or damaged [assetBundleName = " + info.name + ", " +
                    error);
    return false;
  }
  return true;
}

bool AssetBundleLoaderJsonData::CheckVersionAssetBundle() {
  AssetBundleLoaderBase::CheckVersionAssetBundle();
  // A local folder without a usable master manifest is filled from the read-only data, and then
  // tried once more.
  bool bLocal = OpenLocalMasterManifest();
  if (!bLocal) {
    CopyAllFilesFromReadOnlyData();
    bLocal = OpenLocalMasterManifest();
  }
  // The server's master manifest wins when it differs, but only once every
  // bundle it names is here and verified against it; else the local one stays.
  std::vector<std::uint8_t> served;
  AssetBundleManifest servedManifest;
  if (FetchServedMasterManifest(served, servedManifest)) {
    // RegisterAndDownload reads _masterManifest, so the served one is put in its place for the
    // attempt and the local one is kept aside to be restored.
    AssetBundleManifest local = std::move(_masterManifest);
    _masterManifest = std::move(servedManifest);
    std::string error;
    // The order matters: the served platform bundle is written after its bundles are in place.
    // Written earlier, a failed download would leave a local master manifest naming bundles that
    // are not there.
    if (RegisterAndDownload() &&
        engine::AtomicFile::Write(_strLocalPath + "/" + PLATFORM_BUNDLE, served, &error)) {
      Debug::Log("AssetBundle master manifest updated from the content server");
      return true;
    }
    Debug::LogError("AssetBundle master manifest from the content server not taken" +
                    (error.empty() ? std::string(": its bundles could not be fetched") : ": " + error));
    _masterManifest = std::move(local);
  }
  // Without a master manifest of our own or the server's there is nothing to check.
  if (!bLocal) return false;
  // Registers again even after a failed attempt above, because that attempt left records made from
  // the served manifest.
  return RegisterAndDownload();
}

// False means there is nothing to take over, which is not always an error: no content server or an
// identical manifest gives it silently, while a failed fetch or a refused bundle name is logged.
bool AssetBundleLoaderJsonData::FetchServedMasterManifest(std::vector<std::uint8_t>& served,
                                                          AssetBundleManifest& manifest) {
  ContentDownloadService* service = ContentDownloadService::Current();
  if (service == nullptr) return false;
  std::string error;
  if (!service->Fetch(_strBundleURL + PLATFORM_BUNDLE, served, error) ||
      !ReadMasterManifest(served, manifest, &error)) {
    Debug::LogError("AssetBundle master manifest not fetched from the content server: " + error);
    return false;
  }
  // Equal bytes mean the local manifest is already current. If the local file cannot be read, the
  // served one counts as different.
  std::vector<std::uint8_t> local;
  if (engine::AtomicFile::Read(_strLocalPath + "/" + PLATFORM_BUNDLE, local, &error) && local == served)
    return false;
  for (const AssetBundleManifest::Info& info : manifest.infos) {
    // These names later become parts of local paths and URLs, so one bad name refuses the whole
    // manifest.
    if (!AssetBundleUtility::IsPlainBundleName(info.name)) {
      Debug::LogError("AssetBundle master manifest from the content server refused: bundle name " +
                      info.name);
      return false;
    }
  }
  return true;
}

// Rebuilds the records from _masterManifest, which makes earlier record pointers invalid. Every
// bundle is registered, present or not; those that fail IsPresent are listed for download as well.
// IsPresent deciphers and checks both files in full, so the time taken grows with the size of the
// local data.
bool AssetBundleLoaderJsonData::RegisterAndDownload() {
  _listDownloadAssetBundleData.clear();
  _dicAssetBundleData.clear();
  for (const AssetBundleManifest::Info& info : _masterManifest.infos) {
    auto data = std::make_unique<AssetBundleData>(E_AssetBundleType::JSON_DATA, info.name, this);
    data->dependencyNames = info.dependencies;
    data->hash = info.hash;
    _dicAssetBundleData[info.name] = std::move(data);
    if (!IsPresent(info)) _listDownloadAssetBundleData.push_back(info.name);
  }
  return DownloadAssetBundle();
}

// Works in three passes so that the files in use are touched last: fetch and encipher everything
// into a temporary folder, read it all back and check it, then rename it into place. One failure
// in the first two passes drops the whole batch.
bool AssetBundleLoaderJsonData::DownloadAssetBundle() {
  const std::string temp = _strLocalPath + "/" + TEMP_FOLDER;
  std::error_code ec;
  // Nothing to fetch, but a temporary folder left by an interrupted run is still cleared away.
  if (_listDownloadAssetBundleData.empty()) {
    fs::remove_all(temp, ec);
    return true;
  }
  ContentDownloadService* service = ContentDownloadService::Current();
  if (service == nullptr) {
    Debug::LogError("AssetBundle download skipped: no content server for " +
                    std::to_string(_listDownloadAssetBundleData.size()) + " bundle(s)");
    return false;
  }
  // Emptied before use, so that leftovers of an earlier run cannot mix with this batch. The error
  // tested below is that of create_directories, which overwrites the one from remove_all.
  fs::remove_all(temp, ec);
  fs::create_directories(temp, ec);
  if (ec) {
    Debug::LogError("AssetBundle download folder could not be made: " + ec.message());
    return false;
  }
  bool ok = true;
  for (const std::string& name : _listDownloadAssetBundleData) {
    const AssetBundleManifest::Info* info = _masterManifest.Find(name);
    std::vector<std::uint8_t> bundle, manifest;
    std::string error;
    if (info == nullptr || !AssetBundleUtility::IsPlainBundleName(name)) {
      error = "not a plain bundle name of the master manifest";
    } else if (!service->Fetch(_strBundleURL + name, bundle, error) ||
               !service->Fetch(_strBundleURL + name + MANIFEST_SUFFIX, manifest, error)) {
      error = "fetch failed: " + error;
    } else if (CheckFetched(*info, bundle, manifest, error) && EncryptFile(bundle, temp + "/" + name) &&
               EncryptFile(manifest, temp + "/" + name + MANIFEST_SUFFIX)) {
      // Reached only when both files were fetched, checked and written; the other branches fall
      // through to the log line and end the loop.
      continue;
    }
    Debug::LogError("AssetBundle download failed [assetBundleName = " + name + ", " + error);
    ok = false;
    break;
  }
  for (const std::string& name : _listDownloadAssetBundleData) {
    if (!ok) break;
    ok = IsValidAssetBundle(name);
  }
  if (ok) {
    // A rename within one folder replaces the old file in one step.
    for (const std::string& name : _listDownloadAssetBundleData) {
      // Each bundle is two files: for "shop", first "shop" and then "shop" with the manifest
      // suffix. If a run ends between the two renames, the next IsPresent check finds a pair that
      // does not fit and lists the bundle again.
      for (const std::string& file : {name, name + MANIFEST_SUFFIX}) {
        fs::rename(temp + "/" + file, _strLocalPath + "/" + file, ec);
        if (ec) {
          Debug::LogError("AssetBundle could not be put in place: " + file + ": " + ec.message());
          ok = false;
        }
      }
    }
  }
  fs::remove_all(temp, ec);
  return ok;
}

// Reads the files back from the temporary folder through DecryptFile, so it covers the enciphering
// and the write as well as the fetched bytes.
bool AssetBundleLoaderJsonData::IsValidAssetBundle(const std::string& strAssetBundleName_) {
  const AssetBundleManifest::Info* info = _masterManifest.Find(strAssetBundleName_);
  if (info == nullptr || !AssetBundleUtility::IsPlainBundleName(strAssetBundleName_)) return false;
  const std::string path = _strLocalPath + "/" + TEMP_FOLDER + "/" + strAssetBundleName_;
  std::optional<std::vector<std::uint8_t>> bundle = DecryptFile(path);
  std::optional<std::vector<std::uint8_t>> manifest = DecryptFile(path + MANIFEST_SUFFIX);
  std::string error;
  if (!bundle || !manifest || !CheckFetched(*info, *bundle, *manifest, error)) {
    Debug::LogError("AssetBundle download is not valid [assetBundleName = " + strAssetBundleName_ + ", " +
                    error);
    return false;
  }
  return true;
}

// One retry: if a local manifest could not be read, the read-only data is copied again and the
// index rebuilt. After that the index stands as it is, perhaps without some bundles. The download
// list is cleared because the check is over.
void AssetBundleLoaderJsonData::SetList() {
  if (!SetAssetBundleNameDictionary()) {
    CopyAllFilesFromReadOnlyData();
    SetAssetBundleNameDictionary();
  }
  _listDownloadAssetBundleData.clear();
}

// Starts from an empty index. A bundle whose manifest cannot be read makes the result false, but
// the remaining bundles are still indexed.
bool AssetBundleLoaderJsonData::SetAssetBundleNameDictionary() {
  _dicAssetBundleName.clear();
  bool all = true;
  // Master-manifest order: the first bundle to claim an asset name keeps it.
  for (const AssetBundleManifest::Info& info : _masterManifest.infos) {
    if (GetAssetBundleData(info.name) == nullptr) continue;
    std::optional<std::string> text = GetManifestStream(info.name);
    if (!text) {
      all = false;
      continue;
    }
    AddAssetBundleDictionary(*text, info.name);
  }
  return all;
}

void AssetBundleLoaderJsonData::AddAssetBundleDictionary(const std::string& strStreamInfo_,
                                                         const std::string& strAssetBundleName_) {
  for (const std::string& entry : AssetBundleManifestUtility::GetMinimal(strStreamInfo_)) {
    if (!AssetBundleManifestUtility::IsValid(entry)) continue;
    // The asset's folder is named like its bundle; anything else is not indexed.
    std::size_t last = entry.find_last_of('/');
    // An entry without a folder has nothing to compare with the bundle name. The test for 0 also
    // keeps last - 1 below from wrapping round.
    if (last == std::string::npos || last == 0) continue;
    std::size_t before = entry.find_last_of('/', last - 1);
    // For "Assets/JsonData/shop/shop.json" last is 20 and before is 15, so four characters from
    // position 16 give "shop". With a single slash, as in "shop/shop.json", the folder starts at
    // 0.
    std::string folder = entry.substr(before == std::string::npos ? 0 : before + 1,
                                      last - (before == std::string::npos ? 0 : before + 1));
    if (folder != strAssetBundleName_) continue;
    std::string assetName = AssetBundleArchive::AssetNameOf(entry);
    // Asset names are shared by all bundles, so a second "shop" is logged and left out rather than
    // replacing the first.
    if (_dicAssetBundleName.count(assetName)) {
      Debug::LogError("동일한 에셋이름을 사용하고 있습니다. [ AssetName: " + assetName +
                      ", AssetBundleName: " + strAssetBundleName_);
      continue;
    }
    _dicAssetBundleName[assetName] = strAssetBundleName_;
  }
}

// Bundle manifests are stored enciphered like the bundles, so the text has to come through
// DecryptFile, which logs a failure. A name that is not plain gives nothing without a log line.
std::optional<std::string> AssetBundleLoaderJsonData::GetManifestStream(
    const std::string& strAssetBundleName_) {
  if (!AssetBundleUtility::IsPlainBundleName(strAssetBundleName_)) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes =
      DecryptFile(_strLocalPath + "/" + strAssetBundleName_ + MANIFEST_SUFFIX);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace Vellmora
