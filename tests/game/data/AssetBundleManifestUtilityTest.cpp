// The text manifests: what the store reads from them, the round trip through
// the writer, and the refusal of anything a tampered download could carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleManifestUtility.h"

namespace {

using Vellmora::AssetBundleArchive;
using Vellmora::AssetBundleManifest;
using Vellmora::AssetBundleManifestUtility;

// Two hashes of 32 hex digits, the form the parsers accept; they differ so that a mix-up between
// entries would show.
const std::string kHashA = "0123456789abcdef0123456789abcdef";
const std::string kHashB = "fedcba9876543210fedcba9876543210";

TEST(AssetBundleManifestTest, GetMinimalListsTheAssetsBetweenTheMarkers) {
  const std::string text =
      "ManifestFileVersion: 0\nAssets:\n- Assets/JsonData/shop/shop.json\n- Assets/Json Data/shop/a b.ogg\r\n"
      "Dependencies:\n- other\n";
  // Spaces and the carriage return are removed along with the dash, so "a b.ogg" becomes "ab.ogg".
  // The entry after "Dependencies:" is no asset and is left out.
  EXPECT_EQ(AssetBundleManifestUtility::GetMinimal(text),
            (std::vector<std::string>{"Assets/JsonData/shop/shop.json", "Assets/JsonData/shop/ab.ogg"}));
  EXPECT_TRUE(AssetBundleManifestUtility::GetMinimal("Assets:\n- a.json\n").empty());  // no "Dependencies:"
}

TEST(AssetBundleManifestTest, IsValidKeepsTheStoresFileKinds) {
  // The file ending decides, with or without folders in front.
  for (const char* kept : {"a/b/c.json", "x.ogg", "x.wav", "x.otf", "x.prefab"}) {
    EXPECT_TRUE(AssetBundleManifestUtility::IsValid(kept)) << kept;
  }
  for (const char* dropped : {"", "a/b/c.png", "readme.txt"}) {
    EXPECT_FALSE(AssetBundleManifestUtility::IsValid(dropped)) << dropped;
  }
}

TEST(AssetBundleManifestTest, BundleManifestRoundTrips) {
  // Covers an empty dependency list as well as a filled one.
  for (const auto& deps : {std::vector<std::string>{}, std::vector<std::string>{"common", "fonts"}}) {
    AssetBundleManifest::Info info{"shop", kHashA, deps, {"Assets/JsonData/shop/shop.json"}};
    const std::string text = AssetBundleManifestUtility::PrintBundle(info);
    AssetBundleManifest::Info back;
    ASSERT_TRUE(AssetBundleManifestUtility::ParseBundle(text, back)) << text;
    EXPECT_EQ(back.hash, kHashA);
    EXPECT_EQ(back.assets, info.assets);
    EXPECT_EQ(back.dependencies, deps);
    // The minimal reader and the full parser must agree on the same text.
    EXPECT_EQ(AssetBundleManifestUtility::GetMinimal(text), info.assets);
  }
}

TEST(AssetBundleManifestTest, MasterManifestRoundTrips) {
  AssetBundleManifest master;
  // The shop entry depends on common, which has to be listed too: the parser refuses a dependency
  // without an entry.
  master.infos = {{"common", kHashA, {}, {}}, {"shop", kHashB, {"common"}, {}}};
  const std::string text = AssetBundleManifestUtility::PrintMaster(master);
  AssetBundleManifest back;
  std::string error;
  ASSERT_TRUE(AssetBundleManifestUtility::ParseMaster(text, back, &error)) << error;
  ASSERT_EQ(back.infos.size(), 2u);
  EXPECT_EQ(back.infos[1].name, "shop");
  EXPECT_EQ(back.infos[1].hash, kHashB);
  EXPECT_EQ(back.infos[1].dependencies, std::vector<std::string>{"common"});
  // Printing the parsed manifest must give the same text again, which also covers fields not
  // compared one by one.
  EXPECT_EQ(AssetBundleManifestUtility::PrintMaster(back), text);
}

// Puts a valid header before the entries, so that a case fails because of its entries alone.
std::string Master(const std::string& entries) {
  return "ManifestFileVersion: 0\nAssetBundleManifest:\n  AssetBundleInfos:\n" + entries;
}
// Writes one entry without checking anything, so cases can pass bad values or a wrong index. The
// deps argument is a whole block that ends in a newline.
std::string Entry(int i, const std::string& name, const std::string& hash, const std::string& deps) {
  return "    Info_" + std::to_string(i) + ":\n      Name: " + name + "\n      Hash: " + hash + "\n" + deps;
}
// An empty list is written inline; a filled one takes the block form that Deps builds.
const std::string kNoDeps = "      Dependencies: {}\n";
// For {"b"} this gives a "Dependencies:" line followed by "Dependency_0: b"; the numbering starts
// at 0.
std::string Deps(const std::vector<std::string>& names) {
  std::string out = "      Dependencies:\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += "        Dependency_" + std::to_string(i) + ": " + names[i] + "\n";
  }
  return out;
}

