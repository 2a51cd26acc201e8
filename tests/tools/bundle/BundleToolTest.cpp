// fennrick-bundle end to end: build a folder, check it, catch every kind of
// tampering, and serve what it built to the game's store through the desktop
// content server (a local folder reached by a file:// address).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/AssetBundleManifestUtility.h"
#include "game/data/JsonManager.h"
#include "game/data/Table_stringtable.h"
#include "game/data/Table_stringtableRow.h"
#include "game/stage/GameConfig.h"
#include "platform/DesktopContentDownloadService.h"
#include "support/TempDir.h"
#include "tools/bundle/BundleTool.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::bundletool::BundleTool;

struct ToolRun {
  int exitCode;
  std::string out, err;
};

// Runs the tool inside the test process, with string streams in place of the console, so exit
// code, output and errors can all be compared.
ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = BundleTool::Run(args, out, err);
  return {code, out.str(), err.str()};
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
  // so whatever reads the file next sees all of it.
  std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BundleToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each source folder becomes one bundle, so these two folders are the "2 bundle(s)" the build
    // reports.
    Write(src() / "shop" / "shop.json", R"({"listshopRow":[{"id":0}]})");
    Write(src() / "stringtable" / "stringtable.json",
          R"({"liststringtableRow":[{"id":1,"Korean":"확인","English":"Served text"}]})");
    // One bundle name per line; this makes stringtable depend on shop, which the dependency and
    // cycle checks below build on.
    Write(src() / "stringtable" / ".dependencies", "shop\n");
  }
  fs::path src() const { return dir_.path() / "src"; }
  fs::path out() const { return dir_.path() / "out"; }
  ToolRun Build() { return Tool({"build", src().string(), out().string()}); }

  testsupport::TempDir dir_;
};

TEST_F(BundleToolTest, BuildThenCheckPasses) {
  ToolRun build = Build();
  ASSERT_EQ(build.exitCode, 0) << build.err;
  EXPECT_NE(build.out.find("2 bundle(s)"), std::string::npos);
  // Android is the master manifest and has no .manifest partner, unlike the two bundles.
  for (const char* name : {"Android", "shop", "shop.manifest", "stringtable", "stringtable.manifest"}) {
    EXPECT_TRUE(fs::exists(out() / name)) << name;
  }
  EXPECT_NE(Read(out() / "stringtable.manifest").find("Dependencies:\n- shop\n"), std::string::npos);
  ToolRun check = Tool({"check", out().string()});
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("2 bundle(s) match"), std::string::npos);
}

TEST_F(BundleToolTest, CheckCatchesEveryTampering) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* message;
  };
  // Each case damages a good build in one way and names part of the error expected. Where a single
  // bundle is hit, the text begins with that bundle's name, so blaming the wrong one fails the
  // test.
  const Case cases[] = {
      {"byte appended", [](const fs::path& d) { std::ofstream(d / "shop", std::ios::app) << "x"; },
       "shop: hash"},
      {"bundle missing", [](const fs::path& d) { fs::remove(d / "stringtable"); },
       "stringtable: cannot open"},
      {"manifest missing", [](const fs::path& d) { fs::remove(d / "shop.manifest"); }, "shop: cannot open"},
      {"bundle swapped",
       [](const fs::path& d) {
         // The copy is an intact bundle under the wrong name, so only comparing it with the hash
         // recorded for stringtable can reveal it.
         fs::copy_file(d / "shop", d / "stringtable", fs::copy_options::overwrite_existing);
       },
       "stringtable: hash"},
      {"manifest hash edited",
       [](const fs::path& d) {
         std::string t = Read(d / "shop.manifest");
         // "Hash: " has six characters, so +6 lands on the first character of the hash. A '0'
         // becomes '1' and anything else becomes '0', so the value is certain to change.
         t[t.find("Hash: ") + 6] = t[t.find("Hash: ") + 6] == '0' ? '1' : '0';
         Write(d / "shop.manifest", t);
       },
       "shop: manifest hash"},
      {"manifest garbage", [](const fs::path& d) { Write(d / "shop.manifest", std::string(40, '\xEE')); },
       "shop: shop.manifest is neither plain nor deciphers"},
      {"master manifest garbage", [](const fs::path& d) { Write(d / "Android", "not a bundle"); },
       "Android: "},
      {"master manifest missing", [](const fs::path& d) { fs::remove(d / "Android"); }, "Android: "},
      {"folder is a file",
       [](const fs::path& d) {
         // Puts a plain file where the folder was; the remove_all at the top of the loop clears
         // either kind.
         fs::remove_all(d);
         Write(d, "x");
       },
       "Android: "},
  };
  for (const Case& c : cases) {
    // Starts from an empty output folder, so damage from one case can't reach the next. The
    // rebuild is asserted because the check would mean nothing without a good build.
    fs::remove_all(out());
    ASSERT_EQ(Build().exitCode, 0);
    c.spoil(out());
    ToolRun check = Tool({"check", out().string()});
    EXPECT_EQ(check.exitCode, BundleTool::kRefused) << c.name;
    EXPECT_NE(check.err.find(c.message), std::string::npos) << c.name << ":\n" << check.err;
  }
}

