#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::JsonManager;
using Vellmora::LocalizationManager;
using Vellmora::TableManager;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kShop =
    R"({"listshopRow":[{"id":0,"price_cash_aos":140000,"price_cash_ios":140100},{"id":1,"price_cash_aos":140001}]})";
const std::string kStrings =
    R"({"liststringtableRow":[{"id":1,"Korean":"확인","English":"OK"},{"id":140000,"Korean":"₩1,100","English":"$0.99"},{"id":140100,"Korean":"₩1,200","English":"$1.09"}]})";

// Boots a runtime over a data folder we write, and records error lines.
class TableManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(assets_.path() / "Android");
    JsonManager::Instance().NewInstance();
    LocalizationManager::Instance().NewInstance();
    previousSink_ = engine::Log::SetSink([this](engine::Log::Level l, std::string_view m) {
      if (l == engine::Log::Level::Error) errors_.emplace_back(m);
    });
  }
  void TearDown() override {
    runtime_.reset();
    engine::Log::SetSink(previousSink_);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(assets_.path() / "Android" / (name + ".json"), std::ios::binary) << bytes;
  }
  void Boot() {
    engine::RuntimeOptions o;
    o.dataDir = data_.str();
    o.assetsDir = assets_.str();
    o.language = "en";
    runtime_ = std::make_unique<engine::Runtime>(o);
  }
  // The real start-up path: read the texts over frames, then build the tables.
  bool LoadThroughFrames() {
    bool completed = false;
    TableManager* tm = TableManager::Instance();
    tm->LoadJsonInAdvance([&] { tm->LoadAllData([&] { completed = true; }); });
    runtime_->StepFrames(10, 1.0 / 60.0);
    return completed;
  }
  bool Logged(const std::string& needle) const {
    for (const auto& e : errors_) {
      if (e.find(needle) != std::string::npos) return true;
    }
    return false;
  }

  testsupport::TempDir assets_, data_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::string> errors_;
  engine::Log::Sink previousSink_;
};

TEST_F(TableManagerTest, LoadsBothTablesAndLinksPrices) {
  WriteFile("shop", kBom + kShop);
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  ASSERT_TRUE(LoadThroughFrames());
  TableManager* tm = TableManager::Instance();
  EXPECT_TRUE(tm->isLoadComplete());
  ASSERT_NE(tm->GetshopRow(0), nullptr);
  EXPECT_EQ(tm->GetshopRow(0)->GetPriceCash(), "$0.99");
  EXPECT_EQ(tm->GetshopRow(1)->price_cash_ios, 0);  // absent members take the default
  EXPECT_EQ(tm->GetAllstringtableRow().size(), 3u);
  // Linking the absent price id 0 is a missing row, reported like any other.
  EXPECT_TRUE(Logged("Table_stringtable is null [ id = 0, "));
}

TEST_F(TableManagerTest, FileWithoutByteOrderMarkFailsToParseAndStopsTheLoad) {
  WriteFile("shop", kShop);  // the first three characters are dropped: not JSON any more
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  EXPECT_FALSE(LoadThroughFrames());
  EXPECT_TRUE(Logged("shop.json  Parse error["));
  EXPECT_FALSE(TableManager::Instance()->isLoadComplete());
  EXPECT_NE(TableManager::Instance()->loadError().find("shop.json"), std::string::npos);
  EXPECT_NE(TableManager::Instance()->loadError().find("does not begin with the UTF-8 byte-order mark"),
            std::string::npos)
      << TableManager::Instance()->loadError();
}

TEST_F(TableManagerTest, ABrokenFileThatHasItsMarkIsNotBlamedOnTheMark) {
  WriteFile("shop", kBom + kShop.substr(0, 40));
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  EXPECT_FALSE(LoadThroughFrames());
  EXPECT_NE(TableManager::Instance()->loadError().find("not valid table data"), std::string::npos);
  EXPECT_EQ(TableManager::Instance()->loadError().find("byte-order mark"), std::string::npos)
      << TableManager::Instance()->loadError();
}

TEST_F(TableManagerTest, MissingFileLogsAndStopsWithoutCallback) {
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  EXPECT_FALSE(LoadThroughFrames());
  EXPECT_TRUE(Logged("www resource strAssetBundleFolder fail - error : "));
  EXPECT_TRUE(Logged("shop에 해당하는 키가 존재하지 않습니다."));
  EXPECT_NE(TableManager::Instance()->loadError().find("shop.json"), std::string::npos);
}

