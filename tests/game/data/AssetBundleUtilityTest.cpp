// The bundle cipher against known answers, its refusals, the hash line and
// the bundle-name check that guards every file name taken from a manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/AssetBundleLoaderBase.h"
#include "game/data/AssetBundleUtility.h"

namespace {

using Vellmora::AssetBundleLoaderBase;
using Vellmora::AssetBundleUtility;

// The tests share the default password, and the last one in this file changes it for the process,
// so it must put this value back.
const std::string kPassword = AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    // The high half of the byte goes first, so 0xAF becomes "af".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

TEST(AssetBundleCipherTest, KeyIsTheUtf16FormOfThePassword) {
  // Eight ASCII characters become sixteen bytes, the size of an AES-128 key, with the low byte of
  // each character first: "a" would give 61 00.
  auto key = AssetBundleUtility::KeyFromPassword(kPassword);
  ASSERT_TRUE(key);
  EXPECT_EQ(Hex({key->begin(), key->end()}), "74006b00760072003700330025002600");
}

// Reference values made with `openssl enc -aes-128-cbc -K <key> -iv <key>`.
TEST(AssetBundleCipherTest, MatchesKnownAnswers) {
  struct Case {
    std::string plain, cipherHex;
  };
  // Three bytes of text are padded with thirteen more to fill a block. The empty text still gives
  // one whole block, made of padding alone. Both results are therefore 32 hex digits long.
  for (const Case& c :
       {Case{"abc", "205fbbb20156763cb8c7dc1c792f4f10"}, Case{"", "77b7217cb539b4b5fc81869ab1f8e8ac"}}) {
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(AssetBundleUtility::Encrypt(Bytes(c.plain), kPassword, out));
    EXPECT_EQ(Hex(out), c.cipherHex) << "for \"" << c.plain << "\"";
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(AssetBundleUtility::Decrypt(out, kPassword, back));
    EXPECT_EQ(back, Bytes(c.plain));
  }
}

TEST(AssetBundleCipherTest, RoundTripsEveryLengthAroundABlock) {
  for (std::size_t n : {1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    std::vector<std::uint8_t> plain(n);
    // The factor is odd, so the byte values repeat only after 256 steps and swapped or repeated
    // blocks would show.
    for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::vector<std::uint8_t> enc, dec;
    ASSERT_TRUE(AssetBundleUtility::Encrypt(plain, kPassword, enc));
    // Fifteen bytes give 16, but sixteen give 32, because a full last block is followed by a block
    // of padding.
    EXPECT_EQ(enc.size(), (n / 16 + 1) * 16) << n;  // PKCS#7 always pads
    ASSERT_TRUE(AssetBundleUtility::Decrypt(enc, kPassword, dec));
    EXPECT_EQ(dec, plain) << n;
  }
}

TEST(AssetBundleCipherTest, RefusesWhatDoesNotDecipher) {
  std::vector<std::uint8_t> abc;
  ASSERT_TRUE(AssetBundleUtility::Encrypt(Bytes("abc"), kPassword, abc));
  std::vector<std::uint8_t> flippedLast = abc;
  // The text fills a single block, so changing its last cipher byte garbles all of it, padding
  // included. Key and start vector are fixed, which makes the outcome the same on each run.
  flippedLast.back() ^= 0x55;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> input;
    std::string password;
  };
  // "otherkey" has the right length and fails only in deciphering. The non-ASCII password is also
  // eight bytes long, so its length cannot be the reason for refusal. Its literal is split because
  // the hex escape would otherwise swallow the letters after it.
  const Case cases[] = {
      {"fifteen bytes", std::vector<std::uint8_t>(15, 0x41), kPassword},
      {"empty", {}, kPassword},
      {"wrong key", abc, "otherkey"},
      {"damaged padding", flippedLast, kPassword},
      {"password too short", abc, "short"},
      {"password not ASCII", abc,
       "\xC3\xA9"
       "abcdef"},
  };
  for (const Case& c : cases) {
    // The output starts filled, so finding it empty proves that a refused call clears it.
    std::vector<std::uint8_t> out{1, 2, 3};
    std::string error;
    EXPECT_FALSE(AssetBundleUtility::Decrypt(c.input, c.password, out, &error)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(AssetBundleCipherTest, DecryptFileOfFifteenBytesLogsAndGivesNothing) {
  const std::string path = ::testing::TempDir() + "/fifteen-bytes.bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Fifteen bytes are one short of a cipher block.
  std::fwrite("0123456789abcde", 1, 15, f);
  std::fclose(f);
  EXPECT_FALSE(AssetBundleLoaderBase::DecryptFile(path).has_value());
  std::remove(path.c_str());
}

TEST(AssetBundleUtilityTest, HashComesFromTheFirstHashLine) {
  // Lines such as "Hashes:" and "AssetFileHash:" must not be taken for the hash line, and the
  // second "Hash:" must be ignored. The mixed case in the first value checks that the result is
  // lowered.
  const std::string manifest =
      "ManifestFileVersion: 0\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n"
      "    Hash: 0123456789ABCDEF0123456789abcdef\n  Other:\n    Hash: ffffffffffffffffffffffffffffffff\n";
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleHash(manifest), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleHash("no hash here"), "");
  // A value that is too short and not hexadecimal counts as no hash at all.
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleHash("    Hash: 12zz"), "");
}

TEST(AssetBundleUtilityTest, ContentServerFolderHasTheGamesShape) {
  // The result ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(AssetBundleUtility::GetURL("https://cdn.example/", "1.10.0", "JsonData", "Android"),
            "https://cdn.example/AssetBundles/1.10.0/JsonData/Android/");
}

TEST(AssetBundleUtilityTest, OnlyPlainBundleNamesPass) {
  struct Case {
    std::string name;
    bool plain;
  };
  // A single dot inside a name is allowed, but two in a row are refused even between letters.
  // Separators of both kinds, a colon and a line break are refused as well, and so is a name of
  // 129 characters.
  const Case cases[] = {
      {"stringtable", true},
      {"shop_v2.data", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {"c:x", false},
      {"a..b", false},
      {std::string("a\nb"), false},
      {std::string(129, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetBundleUtility::IsPlainBundleName(c.name), c.plain) << c.name;
}

TEST(AssetBundleUtilityTest, PasswordIsASettingWithTheDefault) {
  EXPECT_EQ(AssetBundleLoaderBase::DecriptKey(), kPassword);
  // Nine characters are refused, and the refusal leaves the current password in force.
  EXPECT_FALSE(AssetBundleLoaderBase::SetDecriptKey("toolong!!"));
  EXPECT_EQ(AssetBundleLoaderBase::DecriptKey(), kPassword);
  ASSERT_TRUE(AssetBundleLoaderBase::SetDecriptKey("abcdefgh"));
  EXPECT_EQ(AssetBundleLoaderBase::DecriptKey(), "abcdefgh");
  ASSERT_TRUE(AssetBundleLoaderBase::SetDecriptKey(kPassword));
}

}  // namespace
