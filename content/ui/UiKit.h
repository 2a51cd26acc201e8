#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationText.h"

namespace Vellmora::content {

// Small builders for the popup layouts: panels, labels and buttons placed by
// centre and size in design units (720 x 1280, y up). Looks come from the
// game's art set when one is in use; bare UI tests run without it, so every
// look names a flat colour to fall back on.
class UiKit {
 public:
  struct Skin {
    std::string_view art;
    engine::Color fallback;
  };

  static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr engine::Color kPanel{0.16f, 0.2f, 0.34f, 1.0f};
  static constexpr engine::Color kPanelEdge{0.96f, 0.78f, 0.32f, 1.0f};
  static constexpr engine::Color kGreen{0.3f, 0.72f, 0.36f, 1.0f};
  static constexpr engine::Color kRed{0.86f, 0.3f, 0.28f, 1.0f};
  static constexpr engine::Color kBlue{0.28f, 0.52f, 0.9f, 1.0f};
  static constexpr engine::Color kGold{0.98f, 0.8f, 0.2f, 1.0f};
  static constexpr engine::Color kInk{0.13f, 0.08f, 0.2f, 1.0f};
  static constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1.0f};

  static constexpr Skin kPopupSkin{"ui/panel/popup", kPanel};
  static constexpr Skin kInnerSkin{"ui/panel/inner", {0.24f, 0.2f, 0.4f, 1.0f}};
  static constexpr Skin kDarkSkin{"ui/panel/dark", {0.1f, 0.08f, 0.18f, 1.0f}};
  static constexpr Skin kCardSkin{"ui/panel/card", kBlue};
  static constexpr Skin kRibbonSkin{"ui/panel/ribbon", kGold};
  static constexpr Skin kHeaderSkin{"ui/panel/header", kPanelEdge};
  static constexpr Skin kGreenButton{"ui/button/green", kGreen};
  static constexpr Skin kBlueButton{"ui/button/blue", kBlue};
  static constexpr Skin kYellowButton{"ui/button/yellow", kGold};
  static constexpr Skin kRedButton{"ui/button/red", kRed};
  static constexpr Skin kPurpleButton{"ui/button/purple", kBlue};
  static constexpr Skin kRoundRed{"ui/button/round_red", kRed};
  static constexpr Skin kRoundGreen{"ui/button/round_green", kGreen};

  // What a button's face leaves for its caption: the height above the art's
  // drop shadow, the width inside its rounded ends.
  static constexpr float kCaptionHeightShare = 0.72f;
  static constexpr float kCaptionEndMargin = 20.0f;

  // A picture of the art set, or an empty sprite when none is in use or it lacks the name.
  static engine::Sprite Art(std::string_view name);
  // The skin's picture (sliced when it has borders) or else its flat colour.
  static void Apply(engine::Image& image, Skin skin);

  static engine::GameObject* Node(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size);
  // A full-parent node, e.g. a popup root under the popup host.
  static engine::GameObject* Fill(const std::string& name, engine::GameObject& parent);
  static void MakeFill(engine::GameObject& go);
  // Makes `window` the window of a vertical scrolling list: it takes the drags
  // between cells, clips them, and scrolls its new "Content" child, which holds
  // the cells from the window's top edge down. Returns the content.
  static engine::RectTransform* VerticalScrollWindow(engine::GameObject& window, float cellHeight);
  // A popup's root: built inactive on the UI layer, so the popup wakes on its
  // first show with every reference bound, filling the screen over a dimmer.
  static void BeginPopup(engine::GameObject& root);
  // The popup's panel, with the popup skin.
  static engine::GameObject* PopupFrame(engine::GameObject& root, engine::Vector2 centre,
                                        engine::Vector2 size);
  static engine::Image* Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                              engine::Vector2 size, engine::Color color);
  static engine::Image* Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                              engine::Vector2 size, Skin skin);
  // A picture kept at its own proportions that takes no rays (icons, badges,
  // decorations on buttons). Without the art set it is a flat square, or
  // nothing at all when the fallback is fully transparent.
  static engine::Image* Icon(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                             engine::Vector2 size, std::string_view art, engine::Color fallback);
  // A dimmer over the whole screen that takes every ray below the popup.
  static engine::Image* Dimmer(engine::GameObject& parent);
  // A bold label for what code writes: numbers, counts, prices. Words come
  // from the string table (Localized, Caption).
  static engine::Text* Label(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                             engine::Vector2 size, const std::string& text, int fontSize);
  // A bold number label in ink, for counts straight on a light panel.
  static engine::Text* InkLabel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                engine::Vector2 size, const std::string& text, int fontSize);
  // A label that fills itself from the string table (0: set by code).
  static LocalizationText* Localized(const std::string& name, engine::GameObject& parent,
                                     engine::Vector2 centre, engine::Vector2 size, int32_t stringId,
                                     int fontSize);
  // A caption from the string table: shrinks (to half its size at most) so
  // that either language fits its box.
  static LocalizationText* Caption(const std::string& name, engine::GameObject& parent,
                                   engine::Vector2 centre, engine::Vector2 size, int32_t stringId,
                                   int fontSize);
  // A caption with a dark copy of the same row under it, for titles and
  // button faces on coloured art.
  static LocalizationText* ShadowedCaption(const std::string& name, engine::GameObject& parent,
                                           engine::Vector2 centre, engine::Vector2 size, int32_t stringId,
                                           int fontSize);
  static engine::Button* ButtonWith(const std::string& name, engine::GameObject& parent,
                                    engine::Vector2 centre, engine::Vector2 size, engine::Color color);
  static engine::Button* ButtonWith(const std::string& name, engine::GameObject& parent,
                                    engine::Vector2 centre, engine::Vector2 size, Skin skin);
  // The button's caption label, when made by CaptionButton.
  static engine::Button* CaptionButton(const std::string& name, engine::GameObject& parent,
                                       engine::Vector2 centre, engine::Vector2 size, Skin skin,
                                       int32_t stringId, LocalizationText** caption);
  static engine::Button* CloseButton(engine::GameObject& parent, engine::Vector2 centre);

 private:
  static void Bold(engine::Text& label);
};

}  // namespace Vellmora::content