TEST_F(TableManagerTest, DuplicateIdLogsRaisesAndSkipsTheCallback) {
  WriteFile("shop", kBom + R"({"listshopRow":[{"id":7},{"id":7}]})");
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  TableManager* tm = TableManager::Instance();
  bool texts = false;
  tm->LoadJsonInAdvance([&] { texts = true; });
  runtime_->StepFrames(10, 1.0 / 60.0);
  ASSERT_TRUE(texts);
  bool called = false;
  EXPECT_THROW(tm->LoadAllData([&] { called = true; }), std::runtime_error);
  EXPECT_FALSE(called);
  EXPECT_TRUE(Logged("[shopRow] class have same id = 7"));
  EXPECT_FALSE(tm->isLoadComplete());
}

TEST_F(TableManagerTest, TextsAreHandedOutOnce) {
  WriteFile("shop", kBom + kShop);
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  bool done = false;
  TableManager::Instance()->LoadJsonInAdvance([&] { done = true; });
  runtime_->StepFrames(10, 1.0 / 60.0);
  ASSERT_TRUE(done);
  EXPECT_EQ(JsonManager::Instance().GetJsonByKey("shop"), kShop);
  EXPECT_EQ(JsonManager::Instance().GetJsonByKey("shop"), "");
  EXPECT_TRUE(Logged("shop에 해당하는 키가 존재하지 않습니다."));
}

TEST_F(TableManagerTest, RowLookupsOfEmptyAndMissingIds) {
  WriteFile("shop", kBom + kShop);
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  ASSERT_TRUE(LoadThroughFrames());
  TableManager* tm = TableManager::Instance();
  errors_.clear();
  EXPECT_EQ(tm->GetstringtableRow(TableManager::EMPTY), nullptr);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(tm->GetstringtableRow(424242), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].rfind("Table_stringtable is null [ id = 424242, \nStackTraceInfo\n", 0), 0u) << errors_[0];
}

TEST_F(TableManagerTest, SecondLoadDoesNothing) {
  WriteFile("shop", kBom + kShop);
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  ASSERT_TRUE(LoadThroughFrames());
  bool again = false;
  TableManager::Instance()->LoadAllData([&] { again = true; });
  EXPECT_FALSE(again);
}

struct LanguageCase {
  int32_t code;
  const char* expected;
};

class TableLanguage : public TableManagerTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TableLanguage, KoreanOnlyForKoreanElseEnglish) {
  WriteFile("shop", kBom + kShop);
  WriteFile("stringtable", kBom + kStrings);
  Boot();
  ASSERT_TRUE(LoadThroughFrames());
  LocalizationManager::Instance().SetCurrentLanuage(GetParam().code);
  EXPECT_EQ(TableManager::Instance()->GetstringtableRow(Vellmora::StringId::OK)->GetLocalString(),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Data, TableLanguage,
                         ::testing::Values(LanguageCase{23, "확인"}, LanguageCase{10, "OK"},
                                           LanguageCase{22, "OK"},  // Japanese
                                           LanguageCase{42, "OK"}));

TEST_F(TableManagerTest, TheShippedTablesLoad) {
  engine::RuntimeOptions o;
  o.dataDir = data_.str();
  o.assetsDir = FENNRICK_ASSETS_DIR;
  runtime_ = std::make_unique<engine::Runtime>(o);
  ASSERT_TRUE(LoadThroughFrames());
  EXPECT_EQ(TableManager::Instance()->GetAllshopRow().size(), 6u);
  EXPECT_TRUE(errors_.empty());
}

// Language choice and its storage.
class LocalizationTest : public TableManagerTest {};

TEST_F(LocalizationTest, FirstStartStoresTheDeviceLanguage) {
  engine::RuntimeOptions o;
  o.dataDir = data_.str();
  o.language = "ko";
  runtime_ = std::make_unique<engine::Runtime>(o);
  LocalizationManager::Instance().Initialize();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("localLang", -999), 23);
  // A later start on an English device keeps the stored choice.
  runtime_.reset();
  LocalizationManager::Instance().NewInstance();
  o.language = "en";
  runtime_ = std::make_unique<engine::Runtime>(o);
  LocalizationManager::Instance().Initialize();
  EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguage(), 23);
}

TEST_F(LocalizationTest, UnsetAndAbsentStoresEnglish) {
  Boot();
  EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguage(), 10);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("localLang", -999), 10);
}

}  // namespace
