// A save that finds the storage full: the player is told by a native dialog
// half a second later, at most one pending dialog per store, and the dialog's
// button saves again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/framework/VellmoraSDK.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/MergeAbilityData.h"
#include "tests/game/save/LocalStoreFixture.h"

namespace savetest {
namespace {

using namespace Vellmora;
namespace fs = std::filesystem;

// Builds a graph in memory without touching a store. Every item has level 1, so the tests tell one
// save from another by the item count alone.
MergeAbilityData Kind(E_Ability ability, int items) {
  MergeAbilityData data;
  data.Initialize(ability);
  for (int i = 0; i < items; ++i) data.AddMergeObject(1);
  return data;
}

// Saves go through the real store while the base fixture refuses the paths listed in failing. Time
// moves only through Seconds, so the half-second wait can be checked from both sides.
class LocalStoreFullStorageTest : public LocalStoreFixture {
 protected:
  void SetUp() override {
    LocalStoreFixture::SetUp();
    // The dialog takes its wording from the string table, so the text has to be there before a
    // save fails. WithoutTheTextNothingIsShownAndTheWriteIsLost takes it away again.
    LoadStorageFullText();
  }
  void TearDown() override {
    // The time scale is global to the engine. The paused test sets it to 0, and a later test would
    // inherit that if it were not put back here.
    engine::Time::set_timeScale(1.0f);
    LocalStoreFixture::TearDown();
  }

  // Real time in frames of 0.1 s.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10.0 + 0.5), 0.1); }

  std::string Save(E_Ability ability, int items) {
    return data().Write(Kind(ability, items), FileOf(ability));
  }
  static std::string FileOf(E_Ability ability) {
    switch (ability) {
      case E_Ability::POWER:
        return "MergeAbilityData_POWER";
      case E_Ability::SPEED:
        return "MergeAbilityData_SPEED";
      default:
        return "MergeAbilityData_HP";
    }
  }
  // Reads back through the store, so it sees what was really written and not the graph held in
  // memory. The -1 for an unreadable file keeps that case apart from a stored list with 0 items.
  int CountIn(E_Ability ability) {
    std::optional<MergeAbilityData> read;
    return data().Open(read, FileOf(ability)) ? read->Count() : -1;
  }
};

TEST_F(LocalStoreFullStorageTest, TwoFullWritesWithinHalfASecondGiveOneDialogThatRetriesTheFirst) {
  // Write gets the bare name, but failing and writes hold the full path, hence DataFile here.
  failing = {DataFile("MergeAbilityData_POWER"), DataFile("MergeAbilityData_SPEED")};
  Save(E_Ability::POWER, 3);
  Seconds(0.2);
  // The wait runs from the first failure. This save comes at 0.2 s and does not restart it:
  // nothing is open at 0.4 s, and the dialog is there at 0.6 s. Had the second failure restarted
  // the wait, it would not be due before 0.7 s.
  Save(E_Ability::SPEED, 5);
  EXPECT_TRUE(LocalDataManager::isSpacePopupPending());
  Seconds(0.2);
  EXPECT_TRUE(dialogs().openDialogs().empty()) << "not before half a second";
  Seconds(0.2);
  ASSERT_EQ(dialogs().openDialogs().size(), 1u);
  EXPECT_EQ(dialogs().openDialogs()[0].strMessage, FULL_TEXT);
  EXPECT_EQ(dialogs().openDialogs()[0].strButton, "OK");
  // The pending flag covers only the wait. It drops once the dialog is open, so a later failure
  // can be reported again.
  EXPECT_FALSE(LocalDataManager::isSpacePopupPending());
  Seconds(2.0);
  EXPECT_EQ(dialogs().openDialogs().size(), 1u) << "the second write is not reported";

  failing.clear();
  // Cleared so that the list holds only what the button causes: one write for the power file and
  // none for speed, whose unreported save is dropped.
  writes.clear();
  ASSERT_TRUE(dialogs().PressButton());
  EXPECT_EQ(writes, std::vector<std::string>{DataFile("MergeAbilityData_POWER")});
  EXPECT_EQ(CountIn(E_Ability::POWER), 3);
  EXPECT_FALSE(fs::exists(DataFile("MergeAbilityData_SPEED")));
  Seconds(1.0);
  EXPECT_TRUE(dialogs().openDialogs().empty());
}

TEST_F(LocalStoreFullStorageTest, ARetryThatFindsTheStorageFullAgainAsksAgain) {
  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 2);
  Seconds(0.6);
  ASSERT_TRUE(dialogs().PressButton());
  // Pressing closes the first dialog, and the failed retry goes through the same half-second wait
  // as an ordinary save, so nothing is open right after the press.
  EXPECT_TRUE(dialogs().openDialogs().empty());
  Seconds(0.6);
  ASSERT_EQ(dialogs().openDialogs().size(), 1u);
  failing.clear();
  ASSERT_TRUE(dialogs().PressButton());
  EXPECT_EQ(CountIn(E_Ability::POWER), 2);
}

TEST_F(LocalStoreFullStorageTest, TheRetryNeverPutsAnOlderGraphOverANewerSave) {
  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 1);
  Seconds(0.1);
  Save(E_Ability::POWER, 2);  // within the half second: not reported, but the newest unsaved graph
  Seconds(0.6);
  failing.clear();
  // The button writes the newest graph that failed for this file, not the one that started the
  // wait: 2 items, not 1.
  ASSERT_TRUE(dialogs().PressButton());
  EXPECT_EQ(CountIn(E_Ability::POWER), 2);

  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 4);
  Seconds(0.6);
  failing.clear();
  // A successful save makes the waiting retry obsolete. The button must then write nothing, or the
  // 4 items from before would replace these 6.
  Save(E_Ability::POWER, 6);  // went through before the player answered
  writes.clear();
  ASSERT_TRUE(dialogs().PressButton());
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(CountIn(E_Ability::POWER), 6);
}