TEST_F(BundleToolTest, BuildRefusesBadSources) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* message;
  };
  // Every case adds one fault to valid sources. The cycle needs only one line, since stringtable
  // already depends on shop: naming stringtable as a dependency of shop closes the loop.
  const Case cases[] = {
      {"unknown dependency", [](const fs::path& s) { Write(s / "shop" / ".dependencies", "ghost\n"); },
       "unlisted"},
      {"cycle", [](const fs::path& s) { Write(s / "shop" / ".dependencies", "stringtable\n"); }, "cycle"},
      {"traversal dependency", [](const fs::path& s) { Write(s / "shop" / ".dependencies", "../x\n"); },
       "plain"},
      {"nested folder", [](const fs::path& s) { Write(s / "shop" / "deeper" / "x.json", "{}"); },
       "plain files"},
      {"platform name", [](const fs::path& s) { Write(s / "Android" / "x.json", "{}"); }, "not allowed"},
  };
  for (const Case& c : cases) {
    fs::remove_all(src());
    fs::remove_all(out());
    // Called by hand to write the valid sources again after the wipe; otherwise the extra folder
    // or dependency of an earlier case would still be there and could cause the refusal.
    SetUp();
    c.spoil(src());
    ToolRun build = Build();
    EXPECT_EQ(build.exitCode, BundleTool::kRefused) << c.name;
    EXPECT_NE(build.err.find(c.message), std::string::npos) << c.name << ":\n" << build.err;
    // A refused build must not leave a master manifest, so its output can't be taken for a
    // finished folder.
    EXPECT_FALSE(fs::exists(out() / "Android")) << c.name;
  }
  // A source folder that doesn't exist is refused with the same code as bad content.
  EXPECT_EQ(Tool({"build", (dir_.path() / "none").string(), out().string()}).exitCode, BundleTool::kRefused);
}

TEST(BundleToolArgumentTest, UsageAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // Wrong arguments give 2 and asking for help gives 0. The build command lacks its second folder
  // in one case, and an unknown option is rejected even though a folder follows it.
  const Case cases[] = {{{}, 2},
                        {{"--help"}, 0},
                        {{"build", "a"}, 2},
                        {{"check"}, 2},
                        {{"check", "--x", "d"}, 2},
                        {{"pack", "a", "b"}, 2}};
  for (const Case& c : cases) {
    ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    // Both streams are joined because the usage text may go to either one, depending on the case.
    EXPECT_NE((run.out + run.err).find("usage: fennrick-bundle build SRC OUT"), std::string::npos);
  }
}

