// The bundle store on a real runtime: the first-start copy, fetching missing
// or damaged bundles, refusing bad downloads without losing good files, the
// asset index, and reference counting over dependencies.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "game/data/AssetBundleData.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/AssetBundleUtility.h"
#include "game/data/Config.h"
#include "game/data/JsonManager.h"
#include "game/data/Table_stringtable.h"
#include "game/data/Table_stringtableRow.h"
#include "game/stage/GameConfig.h"
#include "support/TempDir.h"
#include "tests/game/data/BundleTestFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace bundletest;
using Vellmora::AssetBundleData;
using Vellmora::AssetBundleLoaderJsonData;
using State = Vellmora::AssetBundleData::E_AssetBundleDataState;

// This row sits inside bundle c as stringtable.json. Its English text differs from a plain "OK",
// so the manager test can tell that the table came from a bundle.
const std::string kStrings =
    R"({"liststringtableRow":[{"id":1,"Korean":"확인","English":"OK from a bundle"}]})";

// c -> b -> a, plus a bundle "other" whose asset folder is named wrongly.
std::vector<BundleContents> ChainBundles() {
  // The asset name alpha occurs in both a and other to provoke the duplicate-name case, and
  // broken.json holds text that cannot be parsed. Only "c" names "b" and only "b" names "a", so a
  // reaches c through b alone.
  return {
      {"a", {{"Assets/JsonData/a/alpha.json", "{\"v\":1}"}, {"Assets/JsonData/a/broken.json", "{oops"}}, {}},
      {"b", {{"Assets/JsonData/b/beta.json", "{\"v\":2}"}}, {"a"}},
      {"c",
       {{"Assets/JsonData/c/gamma.json", "{\"v\":3}"}, {"Assets/JsonData/c/stringtable.json", kStrings}},
       {"b"}},
      {"other",
       {{"Assets/JsonData/other/alpha.json", "{\"dup\":true}"},
        {"Assets/JsonData/elsewhere/stray.json", "{}"}},
       {}},
  };
}

// Each test gets its own assets_ folder, standing for the read-only shipped data, and its own
// data_ folder for the local copies. Boot replaces the runtime but keeps both folders, which is
// how a test plays a second start of the same installation. No content server is registered until
// a test calls ServeEverything or Set.
class AssetBundleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = MakeBundleFiles(ChainBundles());
    WriteFolder(assets_.path() / "jsondata", files_);
    // The sink captures this fixture and keeps error messages only. TearDown must put the previous
    // sink back, because errors_ is gone once the test ends.
    previousSink_ = engine::Log::SetSink([this](engine::Log::Level l, std::string_view m) {
      if (l == engine::Log::Level::Error) errors_.emplace_back(m);
    });
    AssetBundleLoaderJsonData::contentServerBase() = "srv://";
    Boot();
  }
  void TearDown() override {
    // The service holds a pointer to server_, a member of this fixture, so it is cleared before
    // the fixture goes away.
    Vellmora::ContentDownloadService::Reset();
    loader_.reset();
    runtime_.reset();
    engine::Log::SetSink(previousSink_);
    AssetBundleLoaderJsonData::contentServerBase() = Vellmora::GameConfig::CDN_SERVER_URL;
  }
  void Boot() {
    // Assigning a new runtime directly would construct it while the old one is still alive.
    // Resetting first keeps the two from overlapping, and the loader goes before the runtime it
    // worked under.
    loader_.reset();
    runtime_.reset();
    engine::RuntimeOptions o;
    o.dataDir = data_.str();
    o.assetsDir = assets_.str();
    o.language = "en";
    runtime_ = std::make_unique<engine::Runtime>(o);
  }
  // A fresh loader through the whole start: copy, check, fetch, index.
  bool Start() {
    loader_ = std::make_unique<AssetBundleLoaderJsonData>();
    loader_->Initialize();
    // False means that something failed on the way, even if a shipped copy has filled the gap
    // since, as in the bad download test.
    return loader_->SaveAndCheckNow();
  }
  fs::path Local(const std::string& name) const { return data_.path() / "JsonData" / name; }
  std::string ServerURL(const std::string& name) const {
    // The version here has to match the one the loader asks for. It is also the value the first
    // start stores under appVersion.
    return "srv://AssetBundles/1.10.0/JsonData/Android/" + name;
  }
  void ServeEverything() {
    // The served bytes are the plain ones. Entries already present are overwritten, so a test that
    // spoils a file has to do it after this call.
    for (const auto& [name, bytes] : files_) server_.files[ServerURL(name)] = bytes;
    Vellmora::ContentDownloadService::Set(&server_);
  }
  std::vector<std::uint8_t> LocalPlain(const std::string& name) const {
    // When deciphering gives nothing the result is an empty vector, so a comparison with the
    // expected bytes fails as an ordinary check instead of dereferencing an empty optional.
    auto plain = Vellmora::AssetBundleLoaderBase::DecryptFile(Local(name).string());
    return plain ? *plain : std::vector<std::uint8_t>{};
  }
  // The search is for a substring in the errors gathered since the last clear, over several starts
  // if need be. Loops over cases therefore empty errors_ between rounds, or an earlier message
  // would satisfy a later check.
  bool Logged(const std::string& needle) const {
    for (const auto& e : errors_) {
      if (e.find(needle) != std::string::npos) return true;
    }
    return false;
  }

  // The folders are declared first and so destroyed last, after the runtime and the loader that
  // use them.
  testsupport::TempDir assets_, data_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<AssetBundleLoaderJsonData> loader_;
  FakeContentServer server_;
  std::vector<std::string> errors_;
  engine::Log::Sink previousSink_;
};

