/*
 * Boots the game on copies of the shipped assets, each damaged in one way, and checks that the
 * boot either gets ready or names the broken file. Each case supplies a function that does the
 * damage and the text the failure must contain. The test runs the same steps for all: copy,
 * damage, snapshot, boot, compare. The boot must also leave the files as it found them, so their
 * bytes are read again at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/boot/GameBoot.h"
#include "content/boot/StartupErrorScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/framework/CommonResource.h"
#include "game/save/PrefsManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::content::GameBoot;
using Vellmora::content::StartupErrorScreen;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One way to damage the assets and what the boot must answer. The damage is done to a copy, so a
// case may delete or replace files freely.
struct BootCase {
  const char* name;
  std::function<void(const fs::path& assets)> damage;
  const char* fileNamed;    // "" when the boot must succeed
  const char* reason = "";  // also in the failure, when given
};

class GameBootTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(GameBootTest, StartsOrNamesTheBrokenFile) {
  testsupport::TempDir assets, data;
  fs::copy(FENNRICK_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
  GetParam().damage(assets.path());
  // Snapshot every file so we can prove the boot leaves them as they are.
  std::map<std::string, std::string> before;
  for (auto& e : fs::recursive_directory_iterator(assets.path())) {
    // Only regular files are read. Opening the named pipe of one case would wait for a writer that
    // never comes.
    if (e.is_regular_file()) before[e.path().string()] = ReadAll(e.path());
  }

  // Both managers are singletons and the cases may share one process, so they are renewed to keep
  // tables from an earlier case out of this one.
  Vellmora::JsonManager::Instance().NewInstance();
  Vellmora::LocalizationManager::Instance().NewInstance();
  Vellmora::PrefsManager::SetUID("uid");  // the boot reads the player's sound switches
  engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
  engine::EngineHost::Options o;
  o.runtime.dataDir = data.str();
  o.runtime.assetsDir = assets.str();
  auto host = std::make_unique<engine::EngineHost>(o);
  auto* boot = engine::GameObject::Create("Boot")->AddComponent<GameBoot>();
  bool ready = false;
  // Fills in for the game's real resources with ten background entries, so the boot can run
  // without loading any sprites.
  boot->bindResources = [] {
    auto& backgrounds = Vellmora::CommonResource::Instance()->arrEpisodeBackgroundSprite;
    backgrounds.resize(10);
  };
  boot->onReady = [&] { ready = true; };
  boot->Begin();
  // Thirty frames at 1/60 s make half a second of game time, within which the boot must get ready
  // or fail.
  host->StepFrames(30, 1.0 / 60.0);

  if (std::string(GetParam().fileNamed).empty()) {
    EXPECT_TRUE(ready);
    EXPECT_FALSE(boot->failed()) << boot->failure();
  } else {
    EXPECT_FALSE(ready);
    // Stops here if the boot did not fail, since the checks below are about its failure text. The
    // error screen must show that same text.
    ASSERT_TRUE(boot->failed());
    EXPECT_NE(boot->failure().find(GetParam().fileNamed), std::string::npos) << boot->failure();
    EXPECT_NE(boot->failure().find(GetParam().reason), std::string::npos) << boot->failure();
    EXPECT_EQ(StartupErrorScreen::CurrentDetail(), boot->failure());
  }
  for (auto& [path, bytes] : before) EXPECT_EQ(ReadAll(path), bytes) << path;
  // Ends the engine while the flag captured by onReady and the temporary folders still exist. The
  // boot pointer is dead from here on.
  host.reset();
  engine::Log::SetConsoleLevel(engine::Log::Level::Info);
}

void Overwrite(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A folder or a pipe where a data file should be: read as neither a huge size nor a wait.
void MakeDirectory(const fs::path& p) {
  // The file has to go first, because no directory can be created under a name that a file holds.
  fs::remove(p);
  fs::create_directories(p / "inside");
}
void MakePipe(const fs::path& p) {
  // mkfifo refuses a path that already exists, so the data file is removed beforehand.
  fs::remove(p);
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}

// The cases range from an untouched copy to files of the wrong kind. GarbledShop is not valid
// JSON, whereas DuplicateId is valid but uses id 7 twice, and BrokenBalancing is valid but has the
// wrong content. The directory and pipe cases also require the failure to say what was found in
// place of the file.
INSTANTIATE_TEST_SUITE_P(
    Content, GameBootTest,
    ::testing::Values(
        BootCase{"Shipped", [](const fs::path&) {}, ""},
        BootCase{"MissingStringTable", [](const fs::path& a) { fs::remove(a / "Android/stringtable.json"); },
                 "stringtable.json"},
        BootCase{"GarbledShop",
                 [](const fs::path& a) { Overwrite(a / "Android/shop.json", "\xEF\xBB\xBF{oops"); },
                 "shop.json"},
        BootCase{"DuplicateId",
                 [](const fs::path& a) {
                   Overwrite(a / "Android/shop.json",
                             "\xEF\xBB\xBF{\"listshopRow\":[{\"id\":7},{\"id\":7}]}");
                 },
                 "shop.json"},
        BootCase{"BrokenBalancing",
                 [](const fs::path& a) {
                   Overwrite(a / "balancing/game_manager.json", "{\"not\": \"balancing\"}");
                 },
                 "game_manager.json"},
        BootCase{"BalancingIsADirectory",
                 [](const fs::path& a) { MakeDirectory(a / "balancing/game_manager.json"); },
                 "game_manager.json", "is a directory, not a file"},
        BootCase{"ShopIsADirectory", [](const fs::path& a) { MakeDirectory(a / "Android/shop.json"); },
                 "shop.json", "is a directory, not a file"},
        BootCase{"StringTableIsAPipe", [](const fs::path& a) { MakePipe(a / "Android/stringtable.json"); },
                 "stringtable.json", "is a named pipe, not a file"}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
