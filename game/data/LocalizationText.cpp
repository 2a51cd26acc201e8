/*
 * Gives a label its font and its string-table text. Enabling the label, or a font change, calls
 * LocalizationLanguage(), which applies both at once when the font manager exists and the tables
 * are loaded. Otherwise it starts a routine that checks again at intervals and applies them then.
 */
#include "game/data/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "game/data/FontManager.h"
#include "game/data/TableManager.h"
#include "game/framework/Debug.h"

namespace Vellmora {

void LocalizationText::set_text(const std::string& value) {
  if (stringTableID != 0) {
    Debug::LogError(gameObject()->name() + " set stringTableId");
    return;
  }
  engine::Text::set_text(value);
}

void LocalizationText::OnEnable() {
  engine::Text::OnEnable();
  LocalizationLanguage();
}

bool LocalizationText::TablesReady() {
  TableManager* tables = TableManager::singletonInstance();
  return FontManager::singletonInstance() != nullptr && tables != nullptr && tables->isLoadComplete();
}

void LocalizationText::LocalizationLanguage() {
  if (TablesReady()) {
    SetFontAndText();
  } else {
    StartRoutine(WaitForTables());
  }
}

engine::Routine LocalizationText::WaitForTables() {
  while (!TablesReady()) co_await engine::WaitForSeconds{WAIT_TABLE_SECONDS};
  SetFontAndText();
}

void LocalizationText::SetFontAndText() {
  FontManager* fonts = FontManager::singletonInstance();
  if (fonts != nullptr) {
    // STATIC matches neither branch and keeps its scene font. A LOCALIZATION label changes only
    // when a current font is set and differs from its own.
    if (eFontType == E_FontType::SYSTEM) {
      set_font(fonts->systemFont());
    } else if (eFontType == E_FontType::LOCALIZATION && fonts->currentFont() && fonts->currentFont() != font()) {
      set_font(fonts->currentFont());
    }
  }
  if (stringTableID == 0) return;
  // The text goes in through the base class, because this class's set_text() refuses a label with
  // an id.
  const Table_stringtableRow* row = TableManager::Instance()->GetstringtableRow(stringTableID);
  // A missing row has been reported by the look-up; the label keeps what it shows.
  if (row != nullptr) engine::Text::set_text(row->GetLocalString());
}

}  // namespace Vellmora
