// The game as run by the desktop host, on a data folder whose settings file
// was damaged: the progress is kept and the player is told once, in the
// message popup over the stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/stage/StageBotRun.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace {

using namespace Vellmora;
namespace fs = std::filesystem;
using stagetest::StageSession;

constexpr std::uint32_t kSeed = 20240611u;

TEST(StageSettingsNoticeTest, ACoinCountStoredAsAFloatKeepsTheProgressAndIsToldOnceInTheMessagePopup) {
  testsupport::TempDir dir;
  {
    StageSession first(stagetest::TestOptions(dir.str(), kSeed));
    ASSERT_TRUE(first.Boot()) << first.error();
    engine::PlayerPrefs::SetInt("uid_coin", 1234);
    engine::PlayerPrefs::SetInt("uid_stage", 7);
  }
  const fs::path file = dir.path() / "prefs.json";
  nlohmann::json doc;
  std::ifstream(file) >> doc;
  doc["int"]["uid_coin"] = 1234.5;
  std::ofstream(file) << doc.dump();

  DialogManager::Instance().NewInstance();
  StageSession::Options o = stagetest::TestOptions(dir.str(), kSeed);
  o.popups = true;
  StageSession session(o);
  ASSERT_TRUE(session.Boot()) << session.error();
  EXPECT_EQ(UserInfoManager::Instance().coin(), 1234);  // from the copy the last save left
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 7);
  session.host().StepFrames(2, 1.0 / 60.0);

  const std::string told =
      TableManager::Instance()->GetstringtableRow(StringId::SAVE_DATA_UNREADABLE)->GetLocalString();
  ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
  auto* popup = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
  ASSERT_TRUE(popup->descText);
  EXPECT_EQ(popup->descText->text(), told);
  EXPECT_EQ(PopupManager::Instance()->currentPopup(), popup);  // on top, over the lobby
  ASSERT_EQ(DialogManager::Instance().openDialogs().size(), 1u);

  ASSERT_TRUE(DialogManager::Instance().PressButton());
  session.host().StepFrames(120, 1.0 / 60.0);
  EXPECT_TRUE(DialogManager::Instance().openDialogs().empty());
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
}

}  // namespace
