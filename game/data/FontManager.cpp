/*
 * Chooses the font for localised labels and passes a change on to them. The new current font is
 * stored before the labels are refreshed, because each label reads it back through currentFont().
 */
#include "game/data/FontManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "game/data/LocalizationText.h"
#include "game/framework/Debug.h"

namespace Vellmora {

std::shared_ptr<engine::Font> FontManager::GetFont() const {
  if (arrFont.empty()) {
    Debug::LogError("arrFont에 폰트를 바인딩해주세요");
    return nullptr;
  }
  return arrFont.front();
}

std::shared_ptr<engine::Font> FontManager::GetSystemFont() {
  std::vector<std::string> names = engine::Font::GetOSInstalledFontNames();
  if (std::find(names.begin(), names.end(), "Arial") != names.end()) {
    return engine::Font::CreateDynamicFontFromOSFont("Arial", SYSTEM_FONT_SIZE);
  }
  return engine::Font::CreateDynamicFontFromOSFont(names.empty() ? std::string() : names.front(), SYSTEM_FONT_SIZE);
}

const std::shared_ptr<engine::Font>& FontManager::systemFont() {
  // Built at the first request and kept, so later SYSTEM labels share one object and the device
  // fonts are not listed again.
  if (!_systemFont) _systemFont = GetSystemFont();
  return _systemFont;
}

void FontManager::SetFont() {
  std::shared_ptr<engine::Font> font = GetFont();
  if (!font) font = GetSystemFont();  // a fresh one, not the cached system font
  SetFont(std::move(font));
}

void FontManager::SetFont(std::shared_ptr<engine::Font> font_) {
  set_currentFont(std::move(font_));
  for (LocalizationText* label : engine::Runtime::Current().FindObjectsOfType<LocalizationText>()) {
    // STATIC and SYSTEM labels do not use the current font, so neither their font nor their text
    // is refreshed here.
    if (label->eFontType == E_FontType::LOCALIZATION) label->LocalizationLanguage();
  }
}

}  // namespace Vellmora
