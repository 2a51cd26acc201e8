/*
 * Builds bundle folders in memory, writes them to disk and answers downloads from a map, so store
 * tests need neither shipped data nor a network. MakeBundleFiles turns bundle descriptions into
 * file names and bytes; that map can be written out with WriteFolder or placed in
 * FakeContentServer under full addresses. The manifests carry hashes of the bytes generated here,
 * so a test that changes a bundle afterwards makes it disagree with its manifest.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleManifest.h"
#include "game/data/AssetBundleManifestUtility.h"
#include "game/data/AssetBundleUtility.h"
#include "game/services/ContentDownloadService.h"

namespace bundletest {

struct BundleContents {
  std::string name;
  // The map is sorted by path, so equal descriptions are added in the same order.
  std::map<std::string, std::string> assets;  // asset path -> text
  std::vector<std::string> dependencies;
};

inline std::vector<std::uint8_t> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // Missing parent folders are created, so callers can write into a fresh directory.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty vector, not as an error.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plain files of a bundle folder (the read-only layout): file name -> bytes.
inline std::map<std::string, std::vector<std::uint8_t>> MakeBundleFiles(
    const std::vector<BundleContents>& bundles) {
  using namespace Vellmora;
  std::map<std::string, std::vector<std::uint8_t>> files;
  AssetBundleManifest master;
  for (const BundleContents& bundle : bundles) {
    AssetBundleArchive archive;
    AssetBundleManifest::Info info;
    info.name = bundle.name;
    info.dependencies = bundle.dependencies;
    for (const auto& [path, text] : bundle.assets) {
      archive.Add(path, text);
      info.assets.push_back(path);
    }
    files[bundle.name] = archive.ToBytes();
    // The hash needs the finished archive, so it is taken after the last asset is added.
    info.hash = AssetBundleUtility::HashOf(files[bundle.name]);
    files[bundle.name + ".manifest"] = BytesOf(AssetBundleManifestUtility::PrintBundle(info));
    // The master manifest lists name, hash and dependencies; asset paths stay in the manifest of
    // each bundle.
    info.assets.clear();
    master.infos.push_back(info);
  }
  AssetBundleArchive platform;
  platform.Add(AssetBundleManifestUtility::MASTER_MANIFEST_ASSET,
               AssetBundleManifestUtility::PrintMaster(master));
  files["Android"] = platform.ToBytes();
  return files;
}

inline void WriteFolder(const std::filesystem::path& folder,
                        const std::map<std::string, std::vector<std::uint8_t>>& files) {
  for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
}

// A content server in memory: answers the addresses it was given, and
// "not found" for every other one.
class FakeContentServer : public Vellmora::ContentDownloadService {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;  // address -> bytes
  std::vector<std::string> asked;

  bool Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out, std::string& error) override {
    // Requests are recorded before the lookup, so failed ones count too.
    asked.push_back(strURL_);
    auto it = files.find(strURL_);
    if (it == files.end()) {
      out.clear();
      error = "404 not found: " + strURL_;
      return false;
    }
    out = it->second;
    return true;
  }
};

}  // namespace bundletest