TEST_F(AssetBundleStoreTest, FirstStartCopiesEverythingEncipheredAndTheNextNothing) {
  // The fallback value coming back shows that no version is stored yet, which marks this as a
  // first start.
  EXPECT_EQ(engine::PlayerPrefs::GetString("appVersion", "0.0.0"), "0.0.0");
  ASSERT_TRUE(Start());
  EXPECT_EQ(engine::PlayerPrefs::GetString("appVersion"), "1.10.0");
  for (const auto& [name, bytes] : files_) {
    ASSERT_TRUE(fs::exists(Local(name))) << name;
    if (name == "Android") {
      EXPECT_EQ(ReadBytes(Local(name)), bytes);  // the platform bundle is stored as it is
    } else {
      EXPECT_NE(ReadBytes(Local(name)), bytes) << name;
      EXPECT_EQ(LocalPlain(name), bytes) << name;
    }
  }
  EXPECT_FALSE(fs::exists(Local("temp")));
  // The preferences are written out before Boot destroys this runtime, because the second start
  // has to find appVersion already set.
  engine::PlayerPrefs::Save();

  // Second start: the read-only data is gone and nothing is rewritten.
  const auto stamp = fs::last_write_time(Local("c"));
  // With the shipped folder deleted, a start that still wanted to copy would have no source. The
  // write time of c, compared below, shows that the file was not rewritten from elsewhere either.
  fs::remove_all(assets_.path() / "jsondata");
  Boot();
  ASSERT_TRUE(Start());
  EXPECT_EQ(fs::last_write_time(Local("c")), stamp);
  EXPECT_TRUE(loader_->downloadList().empty());
  EXPECT_EQ(loader_->assetNames().at("gamma"), "c");
}

TEST_F(AssetBundleStoreTest, AppVersionStaysUnsetWhenTheCopyFails) {
  std::vector<std::uint8_t> damaged = files_["b"];
  // Flipping one bit keeps the length, so the damage can be noticed only by comparing the contents
  // with the hash in the manifest.
  damaged.back() ^= 1;
  WriteBytes(assets_.path() / "jsondata" / "b", damaged);
  EXPECT_FALSE(Start());
  // The version is recorded after a complete copy only. One bad bundle leaves it unset even though
  // a was copied correctly.
  EXPECT_EQ(engine::PlayerPrefs::GetString("appVersion", "0.0.0"), "0.0.0");
  EXPECT_TRUE(Logged("AssetBundle not copied [assetBundleName = b"));
  EXPECT_FALSE(fs::exists(Local("b")));
  EXPECT_EQ(LocalPlain("a"), files_["a"]);  // the good ones are in place
}