TEST_F(LocalStoreFullStorageTest, WithoutTheTextNothingIsShownAndTheWriteIsLost) {
  struct Case {
    const char* what;
    bool table;
  };
  for (const Case c : {Case{"no string table", false}, Case{"a table without the row", true}}) {
    SCOPED_TRACE(c.what);
    // With the table gone there is no wording to show. The second round puts in a table without
    // rows, so the lookup itself must also cope with a missing id.
    TableManager::Instance()->stringtable.reset();
    if (c.table) TableManager::Instance()->stringtable = std::make_unique<Table_stringtable>();
    failing = {DataFile("MergeAbilityData_HP")};
    log().errors.clear();
    Save(E_Ability::HP, 1);
    Seconds(1.0);
    EXPECT_TRUE(dialogs().openDialogs().empty());
    EXPECT_EQ(log().Count("stays unsaved"), 1);
  }
}

TEST_F(LocalStoreFullStorageTest, OnlyAFullStorageBringsTheDialog) {
  struct Case {
    std::string message;
    bool full;
  };
  // The system's own messages for ENOSPC and EDQUOT are built at run time, so the rows follow the
  // wording of the platform the test runs on. EACCES and EIO are failures too, but freeing space
  // would not cure them, so they bring no dialog.
  const Case cases[] = {
      {"Disk full. Path /data/MergeAbilityData_HP.dat", true},
      {"cannot write x.tmp: " + std::error_code(ENOSPC, std::generic_category()).message(), true},
      {"cannot write x.tmp: " + std::error_code(EDQUOT, std::generic_category()).message(), true},
      {"The disk is FULL", false},  // the platform's test is case-sensitive
      {"cannot create x.tmp: " + std::error_code(EACCES, std::generic_category()).message(), false},
      {"cannot write x.tmp: " + std::error_code(EIO, std::generic_category()).message(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Starts each row without the dialog a previous row left open; otherwise the counts would add
    // up over the rows.
    DialogManager::Instance().NewInstance();
    failing = {DataFile("MergeAbilityData_HP")};
    failure = c.message;
    log().errors.clear();
    Save(E_Ability::HP, 1);
    Seconds(0.6);
    EXPECT_EQ(dialogs().openDialogs().size(), c.full ? 1u : 0u);
    EXPECT_EQ(log().Count("MergeAbilityData_HP.dat not saved"), 1) << "every failed save is logged";
  }
}

TEST_F(LocalStoreFullStorageTest, EachStoreHasItsOwnPendingDialog) {
  auto& packet = LocalPacketManager::Instance();
  // This writer refuses every path, unlike the fixture's failing list, which serves the other
  // store. Both stores thus fail in the same half second, and each must open its own dialog.
  packet.SetFileWriter([](const std::string&, std::span<const std::uint8_t>, std::string* error) {
    *error = "Disk full";
    return false;
  });
  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 1);
  packet.Write(Kind(E_Ability::SPEED, 1), "MergeAbilityData_SPEED");
  EXPECT_TRUE(LocalPacketManager::isSpacePopupPending());
  Seconds(0.6);
  EXPECT_EQ(dialogs().openDialogs().size(), 2u);
  // The store is reached through a shared instance, so the failing writer has to come off before
  // other tests use it.
  packet.SetFileWriter(nullptr);
}

TEST_F(LocalStoreFullStorageTest, TheDialogComesWhileTheGameIsPaused) {
  // At time scale 0 scaled time stands still, so a wait counted in it would not end. The half
  // second has to run on unscaled time.
  engine::Time::set_timeScale(0.0f);
  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 1);
  Seconds(0.6);
  EXPECT_EQ(dialogs().openDialogs().size(), 1u);
}

TEST_F(LocalStoreFullStorageTest, APendingDialogStoppedWithItsHostDoesNotSilenceTheStore) {
  failing = {DataFile("MergeAbilityData_POWER")};
  Save(E_Ability::POWER, 1);
  ASSERT_TRUE(LocalDataManager::isSpacePopupPending());
  // The wait lives on this object and dies with it before the dialog opens. If the flag stayed
  // set, the next failure would count as already pending and the player would not be told; the
  // save of 2 items below proves that a new wait starts.
  engine::DestroyImmediate(VellmoraSDK::Instance()->gameObject());
  EXPECT_FALSE(LocalDataManager::isSpacePopupPending());
  Save(E_Ability::POWER, 2);
  Seconds(0.6);
  ASSERT_EQ(dialogs().openDialogs().size(), 1u);
  failing.clear();
  dialogs().PressButton();
  EXPECT_EQ(CountIn(E_Ability::POWER), 2);
}

}  // namespace
}  // namespace savetest
