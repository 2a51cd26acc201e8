/*
 * Draws a label by passing its settings and current rectangle to a TextLayout. The size getters,
 * layout() and Draw each call Layout first, so setters need only store their value.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::shared_ptr<Font>& Text::font() const {
  // Looked up on first use and then kept, hence the mutable field.
  if (!font_) font_ = Font::Default();
  return font_;
}

void Text::Layout() {
  TextSettings s;
  s.font = font().get();
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.anchor = alignment_;
  s.alignment = HorizontalAlignmentOf(alignment_);
  // Read afresh each time, so a resized rectangle reaches the layout.
  s.box = rectTransform()->rect();
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  layout_.Update(text_, s);
}

const TextLayout& Text::layout() {
  Layout();
  return layout_;
}

float Text::preferredWidth() {
  Layout();
  return layout_.preferredSize().x;
}

float Text::preferredHeight() {
  Layout();
  return layout_.preferredSize().y;
}

void Text::Draw(RenderContext& context) {
  if (text_.empty()) return;
  Layout();
  layout_.Draw(context, transform()->worldMatrix(), drawColor(), BlendMode::Alpha);
}

}  // namespace engine