TEST_F(AssetBundleStoreTest, MissingOrDamagedBundlesAreFetchedAgain) {
  ASSERT_TRUE(Start());
  // Here the bundle b is intact and just its manifest is missing, while for c the bundle is
  // damaged and the manifest is intact. Both halves of each pair are expected to be fetched again.
  fs::remove(Local("b.manifest"));
  std::vector<std::uint8_t> damaged = ReadBytes(Local("c"));
  // Byte 5 lies in the first cipher block. Under CBC the change garbles the first 16 plain bytes
  // and one bit of the next block but leaves the padding at the end valid, so the file still
  // deciphers and the contents have to give the damage away.
  damaged[5] ^= 0x40;
  WriteBytes(Local("c"), damaged);
  ServeEverything();
  ASSERT_TRUE(Start());
  EXPECT_EQ(LocalPlain("b.manifest"), files_["b.manifest"]);
  EXPECT_EQ(LocalPlain("c"), files_["c"]);
  // The master manifest is asked for first; it matches the local one, so only the two are fetched.
  EXPECT_EQ(server_.asked,
            (std::vector<std::string>{ServerURL("Android"), ServerURL("b"), ServerURL("b.manifest"),
                                      ServerURL("c"), ServerURL("c.manifest")}));
  EXPECT_FALSE(fs::exists(Local("temp")));
}

// A changed bundle on the server, named by the server's newer master
// manifest, replaces the local copy; a served manifest whose bundles cannot
// all be fetched is not taken and the local files stay as they were.
TEST_F(AssetBundleStoreTest, ANewerServedMasterManifestReplacesTheLocalOneOnlyWithAllItsBundles) {
  ASSERT_TRUE(Start());
  std::vector<BundleContents> changed = ChainBundles();
  // Index 2 is bundle c. The new text changes its hash, and with it c.manifest and the master
  // manifest, while a, b and other keep their bytes.
  changed[2].assets["Assets/JsonData/c/gamma.json"] = "{\"v\":33}";
  const auto newer = MakeBundleFiles(changed);
  struct Case {
    const char* what;
    bool serveC;
    bool taken;
  };
  // The refused case has to come first. Once the newer manifest is taken, the local folder no
  // longer holds the old state that the first case compares with.
  const Case cases[] = {{"bundle c missing on the server", false, false}, {"everything served", true, true}};
  for (const Case& c : cases) {
    server_.files.clear();
    for (const auto& [name, bytes] : newer) {
      if (c.serveC || (name != "c" && name != "c.manifest")) server_.files[ServerURL(name)] = bytes;
    }
    Vellmora::ContentDownloadService::Set(&server_);
    EXPECT_EQ(Start(), true) << c.what;  // the old manifest's bundles are all in place either way
    EXPECT_EQ(ReadBytes(Local("Android")) == newer.at("Android"), c.taken) << c.what;
    EXPECT_EQ(LocalPlain("c") == newer.at("c"), c.taken) << c.what;
    // Together with the line above this requires c to be wholly old or wholly new; a mixture would
    // fail both comparisons.
    EXPECT_EQ(LocalPlain("c") == files_["c"], !c.taken) << c.what;
    const std::string* gamma = loader_->GetAssetFromAssetBundle("gamma", true, false);
    ASSERT_NE(gamma, nullptr) << c.what;
    EXPECT_EQ(*gamma, c.taken ? "{\"v\":33}" : "{\"v\":3}") << c.what;
    EXPECT_EQ(Logged("master manifest from the content server not taken"), !c.taken) << c.what;
    errors_.clear();
  }
}