TEST(AssetBundleManifestTest, MasterManifestRefusesWhatADownloadCouldCarry) {
  struct Case {
    const char* name;
    std::string text;
    // Part of the expected error text, which ties each refusal to its own rule and not to some
    // other failure.
    const char* why;
  };
  // Entries are well formed apart from the fault named. In the two-step cycle both names are
  // listed, a needs b and b needs a, so only the cycle check can refuse it. The garbage text
  // starts with a zero byte, so its length of 10 is passed explicitly; as a plain C string it
  // would be empty.
  const Case cases[] = {
      {"traversal name", Master(Entry(0, "../../evil", kHashA, kNoDeps)), "plain file name"},
      {"absolute name", Master(Entry(0, "/etc/passwd", kHashA, kNoDeps)), "plain file name"},
      {"folder in name", Master(Entry(0, "a/b", kHashA, kNoDeps)), "plain file name"},
      {"traversal dependency", Master(Entry(0, "a", kHashA, Deps({"../b"}))), "plain name"},
      {"bad hash", Master(Entry(0, "a", "1234", kNoDeps)), "bad hash"},
      {"listed twice", Master(Entry(0, "a", kHashA, kNoDeps) + Entry(1, "a", kHashB, kNoDeps)), "twice"},
      {"unknown dependency", Master(Entry(0, "a", kHashA, Deps({"ghost"}))), "unlisted"},
      {"self cycle", Master(Entry(0, "a", kHashA, Deps({"a"}))), "cycle"},
      {"two-step cycle", Master(Entry(0, "a", kHashA, Deps({"b"})) + Entry(1, "b", kHashB, Deps({"a"}))),
       "cycle"},
      {"entries out of order", Master(Entry(1, "a", kHashA, kNoDeps)), "Info_0"},
      {"cut short", Master("    Info_0:\n      Name: a\n"), "Name:"},
      {"no header", Entry(0, "a", kHashA, kNoDeps), "header"},
      {"binary garbage", std::string("\x00\xFF\x13garbage", 10), "header"},
  };
  for (const Case& c : cases) {
    AssetBundleManifest out;
    // Filled beforehand, so a parser that cleared or partly wrote its output before failing would
    // be caught.
    out.infos = {{"kept", kHashA, {}, {}}};
    std::string error;
    EXPECT_FALSE(AssetBundleManifestUtility::ParseMaster(c.text, out, &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    // Must stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(out.infos.size(), 1u) << c.name;  // the output is left as it was
    EXPECT_EQ(out.infos[0].name, "kept");
  }
}

TEST(AssetBundleManifestTest, BundleManifestRefusals) {
  // A valid manifest from the printer; all but the first case below are cut from it, so they
  // follow its layout.
  const std::string good =
      AssetBundleManifestUtility::PrintBundle({"a", kHashA, {}, {"Assets/JsonData/a/a.json"}});
  struct Case {
    const char* name;
    std::string text;
  };
  // The cut at "Assets:\n" adds 8, the length of that marker, to keep the marker itself and
  // replace only what follows. The last case drops the first line, which holds the version.
  const Case cases[] = {
      {"no hash", "ManifestFileVersion: 0\nAssets:\nDependencies: []\n"},
      {"no dependencies line", good.substr(0, good.find("Dependencies"))},
      {"traversal dependency", good.substr(0, good.find("Dependencies")) + "Dependencies:\n- ../x\n"},
      {"asset line without dash",
       good.substr(0, good.find("Assets:\n") + 8) + "Assets/x.json\nDependencies: []\n"},
      {"no version", good.substr(good.find('\n') + 1)},
  };
  for (const Case& c : cases) {
    AssetBundleManifest::Info out;
    EXPECT_FALSE(AssetBundleManifestUtility::ParseBundle(c.text, out)) << c.name;
  }
}

TEST(AssetBundleArchiveTest, RoundTripsAndFindsByPathOrName) {
  AssetBundleArchive archive;
  archive.Add("Assets/JsonData/shop/shop.json", "{\"a\":1}");
  archive.Add("Assets/JsonData/shop/empty.json", "");
  auto back = AssetBundleArchive::Open(archive.ToBytes());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->assets().size(), 2u);
  // "shop" matches the file name without folder and ending. The pointer is asserted before it is
  // dereferenced.
  ASSERT_NE(back->Find("shop"), nullptr);
  EXPECT_EQ(*back->Find("shop"), "{\"a\":1}");
  ASSERT_NE(back->Find("Assets/JsonData/shop/empty.json"), nullptr);
  // An empty file is found and yields an empty string, while an unknown name yields null; callers
  // can tell the two apart.
  EXPECT_EQ(*back->Find("empty"), "");
  EXPECT_EQ(back->Find("missing"), nullptr);
}

TEST(AssetBundleArchiveTest, RefusesEveryCutAndStrayBytes) {
  AssetBundleArchive archive;
  archive.Add("Assets/JsonData/a/a.json", "0123456789");
  const std::vector<std::uint8_t> bytes = archive.ToBytes();
  // Tries every shorter length, from no bytes at all to one byte missing, so each field is cut at
  // each position.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(AssetBundleArchive::Open(std::span(bytes.data(), n), &error)) << n;
    // A refusal must also give a reason; the string is new in each round, so an old message cannot
    // pass.
    EXPECT_FALSE(error.empty()) << n;
  }
  std::vector<std::uint8_t> longer = bytes;
  // A single extra byte must be refused too: the contents have to end exactly where the data ends.
  longer.push_back(0);
  EXPECT_FALSE(AssetBundleArchive::Open(longer));
  std::vector<std::uint8_t> hugeCount = bytes;
  // Four 0xFF bytes make the largest unsigned 32-bit number in either byte order, far more than
  // the one asset stored here. Open must refuse it without reading past the data.
  hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
  EXPECT_FALSE(AssetBundleArchive::Open(hugeCount));
}

}  // namespace
