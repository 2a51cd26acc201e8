/*
 * Tests labels that draw their text from the string table, and the choice of font behind them. The
 * fixture starts an engine host on the shipped assets with a temporary data folder, in English.
 * LoadTables has to run before a label can show table text, and Label creates a component whose
 * fields are set before it becomes active.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"
#include "engine/render/Font.h"
#include "game/data/FontManager.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/LocalizationText.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "support/TempDir.h"

namespace {

using Vellmora::E_FontType;
using Vellmora::FontManager;
using Vellmora::LocalizationManager;
using Vellmora::LocalizationText;
using Vellmora::TableManager;

constexpr int32_t kOk = Vellmora::StringId::OK;  // "확인" / "OK" in the shipped table

class LocalizationTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both managers are renewed so that tables or a language left by an earlier test do not carry
    // over.
    Vellmora::JsonManager::Instance().NewInstance();
    LocalizationManager::Instance().NewInstance();
    engine::EngineHost::Options o;
    o.runtime.dataDir = dir_.str();
    o.runtime.assetsDir = FENNRICK_ASSETS_DIR;
    o.runtime.language = "en";
    host_ = std::make_unique<engine::EngineHost>(o);
    LocalizationManager::Instance().Initialize();
  }
  void LoadTables() {
    TableManager* tm = TableManager::Instance();
    // The second load starts from the callback of the first, since it needs the JSON to be there.
    // Ten frames are enough for both.
    tm->LoadJsonInAdvance([tm] { tm->LoadAllData([] {}); });
    host_->StepFrames(10, 1.0 / 60.0);
    ASSERT_TRUE(tm->isLoadComplete());
  }
  LocalizationText* Label(int32_t id, E_FontType type) {
    engine::GameObject* go = engine::GameObject::Create("label");
    // The object stays inactive while the component is added, so the label first becomes active
    // with its id and font type already set.
    go->SetActive(false);
    auto* label = go->AddComponent<LocalizationText>();
    label->stringTableID = id;
    label->eFontType = type;
    go->SetActive(true);
    return label;
  }

  testsupport::TempDir dir_;
  std::unique_ptr<engine::EngineHost> host_;
};

TEST_F(LocalizationTextTest, WaitsForTheTablesThenFillsItself) {
  FontManager::Instance();
  LocalizationText* label = Label(kOk, E_FontType::LOCALIZATION);
  host_->StepFrames(3, 1.0 / 60.0);
  EXPECT_EQ(label->text(), "");
  LoadTables();
  // Twenty frames at 1/60 s make about 0.33 s, which covers at least one poll.
  host_->StepFrames(20, 1.0 / 60.0);  // it polls every 0.2 s
  EXPECT_EQ(label->text(), "OK");
}

TEST_F(LocalizationTextTest, LanguageChangeRefreshesOnlyLocalizationLabels) {
  FontManager* fonts = FontManager::Instance();
  LoadTables();
  LocalizationText* live = Label(kOk, E_FontType::LOCALIZATION);
  LocalizationText* fixed = Label(kOk, E_FontType::STATIC);
  ASSERT_EQ(live->text(), "OK");
  LocalizationManager::Instance().SetCurrentLanuage(LocalizationManager::LANGUAGE_KOREAN);
  fonts->SetFont();
  EXPECT_EQ(live->text(), "확인");
  EXPECT_EQ(fixed->text(), "OK");
  // Switching the object off and on makes a STATIC label read the table again, now in Korean.
  fixed->gameObject()->SetActive(false);
  fixed->gameObject()->SetActive(true);
  EXPECT_EQ(fixed->text(), "확인");
}

TEST_F(LocalizationTextTest, CodeCannotOverwriteATableText) {
  FontManager::Instance();
  LoadTables();
  LocalizationText* label = Label(kOk, E_FontType::LOCALIZATION);
  std::string error;
  // The sink writes to a local string, so the previous sink is put back before the checks.
  auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view m) {
    if (l == engine::Log::Level::Error) error = std::string(m);
  });
  label->set_text("hacked");
  engine::Log::SetSink(previous);
  EXPECT_EQ(error, "label set stringTableId");
  EXPECT_EQ(label->text(), "OK");
  // With id 0 the label is not bound to the table, so code may set its text.
  LocalizationText* free = Label(0, E_FontType::STATIC);
  free->set_text("12,345");
  EXPECT_EQ(free->text(), "12,345");
}

TEST_F(LocalizationTextTest, FontsFallBackToAnInstalledOne) {
  FontManager* fonts = FontManager::Instance();
  EXPECT_EQ(fonts->GetFont(), nullptr);  // nothing bound: logged, and the device font is used
  fonts->SetFont();
  ASSERT_TRUE(fonts->currentFont());
  EXPECT_TRUE(fonts->currentFont()->valid());
  EXPECT_EQ(fonts->systemFont(), fonts->systemFont());  // cached
  auto bound = engine::Font::Default();
  fonts->arrFont = {bound};
  // Once a font is bound in arrFont, SetFont prefers it to the fallback chosen above.
  fonts->SetFont();
  EXPECT_EQ(fonts->currentFont(), bound);
}

}  // namespace