TEST_F(AssetBundleStoreTest, BadDownloadsAreRefusedAndTheLocalFilesKept) {
  struct Case {
    const char* name;
    std::function<void(FakeContentServer&)> spoil;
    const char* why;
  };
  // Each entry spoils a fresh set of served files in one way and names a word the logged reason
  // must contain. In the "manifest disagrees" case the served file is a well-formed manifest of
  // another bundle, so it has to be refused by comparison and not by parsing.
  const Case cases[] = {
      {"404", [&](FakeContentServer& s) { s.files.erase(ServerURL("b")); }, "404"},
      {"truncated", [&](FakeContentServer& s) { s.files[ServerURL("b")].resize(10); }, "hash"},
      {"tampered", [&](FakeContentServer& s) { s.files[ServerURL("b")][12] ^= 1; }, "hash"},
      {"manifest disagrees",
       [&](FakeContentServer& s) { s.files[ServerURL("b.manifest")] = files_["a.manifest"]; }, "disagrees"},
      {"manifest missing", [&](FakeContentServer& s) { s.files.erase(ServerURL("b.manifest")); }, "404"},
  };
  ASSERT_TRUE(Start());
  const std::vector<std::uint8_t> goodBundle = ReadBytes(Local("b"));
  for (const Case& c : cases) {
    // Removing the manifest makes the loader ask for b again while the good bundle file stays in
    // place, ready to be overwritten by mistake. The previous round has put the manifest back, so
    // each round begins alike.
    fs::remove(Local("b.manifest"));
    server_.files.clear();
    ServeEverything();
    c.spoil(server_);
    errors_.clear();
    EXPECT_FALSE(Start()) << c.name;
    EXPECT_TRUE(Logged("AssetBundle download failed [assetBundleName = b")) << c.name;
    EXPECT_TRUE(Logged(c.why)) << c.name;
    EXPECT_EQ(ReadBytes(Local("b")), goodBundle) << c.name;  // never replaced by the bad one
    // The index could not be built without it, so the shipped copy came back.
    EXPECT_EQ(LocalPlain("b.manifest"), files_["b.manifest"]) << c.name;
    EXPECT_FALSE(fs::exists(Local("temp"))) << c.name;
    EXPECT_EQ(loader_->assetNames().count("gamma"), 1u) << c.name;  // the rest still indexed
  }
}

TEST_F(AssetBundleStoreTest, WithoutAContentServerNothingIsFetched) {
  ASSERT_TRUE(Start());
  // Only the bundle file goes; a.manifest stays. No server was registered, so the gap cannot be
  // filled.
  fs::remove(Local("a"));
  EXPECT_FALSE(Start());
  EXPECT_TRUE(Logged("no content server"));
  EXPECT_EQ(loader_->GetAssetFromAssetBundle("alpha", true, false), nullptr);
  EXPECT_EQ(loader_->GetAssetBundleData("a")->assetBundleDataState, State::FAILED);
}

TEST_F(AssetBundleStoreTest, IndexKeepsTheFirstNameAndSkipsStrayFolders) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(loader_->assetNames().at("alpha"), "a");
  // Bundle a is indexed before other and keeps the name alpha. The message names the later bundle,
  // whose entry was dropped.
  EXPECT_TRUE(Logged("동일한 에셋이름을 사용하고 있습니다. [ AssetName: alpha, AssetBundleName: other"));
  EXPECT_EQ(loader_->assetNames().count("stray"), 0u);
  EXPECT_EQ(loader_->GetAssetFromAssetBundle("nothing", true, false), nullptr);
  // This overload takes the bundle name first. An unknown bundle gives null and an error, even
  // though the asset name itself exists elsewhere.
  EXPECT_EQ(loader_->GetAssetFromAssetBundle("ghost", "alpha", true, false), nullptr);
  EXPECT_TRUE(Logged("AssetBundleData is null [ assetBundleName = ghost"));
}

