// The player hears, through the message dialog, what became of the stored
// settings: once after start-up when they had to be salvaged, once whenever
// saving them starts to fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Runtime.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/save/PrefsNotice.h"
#include "game/ui/DialogManager.h"

namespace {

using namespace Vellmora;
namespace fs = std::filesystem;

// The two texts differ so that Open shows which of the two notices was given.
constexpr const char* kUnreadableText = "Your saved data couldn't be read.";
constexpr const char* kSaveFailedText = "Your progress couldn't be saved.";

class PrefsNoticeTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    DialogManager::Instance().NewInstance();
  }
  void TearDown() override {
    // Takes the test's writer off while the runtime, and with it the store, still exists; the base
    // TearDown comes after.
    rt().prefs().SetWriter(nullptr);
    GameFixture::TearDown();
  }

  // A fresh start on the same folder, with the texts loaded and the notice made as at boot.
  void Start() {
    // The order matters: the store is loaded anew first, then the dialogs are emptied and the
    // texts put in place, and the notice comes last, when it finds all three.
    Restart();
    DialogManager::Instance().NewInstance();
    auto table = std::make_unique<Table_stringtable>();
    for (auto [id, text] : {std::pair<int32_t, const char*>{StringId::SAVE_DATA_UNREADABLE, kUnreadableText},
                            {StringId::SAVE_FAILED, kSaveFailedText},
                            {StringId::OK, "OK"}}) {
      Table_stringtableRow row;
      row.id = id;
      row.Korean = text;
      row.English = text;
      table->liststringtableRow.push_back(row);
    }
    // The map holds pointers into the vector, so it is filled only after the last push_back; a
    // vector that grows moves its rows and would leave the pointers dangling. Moving the table's
    // unique_ptr afterwards does not move the rows.
    for (auto& row : table->liststringtableRow) table->dicstringtableRow[row.id] = &row;
    TableManager::Instance()->stringtable = std::move(table);
    PrefsNotice::Create();
  }
  // Messages shown so far that are still open, oldest first.
  static std::vector<std::string> Open() {
    std::vector<std::string> texts;
    for (const auto& d : DialogManager::Instance().openDialogs()) texts.push_back(d.strMessage);
    return texts;
  }
  void FailSaves(bool fail) {
    const std::string path = rt().prefs().path();
    // Only the settings file fails; other paths are written normally. The flag and the path are
    // copied into the lambda, so a change of mind needs another call of FailSaves.
    rt().prefs().SetWriter([fail, path](const std::string& p, const std::string& text, std::string* error) {
      if (fail && p == path) {
        *error = "cannot create " + p + ".tmp-1: Permission denied";
        return false;
      }
      return engine::AtomicFile::Write(p, text, error);
    });
  }
  using Texts = std::vector<std::string>;
};

TEST_F(PrefsNoticeTest, SettingsSalvagedAtStartUpAreToldOnce) {
  engine::PlayerPrefs::SetInt("uid_coin", 1234);
  engine::PlayerPrefs::SetInt("uid_stage", 7);
  // The running store has to be gone before the file is replaced by hand, so that it cannot write
  // its own values over it. The temporary stream closes at the end of its statement, before Start
  // reads the file.
  runtime_.reset();
  std::ofstream(dir_.path() / "prefs.json")
      << R"({"format":"fennrick-prefs","version":1,"int":{"uid_coin":1234.5,"uid_stage":7}})";
  Start();
  // The 1234.5 is no valid integer, but its whole part is rescued, and the intact uid_stage beside
  // it is kept.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_coin"), 1234);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_stage"), 7);
  Frames(1);
  EXPECT_EQ(Open(), Texts{kUnreadableText});
  EXPECT_EQ(DialogManager::Instance().openDialogs().front().strButton, "OK");
  ASSERT_TRUE(DialogManager::Instance().PressButton());
  // 120 more frames show that the notice does not come back after the player has closed it.
  Frames(120);
  EXPECT_EQ(Open(), Texts{});

  // Written back clean, so the next start has nothing to tell.
  Start();
  Frames(120);
  EXPECT_EQ(Open(), Texts{});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_coin"), 1234);
}

TEST_F(PrefsNoticeTest, SavesThatStartToFailAreToldOncePerRunOfFailures) {
  Start();
  // Set after Start, because Restart brings a new store and the writer belongs to the current one.
  FailSaves(true);
  Frames(1);
  // A failing writer alone says nothing. No value has changed, so there is no save to fail.
  EXPECT_EQ(Open(), Texts{});
  // Ten changes, each followed by a second of frames, give the store time to try again and again.
  // All those failures are one run and give one dialog.
  for (int i = 0; i < 10; ++i) {
    engine::PlayerPrefs::SetInt("uid_coin", i);
    Frames(10, 0.1);
  }
  EXPECT_EQ(Open(), Texts{kSaveFailedText});
  ASSERT_TRUE(DialogManager::Instance().PressButton());
  // Closing the dialog does not end the run: the next failed save stays silent.
  engine::PlayerPrefs::SetInt("uid_coin", 100);
  Frames(10, 0.1);
  EXPECT_EQ(Open(), Texts{});

  // One save that succeeds ends the run, so the next failure counts as a new one and is told
  // again. Each step changes the value, since without a change nothing would be saved.
  FailSaves(false);
  engine::PlayerPrefs::SetInt("uid_coin", 101);
  Frames(10, 0.1);
  FailSaves(true);
  engine::PlayerPrefs::SetInt("uid_coin", 102);
  Frames(10, 0.1);
  EXPECT_EQ(Open(), Texts{kSaveFailedText});
}

}  // namespace
