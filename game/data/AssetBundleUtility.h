#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Vellmora {

// The data bundles' helpers: the cipher, the hash, the content-server folder
// and the local folders, and the check that a bundle name is a plain file name.
//
// The cipher is AES-128-CBC with PKCS#7 padding. Its key is the UTF-16LE form
// of an 8-character ASCII password (16 bytes) and the IV is the same 16 bytes,
// so bundles made by older tools still open. It hides the data from casual
// reading; it is not security (the password ships with the game).
class AssetBundleUtility {
 public:
  using Key = std::array<std::uint8_t, 16>;

  // The key for a password, or nothing when it is not 8 ASCII characters.
  static std::optional<Key> KeyFromPassword(const std::string& strPassword_);
  // False with *error set on failure (bad key, OpenSSL error).
  static bool Encrypt(std::span<const std::uint8_t> input, const std::string& strPassword_,
                      std::vector<std::uint8_t>& out, std::string* error = nullptr);
  // False with *error set when the input is not whole blocks, the key is wrong
  // or the padding does not check out; `out` is then empty.
  static bool Decrypt(std::span<const std::uint8_t> input, const std::string& strPassword_,
                      std::vector<std::uint8_t>& out, std::string* error = nullptr);

  // The 128-bit content hash of a bundle file (MD5 of its plain bytes), as 32
  // lower-case hexadecimal digits.
  static std::string HashOf(std::span<const std::uint8_t> bytes);
  static bool IsHash(const std::string& strHash_);

  // "{base}AssetBundles/{devVersion}/{type}/{os}/".
  static std::string GetURL(const std::string& strBaseURL_, const std::string& strDevVersion_,
                            const std::string& assetBundleType_, const std::string& strOS_);
  // The hash after "    Hash: " on the first line that has it, lower-cased;
  // "" when there is none or it is not 32 hexadecimal digits.
  static std::string GetAssetBundleHash(const std::string& strManifestInfo_);

  // Bundle names come from manifests that may be downloaded and become file
  // names: only plain names pass (no folders, no "." or "..", nothing absolute,
  // no control characters, at most 128 bytes).
  static bool IsPlainBundleName(const std::string& strName_);

  // "{writable data}/JsonData" and "{writable data}/AssetBundles". Computed on
  // each call: tests and tools switch data folders within one process.
  static std::string BUNDLE_JSON_DATA_REAL_PATH();
  static std::string BUNDLE_DOWNLOAD_RESOURCE_REAL_PATH();
};

}  // namespace Vellmora