TEST_F(AssetBundleStoreTest, ReferenceCountingOverAChainOfDependencies) {
  ASSERT_TRUE(Start());
  AssetBundleData* a = loader_->GetAssetBundleData("a");
  AssetBundleData* b = loader_->GetAssetBundleData("b");
  AssetBundleData* c = loader_->GetAssetBundleData("c");

  // A direct user of a, then c with its dependencies.
  const std::string* alpha = loader_->GetAssetFromAssetBundle("alpha", true, false);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(*alpha, "{\"v\":1}");
  // The last argument asks for the dependencies as well, so opening c opens b, and opening b opens
  // a.
  const std::string* gamma = loader_->GetAssetFromAssetBundle("gamma", true, true);
  ASSERT_NE(gamma, nullptr);
  for (AssetBundleData* d : {a, b, c})
    EXPECT_EQ(d->assetBundleDataState, State::LOADED) << d->assetBundleName;
  // A bundle records the names of its direct holders only: b is held by c, and a by b, not by c.
  EXPECT_EQ(b->loadedReference(), std::vector<std::string>{"c"});
  EXPECT_EQ(a->loadedReference(), std::vector<std::string>{"b"});
  // Bundle a was first opened for alpha, and being needed by b later does not turn it into a
  // bundle that is open merely as a dependency.
  EXPECT_FALSE(a->isLoadedByDependencies);

  // Releasing c takes b with it; a stays for its direct user.
  EXPECT_TRUE(loader_->UnloadAsset("gamma"));
  EXPECT_EQ(c->assetBundleDataState, State::UNLOAD);
  EXPECT_EQ(b->assetBundleDataState, State::UNLOAD);
  EXPECT_EQ(a->assetBundleDataState, State::LOADED);
  // The hold by b is gone, yet a stays open, so the direct use is tracked apart from this list.
  EXPECT_TRUE(a->loadedReference().empty());

  EXPECT_TRUE(loader_->UnloadAsset("alpha"));
  EXPECT_EQ(a->assetBundleDataState, State::UNLOAD);
  EXPECT_FALSE(loader_->UnloadAsset("alpha"));  // nothing open any more
}

TEST_F(AssetBundleStoreTest, ADependencyHeldByTwoStaysUntilBothLetGo) {
  ASSERT_TRUE(Start());
  AssetBundleData* a = loader_->GetAssetBundleData("a");
  ASSERT_NE(loader_->GetAssetFromAssetBundle("beta", true, true), nullptr);  // b holds a
  // The second argument is the name of the holder. It is entered without c being opened, which
  // gives a two holders cheaply.
  ASSERT_TRUE(a->LoadAssetBundle(false, "c"));                               // and so does "c"
  EXPECT_EQ(a->loadedReference(), (std::vector<std::string>{"b", "c"}));
  loader_->UnloadAsset("beta");
  EXPECT_EQ(a->assetBundleDataState, State::LOADED);
  // Nobody opened a directly, so it closes as soon as the last name leaves its list.
  a->UnloadDependencyAssetBundle("c");
  EXPECT_EQ(a->assetBundleDataState, State::UNLOAD);
}

TEST_F(AssetBundleStoreTest, ABrokenDependencyFailsTheLoadAndReleasesTheRest) {
  ASSERT_TRUE(Start());
  // Thirty-two bytes are exactly two cipher blocks, so the length alone does not give the file
  // away. It is written after Start, which would otherwise have found the damage itself.
  WriteBytes(Local("a"), std::vector<std::uint8_t>(32, 7));  // deciphers to nothing sensible
  EXPECT_EQ(loader_->GetAssetFromAssetBundle("gamma", true, true), nullptr);
  // The failure travels up the chain: a cannot be opened, so b fails, and then c.
  EXPECT_EQ(loader_->GetAssetBundleData("a")->assetBundleDataState, State::FAILED);
  EXPECT_EQ(loader_->GetAssetBundleData("b")->assetBundleDataState, State::FAILED);
  EXPECT_EQ(loader_->GetAssetBundleData("c")->assetBundleDataState, State::FAILED);
  EXPECT_TRUE(Logged("AssetBundle dependency failed to load"));
  // Without dependencies c itself still opens.
  EXPECT_NE(loader_->GetAssetFromAssetBundle("gamma", true, false), nullptr);
}

TEST_F(AssetBundleStoreTest, UnloadAllClosesEveryBundle) {
  ASSERT_TRUE(Start());
  ASSERT_NE(loader_->GetAssetFromAssetBundle("gamma", true, true), nullptr);
  loader_->UnloadAllAssetBundle(true);
  for (const auto& [name, data] : loader_->bundles()) EXPECT_FALSE(data->isOpen()) << name;
}

