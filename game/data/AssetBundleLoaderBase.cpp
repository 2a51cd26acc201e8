/*
 * Finds assets through two maps, asset name to bundle name and bundle name to record, and leaves
 * opening and holding to the record. The record in turn calls back into OpenBundle, which reads
 * the local file, deciphers it if it is JSON data, checks its hash and parses it. The cipher
 * password is shared by all loaders in the process, and both EncryptFile and DecryptFile take it
 * from there. The maps start empty here; a derived loader has to fill them before a lookup can
 * succeed.
 */
#include "game/data/AssetBundleLoaderBase.h"

#include <cstdlib>

#include "engine/core/AtomicFile.h"
#include "game/data/AssetBundleData.h"
#include "game/data/AssetBundleUtility.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"

namespace Vellmora {

namespace {

// The initialiser runs once, on first use, so a later change of the environment variable is not
// seen. An unset or empty variable gives the default silently, an unusable one gives it with a log
// line. The reference is to the stored string itself, which is how SetDecriptKey replaces it.
std::string& KeySlot() {
  static std::string key = [] {
    const char* fromEnv = std::getenv("FENNRICK_BUNDLE_PASSWORD");
    if (fromEnv != nullptr && *fromEnv != '\0') {
      if (AssetBundleUtility::KeyFromPassword(fromEnv)) return std::string(fromEnv);
      Debug::LogError(
          "FENNRICK_BUNDLE_PASSWORD is not 8 ASCII characters; the default bundle password is used");
    }
    return std::string(AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY);
  }();
  return key;
}

// Hands an asset to the caller once its bundle's load has ended, however it ended.
engine::Routine DeliverWhenLoaded(engine::Routine load, AssetBundleData* data, std::string strAssetName_,
                                  std::function<void(const std::string*)> onAsset_) {
  co_await std::move(load);
  // The load routine returns no result, so the open archive is what tells success from failure.
  if (!data->isOpen()) {
    Debug::LogError("AssetBundle is null [assetBundleName_ = " + data->assetBundleName);
    if (onAsset_) onAsset_(nullptr);
    co_return;
  }
  // No automatic load here: the finished load already took the direct hold, and this call just
  // looks the asset up and notes it as in use. The result is still null if the bundle has no such
  // asset.
  if (onAsset_) onAsset_(data->GetAsset(strAssetName_, false, false));
}

}  // namespace

const std::string& AssetBundleLoaderBase::DecriptKey() { return KeySlot(); }

// The password is tested before it is stored, so a refused one leaves the current one working.
// Files already written under the earlier password are not enciphered again.
bool AssetBundleLoaderBase::SetDecriptKey(const std::string& strKey_) {
  if (!AssetBundleUtility::KeyFromPassword(strKey_)) {
    Debug::LogError("the bundle password must be 8 ASCII characters; kept the current one");
    return false;
  }
  KeySlot() = strKey_;
  return true;
}

// Defined here rather than in the header because the map owns AssetBundleData through unique_ptr,
// and destroying it needs the complete type.
AssetBundleLoaderBase::AssetBundleLoaderBase() = default;
AssetBundleLoaderBase::~AssetBundleLoaderBase() = default;

void AssetBundleLoaderBase::Initialize() {
  _bInit = true;
  _strPlatform = "Android";
  _dicAssetBundleName = {};
}

// Destroys the records, so an AssetBundleData pointer obtained earlier is invalid afterwards.
bool AssetBundleLoaderBase::CheckVersionAssetBundle() {
  _listDownloadAssetBundleData.clear();
  _dicAssetBundleData.clear();
  return true;
}

bool AssetBundleLoaderBase::DownloadAssetBundle() { return true; }

// A name missing from the index gives null without a log line; the overload below logs a bundle
// that is not registered.
const std::string* AssetBundleLoaderBase::GetAssetFromAssetBundle(const std::string& strAssetName_,
                                                                  bool bAutoLoad_,
                                                                  bool bLoadWithDependencies_) {
  auto it = _dicAssetBundleName.find(strAssetName_);
  if (it == _dicAssetBundleName.end()) return nullptr;
  return GetAssetFromAssetBundle(it->second, strAssetName_, bAutoLoad_, bLoadWithDependencies_);
}

const std::string* AssetBundleLoaderBase::GetAssetFromAssetBundle(const std::string& strAssetBundleName_,
                                                                  const std::string& strAssetName_,
                                                                  bool bAutoLoad_,
                                                                  bool bLoadWithDependencies_) {
  AssetBundleData* data = GetAssetBundleData(strAssetBundleName_);
  if (data == nullptr) {
    Debug::LogError("AssetBundleData is null [ assetBundleName = " + strAssetBundleName_);
    return nullptr;
  }
  return data->GetAsset(strAssetName_, bAutoLoad_, bLoadWithDependencies_);
}

// Three outcomes need no load: an empty name is logged and calls neither callback, an unmapped
// name calls onFail_, and a mapped name without a record hands null to onAsset_.
void AssetBundleLoaderBase::GetAssetFromAssetBundleAsync(const std::string& strAssetName_,
                                                         bool bLoadWithDependencies_,
                                                         std::function<void(const std::string*)> onAsset_,
                                                         std::function<void()> onFail_) {
  if (strAssetName_.empty()) {
    Debug::LogError("Dictionary에서 key는 null이 될 수 없습니다.");
    return;
  }
  auto it = _dicAssetBundleName.find(strAssetName_);
  if (it == _dicAssetBundleName.end()) {
    if (onFail_) onFail_();
    return;
  }
  AssetBundleData* data = GetAssetBundleData(it->second);
  if (data == nullptr) {
    Debug::LogError("AssetBundleData is null [ assetBundleName = " + it->second);
    if (onAsset_) onAsset_(nullptr);
    return;
  }
  engine::Routine load = data->LoadAssetBundleAsync(bLoadWithDependencies_, nullptr, "");
  // The routine keeps the raw record pointer across frames, so the records must not be rebuilt
  // before it has ended.
  VellmoraSDK::Instance()->StartRoutine(
      DeliverWhenLoaded(std::move(load), data, strAssetName_, std::move(onAsset_)));
}

AssetBundleData* AssetBundleLoaderBase::GetAssetBundleData(const std::string& strAssetBundleName_) const {
  auto it = _dicAssetBundleData.find(strAssetBundleName_);
  return it == _dicAssetBundleData.end() ? nullptr : it->second.get();
}

bool AssetBundleLoaderBase::UnloadAsset(const std::string& strAssetName_) {
  auto it = _dicAssetBundleName.find(strAssetName_);
  if (it == _dicAssetBundleName.end()) return false;
  AssetBundleData* data = GetAssetBundleData(it->second);
  return data != nullptr && data->UnloadAsset(strAssetName_);
}

// Holders and assets in use are not consulted. No dependency walk is needed since each record is
// closed in turn; the records themselves stay registered.
void AssetBundleLoaderBase::UnloadAllAssetBundle(bool bUnloadWithAuto) {
  if (!bUnloadWithAuto) return;
  for (auto& [name, data] : _dicAssetBundleData) data->Unload();
}

bool AssetBundleLoaderBase::EncryptFile(std::span<const std::uint8_t> inputFile,
                                        const std::string& outputFile) {
  std::vector<std::uint8_t> enciphered;
  std::string error;
  // The whole output is enciphered in memory first, so a cipher error stops before the output file
  // is touched.
  if (!AssetBundleUtility::Encrypt(inputFile, DecriptKey(), enciphered, &error) ||
      !engine::AtomicFile::Write(outputFile, enciphered, &error)) {
    Debug::LogError("json에셋번들 암호화 진행중에 에러가 발생했습니다. :: " + error);
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> AssetBundleLoaderBase::DecryptFile(
    const std::string& strInputFile_) {
  std::vector<std::uint8_t> enciphered, plain;
  std::string error;
  if (!engine::AtomicFile::Read(strInputFile_, enciphered, &error) ||
      !AssetBundleUtility::Decrypt(enciphered, DecriptKey(), plain, &error)) {
    Debug::LogError("json에셋번들 복호화 진행중에 에러가 발생했습니다. strInputFile : " + strInputFile_ +
                    ", exception :  " + error);
    return std::nullopt;
  }
  return plain;
}

std::optional<AssetBundleArchive> AssetBundleLoaderBase::OpenBundle(const AssetBundleData& data) {
  // The name becomes part of a path below, so it is tested before anything is read.
  if (!AssetBundleUtility::IsPlainBundleName(data.assetBundleName)) {
    Debug::LogError("AssetBundle name refused (not a plain file name) [assetBundleName_ = " +
                    data.assetBundleName);
    return std::nullopt;
  }
  const std::string path = _strLocalPath + "/" + data.assetBundleName;
  std::vector<std::uint8_t> bytes;
  if (_eAssetBundleType == E_AssetBundleType::JSON_DATA) {
    std::optional<std::vector<std::uint8_t>> plain = DecryptFile(path);
    if (!plain) return std::nullopt;
    bytes = std::move(*plain);
  } else {
    std::string error;
    if (!engine::AtomicFile::Read(path, bytes, &error)) {
      Debug::LogError("AssetBundle could not be read [assetBundleName_ = " + data.assetBundleName + ", " +
                      error);
      return std::nullopt;
    }
  }
  // The hash is that of the plain bytes, which is why the comparison follows deciphering. A record
  // with an empty hash skips it.
  if (!data.hash.empty() && AssetBundleUtility::HashOf(bytes) != data.hash) {
    Debug::LogError("AssetBundle does not match its manifest hash [assetBundleName_ = " +
                    data.assetBundleName);
    return std::nullopt;
  }
  std::string error;
  std::optional<AssetBundleArchive> archive = AssetBundleArchive::Open(bytes, &error);
  if (!archive) {
    Debug::LogError("AssetBundle is damaged [assetBundleName_ = " + data.assetBundleName + ", " + error);
  }
  return archive;
}

}  // namespace Vellmora
