#pragma once
#include <string>
#include <vector>

#include "game/data/AssetBundleManifest.h"

namespace Vellmora {

// Reads and writes the bundles' text manifests. A bundle's manifest:
//
//   ManifestFileVersion: 0
//   Hashes:
//     AssetFileHash:
//       serializedVersion: 2
//       Hash: 0123456789abcdef0123456789abcdef
//   Assets:
//   - Assets/JsonData/shop/shop.json
//   Dependencies:
//   - common                                   (or "Dependencies: []")
//
// The master manifest:
//
//   ManifestFileVersion: 0
//   AssetBundleManifest:
//     AssetBundleInfos:
//       Info_0:
//         Name: shop
//         Hash: 0123456789abcdef0123456789abcdef
//         Dependencies: {}                     (or "Dependencies:" and lines
//                                               "          Dependency_0: common")
//
// Both may come from a download: the parsers refuse anything off this layout,
// names that are not plain file names, unknown or repeated names and cycles.
class AssetBundleManifestUtility {
 public:
  static constexpr const char* MASTER_MANIFEST_ASSET = "assetbundlemanifest";

  // The asset paths between "Assets:" and "\nDependencies:" (none when the
  // latter is missing): every "- " starts an entry, line breaks and blanks go.
  static std::vector<std::string> GetMinimal(const std::string& text);
  // Whether an asset path is one the JSON store indexes (data, sound, font, template).
  static bool IsValid(const std::string& line);

  static std::string PrintBundle(const AssetBundleManifest::Info& info);
  static bool ParseBundle(const std::string& text, AssetBundleManifest::Info& out,
                          std::string* error = nullptr);

  static std::string PrintMaster(const AssetBundleManifest& manifest);
  static bool ParseMaster(const std::string& text, AssetBundleManifest& out, std::string* error = nullptr);

  // A dependency cycle as "a -> b -> a", or "" when there is none.
  static std::string FindCycle(const AssetBundleManifest& manifest);
};

}  // namespace Vellmora