TEST_F(AssetBundleStoreTest, ManagerRunsTheStartOverFramesAndJsonManagerReadsFromBundles) {
  // A new instance keeps tables loaded by an earlier test from answering in place of the bundles.
  Vellmora::JsonManager::Instance().NewInstance();
  bool done = false;
  Vellmora::AssetBundleManager::Instance()->Initialize([&] { done = true; });
  // Initialize must return before it reports completion; the work is spread over the frames
  // stepped next.
  EXPECT_FALSE(done);
  runtime_->StepFrames(5, 1.0 / 60.0);
  ASSERT_TRUE(done);
  auto table = Vellmora::JsonManager::Instance().Load<Vellmora::Table_stringtable>("stringtable");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->liststringtableRow.size(), 1u);
  EXPECT_EQ(table->liststringtableRow[0].English, "OK from a bundle");
  // The bundle is closed again once its text has been read, and line by line below the same holds
  // for a after a parse failure.
  EXPECT_FALSE(Vellmora::AssetBundleManager::Instance()
                   ->assetBundleLoaderJsonData()
                   ->GetAssetBundleData("c")
                   ->isOpen());

  EXPECT_EQ(Vellmora::JsonManager::Instance().Load<Vellmora::Table_stringtable>("nothing"), nullptr);
  EXPECT_TRUE(Logged("nothing json is null"));
  EXPECT_EQ(Vellmora::JsonManager::Instance().Load<Vellmora::Table_stringtable>("broken"), nullptr);
  EXPECT_TRUE(Logged("broken.json  Parse error"));
  EXPECT_FALSE(Vellmora::AssetBundleManager::Instance()
                   ->assetBundleLoaderJsonData()
                   ->GetAssetBundleData("a")
                   ->isOpen());
  Vellmora::AssetBundleManager::Instance()->UnloadAll();
}

// A configuration component of the kind the store serves.
class SampleConfig : public Vellmora::Config<SampleConfig> {
 public:
  // Three values tell the states apart: -1 for never loaded, 0 after Clear, and 2 from beta.json.
  // A failed load that had cleared the object first would show 0 in the test below.
  int v = -1;
  void Clear() override { v = 0; }
  bool ParseJson(const std::string& strJson_) override {
    // Malformed text makes the parser throw before v is assigned, so the old value survives. Valid
    // text without a "v" gives 0.
    v = nlohmann::json::parse(strJson_).value("v", 0);
    return true;
  }
};

TEST_F(AssetBundleStoreTest, ConfigReadsItsFieldsAndKeepsThemWhenTheTextIsMissing) {
  bool done = false;
  Vellmora::AssetBundleManager::Instance()->Initialize([&] { done = true; });
  runtime_->StepFrames(5, 1.0 / 60.0);
  ASSERT_TRUE(done);
  SampleConfig* config = SampleConfig::Instance();
  ASSERT_TRUE(config->LoadConfig("beta"));
  EXPECT_EQ(config->v, 2);
  EXPECT_FALSE(config->LoadConfig("missing"));
  EXPECT_EQ(config->v, 2);
  EXPECT_FALSE(config->LoadConfig("broken"));
  EXPECT_EQ(config->v, 2);
  EXPECT_TRUE(Logged("missing.json config is missing"));
}

TEST_F(AssetBundleStoreTest, AsyncLookUpHandsTheAssetOverInALaterFrame) {
  ASSERT_TRUE(Start());
  const std::string* got = nullptr;
  bool failed = false;
  loader_->GetAssetFromAssetBundleAsync("gamma", true, [&](const std::string* asset) { got = asset; });
  // The success callback may be null here because an unmapped name goes straight to the failure
  // callback, which runs before this call returns.
  loader_->GetAssetFromAssetBundleAsync("unmapped", true, nullptr, [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(got, nullptr);
  runtime_->StepFrames(3, 1.0 / 60.0);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*got, "{\"v\":3}");
  // The asynchronous path loads dependencies too, so opening c has brought in a by way of b.
  EXPECT_EQ(loader_->GetAssetBundleData("a")->assetBundleDataState, State::LOADED);
}

}  // namespace
