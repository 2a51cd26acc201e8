// The game booted with its data-bundle store on, as `fennrick
// --content-server URL` does, against python's http.server on a loopback port
// serving bundles of a changed text table: the lobby shows the served text. A
// server that is not there leaves the plain files' text, with the reason logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/script/ObjectPath.h"
#include "content/stage/GameFlowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/BundleTestFolder.h"
#include "game/services/ContentDownloadService.h"
#include "game/stage/GameConfig.h"
#include "platform/DesktopContentDownloadService.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::content::ObjectPath;

// Reads the file as raw bytes and drops a leading UTF-8 byte order mark, so the result begins with
// the JSON itself. Searching backwards from position 0 matches only at the very start. A file that
// cannot be opened gives an empty string.
std::string ShippedTable(const std::string& name) {
  std::ifstream in(fs::path(FENNRICK_ASSETS_DIR) / "Android" / (name + ".json"), std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

// The shipped tables as bundles in the server's folder layout, with one text changed.
void WriteServedBundles(const fs::path& root) {
  std::string strings = ShippedTable("stringtable");
  const std::string from = "\"Opens at Stage {0}\"";
  const std::size_t at = strings.find(from);
  // Stops here if the shipped wording has changed. Without the changed text, the test could not
  // tell a served table from the plain one.
  ASSERT_NE(at, std::string::npos);
  strings.replace(at, from.size(), "\"Served: opens at Stage {0}\"");
  const auto files = bundletest::MakeBundleFiles({
      {"shop", {{"Assets/JsonData/shop/shop.json", ShippedTable("shop")}}, {}},
      {"stringtable", {{"Assets/JsonData/stringtable/stringtable.json", strings}}, {}},
  });
  // The path has to match the one the game asks for below the server's address, including the
  // version folder, or the bundles would not be found.
  bundletest::WriteFolder(root / "AssetBundles" / Vellmora::GameConfig::DEV_VERSION / "JsonData" / "Android",
                          files);
}

// Boots later than its base class does: SetUp is left empty, and each test calls BootAgainst once
// its server and address are ready. The settings it changes are shared by the whole process, so
// TearDown puts each one back.
class ContentServerBootTest : public stagetest::GameFlowFixture {
 protected:
  ContentServerBootTest() : GameFlowFixture(7, false) {}

  // Boots once the store is switched on against url.
  void BootAgainst(const std::string& url) {
    Vellmora::AssetBundleLoaderJsonData::contentServerBase() = url;
    Vellmora::ContentDownloadService::Set(&download_);
    Vellmora::AssetBundleManager::switchedOnAtStartUp() = true;
    // The sink is set before the boot so that the lines written during start-up are caught. These
    // are the lines the tests search with Logged.
    previousSink_ =
        engine::Log::SetSink([this](engine::Log::Level, std::string_view m) { log_.emplace_back(m); });
    GameFlowFixture::SetUp();
  }
  void SetUp() override {}
  void TearDown() override {
    // The game ends first, while the download service and the sink it may use are still in place.
    // The service is reset before download_ is destroyed, since only its address was handed over.
    GameFlowFixture::TearDown();
    engine::Log::SetSink(previousSink_);
    Vellmora::AssetBundleManager::switchedOnAtStartUp() = false;
    Vellmora::ContentDownloadService::Reset();
    Vellmora::AssetBundleLoaderJsonData::contentServerBase() = Vellmora::GameConfig::CDN_SERVER_URL;
  }
  bool Logged(const std::string& needle) const {
    for (const std::string& m : log_) {
      if (m.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  // The first boss dungeon's lock text, as the boss dungeon list shows it.
  std::string LockText() {
    EXPECT_TRUE(Until([] { return ObjectPath("Lobby/Bottom/ButtonBossDungeon").FindActive() != nullptr; }));
    engine::GameObject* button = ObjectPath("Lobby/Bottom/ButtonBossDungeon").FindActive();
    // A failed EXPECT does not stop the method, so a missing button returns an empty text and the
    // comparison in the test fails instead of crashing.
    if (button == nullptr) return {};
    Tap(button->GetComponent<engine::Button>());
    EXPECT_TRUE(Until([] { return ObjectPath("Dungeon1/Unlock/Text").FindActive() != nullptr; }));
    engine::GameObject* text = ObjectPath("Dungeon1/Unlock/Text").FindActive();
    return text ? text->GetComponent<engine::Text>()->text() : std::string();
  }

  testsupport::TempDir served_;
  // The options are filled in by a lambda called on the spot, as the service takes them when it is
  // constructed. Short time limits and two attempts keep the test with no server brief.
  Vellmora::DesktopContentDownloadService download_{[] {
    Vellmora::DesktopContentDownloadService::Options o;
    o.connectTimeoutMs = 1000;
    o.transferTimeoutMs = 2000;
    o.attempts = 2;
    o.retryDelayMs = 10;
    return o;
  }()};
  std::vector<std::string> log_;
  engine::Log::Sink previousSink_;
};

TEST_F(ContentServerBootTest, TheLobbyShowsATextServedInABundle) {
  WriteServedBundles(served_.path());
  auto server = testsupport::LocalHttpServer::Folder(served_.str());
  ASSERT_TRUE(server.ready());
  BootAgainst(server.url());
  EXPECT_TRUE(Logged("master manifest updated from the content server"));
  // The changed entry still holds {0}, which the game fills with the stage: "Served: opens at
  // Stage {0}" becomes "Served: opens at Stage 10".
  EXPECT_EQ(LockText(), "Served: opens at Stage 10");
}

TEST_F(ContentServerBootTest, AServerThatCannotBeReachedLeavesThePlainFilesText) {
  int port = 0;
  {
    // Started only to get a port number. The server ends with the block, so the boot then tries a
    // port where it no longer listens.
    auto gone = testsupport::LocalHttpServer::Misbehaving("stall");
    ASSERT_TRUE(gone.ready());
    port = gone.port();
  }
  BootAgainst("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_TRUE(Logged("stringtable read from the plain data files"));
  EXPECT_EQ(LockText(), "Opens at Stage 10");
}

}  // namespace
