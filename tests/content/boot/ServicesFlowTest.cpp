/*
 * Runs the game with the desktop services and checks what they report by reading back the files
 * they write in the data folder. One test covers start-up: the player's tags, the first advert
 * loads and the crash report. The other taps a lobby button and lets a bot clear a stage, then
 * looks for the matching analytics events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/stage/GameFlowFixture.h"
#include "engine/core/Application.h"
#include "game/framework/Container.h"
#include "game/framework/Debug.h"
#include "game/lobby/Lobby.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/Game.h"
#include "platform/DesktopAnalyticsKit.h"
#include "platform/ServiceLog.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;

// The whole game with the desktop's services, read back from the files they write.
class ServicesFlowTest : public stagetest::GameFlowFixture {
 protected:
  ServicesFlowTest() : GameFlowFixture(7, false) {}

  // Each line of the file is one JSON document. A line that does not parse throws and so fails the
  // test, while a missing file simply gives no lines.
  static std::vector<nlohmann::json> Lines(const char* file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(std::filesystem::path(engine::Application::persistentDataPath()) / file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  static bool Logged(const nlohmann::json& event) {
    for (const nlohmann::json& line : Lines(DesktopAnalyticsKit::EVENTS_FILE))
      if (line == event) return true;
    return false;
  }
};

TEST_F(ServicesFlowTest, StartUpTagsThePlayerAndMakesTheAdvertUnits) {
  ASSERT_TRUE(Until([] { return AdvertManager::Instance().unitsCreated(); }, 5.0));
  Frames(60);                         // the first loads answer
  // Logged before the crash file is opened, because the file is read just once.
  Debug::LogError("a test's error");  // errors travel with the next crash report
  std::ifstream crash(std::filesystem::path(engine::Application::persistentDataPath()) /
                      DesktopAnalyticsKit::CRASH_FILE);
  std::string text((std::istreambuf_iterator<char>(crash)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("key zone=REAL"), std::string::npos);
  EXPECT_NE(text.find("user "), std::string::npos);
  EXPECT_NE(text.find("log RecordCustomException::a test's error"), std::string::npos);
  bool episode = false, loaded = false;
  for (const nlohmann::json& line : Lines(ServiceLog::FILE_NAME)) {
    // value() gives the default when a key is absent, so lines of other kinds pass by without an
    // error.
    if (line.value("call", "") == "set_user_property" && line.value("name", "") == "episode" &&
        line.value("value", "") == "1")
      episode = true;
    if (line.value("answer", "") == "loaded") loaded = true;
  }
  EXPECT_TRUE(episode);
  EXPECT_TRUE(loaded);
}

TEST_F(ServicesFlowTest, LobbyButtonsAndAStageClearAreLogged) {
  Until([] { return !Container::Instance()->goInitScreen; });
  Tap(Lobby::Instance()->buttonShop.get());
  // Braced pairs that start with a string become a JSON object, here one with two fields.
  EXPECT_TRUE(Logged({{"event", "Lobby"}, {"lobby_buttons", "Shop"}}));
  popups()->HideAll();  // the shop's "coming soon" message
  Frames(30);
  stagetest::StageSession::Equip({3, 3, 3, 3});
  session_->StartNormal(1);
  session_->AttachBot();
  ASSERT_TRUE(Until([&] { return game()->eState() == S::CLEAR; }, 600.0));
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupGameClear); }));
  // Clearing stage 1 is logged with "2", and as a string: the number 2 would not be equal.
  EXPECT_TRUE(Logged({{"event", "StageClear"}, {"cleared_normal", "2"}}));
}

}  // namespace
