#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/stage/StageBotRun.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/FontManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/LocalizationText.h"
#include "game/data/TableManager.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/AbstractPopup.h"
#include "game/ui/PopupManager.h"
#include "support/TempDir.h"

namespace {

using namespace Vellmora;
using stagetest::StageSession;

constexpr E_Resource kStagePopups[] = {
    E_Resource::PopupCommon,    E_Resource::PopupGameReady, E_Resource::PopupGameClearPreview,
    E_Resource::PopupGamePause, E_Resource::PopupGameFail,  E_Resource::PopupDungeonGameFail,
    E_Resource::PopupGameClear,
};

bool HasLetters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // Hangul syllables are U+AC00 .. U+D7A3: lead bytes EA .. ED.
    if (c >= 0xEA && c <= 0xED) return true;
  }
  return false;
}

bool HasLatinLetters(const std::string& text) {
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

struct LanguageCase {
  const char* name;
  const char* boot;  // the device language the game starts in
  int32_t code;      // its LocalizationManager code
  int32_t other;     // the language the player then switches to
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// The stage's popups as the game builds them, on the shipped string table:
// every word they show is the table's, in the chosen language, and follows a
// change of language.
class PopupTextsTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void SetUp() override {
    StageSession::Options o = stagetest::TestOptions(dir_.str(), 7u);
    o.host.runtime.language = GetParam().boot;
    o.popups = true;
    session_ = std::make_unique<StageSession>(o);
    ASSERT_TRUE(session_->Boot()) << session_->error();
    UserInfoManager::Instance().set_playStage(1);  // the stage the clear popup reports on
  }

  // Every text of the popup, shown or not, with where it comes from checked.
  static void ExpectTableTexts(E_Resource e, int32_t language) {
    AbstractPopup* popup = PopupManager::Instance()->Get(e);
    ASSERT_NE(popup, nullptr) << static_cast<int>(e);
    for (engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
      const std::string where = popup->gameObject()->name() + "/" + text->gameObject()->name();
      auto* localized = dynamic_cast<LocalizationText*>(text);
      if (localized == nullptr || localized->stringTableID == 0) {
        // Written by code: numbers, prices, counts; messages come through the table.
        EXPECT_FALSE(HasLetters(text->text())) << where << ": \"" << text->text() << "\"";
        continue;
      }
      const Table_stringtableRow* row = TableManager::Instance()->GetstringtableRow(localized->stringTableID);
      ASSERT_NE(row, nullptr) << where << ": no row " << localized->stringTableID;
      if (!text->gameObject()->activeInHierarchy()) continue;  // fills itself when shown
      EXPECT_EQ(text->text(), language == LocalizationManager::LANGUAGE_KOREAN ? row->Korean : row->English)
          << where;
      if (language == LocalizationManager::LANGUAGE_KOREAN) {
        EXPECT_FALSE(HasLatinLetters(text->text())) << where << ": \"" << text->text() << "\"";
      }
    }
  }

  void ShowForAMoment(E_Resource e) {
    ASSERT_NE(PopupManager::Instance()->Show(e), nullptr) << static_cast<int>(e);
    session_->host().StepFrames(2, 1.0 / 60.0);
  }

  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
};

TEST_P(PopupTextsTest, EveryWordComesFromTheStringTableInTheChosenLanguage) {
  ASSERT_EQ(LocalizationManager::Instance().GetCurrentLanguage(), GetParam().code);
  for (E_Resource e : kStagePopups) {
    ShowForAMoment(e);
    ExpectTableTexts(e, GetParam().code);
    PopupManager::Instance()->HideImmediately(e);
  }
}

TEST_P(PopupTextsTest, AnOpenPopupFollowsALanguageChange) {
  for (E_Resource e : kStagePopups) {
    ShowForAMoment(e);
    // As the language popup does it.
    LocalizationManager::Instance().SetCurrentLanuage(GetParam().other);
    FontManager::Instance()->SetFont();
    ExpectTableTexts(e, GetParam().other);
    LocalizationManager::Instance().SetCurrentLanuage(GetParam().code);
    FontManager::Instance()->SetFont();
    PopupManager::Instance()->HideImmediately(e);
  }
}

constexpr LanguageCase kLanguages[] = {
    {"Korean", "ko", LocalizationManager::LANGUAGE_KOREAN, LocalizationManager::LANGUAGE_ENGLISH},
    {"English", "en", LocalizationManager::LANGUAGE_ENGLISH, LocalizationManager::LANGUAGE_KOREAN},
};
INSTANTIATE_TEST_SUITE_P(Content, PopupTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
