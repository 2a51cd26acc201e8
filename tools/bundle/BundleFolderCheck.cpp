/*
 * Compares the bundles in a folder with the master manifest and gathers the differences in one
 * Report. The master is read first from the platform bundle, and each of its entries is then
 * checked on its own, so one bad bundle does not hide the state of the next. Files are reduced to
 * their plain bytes before they are compared, which lets one set of hashes serve both plain and
 * enciphered folders.
 */
#include "tools/bundle/BundleFolderCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/AtomicFile.h"
#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleLoaderBase.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManifestUtility.h"
#include "game/data/AssetBundleUtility.h"

namespace Vellmora::bundletool {

namespace fs = std::filesystem;

namespace {

// The file's plain bytes: as they are when they look plain, else deciphered.
std::optional<std::vector<std::uint8_t>> ReadEither(const fs::path& file, bool bundle, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!engine::AtomicFile::Read(file.string(), bytes, &error)) return std::nullopt;
  // The start of the file decides: the archive's magic for a bundle, the first key of the text for
  // a manifest.
  const std::string_view head = bundle ? std::string_view(AssetBundleArchive::MAGIC) : "ManifestFileVersion:";
  // The size is tested first, since std::equal reads as many bytes as the head has and would run
  // past the end of a shorter file.
  const bool looksPlain = bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
  if (looksPlain) return bytes;
  std::vector<std::uint8_t> plain;
  if (!AssetBundleUtility::Decrypt(bytes, AssetBundleLoaderBase::DecriptKey(), plain, &error)) {
    error = file.filename().string() + " is neither plain nor deciphers: " + error;
    return std::nullopt;
  }
  return plain;
}

// Ends at the first problem up to the dependencies, because each later step builds on the earlier
// ones. Missing assets are reported one by one instead.
void CheckBundle(const fs::path& folder, const AssetBundleManifest::Info& info,
                 BundleFolderCheck::Report& report) {
  auto problem = [&](const std::string& why) { report.problems.push_back(info.name + ": " + why); };
  std::string error;
  std::optional<std::vector<std::uint8_t>> bundle = ReadEither(folder / info.name, true, error);
  if (!bundle) return problem(error);
  // The hash is taken over the plain bytes, as when the bundle was built, not over the bytes on
  // disk.
  if (AssetBundleUtility::HashOf(*bundle) != info.hash) {
    return problem("hash " + AssetBundleUtility::HashOf(*bundle) + " differs from the master manifest's " +
                   info.hash);
  }
  std::optional<AssetBundleArchive> archive = AssetBundleArchive::Open(*bundle, &error);
  if (!archive) return problem(error);
  std::optional<std::vector<std::uint8_t>> manifestBytes =
      ReadEither(folder / (info.name + AssetBundleLoaderJsonData::MANIFEST_SUFFIX), false, error);
  if (!manifestBytes) return problem(error);
  AssetBundleManifest::Info own;
  if (!AssetBundleManifestUtility::ParseBundle(std::string(manifestBytes->begin(), manifestBytes->end()), own,
                                               &error)) {
    return problem("manifest: " + error);
  }
  if (own.hash != info.hash)
    return problem("manifest hash " + own.hash + " differs from the master's " + info.hash);
  // The lists are compared in order, so the same names in another order count as a difference.
  if (own.dependencies != info.dependencies) return problem("manifest dependencies differ from the master's");
  // The report is shared by all bundles, so success is judged by growth and not by emptiness. With
  // 2 problems from earlier bundles, this one passes if there are still 2 after the loop.
  std::size_t before = report.problems.size();
  for (const std::string& path : own.assets) {
    bool found = false;
    for (const AssetBundleArchive::Asset& asset : archive->assets()) found = found || asset.path == path;
    if (!found) problem("manifest lists an asset the bundle lacks: " + path);
  }
  if (report.problems.size() == before) report.checked.push_back(info.name);
}

}  // namespace

BundleFolderCheck::Report BundleFolderCheck::Check(const fs::path& folder) {
  Report report;
  std::vector<std::uint8_t> platform;
  std::string error;
  AssetBundleManifest master;
  if (!engine::AtomicFile::Read((folder / AssetBundleLoaderJsonData::PLATFORM_BUNDLE).string(), platform,
                                &error) ||
      !AssetBundleLoaderJsonData::ReadMasterManifest(platform, master, &error)) {
    // Without a master there is nothing to compare with, so this is then the only problem in the
    // report.
    report.problems.push_back(std::string(AssetBundleLoaderJsonData::PLATFORM_BUNDLE) + ": " + error);
    return report;
  }
  for (const AssetBundleManifest::Info& info : master.infos) CheckBundle(folder, info, report);
  return report;
}

}  // namespace Vellmora::bundletool
