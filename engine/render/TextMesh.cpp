/*
 * Copies the component's fields into TextSettings and leaves layout and drawing to TextLayout.
 * Measuring and rendering both call Layout first, so setters need not trigger any work.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"

namespace engine {

const std::shared_ptr<Font>& TextMesh::font() const {
  if (!font_) font_ = Font::Default();
  return font_;
}

void TextMesh::Layout() {
  // The box keeps its default, so text is placed around the object's origin.
  TextSettings s;
  s.font = font().get();
  s.fontSize = fontSize_;
  s.scale = characterSize_;
  s.lineSpacing = lineSpacing_;
  s.anchor = anchor_;
  s.alignment = alignment_;
  layout_.Update(text_, s);
}

Vector2 TextMesh::textSize() {
  Layout();
  return layout_.size();
}

void TextMesh::Render(RenderContext& context) {
  if (text_.empty() || characterSize_ <= 0.0f) return;
  Layout();
  layout_.Draw(context, transform()->worldMatrix(), color_, blendMode());
}

}  // namespace engine
