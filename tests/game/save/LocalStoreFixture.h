#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/framework/support/LogCapture.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/ui/DialogManager.h"

namespace savetest {

using Bytes = std::vector<std::uint8_t>;

// The game's runtime in a temporary data folder, both local stores opened for
// the user "uid" as at start-up, fresh stores and dialogs, the engine log
// captured. Writes go through a writer the test can make fail per path.
class LocalStoreFixture : public gametest::GameFixture {
 protected:
  static constexpr const char* FULL_TEXT = "Storage is full, tap OK to save again.";

  void SetUp() override {
    GameFixture::SetUp();
    log_ = std::make_unique<gametest::LogCapture>();
    Vellmora::LocalDataManager::Instance().NewInstance();
    Vellmora::LocalPacketManager::Instance().NewInstance();
    Vellmora::DialogManager::Instance().NewInstance();
    ASSERT_FALSE(Vellmora::LocalDataManager::isSpacePopupPending());
    ASSERT_TRUE(data().SetUID("uid"));
    ASSERT_TRUE(Vellmora::LocalPacketManager::Instance().SetUID("uid"));
    data().SetFileWriter(
        [this](const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
          writes.push_back(path);
          if (failing.count(path) != 0) {
            *error = failure;
            return false;
          }
          return engine::AtomicFile::Write(path, bytes, error);
        });
  }
  void TearDown() override {
    data().SetFileWriter(nullptr);
    data().Reset();
    Vellmora::LocalPacketManager::Instance().Reset();
    log_.reset();
    GameFixture::TearDown();
  }

  static Vellmora::LocalDataManager& data() { return Vellmora::LocalDataManager::Instance(); }
  static Vellmora::DialogManager& dialogs() { return Vellmora::DialogManager::Instance(); }
  gametest::LogCapture& log() { return *log_; }

  std::string DataFolder() const { return dir_.str() + "/localdata/uid_uid/data"; }
  std::string DataFile(const std::string& name) const { return DataFolder() + "/" + name + ".dat"; }

  // The string table as loaded at start-up, holding only the full-storage text.
  void LoadStorageFullText() {
    auto table = std::make_unique<Vellmora::Table_stringtable>();
    Vellmora::Table_stringtableRow row;
    row.id = Vellmora::StringId::STORAGE_FULL;
    row.Korean = FULL_TEXT;
    row.English = FULL_TEXT;
    table->liststringtableRow.push_back(row);
    table->dicstringtableRow[row.id] = &table->liststringtableRow.back();
    Vellmora::TableManager::Instance()->stringtable = std::move(table);
  }

  static void WriteRaw(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(engine::AtomicFile::Write(path, bytes));
  }
  static Bytes ReadRaw(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(engine::AtomicFile::Read(path, bytes)) << path;
    return bytes;
  }
  // Names in the data folder, sorted.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), ec)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Paths whose writes fail with `failure`; every write attempt is listed in `writes`.
  std::set<std::string> failing;
  std::string failure = "Disk full";
  std::vector<std::string> writes;

 private:
  std::unique_ptr<gametest::LogCapture> log_;
};

}  // namespace savetest
