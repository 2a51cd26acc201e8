/*
 * Owns one SDL_ttf font handle and turns strings into straight-alpha images. Open acquires
 * TtfLibrary before opening the file, and Close releases it after closing the handle, so a live
 * handle is always paired with one hold on the library. Both public render calls go through
 * RenderLine, which renders, converts to RGBA32 and copies the pixels out. A moved-from font has a
 * null handle: its metrics are 0, and measuring or rendering returns an error.
 */
#include "engine/art/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/art/TtfLibrary.h"

namespace engine::art {
namespace {

// Pixel sizes beyond this are a mistake, not a title.
constexpr int kMaxPixelSize = 1024;

// Expects a surface already in RGBA32. Rows are copied one at a time because the surface's pitch
// may be wider than the image's. An alpha below 1 scales the coverage: 200 at alpha 0.5 becomes
// about 100.
Image CopySurface(SDL_Surface* rgba, float alpha) {
  Image image(rgba->w, rgba->h);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.Row(y), bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.pitch()));
  }
  if (alpha < 1.0f) {
    for (int y = 0; y < image.height(); ++y) {
      Pixel* row = image.Row(y);
      for (int x = 0; x < image.width(); ++x) row[x].a = Color::ToByte(row[x].a / 255.0f * alpha);
    }
  }
  return image;
}

}  // namespace

Result<Font> Font::Open(const std::string& path, int pixelSize) {
  if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
    return Error{"font size " + std::to_string(pixelSize) + " for '" + path + "' is out of range"};
  }
  Status started = TtfLibrary::Acquire();
  if (!started) return Error{started.error()};
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font == nullptr) {
    // The message is copied before Release, so nothing done there can replace it.
    std::string why = TTF_GetError();
    TtfLibrary::Release();
    return Error{"cannot open font '" + path + "': " + why};
  }
  return Font(font, pixelSize);
}

Font::Font(Font&& other) noexcept
    : font_(std::exchange(other.font_, nullptr)), pixelSize_(other.pixelSize_) {}

Font& Font::operator=(Font&& other) noexcept {
  if (this != &other) {
    // The old handle and its library hold must go before font_ is overwritten, or both would leak.
    Close();
    font_ = std::exchange(other.font_, nullptr);
    pixelSize_ = other.pixelSize_;
  }
  return *this;
}

Font::~Font() { Close(); }

// The font is closed while the library is still held. Nulling the handle makes a second call do
// nothing.
void Font::Close() {
  if (font_ == nullptr) return;
  TTF_CloseFont(font_);
  font_ = nullptr;
  TtfLibrary::Release();
}

int Font::lineHeight() const { return font_ != nullptr ? TTF_FontLineSkip(font_) : 0; }

int Font::ascent() const { return font_ != nullptr ? TTF_FontAscent(font_) : 0; }

Result<SizeI> Font::Measure(std::string_view utf8) const {
  if (font_ == nullptr) return Error{"font is not open"};
  SizeI size;
  // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
  if (TTF_SizeUTF8(font_, std::string(utf8).c_str(), &size.width, &size.height) != 0) {
    return Error{std::string("cannot measure text: ") + TTF_GetError()};
  }
  return size;
}

Result<Image> Font::Render(std::string_view utf8, Color color) const {
  return RenderLine(std::string(utf8), color, 0);
}

Result<Image> Font::RenderLine(const std::string& text, Color color, int outlinePx) const {
  if (font_ == nullptr) return Error{"font is not open"};
  // SDL_ttf treats zero-width text as an error, so empty text returns before reaching it.
  if (text.empty()) return Image();
  TTF_SetFontOutline(font_, outlinePx);
  // Text is rendered opaque; the colour's alpha is applied later, in CopySurface.
  SDL_Color c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), c);
  // The outline is state kept on the handle. It is reset before the failure check, so a failed
  // render does not leave it on for later calls.
  if (outlinePx != 0) TTF_SetFontOutline(font_, 0);
  if (surface == nullptr) return Error{std::string("cannot render text: ") + TTF_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return Error{std::string("cannot convert rendered text: ") + SDL_GetError()};
  Image image = CopySurface(rgba, std::clamp(color.a, 0.0f, 1.0f));
  SDL_FreeSurface(rgba);
  return image;
}

Result<Image> Font::RenderOutlined(std::string_view utf8, Color fill, Color outline, int outlinePx) const {
  std::string text(utf8);
  if (outlinePx <= 0) return RenderLine(text, fill, 0);
  Result<Image> ring = RenderLine(text, outline, outlinePx);
  if (!ring.ok() || ring->empty()) return ring;
  Result<Image> body = RenderLine(text, fill, 0);
  if (!body.ok()) return body;
  // With an outline of 3 the ring picture has 3 extra pixels on each side, so the fill lands at
  // (3, 3).
  ring->Blit(*body, outlinePx, outlinePx);
  return ring;
}

}  // namespace engine::art
