/*
 * Packs named assets into one byte block and reads them back. The block holds MAGIC, an asset
 * count, then for each asset a path length, the path, a data length and the data. ToBytes writes
 * that order and Open reads it through Reader, giving either a whole archive or nothing. Find
 * looks assets up by path or short name.
 */
#include "game/data/AssetBundleArchive.h"

#include <cstring>

namespace Vellmora {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first: 258 is written as 2, 1, 0, 0. Reader::U32 must rebuild it in the same
  // order.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads forward through the bytes; every read checks what is left first.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  bool U32(std::uint32_t& v) {
    // The position stays within bytes.size(), so the subtraction cannot wrap. A failed read leaves
    // both at and v unchanged.
    if (bytes.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
  bool Text(std::uint32_t n, std::string& out) {
    if (bytes.size() - at < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + at), n);
    at += n;
    return true;
  }
};

}  // namespace

std::optional<AssetBundleArchive> AssetBundleArchive::Open(std::span<const std::uint8_t> bytes,
                                                           std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<AssetBundleArchive> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Leaves out the string's closing zero, which ToBytes does not write either.
  constexpr std::size_t kMagicBytes = sizeof(MAGIC) - 1;
  if (bytes.size() < kMagicBytes || std::memcmp(bytes.data(), MAGIC, kMagicBytes) != 0) {
    return fail("not a bundle (no bundle header)");
  }
  Reader r{bytes, kMagicBytes};
  std::uint32_t count = 0;
  if (!r.U32(count)) return fail("bundle cut short in its header");
  // Checked before reserve, so that a damaged count cannot ask for a huge allocation.
  if (count > MAX_ASSETS) return fail("bundle claims " + std::to_string(count) + " assets");
  AssetBundleArchive archive;
  archive._listAsset.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Asset asset;
    std::uint32_t pathBytes = 0, dataBytes = 0;
    if (!r.U32(pathBytes)) return fail("bundle cut short at asset " + std::to_string(i));
    if (pathBytes == 0 || pathBytes > MAX_PATH_BYTES) {
      return fail("asset " + std::to_string(i) + " has a path of " + std::to_string(pathBytes) + " bytes");
    }
    if (!r.Text(pathBytes, asset.path) || !r.U32(dataBytes) || !r.Text(dataBytes, asset.bytes)) {
      return fail("bundle cut short at asset " + std::to_string(i));
    }
    archive._listAsset.push_back(std::move(asset));
  }
  if (r.at != bytes.size())
    return fail(std::to_string(bytes.size() - r.at) + " stray bytes after the last asset");
  return archive;
}

// Nothing is checked here, but Open refuses an empty path, one over MAX_PATH_BYTES, or more than
// MAX_ASSETS assets.
void AssetBundleArchive::Add(std::string strPath_, std::string bytes) {
  _listAsset.push_back({std::move(strPath_), std::move(bytes)});
}

std::vector<std::uint8_t> AssetBundleArchive::ToBytes() const {
  std::vector<std::uint8_t> out(MAGIC, MAGIC + sizeof(MAGIC) - 1);
  PutU32(out, static_cast<std::uint32_t>(_listAsset.size()));
  for (const Asset& asset : _listAsset) {
    PutU32(out, static_cast<std::uint32_t>(asset.path.size()));
    out.insert(out.end(), asset.path.begin(), asset.path.end());
    PutU32(out, static_cast<std::uint32_t>(asset.bytes.size()));
    out.insert(out.end(), asset.bytes.begin(), asset.bytes.end());
  }
  return out;
}

std::string AssetBundleArchive::AssetNameOf(const std::string& strPath_) {
  std::size_t slash = strPath_.find_last_of('/');
  std::string last = slash == std::string::npos ? strPath_ : strPath_.substr(slash + 1);
  // Cuts at the first dot, so "ui/hero.big.png" gives "hero"; a name without a dot is kept whole.
  return last.substr(0, last.find('.'));
}

const std::string* AssetBundleArchive::Find(const std::string& strAssetName_) const {
  // Exact paths are tried over the entire list first: with "ui/map.png" added before "map",
  // Find("map") returns the second. The pointer aims into _listAsset, so a later Add may
  // invalidate it.
  for (const Asset& asset : _listAsset) {
    if (asset.path == strAssetName_) return &asset.bytes;
  }
  for (const Asset& asset : _listAsset) {
    if (AssetNameOf(asset.path) == strAssetName_) return &asset.bytes;
  }
  return nullptr;
}

}  // namespace Vellmora
