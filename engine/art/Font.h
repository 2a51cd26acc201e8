#pragma once
#include <string>
#include <string_view>

#include "engine/art/Image.h"
#include "engine/art/Result.h"
#include "engine/art/SizeI.h"
#include "engine/core/Color.h"

struct _TTF_Font;  // SDL2_ttf's font handle

namespace engine::art {

// A font file opened at one pixel size (the em size; SDL2_ttf's point size at 72
// dpi), rendering UTF-8 text into pictures with anti-aliased straight alpha.
// Not safe to share between threads.
class Font {
 public:
  static Result<Font> Open(const std::string& path, int pixelSize);

  Font(Font&& other) noexcept;
  Font& operator=(Font&& other) noexcept;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const;
  int ascent() const;

  // Size of the rendered picture of text (one line; line breaks are not laid out).
  Result<SizeI> Measure(std::string_view utf8) const;
  // An empty string renders an empty picture.
  Result<Image> Render(std::string_view utf8, Color color) const;
  // Text ringed by an outline outlinePx thick, for titles: the picture grows by
  // outlinePx on every side and the fill sits centred in it.
  Result<Image> RenderOutlined(std::string_view utf8, Color fill, Color outline, int outlinePx) const;

 private:
  Font(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
  Result<Image> RenderLine(const std::string& text, Color color, int outlinePx) const;
  void Close();

  _TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
};

}  // namespace engine::art
