#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Vellmora {

// The bundle file: a plain container of named assets. Layout, all integers
// little-endian:
//   8 bytes  "FNRKBDL1"
//   u32      asset count (at most MAX_ASSETS)
//   per asset: u32 path length (1..MAX_PATH_BYTES), the path bytes (UTF-8,
//              e.g. "Assets/JsonData/shop/shop.json"), u32 data length, the data
// and nothing after the last asset. A file that does not follow it exactly is
// refused. Ownership: the archive holds copies of the bytes it was opened from.
class AssetBundleArchive {
 public:
  static constexpr char MAGIC[9] = "FNRKBDL1";
  static constexpr std::uint32_t MAX_ASSETS = 65536;
  static constexpr std::uint32_t MAX_PATH_BYTES = 1024;

  struct Asset {
    std::string path;
    std::string bytes;
  };

  // The archive, or nothing with *error saying where the bytes went wrong.
  static std::optional<AssetBundleArchive> Open(std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);

  void Add(std::string strPath_, std::string bytes);
  std::vector<std::uint8_t> ToBytes() const;

  // An asset by its path, or by its name: the file name up to its first "."
  // ("shop" finds "Assets/JsonData/shop/shop.json"). Null when there is none.
  const std::string* Find(const std::string& strAssetName_) const;
  const std::vector<Asset>& assets() const { return _listAsset; }

  // The name of an asset path: its last part up to the first ".".
  static std::string AssetNameOf(const std::string& strPath_);

 private:
  std::vector<Asset> _listAsset;
};

}  // namespace Vellmora
