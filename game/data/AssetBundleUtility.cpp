/*
 * Supplies the cipher, the content hash, and the rules for bundle names, addresses and folders.
 * Encrypt and Decrypt both run through RunCipher, which derives the key anew on each call, so no
 * key or context is kept between calls. The one state shared here is OpenSSL's error queue, which
 * is emptied after a failure so that a later message does not report an old error.
 */
#include "game/data/AssetBundleUtility.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cctype>
#include <memory>

#include "engine/core/Application.h"

namespace Vellmora {

namespace {

// Reports the oldest queued error and discards the rest; with an empty queue the text is just
// what.
std::string OpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  std::string text = what;
  if (code != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof(buf));
    text += ": ";
    text += buf;
  }
  ERR_clear_error();
  return text;
}

// Lets the unique_ptr free the context on every return path.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// On failure out is left empty, so partly processed bytes never reach the caller. The input must
// not be a view of out, which is cleared before the input is read.
bool RunCipher(std::span<const std::uint8_t> input, const std::string& password, bool encrypt,
               std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  auto fail = [&](const std::string& why) {
    out.clear();
    if (error) *error = why;
    return false;
  };
  std::optional<AssetBundleUtility::Key> key = AssetBundleUtility::KeyFromPassword(password);
  if (!key) return fail("the bundle password is not 8 ASCII characters");
  // Padded output is always at least one whole block, so any other length cannot have come from
  // Encrypt.
  if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
    return fail("the enciphered data is " + std::to_string(input.size()) +
                " bytes, not whole 16-byte blocks");
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return fail(OpenSslError("no cipher context"));
  // The IV is the key itself, as the bundles have always been made.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key->data(), key->data(), encrypt ? 1 : 0) !=
      1) {
    return fail(OpenSslError("cipher set-up failed"));
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes in need 32 out, and 36 are
  // reserved.
  out.resize(input.size() + 16);
  int written = 0;
  if (!input.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return fail(OpenSslError("cipher failed"));
  }
  int last = 0;
  // Encrypting, this writes the padded last block; decrypting, it checks and strips the padding,
  // so the data counts as good only once this succeeds.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    return fail(OpenSslError(encrypt ? "cipher failed" : "wrong key or damaged data (bad padding)"));
  }
  // Cuts the reserve down to the bytes really produced.
  out.resize(static_cast<std::size_t>(written + last));
  return true;
}

}  // namespace

// The size counts bytes, and bytes from 0x80 up are refused because the zero-byte widening below
// is UTF-16 only for ASCII. The letter "a" becomes 61 00.
std::optional<AssetBundleUtility::Key> AssetBundleUtility::KeyFromPassword(const std::string& strPassword_) {
  if (strPassword_.size() != 8) return std::nullopt;
  Key key{};
  for (std::size_t i = 0; i < 8; ++i) {
    auto c = static_cast<unsigned char>(strPassword_[i]);
    if (c >= 0x80) return std::nullopt;
    key[2 * i] = c;  // UTF-16LE of ASCII: the byte, then zero
    key[2 * i + 1] = 0;
  }
  return key;
}

bool AssetBundleUtility::Encrypt(std::span<const std::uint8_t> input, const std::string& strPassword_,
                                 std::vector<std::uint8_t>& out, std::string* error) {
  return RunCipher(input, strPassword_, true, out, error);
}

bool AssetBundleUtility::Decrypt(std::span<const std::uint8_t> input, const std::string& strPassword_,
                                 std::vector<std::uint8_t>& out, std::string* error) {
  return RunCipher(input, strPassword_, false, out, error);
}

// An empty result means the digest failed; IsHash refuses it, so it cannot pass for a hash.
std::string AssetBundleUtility::HashOf(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    ERR_clear_error();
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

// Accepts upper-case digits too, so callers that compare hashes as strings must lower the case
// first.
bool AssetBundleUtility::IsHash(const std::string& strHash_) {
  if (strHash_.size() != 32) return false;
  for (char c : strHash_) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// strBaseURL_ must bring its own final slash, as none is added after it.
std::string AssetBundleUtility::GetURL(const std::string& strBaseURL_, const std::string& strDevVersion_,
                                       const std::string& assetBundleType_, const std::string& strOS_) {
  return strBaseURL_ + "AssetBundles/" + strDevVersion_ + "/" + assetBundleType_ + "/" + strOS_ + "/";
}

// Only the first match is tried: if its value is malformed, later lines are not searched. The
// leading blanks keep "AssetFileHash:" from matching.
std::string AssetBundleUtility::GetAssetBundleHash(const std::string& strManifestInfo_) {
  static constexpr std::string_view kPrefix = "    Hash: ";
  std::size_t at = strManifestInfo_.find(kPrefix);
  if (at == std::string::npos) return {};
  std::size_t begin = at + kPrefix.size();
  std::size_t end = strManifestInfo_.find_first_of("\r\n", begin);
  std::string hash =
      strManifestInfo_.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  if (!IsHash(hash)) return {};
  for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hash;
}

// Backslash and colon are refused on every platform, and ".." even inside a name, so "a..b" fails
// while "a.b" passes. The unsigned copy keeps bytes from 0x80 up from counting as control
// characters where char is signed.
bool AssetBundleUtility::IsPlainBundleName(const std::string& strName_) {
  if (strName_.empty() || strName_.size() > 128 || strName_ == "." || strName_ == "..") return false;
  for (char c : strName_) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return strName_.find("..") == std::string::npos;
}

std::string AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH() {
  return engine::Application::persistentDataPath() + "/JsonData";
}

std::string AssetBundleUtility::BUNDLE_DOWNLOAD_RESOURCE_REAL_PATH() {
  return engine::Application::persistentDataPath() + "/AssetBundles";
}

}  // namespace Vellmora
