#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;

// Text drawn in the world at its object's transform (damage numbers, labels on
// bricks). Glyphs are fontSize x characterSize world units tall; `anchor` says
// which point of the text block sits on the object's origin and `alignment` how
// lines line up inside the block. Layout is redone only when something changes.
class TextMesh : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // Never null: the default font when none was set.
  const std::shared_ptr<Font>& font() const;
  void set_font(std::shared_ptr<Font> font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  float characterSize() const { return characterSize_; }
  void set_characterSize(float size) { characterSize_ = size > 0.0f ? size : 0.0f; }
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor anchor() const { return anchor_; }
  void set_anchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment alignment) { alignment_ = alignment; }
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }

  // Size of the laid-out text in local units.
  Vector2 textSize();

  void Render(RenderContext& context) override;

 private:
  void Layout();

  std::string text_;
  mutable std::shared_ptr<Font> font_;
  int fontSize_ = 32;
  float characterSize_ = 1.0f;
  float lineSpacing_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlignment alignment_ = TextAlignment::Center;
  Color color_ = Color::white();
  TextLayout layout_;
};

}  // namespace engine
