#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/data/E_FontType.h"

namespace Vellmora {

// The game's text label: fills itself from the string table by id and follows
// the chosen language and font.
class LocalizationText : public engine::Text {
 public:
  static constexpr float WAIT_TABLE_SECONDS = 0.2f;

  int32_t stringTableID = 0;  // 0: the text is set by code
  E_FontType eFontType = E_FontType::LOCALIZATION;

  // Refuses (with an error) while the label has a string id.
  void set_text(const std::string& value) override;
  void LocalizationLanguage();
  void SetFontAndText();

  void OnEnable() override;

 private:
  static bool TablesReady();
  engine::Routine WaitForTables();
};

}  // namespace Vellmora