TEST(DesktopContentDownloadServiceTest, ReadsLocalAddressesOnly) {
  testsupport::TempDir dir;
  Write(dir.path() / "f.bin", "hello");
  Vellmora::DesktopContentDownloadService service;
  struct Case {
    std::string url;
    bool ok;
  };
  // The same file is reached in three spellings: with an empty host, with localhost, and as a bare
  // path. In the last case "relative" stands where a file address has its host, so it isn't read
  // as a folder name.
  const Case cases[] = {
      {"file://" + (dir.path() / "f.bin").string(), true},
      {"file://localhost" + (dir.path() / "f.bin").string(), true},
      {(dir.path() / "f.bin").string(), true},
      {"file://" + (dir.path() / "missing").string(), false},
      {"file://" + dir.str(), false},      // a folder, not a file
      {"ftp://cdn.example/f.bin", false},  // not a scheme it speaks
      {"file://relative/f.bin", false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_EQ(service.Fetch(c.url, out, error), c.ok) << c.url;
    // Success and failure exclude each other: a good fetch fills the bytes and leaves the error
    // empty, and a failed one does the reverse.
    EXPECT_EQ(out.empty(), !c.ok) << c.url;
    EXPECT_EQ(error.empty(), c.ok) << c.url;
  }
  // Refused and failed fetches are recorded too, so seven cases leave seven requests.
  EXPECT_EQ(service.requests().size(), std::size(cases));
}

// The tool's output, served from a folder, fills a data folder that has no
// shipped bundles: the game then reads the served text.
TEST_F(BundleToolTest, ServedBundlesReachTheGameThroughTheDesktopService) {
  ASSERT_EQ(Build().exitCode, 0);
  testsupport::TempDir assets, data, server;
  // Has to mirror the path the game appends to the server base, version and platform folder
  // included, or the fetches would find nothing.
  const fs::path folder =
      server.path() / "AssetBundles" / Vellmora::GameConfig::DEV_VERSION / "JsonData" / "Android";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(out()))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  // Only the master manifest ships; every bundle must come from the server.
  fs::create_directories(assets.path() / "jsondata");
  fs::copy_file(out() / "Android", assets.path() / "jsondata" / "Android");

  engine::RuntimeOptions o;
  o.dataDir = data.str();
  o.assetsDir = assets.str();
  o.language = "en";
  auto runtime = std::make_unique<engine::Runtime>(o);
  Vellmora::DesktopContentDownloadService service;
  // The registered service is a local object, so it must be unregistered before this test returns.
  Vellmora::ContentDownloadService::Set(&service);
  // The base is a process-wide setting reached by reference; the slash at the end lets the rest of
  // the path be appended directly.
  Vellmora::AssetBundleLoaderJsonData::contentServerBase() = "file://" + server.str() + "/";
  // Renewed so that no table loaded by an earlier test can answer in place of the served one.
  Vellmora::JsonManager::Instance().NewInstance();

  bool done = false;
  Vellmora::AssetBundleManager::Instance()->Initialize([&] { done = true; });
  // Completion is reported through the callback, so a few frames are stepped before the flag is
  // checked.
  runtime->StepFrames(5, 1.0 / 60.0);
  EXPECT_TRUE(done);
  auto table = Vellmora::JsonManager::Instance().Load<Vellmora::Table_stringtable>("stringtable");
  EXPECT_EQ(service.requests().size(), 5u);  // the master manifest, then two bundles and their manifests
  // The local copy is now a bundle folder of its own, enciphered, and checks out.
  EXPECT_EQ(Tool({"check", (data.path() / "JsonData").string()}).exitCode, 0);

  // Shared settings are put back before the assertions below, because a failing ASSERT returns at
  // once and would leave later tests with a pointer to a dead service and a base in a deleted
  // folder.
  Vellmora::ContentDownloadService::Reset();
  Vellmora::AssetBundleLoaderJsonData::contentServerBase() = Vellmora::GameConfig::CDN_SERVER_URL;
  runtime.reset();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->liststringtableRow.size(), 1u);
  // This text exists only in the bundle sources written by SetUp, so reading it proves the whole
  // route from build through download to the game's table.
  EXPECT_EQ(table->liststringtableRow[0].English, "Served text");
}

}  // namespace
