#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationText.h"

namespace Vellmora::content {

// Small builders for the popup layouts: panels, labels and buttons placed by
// centre and size in design units (720 x 1280, y up).
class UiKit {
 public:
  static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr engine::Color kPanel{0.16f, 0.2f, 0.34f, 1.0f};
  static constexpr engine::Color kPanelEdge{0.96f, 0.78f, 0.32f, 1.0f};
  static constexpr engine::Color kGreen{0.3f, 0.72f, 0.36f, 1.0f};
  static constexpr engine::Color kRed{0.86f, 0.3f, 0.28f, 1.0f};
  static constexpr engine::Color kBlue{0.28f, 0.52f, 0.9f, 1.0f};
  static constexpr engine::Color kGold{0.98f, 0.8f, 0.2f, 1.0f};

  static engine::GameObject* Node(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size);
  // A full-parent node, e.g. a popup root under the popup host.
  static engine::GameObject* Fill(const std::string& name, engine::GameObject& parent);
  static void MakeFill(engine::GameObject& go);
  static engine::Image* Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                              engine::Vector2 size, engine::Color color);
  // A dimmer over the whole screen that takes every ray below the popup.
  static engine::Image* Dimmer(engine::GameObject& parent);
  static engine::Text* Label(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                             engine::Vector2 size, const std::string& text, int fontSize);
  // A label that fills itself from the string table (0: set by code).
  static LocalizationText* Localized(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                     engine::Vector2 size, int32_t stringId, int fontSize);
  static engine::Button* ButtonWith(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                    engine::Vector2 size, engine::Color color);
  // The button's caption label, when made by CaptionButton.
  static engine::Button* CaptionButton(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                       engine::Vector2 size, engine::Color color, int32_t stringId,
                                       LocalizationText** caption);
  static engine::Button* CloseButton(engine::GameObject& parent, engine::Vector2 centre);
};

}  // namespace Vellmora::content
