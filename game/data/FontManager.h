#pragma once
#include <memory>
#include <vector>

#include "game/framework/SingletonForSceneObject.h"

namespace engine {
class Font;
}

namespace Vellmora {

// Supplies the font of localised labels and a font made from one installed on
// the device.
class FontManager : public SingletonForSceneObject<FontManager> {
 public:
  static constexpr int SYSTEM_FONT_SIZE = 16;

  // Bound in the scene; only the first is used, for every language.
  std::vector<std::shared_ptr<engine::Font>> arrFont;

  std::shared_ptr<engine::Font> GetFont() const;
  // A new font from the installed "Arial", else from the first installed font.
  static std::shared_ptr<engine::Font> GetSystemFont();
  const std::shared_ptr<engine::Font>& systemFont();
  void SetFont();
  // Sets the current font and refreshes every active LOCALIZATION label.
  void SetFont(std::shared_ptr<engine::Font> font_);
  const std::shared_ptr<engine::Font>& currentFont() const { return _currentFont; }
  void set_currentFont(std::shared_ptr<engine::Font> font_) { _currentFont = std::move(font_); }

 private:
  std::shared_ptr<engine::Font> _currentFont;
  std::shared_ptr<engine::Font> _systemFont;
};

}  // namespace Vellmora
