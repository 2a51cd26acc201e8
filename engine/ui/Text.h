#pragma once
#include <memory>
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

// A UI label: UTF-8 text laid out in the rectangle. Lines break at '\n' and,
// with horizontal wrapping (the default), at spaces when too wide; vertical
// overflow is allowed unless set to Truncate. With best fit the size shrinks
// (or grows) within [resizeTextMinSize, resizeTextMaxSize] to fit the
// rectangle. Layout is cached and redone only when something changes. Game
// labels may derive from it and override set_text.
class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  const std::string& text() const { return text_; }
  // Copies into the label's own buffer, so a text no longer than the last one allocates nothing.
  virtual void set_text(const std::string& text) { text_ = text; }
  // Never null: the default font when none was set.
  const std::shared_ptr<Font>& font() const;
  void set_font(std::shared_ptr<Font> font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s) { lineSpacing_ = s; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void set_verticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void set_resizeTextForBestFit(bool v) { bestFit_ = v; }
  int resizeTextMinSize() const { return minSize_; }
  void set_resizeTextMinSize(int s) { minSize_ = s; }
  int resizeTextMaxSize() const { return maxSize_; }
  void set_resizeTextMaxSize(int s) { maxSize_ = s; }

  // Width of the text unwrapped and height as wrapped now, in canvas units.
  float preferredWidth();
  float preferredHeight();
  // The laid-out lines and glyphs, up to date.
  const TextLayout& layout();

  void Draw(RenderContext& context) override;

 private:
  void Layout();

  std::string text_;
  mutable std::shared_ptr<Font> font_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  TextLayout layout_;
};

}  // namespace engine
